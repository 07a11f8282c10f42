#include "KEPHeldFolder.h"

#include "KEPUtilsLogging.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <sqlcipher/sqlite3.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
constexpr mode_t kHeldFolderMode = S_IRWXU;
constexpr mode_t kHeldFileMode = S_IRUSR | S_IWUSR;
const char kThroughDescriptor[] = "/proc/self/fd/";

QByteArray heldRandomPart()
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray part(6, '0');
    for (char &letter : part) {
        letter = kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
    }
    return part;
}

// SQLite's unix file system resolves every link in a database's name before
// it opens the file, and so turns "/proc/self/fd/<fd>/<name>" back into the
// path the folder has now, which a rename of a folder above may lead
// elsewhere. Its own layer is kept, but a name through one of the process's
// descriptors (no "." or ".." step in it) stays as it is given: the kernel
// resolves the descriptor to the folder held, and SQLite names the journal
// beside it by the same road.
sqlite3_vfs *g_system = nullptr;
sqlite3_vfs g_held;

bool isNameThroughDescriptor(const char *name)
{
    if (std::strncmp(name, kThroughDescriptor, sizeof kThroughDescriptor - 1) != 0) {
        return false;
    }
    return std::strstr(name, "/./") == nullptr && std::strstr(name, "/../") == nullptr &&
           std::strstr(name, "//") == nullptr;
}

int heldFullPathname(sqlite3_vfs *, const char *name, int size, char *out)
{
    if (!isNameThroughDescriptor(name)) {
        return g_system->xFullPathname(g_system, name, size, out);
    }
    const size_t length = std::strlen(name);
    if (length + 1 > size_t(size)) {
        return SQLITE_CANTOPEN;
    }
    std::memcpy(out, name, length + 1);
    return SQLITE_OK;
}

void keepNamesThroughDescriptors()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        if (sqlite3_initialize() != SQLITE_OK) {
            return;
        }
        g_system = sqlite3_vfs_find(nullptr);
        if (g_system == nullptr) {
            return;
        }
        g_held = *g_system;
        g_held.zName = "kep-held";
        g_held.xFullPathname = heldFullPathname;
        // The default from now on: every opening of the process (the
        // storage's, the untrusted one) takes such a name as it is, and
        // every other name as before.
        sqlite3_vfs_register(&g_held, 1);
    });
}

#endif

} // namespace

KEPHeldFolder::~KEPHeldFolder()
{
#ifdef Q_OS_UNIX
    if (m_descriptor < 0) {
        return;
    }
    if (!m_name.isEmpty() && m_above) {
        // A folder made here: emptied one level through its own descriptor
        // (what is inside was put there by this process alone; a folder
        // inside stays, and with it the folder), then removed from the
        // folder above while that name still leads to it.
        struct stat own;
        const int listed = ::dup(m_descriptor);
        DIR *entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
        if (entries == nullptr && listed >= 0) {
            ::close(listed);
        }
        while (entries != nullptr) {
            const dirent *entry = ::readdir(entries);
            if (entry == nullptr) {
                break;
            }
            struct stat status;
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0 &&
                ::fstatat(m_descriptor, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                !S_ISDIR(status.st_mode)) {
                ::unlinkat(m_descriptor, entry->d_name, 0);
            }
        }
        if (entries != nullptr) {
            ::closedir(entries);
        }
        struct stat named;
        if (::fstat(m_descriptor, &own) == 0 &&
            ::fstatat(m_above->descriptor(), m_name.constData(), &named, AT_SYMLINK_NOFOLLOW) ==
                0 &&
            named.st_dev == own.st_dev && named.st_ino == own.st_ino) {
            ::unlinkat(m_above->descriptor(), m_name.constData(), AT_REMOVEDIR);
        }
    }
    ::close(m_descriptor);
#endif
}

std::shared_ptr<KEPHeldFolder> KEPHeldFolder::open(const QString &path)
{
#ifdef Q_OS_UNIX
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return nullptr;
    }
    return std::shared_ptr<KEPHeldFolder>(new KEPHeldFolder(descriptor, path, nullptr, {}));
#else
    Q_UNUSED(path)
    return nullptr;
#endif
}

std::shared_ptr<KEPHeldFolder> KEPHeldFolder::enter(const std::shared_ptr<KEPHeldFolder> &above,
                                                    const QString &name, KEPFailure *failure)
{
    const QString path = above ? above->filePath(name) : name;
    KEPFailure refused;
    const auto refuse = [&refused, failure](const KEPFailure &cause) {
        refused = cause;
        if (failure != nullptr) {
            *failure = refused;
        }
        return nullptr;
    };
    if (failure != nullptr) {
        *failure = KEPFailure();
    }
#ifdef Q_OS_UNIX
    const int parent = above ? above->descriptor() : AT_FDCWD;
    const QByteArray native = QFile::encodeName(above ? name : path);
    if (::mkdirat(parent, native.constData(), kHeldFolderMode) != 0 && errno != EEXIST) {
        // No room, no permission or a read-only file system lie in the folder
        // that refuses the new one; anything else in the folder not made.
        return refuse(KEPFailure::inFolder(QFileInfo(path).absolutePath(), errno, path));
    }
    // The very folder opened is judged, by its descriptor: no name is looked
    // at a second time.
    const int descriptor =
        ::openat(parent, native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        const int error = errno;
        struct stat named;
        const bool stands = ::fstatat(parent, native.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0;
        if (stands && S_ISLNK(named.st_mode)) {
            return refuse(KEPFailure::of(KEPCause::Linked, path));
        }
        if (stands && !S_ISDIR(named.st_mode)) {
            return refuse(KEPFailure::of(KEPCause::NotRegular, path));
        }
        if (stands && named.st_uid != ::geteuid()) {
            return refuse(KEPFailure::of(KEPCause::NotOwn, path));
        }
        return refuse(error == EACCES || error == EPERM
                          ? KEPFailure::of(KEPCause::NoPermission, path, error)
                          : KEPFailure::inFolder(path, error));
    }
    std::shared_ptr<KEPHeldFolder> held(new KEPHeldFolder(descriptor, path, nullptr, {}));
    struct stat opened;
    if (::fstat(descriptor, &opened) != 0 || opened.st_uid != ::geteuid()) {
        return refuse(KEPFailure::of(KEPCause::NotOwn, path));
    }
    if ((opened.st_mode & 07777) != kHeldFolderMode && ::fchmod(descriptor, kHeldFolderMode) != 0) {
        const int error = errno;
        const KEPCause cause = causeOfErrno(error);
        return refuse(KEPFailure::of(cause == KEPCause::ReadOnly ? cause : KEPCause::NoPermission,
                                     path, error));
    }
    return held;
#else
    Q_UNUSED(above)
    return refuse(KEPFailure::of(KEPCause::FolderNotMade, path));
#endif
}

std::shared_ptr<KEPHeldFolder> KEPHeldFolder::makeUnique(const QString &prefix, int *error) const
{
#ifdef Q_OS_UNIX
    const QByteArray start = QFile::encodeName(prefix);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray name = start + heldRandomPart();
        if (::mkdirat(m_descriptor, name.constData(), kHeldFolderMode) != 0) {
            if (errno == EEXIST) {
                continue;
            }
            break;
        }
        // Nobody else may enter this folder: what is made in it now is
        // ours.
        const int descriptor = ::openat(m_descriptor, name.constData(),
                                        O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (descriptor < 0) {
            const int opened = errno;
            ::unlinkat(m_descriptor, name.constData(), AT_REMOVEDIR);
            errno = opened;
            break;
        }
        // The umask may have taken the owner's rights too.
        ::fchmod(descriptor, kHeldFolderMode);
        // The folder above is held as long as this one, for its removal.
        const int above = ::dup(m_descriptor);
        if (above < 0) {
            const int duplicated = errno;
            ::close(descriptor);
            ::unlinkat(m_descriptor, name.constData(), AT_REMOVEDIR);
            errno = duplicated;
            break;
        }
        std::shared_ptr<KEPHeldFolder> holder(new KEPHeldFolder(above, m_path, nullptr, {}));
        return std::shared_ptr<KEPHeldFolder>(
            new KEPHeldFolder(descriptor, filePath(QFile::decodeName(name)), holder, name));
    }
    if (error != nullptr) {
        *error = errno;
    }
    qCDebug(kepUtils) << "KEPHeldFolder: no private folder made in" << m_path;
    return nullptr;
#else
    Q_UNUSED(prefix)
    if (error != nullptr) {
        *error = EACCES;
    }
    return nullptr;
#endif
}

QString KEPHeldFolder::filePath(const QString &name) const
{
    return m_path + QLatin1Char('/') + name;
}

bool KEPHeldFolder::isReachedThroughDescriptor() const
{
#ifdef Q_OS_UNIX
    const QByteArray through = kThroughDescriptor + QByteArray::number(m_descriptor);
    struct stat held;
    struct stat named;
    return ::fstat(m_descriptor, &held) == 0 && ::stat(through.constData(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
#else
    return false;
#endif
}

QString KEPHeldFolder::sqliteName(const QString &name) const
{
#ifdef Q_OS_UNIX
    if (!isReachedThroughDescriptor()) {
        return filePath(name);
    }
    keepNamesThroughDescriptors();
    return QLatin1String(kThroughDescriptor) + QString::number(m_descriptor) + QLatin1Char('/') +
           name;
#else
    return filePath(name);
#endif
}

int KEPHeldFolder::createFile(const QString &name, int flags) const
{
#ifdef Q_OS_UNIX
    const int descriptor =
        ::openat(m_descriptor, QFile::encodeName(name).constData(),
                 flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kHeldFileMode);
    if (descriptor >= 0) {
        // The umask may have taken the owner's rights too.
        ::fchmod(descriptor, kHeldFileMode);
    }
    return descriptor;
#else
    Q_UNUSED(name)
    Q_UNUSED(flags)
    errno = EACCES;
    return -1;
#endif
}

int KEPHeldFolder::createUniqueFile(const QString &prefix, int flags, QString *name) const
{
#ifdef Q_OS_UNIX
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = prefix + QString::fromLatin1(heldRandomPart());
        const int descriptor = createFile(candidate, flags);
        if (descriptor >= 0) {
            *name = candidate;
            return descriptor;
        }
        if (errno != EEXIST) {
            break;
        }
    }
#else
    Q_UNUSED(prefix)
    Q_UNUSED(flags)
    Q_UNUSED(name)
    errno = EACCES;
#endif
    return -1;
}

bool KEPHeldFolder::removeFile(const QString &name) const
{
#ifdef Q_OS_UNIX
    return ::unlinkat(m_descriptor, QFile::encodeName(name).constData(), 0) == 0;
#else
    Q_UNUSED(name)
    return false;
#endif
}
