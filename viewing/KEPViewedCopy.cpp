#include "KEPViewedCopy.h"

#include "KEPFileUtils.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>
#include <utility>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

std::function<void(qint64)> &copiedPieceHook()
{
    static std::function<void(qint64)> hook;
    return hook;
}

#ifdef Q_OS_UNIX
// SQLite's lock bytes in every database file (its POSIX locks): a reader
// holds a read lock on the shared range, and a writer needs a write lock on
// all of it before it writes a page into the file.
constexpr off_t kSqlitePendingByte = 0x40000000;
constexpr off_t kSqliteSharedFirst = kSqlitePendingByte + 2;
constexpr off_t kSqliteSharedSize = 510;
// How long a copy waits for a writer to finish its commit, as a reader's
// busy timeout would.
constexpr int kMostLockWaitMs = 3000;
constexpr qint64 kCopyPieceBytes = 1 << 20;

enum class SharedLock { Held, Busy, Unsupported };

// A read lock on the shared range, through the descriptor itself where the
// kernel has open file description locks (closing the descriptor lets go;
// no other descriptor of the process disturbs it).
SharedLock lockShared(int descriptor)
{
    struct flock lock = {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kSqliteSharedFirst;
    lock.l_len = kSqliteSharedSize;
#ifdef F_OFD_SETLK
    int command = F_OFD_SETLK;
#else
    int command = F_SETLK;
#endif
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (::fcntl(descriptor, command, &lock) == 0) {
            return SharedLock::Held;
        }
#ifdef F_OFD_SETLK
        if (errno == EINVAL && command == F_OFD_SETLK) {
            command = F_SETLK;
            continue;
        }
#endif
        if (errno != EAGAIN && errno != EACCES && errno != EINTR) {
            return SharedLock::Unsupported;
        }
        if (waited.elapsed() >= kMostLockWaitMs) {
            return SharedLock::Busy;
        }
        ::usleep(10000);
    }
}

// What tells one state of a file from the next.
struct FileState
{
    bool present = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified = {};
    timespec changed = {};

    static FileState of(const struct stat &status)
    {
        FileState state;
        state.present = true;
        state.device = status.st_dev;
        state.inode = status.st_ino;
        state.size = status.st_size;
        state.modified = status.st_mtim;
        state.changed = status.st_ctim;
        return state;
    }
    bool operator==(const FileState &other) const
    {
        return present == other.present && device == other.device && inode == other.inode &&
               size == other.size && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

FileState stateOf(int descriptor)
{
    struct stat status;
    return ::fstat(descriptor, &status) == 0 ? FileState::of(status) : FileState();
}

// The state of whatever is at the path now, or of nothing.
FileState stateAt(const QString &path)
{
    struct stat status;
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? FileState::of(status)
                                                                     : FileState();
}

// Writes the whole buffer; false with errno set when the file system took
// less.
bool writeAll(int descriptor, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size_t(size));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            if (written == 0) {
                errno = ENOSPC;
            }
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// Copies `size` bytes from the start of `from` into `to`, which is emptied
// first; the first bytes copied go into `head`, for a later comparison. A
// source that ends early ends the copy there. The errno of a failed write
// goes into writeError; a failed read gives false with writeError 0. The
// tests' hook hears of each piece of a database file copied.
bool copyDescriptor(int from, int to, qint64 size, QByteArray *head, int *writeError,
                    bool database = false)
{
    *writeError = 0;
    if (::ftruncate(to, 0) != 0 || ::lseek(to, 0, SEEK_SET) != 0) {
        *writeError = errno;
        return false;
    }
    QByteArray piece(int(qMin(kCopyPieceBytes, qMax<qint64>(size, 1))), Qt::Uninitialized);
    qint64 copied = 0;
    head->clear();
    while (copied < size) {
        const ssize_t got = ::pread(
            from, piece.data(), size_t(qMin<qint64>(piece.size(), size - copied)), off_t(copied));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break;
        }
        if (copied == 0) {
            *head = piece.left(int(got));
        }
        if (!writeAll(to, piece.constData(), got)) {
            *writeError = errno;
            return false;
        }
        copied += got;
        if (database && copiedPieceHook()) {
            copiedPieceHook()(copied);
        }
    }
    return true;
}

// SQLite's reserved byte: a writer holds a write lock on it from its first
// write of a transaction until the transaction ends.
constexpr off_t kSqliteReservedByte = kSqlitePendingByte + 1;

// Whether another connection holds the file's reserved lock: a writer is in
// a transaction, and a journal beside the file is its own, not one left by
// a writer that ended before its transaction did.
bool writerHolds(int descriptor)
{
    struct flock lock = {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kSqliteReservedByte;
    lock.l_len = 1;
#ifdef F_OFD_GETLK
    if (::fcntl(descriptor, F_OFD_GETLK, &lock) == 0) {
        return lock.l_type != F_UNLCK;
    }
    lock = {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kSqliteReservedByte;
    lock.l_len = 1;
#endif
    return ::fcntl(descriptor, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

// What lies beside a database file that its bytes alone may not tell.
enum class Beside {
    Nothing,
    // A writer's journal while the writer is in its transaction: the file
    // holds what was committed as long as a reader's lock is held.
    Writer,
    // A journal no running writer holds (a writer ended before its
    // transaction did), or a write-ahead log with content: what was
    // committed is not the file's bytes alone.
    Unfinished,
};

// Judges what lies beside the file without handing any of it to SQLite: a
// journal counts when it is a regular file whose first byte is not zero
// (an emptied or zeroed journal holds nothing to play back, as SQLite
// judges it), a write-ahead log when it is a regular file with content.
// A journal with content that cannot be read counts as one with something
// to play back. Nothing is read but the journal's first byte; what either
// names inside is never looked at. Neither is created, written or removed.
Beside judgeBeside(int source, const QString &journal, const QString &wal)
{
    struct stat found;
    if (::stat(QFile::encodeName(wal).constData(), &found) == 0 && S_ISREG(found.st_mode) &&
        found.st_size > 0) {
        return Beside::Unfinished;
    }
    const QByteArray name = QFile::encodeName(journal);
    if (::stat(name.constData(), &found) != 0 || !S_ISREG(found.st_mode) || found.st_size == 0) {
        return Beside::Nothing;
    }
    const int opened = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (opened < 0) {
        if (errno == ENOENT) {
            return Beside::Nothing;
        }
        return writerHolds(source) ? Beside::Writer : Beside::Unfinished;
    }
    const auto closed = qScopeGuard([opened] { ::close(opened); });
    struct stat status;
    char first = 0;
    if (::fstat(opened, &status) != 0 || !S_ISREG(status.st_mode) ||
        ::pread(opened, &first, 1, 0) != 1 || first == 0) {
        return Beside::Nothing;
    }
    return writerHolds(source) ? Beside::Writer : Beside::Unfinished;
}

// The names SQLite gives a database file's journal and write-ahead log:
// beside the file the path leads to.
QString besideName(const QString &path, const char *suffix)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return (canonical.isEmpty() ? path : canonical) + QLatin1String(suffix);
}
#endif

// A copy that could not be written: its folder is where room or permission
// was missing.
KEPFailure notWritten(const QFile *target, const QString &targetFolder, int error)
{
    const QString folder =
        targetFolder.isEmpty() ? QFileInfo(target->fileName()).absolutePath() : targetFolder;
    const KEPCause cause = causeOfErrno(error);
    return KEPFailure::of(cause == KEPCause::None || cause == KEPCause::Missing ||
                                  cause == KEPCause::NotRegular
                              ? KEPCause::Failed
                              : cause,
                          folder, error);
}

} // namespace

KEPChosenCopy KEPViewedCopy::take(const QString &path, qint64 limit, QFile *target,
                                  const QString &targetFolder)
{
    KEPChosenCopy result;
    KEPChosenFile &chosen = result.chosen;
    QFile file;
    if (!KEPFileUtils::openChosenFile(path, limit, chosen, file)) {
        return result;
    }
#ifdef Q_OS_UNIX
    const int source = file.handle();
    const int copy = target->handle();
    // Unbuffered from here on: the bytes go straight to the copy's file.
    target->flush();
    const bool locked = lockShared(source) == SharedLock::Held;
    const QString journalName = besideName(path, "-journal");
    const QString walName = besideName(path, "-wal");
    // Without the lock, a copy counts only when neither the file nor what
    // lies beside it changed while it was taken; it is taken once more if
    // they did.
    for (int attempt = 0; attempt < (locked ? 1 : 2); ++attempt) {
        const FileState before = stateOf(source);
        chosen.size = qint64(before.size);
        if (chosen.size > limit) {
            chosen.failure = KEPFailure::beyond(KEPLimit::FileSize, limit, path);
            return result;
        }
        const FileState journalNamed = stateAt(journalName);
        const FileState walNamed = stateAt(walName);
        Beside beside = judgeBeside(source, journalName, walName);
        // A writer that ended its transaction between the two looks is
        // looked at once more.
        if (beside == Beside::Unfinished) {
            beside = judgeBeside(source, journalName, walName);
        }
        switch (beside) {
        case Beside::Nothing:
            break;
        case Beside::Writer:
            // Under the lock no writer puts a page into the file; without
            // it, the file may hold pages of the writer's transaction.
            if (!locked) {
                result.failure = KEPFailure::of(KEPCause::Held, path);
                return result;
            }
            break;
        case Beside::Unfinished:
            result.failure = KEPFailure::of(KEPCause::Unfinished, path);
            return result;
        }
        QByteArray head;
        int error = 0;
        if (!copyDescriptor(source, copy, chosen.size, &head, &error, true)) {
            // What could not be written is the copy's; what could not be
            // read, the file's.
            const int readError = errno;
            result.failure = error != 0 ? notWritten(target, targetFolder, error)
                                        : KEPFailure::of(KEPCause::Failed, path, readError);
            return result;
        }
        if (locked) {
            break;
        }
        // SQLite writes the file's first page at every commit, and the
        // cipher gives its bytes anew each time.
        QByteArray headNow(head.size(), Qt::Uninitialized);
        const bool unchanged =
            stateOf(source) == before && stateAt(journalName) == journalNamed &&
            stateAt(walName) == walNamed &&
            ::pread(source, headNow.data(), size_t(headNow.size()), 0) == headNow.size() &&
            headNow == head;
        if (unchanged) {
            break;
        }
        if (attempt == 1) {
            result.failure = KEPFailure::of(KEPCause::Held, path);
            return result;
        }
    }
    return result;
#else
    // A file that grows while it is copied is taken as it was judged; one
    // that shrinks ends where it ends.
    constexpr qint64 pieceBytes = 1 << 20;
    qint64 copied = 0;
    while (copied < chosen.size) {
        const QByteArray piece = file.read(qMin(pieceBytes, chosen.size - copied));
        if (piece.isEmpty()) {
            break;
        }
        if (target->write(piece) != piece.size()) {
            result.failure = notWritten(target, targetFolder, errno);
            return result;
        }
        copied += piece.size();
    }
    if (file.error() != QFileDevice::NoError) {
        result.failure = KEPFailure::of(KEPCause::Failed, path);
        return result;
    }
    if (!target->flush()) {
        result.failure = notWritten(target, targetFolder, errno);
        return result;
    }
    return result;
#endif
}

void KEPViewedCopy::setCopiedPieceHookForTesting(std::function<void(qint64 copied)> hook)
{
    copiedPieceHook() = std::move(hook);
}
