#include "KEPNewFile.h"

#include "KEPTemporaryCopies.h"
#include "KEPUtilsLogging.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QSaveFile>
#endif

#ifdef Q_OS_UNIX

// Writes into a descriptor; the first failure is kept and refuses every
// later write, whatever the writer does with the results.
class KEPNewFileDevice : public QIODevice
{
public:
    void setDescriptor(int descriptor) { m_descriptor = descriptor; }
    int error() const { return m_error; }
    qint64 written() const { return m_written; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        if (m_error != 0 || m_descriptor < 0) {
            return -1;
        }
        qint64 done = 0;
        while (done < size) {
            const ssize_t now = ::write(m_descriptor, data + done, size_t(size - done));
            if (now < 0 && errno == EINTR) {
                continue;
            }
            if (now <= 0) {
                m_error = now < 0 ? errno : EIO;
                return -1;
            }
            done += now;
        }
        m_written += done;
        return done;
    }

private:
    int m_descriptor = -1;
    int m_error = 0;
    qint64 m_written = 0;
};

namespace {

QByteArray randomPart()
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray part(6, '0');
    for (char &letter : part) {
        letter = kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
    }
    return part;
}

std::function<void()> &madeHook()
{
    static std::function<void()> hook;
    return hook;
}

bool &unnamedFilesOff()
{
    static bool off = false;
    return off;
}

// Gives the unnamed file (O_TMPFILE) its name in the folder: through the
// descriptor itself where the process may, else through its name in /proc.
bool linkUnnamed(int descriptor, int folder, const QByteArray &name)
{
    if (::linkat(descriptor, "", folder, name.constData(), AT_EMPTY_PATH) == 0) {
        return true;
    }
    if (errno == EEXIST) {
        return false;
    }
    const QByteArray through = "/proc/self/fd/" + QByteArray::number(descriptor);
    return ::linkat(AT_FDCWD, through.constData(), folder, name.constData(), AT_SYMLINK_FOLLOW) ==
           0;
}

} // namespace

#endif

class KEPNewFile::Private
{
public:
    QString target;
    QString folder;
    Step step = Step::None;
    KEPFailure failure;
    bool committed = false;

    QString listFile;
    QString noted;

    // A failure without an errno at the target's place is someone else's
    // rename or replacement of the new file. At that place, a folder stands
    // at the target's name, or a file there is another user's, which the
    // folder (sticky) lets no one else replace: EPERM, where a folder that
    // takes no files gives EACCES.
    void fail(Step at, int error, const QString &path, KEPCause known = KEPCause::None)
    {
        step = at;
        KEPCause cause = known != KEPCause::None ? known : causeOfErrno(error);
        if (at == Step::Place && error == EISDIR) {
            cause = KEPCause::IsFolder;
        } else if (at == Step::Place && error == EPERM) {
            cause = KEPCause::NotReplaceable;
        }
        const KEPCause otherwise = at == Step::Place ? KEPCause::Replaced : KEPCause::Failed;
        failure = KEPFailure::of(cause == KEPCause::None ? otherwise : cause, path, error);
        qCDebug(kepUtils) << "KEPNewFile: failed at step" << int(at) << "for" << target << "errno"
                          << error;
    }

#ifdef Q_OS_UNIX
    QByteArray name;
    QByteArray newName;
    int folderDescriptor = -1;
    int descriptor = -1;
    // Made without a name (O_TMPFILE) until it is whole.
    bool unnamed = false;
    dev_t device = 0;
    ino_t inode = 0;
    KEPNewFileDevice writer;

    QByteArray prefix;
    quint64 notedDevice0 = 0;

    // Notes the new file's planned name in the list (with inode 0 before
    // the file exists); `noted` holds the path noted.
    void note(quint64 onDevice, quint64 withInode)
    {
        if (listFile.isEmpty()) {
            return;
        }
        const QString path = folder + QLatin1Char('/') + QFile::decodeName(newName);
        if (KEPTemporaryCopies::rememberFile(listFile, path, onDevice, withInode)) {
            noted = path;
            if (withInode == 0) {
                notedDevice0 = onDevice;
            }
        }
    }
    void unnote()
    {
        if (!noted.isEmpty()) {
            KEPTemporaryCopies::forgetFile(listFile, noted, notedDevice0, 0);
            noted.clear();
        }
    }

    bool isOurs(const QByteArray &entry) const
    {
        struct stat status;
        return ::fstatat(folderDescriptor, entry.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
               status.st_dev == device && status.st_ino == inode;
    }

    // Unlinks the new file under the one name it has in the folder: the
    // name it was made under, or, where the folder's owner renamed it, the
    // name found by its inode. Nothing that is not the new file goes.
    void removeNewFile()
    {
        if (isOurs(newName)) {
            ::unlinkat(folderDescriptor, newName.constData(), 0);
            return;
        }
        const int listed = ::openat(folderDescriptor, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        DIR *entries = listed >= 0 ? ::fdopendir(listed) : nullptr;
        if (entries == nullptr) {
            if (listed >= 0) {
                ::close(listed);
            }
            return;
        }
        while (const dirent *entry = ::readdir(entries)) {
            const QByteArray entryName(entry->d_name);
            if (entryName != "." && entryName != ".." && isOurs(entryName)) {
                ::unlinkat(folderDescriptor, entryName.constData(), 0);
                break;
            }
        }
        ::closedir(entries);
    }

    void close()
    {
        if (!noted.isEmpty()) {
            KEPTemporaryCopies::forgetFile(listFile, noted, quint64(device), quint64(inode));
            noted.clear();
        }
        if (descriptor >= 0) {
            ::close(descriptor);
            descriptor = -1;
        }
        if (folderDescriptor >= 0) {
            ::close(folderDescriptor);
            folderDescriptor = -1;
        }
    }

    void open()
    {
        const QByteArray folderName = QFile::encodeName(folder);
        folderDescriptor = ::open(folderName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folderDescriptor < 0 && errno == EACCES) {
            // A folder the user may write and enter but not list.
            folderDescriptor = ::open(folderName.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        }
        if (folderDescriptor < 0) {
            fail(Step::Create, errno, folder);
            return;
        }
        const QByteArray mark =
            ".kep-" + QByteArray::number(QCoreApplication::applicationPid()) + '-';
        const long longest = ::fpathconf(folderDescriptor, _PC_NAME_MAX);
        const int room = int(longest > 0 ? longest : 255) - mark.size() - 6;
        int kept = qMin(int(name.size()), qMax(room, 0));
        // Cut before the first byte of a character, never inside one.
        while (kept > 0 && kept < name.size() && (uchar(name.at(kept)) & 0xC0) == 0x80) {
            --kept;
        }
        prefix = name.left(kept) + mark;
        // Where the file system can, the new file has no name in the folder
        // until it is whole: a writer killed before then leaves nothing
        // there. Its name is planned and noted, with its device and inode,
        // before it is given.
        // It is given its name through /proc, where there is one.
        if (!unnamedFilesOff() && ::access("/proc/self/fd", F_OK) == 0) {
            descriptor = ::openat(folderDescriptor, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC,
                                  S_IRUSR | S_IWUSR);
            unnamed = descriptor >= 0;
            if (descriptor < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
                fail(Step::Create, errno, folder);
                close();
                return;
            }
        }
        if (!unnamed) {
            // Otherwise its name is noted before the file can exist, by the
            // folder's device, so that a start after a killed writer removes
            // a private file of the user's under that name; then by its
            // inode once made.
            struct stat folderStatus;
            if (::fstat(folderDescriptor, &folderStatus) != 0) {
                fail(Step::Create, errno, folder);
                close();
                return;
            }
            for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt) {
                newName = prefix + randomPart();
                note(quint64(folderStatus.st_dev), 0);
                descriptor = ::openat(folderDescriptor, newName.constData(),
                                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                      S_IRUSR | S_IWUSR);
                if (descriptor < 0) {
                    const int error = errno;
                    unnote();
                    errno = error;
                    if (error != EEXIST) {
                        break;
                    }
                }
            }
        }
        if (madeHook()) {
            madeHook()();
        }
        struct stat status;
        if (descriptor < 0 || ::fstat(descriptor, &status) != 0) {
            fail(Step::Create, errno, folder);
            close();
            return;
        }
        // The umask may have taken the owner's rights too.
        ::fchmod(descriptor, S_IRUSR | S_IWUSR);
        device = status.st_dev;
        inode = status.st_ino;
        if (unnamed) {
            newName = prefix + randomPart();
        }
        const QString planned = noted;
        note(quint64(device), quint64(inode));
        if (!planned.isEmpty()) {
            KEPTemporaryCopies::forgetFile(listFile, planned, notedDevice0, 0);
        }
        writer.setDescriptor(descriptor);
        writer.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    bool commit()
    {
        if (writer.error() != 0) {
            fail(Step::Write, writer.error(), folder);
            return false;
        }
        struct stat status;
        if (::fsync(descriptor) != 0) {
            fail(Step::Write, errno, folder);
            return false;
        }
        if (::fstat(descriptor, &status) != 0 || status.st_size != writer.written()) {
            fail(Step::Write, EIO, folder);
            return false;
        }
        // Whole: only now does an unnamed file get its name in the folder,
        // the one noted, or another noted first where that one was taken.
        for (int attempt = 0; unnamed && attempt < 100; ++attempt) {
            if (attempt > 0) {
                const QString taken = noted;
                newName = prefix + randomPart();
                note(quint64(device), quint64(inode));
                if (!taken.isEmpty() && taken != noted) {
                    KEPTemporaryCopies::forgetFile(listFile, taken, quint64(device),
                                                   quint64(inode));
                }
            }
            if (linkUnnamed(descriptor, folderDescriptor, newName)) {
                unnamed = false;
            } else if (errno != EEXIST) {
                break;
            }
        }
        if (unnamed) {
            fail(Step::Create, errno, folder);
            return false;
        }
        // The folder's owner may have renamed the new file away and put
        // something of theirs under its name: that never takes the target.
        if (!isOurs(newName)) {
            fail(Step::Place, 0, target, KEPCause::Replaced);
            return false;
        }
        if (::renameat(folderDescriptor, newName.constData(), folderDescriptor, name.constData()) !=
            0) {
            fail(Step::Place, errno, target);
            return false;
        }
        if (!isOurs(name)) {
            fail(Step::Place, 0, target, KEPCause::Replaced);
            return false;
        }
        // The rename itself lasts once the folder is synced; a folder opened
        // only to pass through cannot be, and keeps what the system keeps.
        ::fsync(folderDescriptor);
        committed = true;
        return true;
    }
#else
    std::unique_ptr<QSaveFile> file;

    void open()
    {
        file = std::make_unique<QSaveFile>(target);
        if (!file->open(QIODevice::WriteOnly)) {
            fail(Step::Create, EACCES, folder);
        }
    }
    bool commit()
    {
        if (!file->commit()) {
            fail(Step::Write, EIO, folder);
            return false;
        }
        committed = true;
        return true;
    }
    void removeNewFile()
    {
        file.reset();
    }
    void close() {}
#endif
};

KEPNewFile::KEPNewFile(const QString &target, const QString &listFile)
    : d(std::make_unique<Private>())
{
    const QFileInfo info(target);
    d->listFile = listFile;
    d->target = info.absoluteFilePath();
    d->folder = info.absolutePath();
#ifdef Q_OS_UNIX
    d->name = QFile::encodeName(info.fileName());
#endif
    d->open();
}

KEPNewFile::~KEPNewFile()
{
    if (isOpen() && !d->committed) {
        d->removeNewFile();
    }
    d->close();
}

bool KEPNewFile::isOpen() const
{
#ifdef Q_OS_UNIX
    return d->descriptor >= 0;
#else
    return d->file && d->file->isOpen();
#endif
}

QIODevice *KEPNewFile::device()
{
#ifdef Q_OS_UNIX
    return &d->writer;
#else
    return d->file.get();
#endif
}

bool KEPNewFile::copyFrom(const QString &source)
{
    QFile from(source);
    if (!from.open(QIODevice::ReadOnly)) {
        d->fail(Step::Write, from.error() == QFileDevice::PermissionsError ? EACCES : EIO, source);
        return false;
    }
    constexpr qint64 chunk = 1 << 20;
    while (!from.atEnd()) {
        const QByteArray bytes = from.read(chunk);
        if (bytes.isEmpty()) {
            d->fail(Step::Write, EIO, source);
            return false;
        }
        if (device()->write(bytes) != bytes.size()) {
#ifdef Q_OS_UNIX
            d->fail(Step::Write, d->writer.error(), d->folder);
#else
            d->fail(Step::Write, EIO, d->folder);
#endif
            return false;
        }
    }
    return true;
}

bool KEPNewFile::commit()
{
    if (!isOpen() || d->step != Step::None) {
        return false;
    }
    if (d->commit()) {
        return true;
    }
    d->removeNewFile();
    return false;
}

KEPNewFile::Step KEPNewFile::failedStep() const
{
    return d->step;
}

const KEPFailure &KEPNewFile::failure() const
{
    return d->failure;
}

void KEPNewFile::setMadeHookForTesting(std::function<void()> hook)
{
#ifdef Q_OS_UNIX
    madeHook() = std::move(hook);
#else
    Q_UNUSED(hook)
#endif
}

void KEPNewFile::setUnnamedFilesForTesting(bool on)
{
#ifdef Q_OS_UNIX
    unnamedFilesOff() = !on;
#else
    Q_UNUSED(on)
#endif
}

KEPFailure KEPNewFile::write(const QString &target, const std::function<bool(QIODevice *)> &writer,
                             Step *failedStep)
{
    KEPNewFile file(target);
    if (file.isOpen() && !writer(file.device()) && file.d->step == Step::None) {
#ifdef Q_OS_UNIX
        file.d->fail(Step::Write, file.d->writer.error(), file.d->folder);
#else
        file.d->fail(Step::Write, 0, file.d->folder);
#endif
    }
    file.commit();
    if (failedStep != nullptr) {
        *failedStep = file.failedStep();
    }
    return file.failure();
}
