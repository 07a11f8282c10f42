// A first start as a declarer would make it, played in the client's own
// process: the manufacturing registration is filled in and saved, the notices
// are read until they unlock, and every window on the way is saved as a PNG.
//   kep_facade_walkthrough <working file> <folder for the pictures> [item name]

#include "KEPApplication.h"
#include "KEPEdit.h"
#include "KEPMainModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

QString g_folder;
QString g_item = QStringLiteral("先进制造技术人才");
int g_step = 0;

void snapshot(QWidget *window, const QString &name)
{
    const QString path = QStringLiteral("%1/%2-%3.png").arg(g_folder).arg(++g_step).arg(name);
    window->grab().save(path);
    qInfo() << "saved" << path;
}

void choose(QWidget *root, const char *name, const QString &text)
{
    auto *combo = root->findChild<QComboBox *>(QString::fromLatin1(name));
    combo->setCurrentIndex(combo->findText(text));
}

// Waits for the next modal window and hands it to the step.
void whenModal(std::function<void(QWidget *)> step)
{
    QTimer::singleShot(500, [step] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            whenModal(step);
            return;
        }
        step(modal);
    });
}

void readNotices(QWidget *notices)
{
    snapshot(notices, QStringLiteral("notices-locked"));
    QTimer::singleShot(10500, [notices] {
        snapshot(notices, QStringLiteral("notices-unlocked"));
        // Then either a message or the main window, which is not modal.
        QTimer::singleShot(1500, [] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                snapshot(box, QStringLiteral("after-notices"));
                box->buttons().first()->click();
                return;
            }
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (window->isVisible()) {
                    window->resize(1400, 900);
                    snapshot(window, QStringLiteral("main-window"));
                }
            }
            QApplication::quit();
        });
        notices->findChild<QCheckBox *>(QStringLiteral("checkBox"))->click();
    });
}

void register_(QWidget *dialog)
{
    snapshot(dialog, QStringLiteral("registration-empty"));
    // Each click below opens a modal window: the next step is queued first.
    whenModal([dialog](QWidget *warning) {
        snapshot(warning, QStringLiteral("registration-missing-name"));
        qobject_cast<QMessageBox *>(warning)->buttons().first()->click();
        choose(dialog, "type", g_item);
        dialog->findChild<QLineEdit *>(QStringLiteral("name"))->setText(QStringLiteral("张三"));
        dialog->findChild<QLineEdit *>(QStringLiteral("enterpriseName"))
            ->setText(QStringLiteral("某某精密机床有限公司"));
        choose(dialog, "entNature", QStringLiteral("民营企业及其他"));
        choose(dialog, "departmentName", QStringLiteral("江苏省工业和信息化厅"));
        snapshot(dialog, QStringLiteral("registration-filled"));
        whenModal(readNotices);
        dialog->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
    });
    dialog->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
}

} // namespace

int main(int argc, char *argv[])
{
    KEPApplication app(argc, argv);
    if (argc < 3) {
        return 2;
    }
    currentDbFilePath = QString::fromLocal8Bit(argv[1]);
    g_folder = QString::fromLocal8Bit(argv[2]);
    if (argc > 3) {
        g_item = QString::fromLocal8Bit(argv[3]);
    }
    whenModal(register_);
    const bool shown = KEPEdit::getEdit()->showEdit(8);
    qInfo() << "showEdit:" << shown;
    return shown ? app.exec() : 0;
}
