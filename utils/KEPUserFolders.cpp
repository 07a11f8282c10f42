#include "KEPUserFolders.h"

#include "KEPFileModes.h"
#include "KEPHeldFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const QString kUserFolderName = QStringLiteral("kep-client");

// The first folder from the given one up to the root in which a user other
// than this one and root may rename entries: one another user owns, or one
// open to group or others without the sticky bit. Empty when there is none.
QString folderOthersMayRenameIn(const QString &folder)
{
#ifdef Q_OS_UNIX
    QString step = QFileInfo(folder).canonicalFilePath();
    while (!step.isEmpty()) {
        struct stat status;
        if (::stat(QFile::encodeName(step).constData(), &status) != 0) {
            return step;
        }
        const bool anotherOwner = status.st_uid != ::geteuid() && status.st_uid != 0;
        const bool openToOthers =
            (status.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (status.st_mode & S_ISVTX) == 0;
        if (anotherOwner || openToOthers) {
            return step;
        }
        if (step == QLatin1String("/")) {
            break;
        }
        const int slash = step.lastIndexOf(QLatin1Char('/'));
        step = slash <= 0 ? QStringLiteral("/") : step.left(slash);
    }
#else
    Q_UNUSED(folder)
#endif
    return QString();
}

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
    KEPFileModes::makeOwnFolder(folder);
    return folder;
}

QString KEPUserFolders::databaseFolderIn(const QString &userFolder, const QString &key)
{
    return userFolder + QLatin1Char('/') + key + QStringLiteral("Database");
}

QString KEPUserFolders::workingFileIn(const QString &userFolder, const QString &key)
{
    return databaseFolderIn(userFolder, key) + QStringLiteral("/db");
}

QString KEPUserFolders::userDataFolder()
{
    // GenericDataLocation is $XDG_DATA_HOME when it is set, else
    // ~/.local/share.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QLatin1Char('/') + kUserFolderName;
}

QString KEPUserFolders::viewedCopiesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QLatin1Char('/') + kUserFolderName + QStringLiteral("/viewed-copies");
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
    // the user's own that only the user may enter. Anyone may make that name
    // first in the shared temporary folder; one that is not the user's own
    // and private as it stands is never used (nor changed), and the lock
    // goes into a private folder below the user's cache folder instead,
    // which only the user can make.
    const QStringList candidates{
        QDir::tempPath() + QStringLiteral("/runtime-") + QString::number(::geteuid()),
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QLatin1Char('/') +
            kUserFolderName};
    for (const QString &folder : candidates) {
        if (!QFileInfo::exists(folder)) {
            KEPFileModes::makePrivateFolder(folder);
        }
        if (KEPFileModes::isPrivateFolder(folder)) {
            return folder;
        }
    }
    return QString();
#endif
}

QString KEPUserFolders::privateCacheFolder(const QString &name, KEPFailure *failure)
{
    const std::shared_ptr<KEPHeldFolder> held = heldCacheFolder(name, failure);
    return held ? held->path() : QString();
}

std::shared_ptr<KEPHeldFolder> KEPUserFolders::heldCacheFolder(const QString &name,
                                                               KEPFailure *failure)
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (failure != nullptr) {
        *failure = KEPFailure();
    }
    // The cache folder itself may be shared (a 1777 folder); only what the
    // client makes in it is its own, and that is entered through the
    // descriptor of the cache folder as it was opened.
    std::shared_ptr<KEPHeldFolder> held;
    if (QFileInfo(cache).isDir() || KEPFileModes::makePrivateFolder(cache)) {
        held = KEPHeldFolder::open(cache);
    }
    if (!held) {
        if (failure != nullptr) {
            *failure = KEPFailure::of(KEPCause::FolderNotMade, cache);
        }
        return nullptr;
    }
    // Without names through descriptors SQLite opens the copies by their
    // paths: a cache folder another user may rename things in is then
    // refused before anything is made in it.
    const QString othersRenameIn =
        held->isReachedThroughDescriptor() ? QString() : folderOthersMayRenameIn(cache);
    if (!othersRenameIn.isEmpty()) {
        if (failure != nullptr) {
            *failure = KEPFailure::of(KEPCause::NotOwn, othersRenameIn);
        }
        return nullptr;
    }
    for (const QString &step : {kUserFolderName, name}) {
        held = KEPHeldFolder::enter(held, step, failure);
        if (!held) {
            return nullptr;
        }
    }
    return held;
}

QString KEPUserFolders::homeFolder()
{
    return QDir::homePath();
}
