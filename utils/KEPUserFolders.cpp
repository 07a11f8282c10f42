#include "KEPUserFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

const QString kUserFolderName = QStringLiteral("kep-client");

} // namespace

QString KEPUserFolders::userFilesFolder()
{
    return userFilesFolderFor(QCoreApplication::applicationDirPath());
}

QString KEPUserFolders::userFilesFolderFor(const QString &appFolder)
{
    if (QFileInfo(appFolder).isWritable()) {
        return appFolder;
    }
    const QString folder = userDataFolder();
    QDir().mkpath(folder);
    return folder;
}

QString KEPUserFolders::userDataFolder()
{
    // GenericDataLocation is $XDG_DATA_HOME when it is set, else
    // ~/.local/share.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QLatin1Char('/') + kUserFolderName;
}

QString KEPUserFolders::runtimeFolder()
{
#ifdef Q_OS_WIN
    return QDir::tempPath();
#else
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // Qt accepts it only when it is the user's own, private folder.
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (!folder.isEmpty()) {
            return folder;
        }
    }
    // As Qt would make it, without its warning on every start: a folder of
    // the user's own that only the user may enter.
    const QString folder =
        QDir::tempPath() + QStringLiteral("/runtime-") + QString::number(::getuid());
    const QFileDevice::Permissions privateFolder =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
        QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    QDir().mkpath(folder);
    const QFileInfo info(folder);
    if (!info.isDir() || info.isSymLink() || info.ownerId() != ::getuid()) {
        // Someone else's folder under our name: the shared temporary folder
        // is no worse.
        return QDir::tempPath();
    }
    if (info.permissions() != privateFolder) {
        QFile::setPermissions(folder, privateFolder);
    }
    return folder;
#endif
}

QString KEPUserFolders::homeFolder()
{
    return QDir::homePath();
}
