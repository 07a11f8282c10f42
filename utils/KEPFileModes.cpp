#include "KEPFileModes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
constexpr mode_t kPrivateFolderMode = S_IRWXU;
constexpr mode_t kPrivateFileMode = S_IRUSR | S_IWUSR;

QByteArray modeNativePath(const QString &path)
{
    return QFile::encodeName(path);
}

bool isExistingFolder(const QByteArray &path)
{
    struct stat status;
    return ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

// One folder below an existing one. The mode is set again after mkdir,
// which the umask may have narrowed further.
bool makeOnePrivateFolder(const QByteArray &path)
{
    if (::mkdir(path.constData(), kPrivateFolderMode) == 0) {
        return ::chmod(path.constData(), kPrivateFolderMode) == 0;
    }
    // Made meanwhile by someone else: used as it is, as any existing one.
    return errno == EEXIST && isExistingFolder(path);
}
#endif

} // namespace

namespace KEPFileModes {

bool makePrivateFolder(const QString &path)
{
#ifdef Q_OS_UNIX
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    // The missing folders, deepest first.
    QStringList missing;
    QString existing = absolute;
    while (!isExistingFolder(modeNativePath(existing))) {
        const int slash = existing.lastIndexOf(QLatin1Char('/'));
        if (slash < 0 || QFileInfo::exists(existing)) {
            // A file in the way, or nothing left to climb.
            return false;
        }
        missing.prepend(existing);
        existing = slash == 0 ? QStringLiteral("/") : existing.left(slash);
    }
    for (const QString &folder : missing) {
        if (!makeOnePrivateFolder(modeNativePath(folder))) {
            return false;
        }
    }
    return true;
#else
    return QDir().mkpath(path);
#endif
}

bool makeOwnFolder(const QString &path)
{
    if (!makePrivateFolder(path)) {
        return false;
    }
#ifdef Q_OS_UNIX
    const QByteArray native = modeNativePath(path);
    struct stat status;
    if (::stat(native.constData(), &status) == 0 && status.st_uid == ::geteuid() &&
        (status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        ::chmod(native.constData(), status.st_mode & 07700);
    }
#endif
    return true;
}

bool makePrivateFile(const QString &path)
{
#ifdef Q_OS_UNIX
    const QByteArray native = modeNativePath(path);
    const int descriptor =
        ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateFileMode);
    if (descriptor < 0) {
        return false;
    }
    // The umask may have taken the owner's rights too.
    ::fchmod(descriptor, kPrivateFileMode);
    ::close(descriptor);
    return true;
#else
    QFile file(path);
    return !file.exists() && file.open(QIODevice::WriteOnly);
#endif
}

bool openPrivate(QFile *file, QIODevice::OpenMode mode)
{
    if (!(mode & QIODevice::WriteOnly)) {
        return file->open(mode);
    }
#ifdef Q_OS_UNIX
    const QByteArray native = modeNativePath(file->fileName());
    const int access = (mode & QIODevice::ReadOnly) ? O_RDWR : O_WRONLY;
    const bool append = mode & QIODevice::Append;
    // A new file is made exclusively, never through a link, with mode 600
    // from its first byte; nothing that stands at the name is opened.
    int descriptor =
        ::open(native.constData(),
               access | (append ? O_APPEND : 0) | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
               kPrivateFileMode);
    const bool made = descriptor >= 0;
    if (made) {
        // The umask may have taken the owner's rights too.
        ::fchmod(descriptor, kPrivateFileMode);
    } else if (append && errno == EEXIST) {
        // Appended to only as a regular file of the user's own, reached
        // without a link: a pipe is not waited on, and what another user
        // put at the name is never written into.
        descriptor = ::open(native.constData(),
                            access | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        struct stat status;
        if (descriptor >= 0 &&
            (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
             status.st_uid != ::geteuid() ||
             ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0)) {
            ::close(descriptor);
            descriptor = -1;
            errno = EPERM;
        }
    }
    if (descriptor < 0) {
        return false;
    }
    if (file->open(descriptor, mode, QFileDevice::AutoCloseHandle)) {
        return true;
    }
    ::close(descriptor);
    if (made) {
        ::unlink(native.constData());
    }
    return false;
#else
    const bool made = makePrivateFile(file->fileName());
    if (!made && !(mode & QIODevice::Append)) {
        return false;
    }
    if (file->open(mode)) {
        return true;
    }
    if (made) {
        QFile::remove(file->fileName());
    }
    return false;
#endif
}

bool isPrivateFolder(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat status;
    return ::lstat(modeNativePath(path).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid() && (status.st_mode & 07777) == kPrivateFolderMode;
#else
    return QFileInfo(path).isDir();
#endif
}

KEPFailure enterPrivateFolder(const QString &path)
{
#ifdef Q_OS_UNIX
    const QByteArray native = modeNativePath(path);
    if (::mkdir(native.constData(), kPrivateFolderMode) != 0 && errno != EEXIST) {
        // Room or permission is missing in the folder above, which is named:
        // the folder to be made is not there.
        return KEPFailure::inFolder(QFileInfo(path).absolutePath(), errno, path);
    }
    // Judged by what the name itself is, before anything of it is opened:
    // another user's folder may not even be entered.
    struct stat named;
    if (::lstat(native.constData(), &named) != 0) {
        return KEPFailure::of(KEPCause::FolderNotMade, path, errno);
    }
    if (S_ISLNK(named.st_mode)) {
        return KEPFailure::of(KEPCause::Linked, path);
    }
    if (!S_ISDIR(named.st_mode)) {
        return KEPFailure::of(KEPCause::NotRegular, path);
    }
    if (named.st_uid != ::geteuid()) {
        return KEPFailure::of(KEPCause::NotOwn, path);
    }
    // Narrowed through a descriptor of the very folder judged, never
    // through a name that may lead elsewhere meanwhile.
    const int folder = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) {
        const int error = errno;
        return KEPFailure::of(error == ELOOP ? KEPCause::Linked : KEPCause::NoPermission, path,
                              error);
    }
    struct stat opened;
    KEPFailure failure;
    if (::fstat(folder, &opened) != 0 || opened.st_dev != named.st_dev ||
        opened.st_ino != named.st_ino || opened.st_uid != ::geteuid()) {
        failure = KEPFailure::of(KEPCause::NotOwn, path);
    } else if ((opened.st_mode & 07777) != kPrivateFolderMode &&
               ::fchmod(folder, kPrivateFolderMode) != 0) {
        const int error = errno;
        const KEPCause cause = causeOfErrno(error);
        failure = KEPFailure::of(cause == KEPCause::ReadOnly ? cause : KEPCause::NoPermission, path,
                                 error);
    }
    ::close(folder);
    return failure;
#else
    return QDir().mkpath(path) ? KEPFailure() : KEPFailure::of(KEPCause::FolderNotMade, path);
#endif
}

bool belongsToAnotherUser(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat status;
    return ::lstat(modeNativePath(path).constData(), &status) == 0 && status.st_uid != ::geteuid();
#else
    Q_UNUSED(path)
    return false;
#endif
}

} // namespace KEPFileModes
