#include "KEPSingletonManager.h"

#include "KEPFileModes.h"
#include "KEPFileUtils.h"
#include "KEPUserFolders.h"
#include "KEPWindowUtils.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QWidget>

namespace {

constexpr int kLockWaitMs = 30;
constexpr int kKnockWaitMs = 30000;
// Names longer than these, in UTF-8 bytes, are shortened. Unix socket paths
// are limited to about a hundred bytes, the socket folder included; a file
// name to 255, the lock file's.
constexpr int kMaxServerNameLength = 80;
constexpr int kMaxLockFileNameLength = 200;
// A socket's whole path, its folder included, without the closing zero.
constexpr int kMaxSocketPathLength = 107;

// The key, the path's code and the suffix; over the limit, a hash of the
// code in place of the code, so that deep paths still get a name of their
// own.
QString instanceName(const QString &key, const QString &path, const QString &suffix, int maxLength)
{
    const QString code = KEPSingletonManager::folderCode(path);
    const QString name = key + code + suffix;
    if (name.toUtf8().size() <= maxLength) {
        return name;
    }
    const QByteArray hash = QCryptographicHash::hash(code.toUtf8(), QCryptographicHash::Sha1);
    return key + QString::fromLatin1(hash.toHex()) + suffix;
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

QString KEPSingletonManager::serverName(const QString &key, const QString &path)
{
    const QString suffix = QStringLiteral("_Server");
#ifdef Q_OS_WIN
    return key + folderCode(path) + suffix;
#else
    // A working file's path makes a long code: the name is shortened also
    // where the runtime folder leaves it too little room.
    const int room =
        kMaxSocketPathLength - int(KEPUserFolders::runtimeFolder().toUtf8().size()) - 1;
    return instanceName(key, path, suffix, qMin(kMaxServerNameLength, room));
#endif
}

QString KEPSingletonManager::serverPath(const QString &key, const QString &path)
{
#ifdef Q_OS_WIN
    return serverName(key, path);
#else
    // A full path puts the socket into the user's runtime folder instead of
    // the system's shared temporary folder.
    return KEPUserFolders::runtimeFolder() + QLatin1Char('/') + serverName(key, path);
#endif
}

QString KEPSingletonManager::lockFilePath(const QString &key, const QString &path)
{
    return KEPUserFolders::runtimeFolder() + QLatin1Char('/') +
           instanceName(key, path, QStringLiteral("_Locker"), kMaxLockFileNameLength);
}

bool KEPSingletonManager::launchApp(QString key)
{
    m_lockProblem = LockProblem::None;
    if (KEPUserFolders::runtimeFolder().isEmpty()) {
        // A lock anywhere else could be taken or removed by another user;
        // without one, two editors of the file would lose each other's saves.
        qWarning("KEPSingletonManager: no private folder for the lock of the working file");
        m_lockProblem = LockProblem::NoPrivateFolder;
        return false;
    }
    const QString edited = editedFile(key, QCoreApplication::applicationDirPath());
    const QString name = serverPath(key, edited);
    const QString lockPath = lockFilePath(key, edited);
    // Only the user's own lock and socket count; another user's (left in a
    // runtime folder that was once open to others) is taken away unread.
    for (const QString &path : {lockPath, name}) {
        if (KEPFileModes::belongsToAnotherUser(path)) {
            QFile::remove(path);
        }
    }
    m_pLockFile = new QLockFile(lockPath);
    if (m_pLockFile->tryLock(kLockWaitMs)) {
        // Holding the lock means any socket under this name is left over from
        // an instance that did not end cleanly.
        QLocalServer::removeServer(name);
        m_pServer = new QLocalServer(this);
        m_pServer->listen(name);
        // Every normal end of the program, with or without its event loop,
        // passes the application object's destructor.
        qAddPostRoutine([] { getManager()->release(); });
        connect(m_pServer, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket *socket = m_pServer->nextPendingConnection()) {
                connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                emit activeApp();
            }
        });
        return true;
    }
    if (m_pLockFile->error() != QLockFile::LockFailedError) {
        // Nobody holds it: the lock file itself cannot be made.
        qWarning("KEPSingletonManager: the lock of the working file cannot be made");
        m_lockProblem = LockProblem::LockNotMade;
        return false;
    }
    QLocalSocket socket;
    socket.connectToServer(name, QIODevice::ReadWrite);
    socket.waitForConnected(kKnockWaitMs);
    return false;
}

void KEPSingletonManager::release()
{
    if (m_pServer != nullptr) {
        // Closing removes the socket file.
        m_pServer->close();
        delete m_pServer;
        m_pServer = nullptr;
    }
    if (m_pLockFile != nullptr) {
        m_pLockFile->unlock();
        delete m_pLockFile;
        m_pLockFile = nullptr;
    }
}

bool KEPSingletonManager::attachWindow(QWidget *window)
{
    if (!window || m_windows.contains(window)) {
        return true;
    }
    connect(window, &QObject::destroyed, this,
            [this, window] { m_windows.remove(window); });
    m_windows.insert(window);
    return true;
}

void KEPSingletonManager::raiseWindows()
{
    const QSet<QWidget *> windows = m_windows;
    for (QWidget *window : windows) {
        if (!qobject_cast<QDialog *>(window)) {
            window->showMaximized();
        }
        KEPWindowUtils::raiseToFront(window);
        window->activateWindow();
    }
}
