#include "KEPTemporaryCopies.h"

#include "KEPFileModes.h"
#include "KEPHeldFolder.h"
#include "KEPUtilsLogging.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextStream>

#include <cerrno>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

const QString kCopyMark = QStringLiteral(".kep-");

// A copy, or the journal SQLite keeps beside a copy while it writes into it.
const QRegularExpression &copyNamePattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("\\.kep-(\\d+)-[A-Za-z0-9]{6}(-journal)?\\z"));
    return pattern;
}

bool isRunning(qint64 pid)
{
#ifdef Q_OS_UNIX
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
#else
    // Without a way to ask, every writer counts as alive and nothing goes.
    Q_UNUSED(pid)
    return true;
#endif
}

QStringList readList(const QString &listFile)
{
    QFile file(listFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return {};
    }
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool writeList(const QString &listFile, const QStringList &folders)
{
    if (folders.isEmpty()) {
        return !QFileInfo::exists(listFile) || QFile::remove(listFile);
    }
    QSaveFile file(listFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        return false;
    }
    file.write(folders.join(QLatin1Char('\n')).toUtf8() + '\n');
    return file.commit();
}

// An editor and a viewer of the same user may both generate at once: each
// change of the list is made under a lock, or, where none can be had (a
// full disk), as it stands.
template <class Change> bool changeList(const QString &listFile, Change change)
{
    QLockFile lock(listFile + QStringLiteral(".lock"));
    lock.tryLock(2000);
    QStringList folders = readList(listFile);
    const QStringList before = folders;
    change(folders);
    // An empty list goes, also one left empty by an earlier writer.
    return (folders == before && !folders.isEmpty()) || writeList(listFile, folders);
}

QString templateBeside(const QString &target)
{
    const QFileInfo info(target);
    return info.absolutePath() + QLatin1Char('/') + info.fileName() + kCopyMark +
           QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX");
}

#ifdef Q_OS_UNIX
// Empties a private folder of the user's own (mode 700) through its
// descriptor, one level, and removes it: what is inside was put there by
// the user alone. A link is unlinked, never followed; a folder inside
// stays, and with it the folder. Nothing is removed when the name no longer
// names that folder, or when it is not the user's private folder.
bool removeOwnFolderAt(int parent, const QByteArray &name)
{
    struct stat named;
    if (::fstatat(parent, name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISDIR(named.st_mode)) {
        return false;
    }
    const int folder =
        ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat opened;
    if (folder < 0) {
        return false;
    }
    DIR *entries = ::fstat(folder, &opened) == 0 && opened.st_ino == named.st_ino &&
                           opened.st_dev == named.st_dev && opened.st_uid == ::geteuid() &&
                           (opened.st_mode & 07777) == S_IRWXU
                       ? ::fdopendir(folder)
                       : nullptr;
    if (entries == nullptr) {
        ::close(folder);
        return false;
    }
    while (const dirent *entry = ::readdir(entries)) {
        const QByteArray entryName(entry->d_name);
        struct stat status;
        if (entryName != "." && entryName != ".." &&
            ::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            !S_ISDIR(status.st_mode)) {
            ::unlinkat(folder, entry->d_name, 0);
        }
    }
    ::closedir(entries);
    struct stat again;
    return ::fstatat(parent, name.constData(), &again, AT_SYMLINK_NOFOLLOW) == 0 &&
           again.st_ino == named.st_ino && again.st_dev == named.st_dev &&
           ::unlinkat(parent, name.constData(), AT_REMOVEDIR) == 0;
}
#endif

// Removes the copies of writers that are gone from one private folder of
// the user's own; true when a living writer's copy is still there. Nothing
// is touched in any other folder. Only the user's own entries under the
// client's names are touched, through the folder's descriptor: a link is
// never followed, and a folder is removed only as a private folder of the
// user's own.
#ifdef Q_OS_UNIX
bool sweepDescriptor(int folder, const QDateTime &now, int *removed);
#endif

bool sweepFolder(const QString &folder, const QDateTime &now, int *removed)
{
    bool living = false;
#ifdef Q_OS_UNIX
    // Names are trusted only in a folder nobody else may change: the
    // user's own, mode 700, not reached through a link at its last step.
    const int descriptor = ::open(QFile::encodeName(folder).constData(),
                                  O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    living = sweepDescriptor(descriptor, now, removed);
    ::close(descriptor);
#else
    const QFileInfoList entries = QDir(folder).entryInfoList(
        {QStringLiteral("*") + kCopyMark + QStringLiteral("*")},
        QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        qint64 owner = 0;
        if (!KEPTemporaryCopies::isCopyName(entry.fileName(), &owner)) {
            continue;
        }
        if (isRunning(owner) || entry.lastModified().toUTC() > now) {
            living = true;
        } else if (QFile::remove(entry.absoluteFilePath())) {
            ++*removed;
        }
    }
#endif
    return living;
}

#ifdef Q_OS_UNIX
// The sweep of sweepFolder in a folder held by its descriptor (not closed
// here): only a folder of the user's own, mode 700.
bool sweepDescriptor(int folder, const QDateTime &now, int *removed)
{
    bool living = false;
    struct stat own;
    if (::fstat(folder, &own) != 0 || own.st_uid != ::geteuid() ||
        (own.st_mode & 07777) != S_IRWXU) {
        return false;
    }
    const int listed = ::dup(folder);
    DIR *entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (entries == nullptr) {
        if (listed >= 0) {
            ::close(listed);
        }
        return false;
    }
    const qint64 startedAt = now.toMSecsSinceEpoch();
    while (const dirent *entry = ::readdir(entries)) {
        const QByteArray name(entry->d_name);
        qint64 owner = 0;
        struct stat status;
        if (!KEPTemporaryCopies::isCopyName(QFile::decodeName(name), &owner) ||
            ::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            status.st_uid != ::geteuid() || !(S_ISREG(status.st_mode) || S_ISDIR(status.st_mode))) {
            continue;
        }
        // A copy written after this start began belongs to a writer that
        // is alive whatever its number says.
        const qint64 modifiedAt =
            qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000;
        if (isRunning(owner) || modifiedAt > startedAt) {
            living = true;
            continue;
        }
        const bool gone = S_ISDIR(status.st_mode) ? removeOwnFolderAt(folder, name)
                                                  : ::unlinkat(folder, name.constData(), 0) == 0;
        if (gone) {
            ++*removed;
        }
    }
    ::closedir(entries);
    return living;
}
#endif

// One new file a writer made in a folder it does not own, as the list
// notes it: "file", the writer's process id, the file's device and inode
// and its path, separated by tabs. Any other line is a folder.
const QString kFileEntry = QStringLiteral("file");

struct NotedFile
{
    qint64 pid = 0;
    quint64 device = 0;
    quint64 inode = 0;
    QString path;
};

QString fileEntryLine(qint64 pid, quint64 device, quint64 inode, const QString &path)
{
    return QStringList{kFileEntry, QString::number(pid), QString::number(device),
                       QString::number(inode), path}
        .join(QLatin1Char('\t'));
}

bool parseFileEntry(const QString &line, NotedFile *noted)
{
    const QStringList parts = line.split(QLatin1Char('\t'));
    if (parts.size() != 5 || parts.at(0) != kFileEntry) {
        return false;
    }
    bool pidRead = false;
    bool deviceRead = false;
    bool inodeRead = false;
    noted->pid = parts.at(1).toLongLong(&pidRead);
    noted->device = parts.at(2).toULongLong(&deviceRead);
    noted->inode = parts.at(3).toULongLong(&inodeRead);
    noted->path = parts.at(4);
    return pidRead && deviceRead && inodeRead && !noted->path.isEmpty();
}

// Removes a noted file whose writer is gone, through its folder's
// descriptor, and only while its noted name still leads to that very file
// (a regular file of the user's, by device and inode); whatever else is
// under the name, or anywhere else in the folder, stays. True while its
// writer still runs.
bool removeNotedFile(const NotedFile &noted, int *removed)
{
    if (isRunning(noted.pid)) {
        return true;
    }
#ifdef Q_OS_UNIX
    const QFileInfo info(noted.path);
    const QByteArray folderName = QFile::encodeName(info.absolutePath());
    int folder = ::open(folderName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0 && errno == EACCES) {
        // A folder the user may write and enter but not list.
        folder = ::open(folderName.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    if (folder < 0) {
        return false;
    }
    const QByteArray name = QFile::encodeName(info.fileName());
    struct stat status;
    // A file noted by its name before it was made (inode 0) is one that
    // was never written: only an empty private file of the user's, of no
    // other name, goes under it.
    const auto isNoted = [&noted](const struct stat &found) {
        return noted.inode != 0 ? quint64(found.st_ino) == noted.inode
                                : found.st_size == 0 && found.st_nlink == 1 &&
                                      (found.st_mode & 07777) == (S_IRUSR | S_IWUSR);
    };
    if (::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
        quint64(status.st_dev) == noted.device && isNoted(status) &&
        ::unlinkat(folder, name.constData(), 0) == 0) {
        ++*removed;
    }
    ::close(folder);
#else
    Q_UNUSED(removed)
#endif
    return false;
}

} // namespace

namespace KEPTemporaryCopies {

std::unique_ptr<QTemporaryFile> create(const QString &target)
{
    // QTemporaryFile creates its file with mode 600 and removes it when it
    // goes, unless told otherwise.
    auto copy = std::make_unique<QTemporaryFile>(templateBeside(target));
    if (!copy->open()) {
        qCDebug(kepUtils) << "KEPTemporaryCopies: no copy beside" << target << copy->errorString();
        return nullptr;
    }
    return copy;
}

std::unique_ptr<PrivateFolder> PrivateFolder::create(const QString &target, int *error)
{
#ifdef Q_OS_UNIX
    // mkdtemp makes the folder under a name nobody had, with mode 700 from
    // the start: there is no moment in which another user may enter it. The
    // folder above is held open, so that the folder is removed where it was
    // made, whatever is renamed meanwhile.
    QByteArray name = QFile::encodeName(templateBeside(target));
    const int parent = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0 || ::mkdtemp(name.data()) == nullptr) {
        if (error != nullptr) {
            *error = errno;
        }
        if (parent >= 0) {
            ::close(parent);
        }
        qCDebug(kepUtils) << "KEPTemporaryCopies: no private folder beside" << target;
        return nullptr;
    }
    return std::unique_ptr<PrivateFolder>(new PrivateFolder(QFile::decodeName(name), parent));
#else
    QTemporaryDir folder(templateBeside(target));
    if (!folder.isValid()) {
        if (error != nullptr) {
            *error = EACCES;
        }
        return nullptr;
    }
    folder.setAutoRemove(false);
    return std::unique_ptr<PrivateFolder>(new PrivateFolder(folder.path(), -1));
#endif
}

PrivateFolder::~PrivateFolder()
{
#ifdef Q_OS_UNIX
    removeOwnFolderAt(m_parent, QFile::encodeName(QFileInfo(m_path).fileName()));
    ::close(m_parent);
#else
    QDir(m_path).removeRecursively();
#endif
}

QString PrivateFolder::filePath(const QString &name) const
{
    return m_path + QLatin1Char('/') + name;
}

bool takePlace(const QString &from, const QString &target)
{
#ifdef Q_OS_WIN
    return MoveFileExW(reinterpret_cast<LPCWSTR>(QFileInfo(from).absoluteFilePath().utf16()),
                       reinterpret_cast<LPCWSTR>(QFileInfo(target).absoluteFilePath().utf16()),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return std::rename(QFile::encodeName(from).constData(),
                       QFile::encodeName(target).constData()) == 0;
#endif
}

bool isCopyName(const QString &fileName, qint64 *ownerPid)
{
    const QRegularExpressionMatch match = copyNamePattern().match(fileName);
    if (!match.hasMatch()) {
        return false;
    }
    if (ownerPid != nullptr) {
        *ownerPid = match.captured(1).toLongLong();
    }
    return true;
}

bool rememberFolder(const QString &listFile, const QString &folder)
{
    const QString absolute = QDir(folder).absolutePath();
    if (absolute.contains(QLatin1Char('\n')) || absolute.contains(QLatin1Char('\r'))) {
        return false;
    }
    return changeList(listFile, [&absolute](QStringList &folders) {
        if (!folders.contains(absolute)) {
            folders.append(absolute);
        }
    });
}

bool rememberFile(const QString &listFile, const QString &path, quint64 device, quint64 inode)
{
    // A path that would part its own line is never noted: no piece of it
    // may read as another entry.
    if (path.contains(QLatin1Char('\n')) || path.contains(QLatin1Char('\r')) ||
        path.contains(QLatin1Char('\t'))) {
        return false;
    }
    const QString line =
        fileEntryLine(QCoreApplication::applicationPid(), device, inode, QDir(path).absolutePath());
    return changeList(listFile, [&line](QStringList &entries) {
        if (!entries.contains(line)) {
            entries.append(line);
        }
    });
}

void forgetFile(const QString &listFile, const QString &path, quint64 device, quint64 inode)
{
    const QString line =
        fileEntryLine(QCoreApplication::applicationPid(), device, inode, QDir(path).absolutePath());
    changeList(listFile, [&line](QStringList &entries) { entries.removeAll(line); });
}

void forgetFolder(const QString &listFile, const QString &folder)
{
    const QString absolute = QDir(folder).absolutePath();
    changeList(listFile, [&absolute](QStringList &folders) {
        int removed = 0;
        if (folders.contains(absolute) &&
            !sweepFolder(absolute, QDateTime::currentDateTimeUtc(), &removed)) {
            folders.removeAll(absolute);
        }
    });
}

void forgetFolder(const QString &listFile, const KEPHeldFolder &folder)
{
#ifdef Q_OS_UNIX
    const QString absolute = QDir(folder.path()).absolutePath();
    const int descriptor = folder.descriptor();
    changeList(listFile, [&absolute, descriptor](QStringList &folders) {
        int removed = 0;
        if (folders.contains(absolute) &&
            !sweepDescriptor(descriptor, QDateTime::currentDateTimeUtc(), &removed)) {
            folders.removeAll(absolute);
        }
    });
#else
    forgetFolder(listFile, folder.path());
#endif
}

int removeStale(const QString &listFile, const QStringList &alsoFrom)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    int removed = 0;
    for (const QString &folder : alsoFrom) {
        sweepFolder(folder, now, &removed);
    }
    changeList(listFile, [&now, &removed](QStringList &entries) {
        QStringList kept;
        for (const QString &entry : entries) {
            NotedFile noted;
            const bool living = parseFileEntry(entry, &noted) ? removeNotedFile(noted, &removed)
                                                              : sweepFolder(entry, now, &removed);
            if (living) {
                kept.append(entry);
            }
        }
        entries = kept;
    });
    return removed;
}

int removeStaleFrom(const KEPHeldFolder &folder)
{
    int removed = 0;
#ifdef Q_OS_UNIX
    sweepDescriptor(folder.descriptor(), QDateTime::currentDateTimeUtc(), &removed);
#else
    sweepFolder(folder.path(), QDateTime::currentDateTimeUtc(), &removed);
#endif
    return removed;
}

HeldCopy::HeldCopy(const std::shared_ptr<KEPHeldFolder> &folder, const QString &name)
    : QFile(folder->filePath(name)), m_folder(folder), m_name(name)
{
}

std::unique_ptr<HeldCopy> HeldCopy::create(const std::shared_ptr<KEPHeldFolder> &folder,
                                           const QString &name)
{
#ifdef Q_OS_UNIX
    QString made;
    const int descriptor = folder->createUniqueFile(
        name + kCopyMark + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-'),
        O_RDWR, &made);
    if (descriptor < 0) {
        const int error = errno;
        qCDebug(kepUtils) << "KEPTemporaryCopies: no copy in" << folder->path();
        errno = error;
        return nullptr;
    }
    std::unique_ptr<HeldCopy> copy(new HeldCopy(folder, made));
    if (!copy->open(descriptor, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        folder->removeFile(made);
        errno = EIO;
        return nullptr;
    }
    return copy;
#else
    Q_UNUSED(folder)
    Q_UNUSED(name)
    errno = EACCES;
    return nullptr;
#endif
}

HeldCopy::~HeldCopy()
{
    close();
    // What SQLite may keep beside a copy goes with it.
    for (const char *suffix : {"", "-journal", "-wal", "-shm"}) {
        m_folder->removeFile(m_name + QLatin1String(suffix));
    }
}

QString HeldCopy::sqliteName() const
{
    return m_folder->sqliteName(m_name);
}

int removeStaleFrom(const QString &folder)
{
    int removed = 0;
    sweepFolder(folder, QDateTime::currentDateTimeUtc(), &removed);
    return removed;
}

} // namespace KEPTemporaryCopies
