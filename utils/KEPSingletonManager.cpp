#include "KEPSingletonManager.h"

#include "KEPFileModes.h"
#include "KEPFileUtils.h"
#include "KEPUserFolders.h"
#include "KEPUtilsLogging.h"
#include "KEPWindowUtils.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kKnockWaitMs = 30000;
// Socket names longer than this, in UTF-8 bytes, are shortened.
constexpr int kMaxServerNameLength = 80;
// A socket's whole address (sun_path), without the closing zero.
constexpr int kMaxSocketPathLength = 107;
// The byte of the working file that its lock covers. SQLite's own locks
// lie in the page at 1 GiB and are process-wide locks that go whenever any
// descriptor of the file closes; this one is a lock of its own descriptor
// (an open file description lock), on a byte SQLite never locks, so that
// neither disturbs the other, on a local disk or a network one.
constexpr off_t kLockedByte = 0x7ffffff0;

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

int openFolder(const QString &path)
{
    return ::open(nativePath(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

void closeDescriptor(int *descriptor)
{
    if (*descriptor >= 0) {
        ::close(*descriptor);
        *descriptor = -1;
    }
}

QString identityOf(const struct stat &status)
{
    return QStringLiteral("%1:%2").arg(quint64(status.st_dev)).arg(quint64(status.st_ino));
}

// Where a socket named so in the folder is reached: its path, or, where the
// folder's path leaves the name too little room in a socket's address, the
// same place through the folder's open descriptor.
QString socketAddress(int folder, const QString &folderPath, const QString &name)
{
    const QString path = folderPath + QLatin1Char('/') + name;
    if (nativePath(path).size() <= kMaxSocketPathLength || folder < 0) {
        return path;
    }
    return QStringLiteral("/proc/self/fd/%1/").arg(folder) + name;
}

// A socket of the user's own: one another user put in its place is never
// knocked at.
bool isOwnSocket(const struct stat &status)
{
    return S_ISSOCK(status.st_mode) && status.st_uid == ::geteuid();
}

// Why the working file at the path cannot be opened for writing, from the
// errno of that opening: a file the user may read but not write is
// read-only, one it may not even read is closed to it.
KEPFailure unwritableFile(const QString &path, int error)
{
    KEPCause cause = causeOfErrno(error);
    if (cause == KEPCause::NoPermission && ::access(nativePath(path).constData(), R_OK) == 0) {
        cause = KEPCause::ReadOnly;
    }
    return KEPFailure::of(cause, path, error);
}

std::function<void()> &noWorkingFileHook()
{
    static std::function<void()> hook;
    return hook;
}

} // namespace

KEPSingletonManager::KEPSingletonManager(QObject *parent) : QObject(parent)
{
    connect(this, &KEPSingletonManager::activeApp, this, &KEPSingletonManager::raiseWindows);
}

KEPSingletonManager::~KEPSingletonManager() = default;

KEPSingletonManager *KEPSingletonManager::getManager()
{
    static KEPSingletonManager *manager = new KEPSingletonManager();
    return manager;
}

QString KEPSingletonManager::editedFile(const QString &key, const QString &appFolder)
{
    // Two application folders may lead to one working file: read-only ones
    // share the user's data folder, and a link may join any two.
    return KEPFileUtils::canonicalPath(
        KEPUserFolders::workingFileIn(KEPUserFolders::userFilesFolderFor(appFolder), key));
}

QString KEPSingletonManager::folderCode(const QString &path)
{
    // Paths that differ only in letter case name one file only where the
    // file system folds case.
#ifdef Q_OS_WIN
    const QString named = path.toLower();
#else
    const QString &named = path;
#endif
    return QString::fromLatin1(named.toUtf8().toBase64())
        .replace(QLatin1Char('/'), QLatin1Char('='));
}

QString KEPSingletonManager::serverName(const QString &key, const QString &identity)
{
    const QString suffix = QStringLiteral("_Server");
    const QString code = folderCode(identity);
    const QString name = key + code + suffix;
    if (name.toUtf8().size() <= kMaxServerNameLength) {
        return name;
    }
    const QByteArray hash = QCryptographicHash::hash(code.toUtf8(), QCryptographicHash::Sha1);
    return key + QString::fromLatin1(hash.toHex()) + suffix;
}

QString KEPSingletonManager::fileIdentity(const QString &path)
{
    struct stat status;
    if (::stat(nativePath(path).constData(), &status) != 0) {
        return QString();
    }
    return identityOf(status);
}

QString KEPSingletonManager::serverPath(const QString &key, const QString &workingFile)
{
    const QString runtime = KEPUserFolders::runtimeFolder();
    const QString identity = fileIdentity(workingFile);
    if (runtime.isEmpty() || identity.isEmpty()) {
        return QString();
    }
    return runtime + QLatin1Char('/') + serverName(key, identity);
}

QString KEPSingletonManager::serverLinkPath(const QString &key, const QString &workingFile)
{
    return QFileInfo(workingFile).absolutePath() + QLatin1Char('/') + key +
           QStringLiteral("_Server");
}

KEPSingletonManager::Launch KEPSingletonManager::launchApp(QString key)
{
    m_key = key;
    const QString appFolder = QCoreApplication::applicationDirPath();
    // The lock is held on the folder as well as on the file: a first start
    // builds the file after it has taken the lock, and two first starts in
    // one folder would each build one.
    const QString databaseFolder =
        KEPUserFolders::databaseFolderIn(KEPUserFolders::userFilesFolderFor(appFolder), key);
    if (!QFileInfo::exists(databaseFolder)) {
        KEPFileModes::makeOwnFolder(databaseFolder);
    }
    m_workingFile = editedFile(key, appFolder);
    m_folder = openFolder(QFileInfo(m_workingFile).absolutePath());
    if (m_folder < 0) {
        const int error = errno;
        const bool missing = error == ENOENT || error == ENOTDIR;
        qWarning("KEPSingletonManager: the folder of the working file cannot be %s",
                 missing ? "made" : "opened");
        Launch refused;
        refused.problem = missing ? LockProblem::FolderNotMade : LockProblem::LockNotMade;
        if (causeOfErrno(error) == KEPCause::NoPermission) {
            refused.refusal = KEPFailure::of(KEPCause::FolderNoPermission,
                                             QFileInfo(m_workingFile).absolutePath(), error);
        }
        return refused;
    }
    Lock held = Lock::Failed;
    KEPFailure refusal;
    if (::flock(m_folder, LOCK_EX | LOCK_NB) == 0) {
        held = lockWorkingFile(&refusal);
    } else if (errno == EWOULDBLOCK) {
        held = Lock::HeldByAnother;
    }
    if (held == Lock::NothingToLock && noWorkingFileHook()) {
        noWorkingFileHook()();
    }
    const Launch launch = keepLock(held, refusal);
    if (!launch) {
        return launch;
    }
    // Every normal end of the program, with or without its event loop,
    // passes the application object's destructor.
    static const bool releasedAtExit = [] {
        qAddPostRoutine([] { getManager()->release(); });
        return true;
    }();
    Q_UNUSED(releasedAtExit)
    return launch;
}

void KEPSingletonManager::setNoWorkingFileHookForTesting(std::function<void()> hook)
{
    noWorkingFileHook() = std::move(hook);
}

KEPSingletonManager::Launch KEPSingletonManager::lockMadeWorkingFile()
{
    Launch launch;
    launch.launched = true;
    if (m_folder < 0 || m_file >= 0) {
        return launch;
    }
    m_workingFile = KEPFileUtils::canonicalPath(m_workingFile);
    KEPFailure refusal;
    const Lock held = lockWorkingFile(&refusal);
    return keepLock(held, refusal);
}

KEPSingletonManager::Launch KEPSingletonManager::keepLock(Lock held, const KEPFailure &refusal)
{
    Launch launch;
    switch (held) {
    case Lock::HeldByAnother:
        knock();
        release();
        return launch;
    case Lock::Failed:
        qWarning("KEPSingletonManager: the lock of the working file cannot be had");
        launch.problem = LockProblem::LockNotMade;
        release();
        return launch;
    case Lock::Refused:
        launch.problem = LockProblem::FileRefused;
        launch.refusal = refusal;
        release();
        return launch;
    case Lock::Held:
        serve();
        break;
    case Lock::NothingToLock:
        break;
    }
    launch.launched = true;
    return launch;
}

KEPSingletonManager::Lock KEPSingletonManager::lockWorkingFile(KEPFailure *refusal)
{
    // Every save makes SQLite's journal beside the file, and a first start
    // builds the file there: a folder that takes nothing would let the user
    // type into a window whose saves all fail.
    if (::faccessat(m_folder, ".", W_OK | X_OK, AT_EACCESS) != 0) {
        const int error = errno;
        *refusal = error == EROFS ? KEPFailure::of(KEPCause::ReadOnly, m_workingFile, error)
                                  : KEPFailure::of(KEPCause::FolderNoPermission,
                                                   QFileInfo(m_workingFile).absolutePath(), error);
        return Lock::Refused;
    }
    const int file =
        ::open(nativePath(m_workingFile).constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (file < 0) {
        const int error = errno;
        // Not there yet (a first start): nothing to guard beyond the folder.
        if (error == ENOENT) {
            return Lock::NothingToLock;
        }
        *refusal = unwritableFile(m_workingFile, error);
        return Lock::Refused;
    }
    struct stat status;
    if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(file);
        *refusal = KEPFailure::of(KEPCause::NotRegular, m_workingFile);
        return Lock::Refused;
    }
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kLockedByte;
    lock.l_len = 1;
    if (::fcntl(file, F_OFD_SETLK, &lock) == 0) {
        m_file = file;
        return Lock::Held;
    }
    const int error = errno;
    ::close(file);
    return error == EAGAIN || error == EACCES ? Lock::HeldByAnother : Lock::Failed;
}

void KEPSingletonManager::serve()
{
    const QString runtime = KEPUserFolders::runtimeFolder();
    if (runtime.isEmpty()) {
        qWarning("KEPSingletonManager: no private folder for the socket; a later start "
                 "cannot bring this client to the front");
        return;
    }
    struct stat status;
    if (::fstat(m_file, &status) != 0) {
        return;
    }
    // Named from the file's identity, so that a start reaching it by another
    // path or a hard link finds it in the same runtime folder.
    const QString name = serverName(m_key, identityOf(status));
    m_socketFolder = openFolder(runtime);
    const QString address = socketAddress(m_socketFolder, runtime, name);
    // Holding the lock means any socket under this name is left over from
    // an instance that did not end cleanly.
    QLocalServer::removeServer(address);
    m_pServer = new QLocalServer(this);
    if (!m_pServer->listen(address)) {
        qWarning("KEPSingletonManager: the socket cannot be served: %s",
                 qPrintable(m_pServer->errorString()));
    }
    connect(m_pServer, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_pServer->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            emit activeApp();
        }
    });
    // A later start in another environment has another runtime folder: the
    // link beside the working file tells it where this one's socket is.
    const QByteArray link = nativePath(QFileInfo(serverLinkPath(m_key, m_workingFile)).fileName());
    const QString target = runtime + QLatin1Char('/') + name;
    ::unlinkat(m_folder, link.constData(), 0);
    if (::symlinkat(nativePath(target).constData(), m_folder, link.constData()) == 0) {
        m_linkTarget = target;
    } else {
        qCDebug(kepUtils) << "KEPSingletonManager: no link to the socket beside the working file";
    }
}

void KEPSingletonManager::knock() const
{
    const auto knockAt = [](const QString &address) {
        QLocalSocket socket;
        socket.connectToServer(address, QIODevice::ReadWrite);
        return socket.waitForConnected(kKnockWaitMs);
    };
    // The link beside the working file leads to the socket from any
    // environment.
    const QString link = QFileInfo(serverLinkPath(m_key, m_workingFile)).fileName();
    struct stat status;
    if (::fstatat(m_folder, nativePath(link).constData(), &status, 0) == 0 && isOwnSocket(status) &&
        knockAt(socketAddress(m_folder, QFileInfo(m_workingFile).absolutePath(), link))) {
        return;
    }
    // A start that reaches the file by a hard link from another folder finds
    // the socket by the file's identity in its own runtime folder.
    const QString identity = fileIdentity(m_workingFile);
    const QString runtime = identity.isEmpty() ? QString() : KEPUserFolders::runtimeFolder();
    if (runtime.isEmpty()) {
        return;
    }
    const QString name = serverName(m_key, identity);
    if (::stat(nativePath(runtime + QLatin1Char('/') + name).constData(), &status) == 0 &&
        isOwnSocket(status)) {
        int runtimeFolder = openFolder(runtime);
        knockAt(socketAddress(runtimeFolder, runtime, name));
        closeDescriptor(&runtimeFolder);
    }
}

void KEPSingletonManager::release()
{
    if (m_pServer != nullptr) {
        // Closing removes the socket file, through the folder's descriptor
        // where that is its address.
        m_pServer->close();
        delete m_pServer;
        m_pServer = nullptr;
    }
    if (!m_linkTarget.isEmpty()) {
        // Only the link this instance made goes.
        const QByteArray link =
            nativePath(QFileInfo(serverLinkPath(m_key, m_workingFile)).fileName());
        char target[PATH_MAX];
        const ssize_t size = ::readlinkat(m_folder, link.constData(), target, sizeof target);
        if (size > 0 && QByteArray(target, int(size)) == nativePath(m_linkTarget)) {
            ::unlinkat(m_folder, link.constData(), 0);
        }
        m_linkTarget.clear();
    }
    closeDescriptor(&m_socketFolder);
    closeDescriptor(&m_file);
    closeDescriptor(&m_folder);
}

bool KEPSingletonManager::attachWindow(QWidget *window)
{
    if (!window || m_windows.contains(window)) {
        return true;
    }
    connect(window, &QObject::destroyed, this, [this, window] { m_windows.remove(window); });
    m_windows.insert(window);
    return true;
}

void KEPSingletonManager::raiseWindows()
{
    qCDebug(kepUtils) << "KEPSingletonManager: a later start knocked, raising" << m_windows.size()
                      << "windows";
    const QSet<QWidget *> windows = m_windows;
    for (QWidget *window : windows) {
        if (!qobject_cast<QDialog *>(window)) {
            window->showMaximized();
        }
        KEPWindowUtils::raiseToFront(window);
        window->activateWindow();
    }
}
