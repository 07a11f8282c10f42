#include "KEPSingletonManager.h"

#include "KEPFileModes.h"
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

// The key, the folder code and the suffix; over the limit, a hash of the
// folder code in place of the code, so that deep folders still get a name
// of their own.
QString instanceName(const QString &key, const QString &appFolder, const QString &suffix,
                     int maxLength)
{
    const QString code = KEPSingletonManager::folderCode(appFolder);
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

QString KEPSingletonManager::folderCode(const QString &appFolder)
{
    return QString::fromLatin1(appFolder.toLower().toUtf8().toBase64()).replace(QLatin1Char('/'),
                                                                                QLatin1Char('='));
}

QString KEPSingletonManager::serverName(const QString &key, const QString &appFolder)
{
    const QString suffix = QStringLiteral("_Server");
#ifdef Q_OS_WIN
    return key + folderCode(appFolder) + suffix;
#else
    return instanceName(key, appFolder, suffix, kMaxServerNameLength);
#endif
}

QString KEPSingletonManager::serverPath(const QString &key, const QString &appFolder)
{
#ifdef Q_OS_WIN
    return serverName(key, appFolder);
#else
    // A full path puts the socket into the user's runtime folder instead of
    // the system's shared temporary folder.
    return KEPUserFolders::runtimeFolder() + QLatin1Char('/') + serverName(key, appFolder);
#endif
}

QString KEPSingletonManager::lockFilePath(const QString &key, const QString &appFolder)
{
    return KEPUserFolders::runtimeFolder() + QLatin1Char('/') +
           instanceName(key, appFolder, QStringLiteral("_Locker"), kMaxLockFileNameLength);
}

bool KEPSingletonManager::launchApp(QString key)
{
    const QString appFolder = QCoreApplication::applicationDirPath();
    if (KEPUserFolders::runtimeFolder().isEmpty()) {
        // No folder of the user's own for the lock: the client runs without
        // it rather than not at all.
        qWarning("KEPSingletonManager: no private folder for the single-instance lock");
        return true;
    }
    const QString name = serverPath(key, appFolder);
    const QString lockPath = lockFilePath(key, appFolder);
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
