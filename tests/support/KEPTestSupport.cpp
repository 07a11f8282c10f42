#include "KEPTestSupport.h"

#include "KEPFileUtils.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <QWidget>

namespace KEPTest {

bool isMarked(const QWidget *field)
{
    return field != nullptr && field->property("KEPEntryMarked").toBool();
}

void focusOut(QWidget *widget)
{
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(widget, &event);
}

void settle()
{
    // A queued call may queue the next one; three rounds run a pass that
    // queues its follow-up and that follow-up's own.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

QStringList itemsOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i) {
        items << box->itemText(i);
    }
    return items;
}

bool canBeReached(const QWidget *widget)
{
    return widget->isEnabled() && widget->isVisibleTo(widget->window());
}

bool chooseEntry(QComboBox *box, const QString &text)
{
    const int row = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row < 0 || !canBeReached(box)) {
        return false;
    }
    if (!box->isVisible()) {
        // A box on a form not shown opens no list; the arrow keys step to
        // the entry, each step a choice of its own.
        while (box->currentIndex() != row) {
            const int before = box->currentIndex();
            QTest::keyClick(box, before < row ? Qt::Key_Down : Qt::Key_Up);
            if (box->currentIndex() == before) {
                return false;
            }
        }
        return box->currentText() == text;
    }
    // The list open, the entry made current as the mouse over it does, and
    // taken as a click or Return takes it.
    box->showPopup();
    QAbstractItemView *list = box->view();
    const QModelIndex entry = box->model()->index(row, box->modelColumn(), box->rootModelIndex());
    list->scrollTo(entry);
    list->setCurrentIndex(entry);
    QTest::keyClick(list, Qt::Key_Return);
    if (list->isVisible()) {
        box->hidePopup();
    }
    return box->currentText() == text;
}

void typeInto(QComboBox *box, const QString &text)
{
    QLineEdit *editor = box->lineEdit();
    QVERIFY2(editor != nullptr && !editor->isReadOnly(),
             qPrintable(box->objectName() + QStringLiteral(" takes no typing")));
    QVERIFY2(canBeReached(box),
             qPrintable(box->objectName() + QStringLiteral(" is disabled or hidden")));
    // Clicking into the box begins the edit, as it does for a user.
    QTest::mouseClick(editor, Qt::LeftButton);
    editor->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(editor, Qt::Key_Delete);
    }
    for (const QChar character : text) {
        QInputMethodEvent typed;
        typed.setCommitString(QString(character));
        QCoreApplication::sendEvent(editor, &typed);
    }
    QTest::keyClick(editor, Qt::Key_Return);
}

void typeInto(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
        return;
    }
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QCoreApplication::sendEvent(edit, &typed);
}

QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

DialogAnswering::DialogAnswering()
{
    KEPMessageBox::setAnswering(true);
    KEPMessageBox::clear();
    KEPFileDialog::setAnswering(true);
    KEPFileDialog::clear();
    KEPModalRunner::setAnswering(true);
    KEPModalRunner::clear();
}

DialogAnswering::~DialogAnswering()
{
    KEPMessageBox::clear();
    KEPMessageBox::setAnswering(false);
    KEPFileDialog::clear();
    KEPFileDialog::setAnswering(false);
    KEPModalRunner::clear();
    KEPModalRunner::setAnswering(false);
}

AppFolder::AppFolder()
{
    QDir(m_dir.path()).mkpath(QStringLiteral("KEPEditDatabase"));
}

void AppFolder::writeFile(const QString &relative, const QByteArray &bytes) const
{
    const QString path = filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(bytes);
    }
}

QString AppFolder::installProgram(const QString &program) const
{
    const QString copy = filePath(QFileInfo(program).fileName());
    if (!QFile::copy(program, copy) ||
        !QFile::setPermissions(copy, QFile::permissions(program) | QFileDevice::ExeOwner)) {
        return QString();
    }
    return copy;
}

QString AppFolder::installApplication(const QString &program) const
{
    if (!QFileInfo(program).isExecutable()) {
        return QString();
    }
    const QDir source = QFileInfo(program).absoluteDir();
    // The user's own files stay where they are.
    const QSet<QString> kept = {QStringLiteral("KEPEditDatabase"), QStringLiteral("cfg.dat")};
    for (const QFileInfo &entry :
         source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (kept.contains(entry.fileName()) || entry.suffix() == QLatin1String("log")) {
            continue;
        }
        const QString copy = filePath(entry.fileName());
        const bool copied = entry.isDir() ? KEPFileUtils::copyDir(entry.filePath(), copy)
                                          : QFile::copy(entry.filePath(), copy) &&
                                                QFile::setPermissions(copy, entry.permissions());
        if (!copied) {
            return QString();
        }
    }
    return filePath(QFileInfo(program).fileName());
}

void AppFolder::writeConfig(const QString &iniText) const
{
    writeFile(QStringLiteral("cfg.dat"), iniText.toUtf8());
}

void AppFolder::writeNotices(int item, const QString &html) const
{
    writeFile(QStringLiteral("data/%1/Notices.html").arg(item), html.toUtf8());
}

} // namespace KEPTest
