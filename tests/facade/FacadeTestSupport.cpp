/*
 * Gives the tests a way to tell which notices file a dialog has loaded and which messages were
 * shown. One function writes a marked HTML file for each known folder beside the test program, and
 * another looks for the same markers in a widget's plain text, so the writing must come before a
 * dialog loads its notices. A folder outside the shared list is neither written nor recognised.
 */
#include "FacadeTestSupport.h"

#include "KEPDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QTextEdit>
#include <QWidget>

namespace FacadeTest {

namespace {

const QStringList kFolders{QStringLiteral("cxqyj"), QStringLiteral("xjzz"), QStringLiteral("xjjc"),
                           QStringLiteral("default")};

} // namespace

QString noticesMarker(const QString &folder)
{
    return QStringLiteral("notices:") + folder;
}

void writeNoticesMarkers()
{
    const QString data = QCoreApplication::applicationDirPath() + QStringLiteral("/data");
    for (const QString &folder : kFolders) {
        QDir().mkpath(data + QLatin1Char('/') + folder);
        // Atomic, since the test programs of this folder may run at once.
        QSaveFile file(data + QLatin1Char('/') + folder + QStringLiteral("/Notices.html"));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(QStringLiteral("<p>%1</p>").arg(noticesMarker(folder)).toUtf8());
            file.commit();
        }
    }
}

QString shownNoticesFolder(const QWidget *widget)
{
    const auto *edit = widget->findChild<QTextEdit *>(QStringLiteral("noticesEdit"));
    const QString text = edit != nullptr ? edit->toPlainText() : QString();
    for (const QString &folder : kFolders) {
        // The first match in list order wins, which is enough because no marker is part of
        // another.
        if (text.contains(noticesMarker(folder))) {
            return folder;
        }
    }
    return QString();
}

QStringList shownTexts()
{
    QStringList texts;
    for (const KEPMessageBox::Shown &shown : KEPMessageBox::shown()) {
        texts << shown.text;
    }
    return texts;
}

} // namespace FacadeTest
