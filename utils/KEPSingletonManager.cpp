#include "KEPSingletonManager.h"

#include "KEPWindowUtils.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QWidget>

namespace {

constexpr int kLockWaitMs = 30;
constexpr int kKnockWaitMs = 30000;
// Unix socket paths are limited to about a hundred bytes, the socket folder
// included; longer names are shortened with a hash of the folder code.
constexpr int kMaxServerNameLength = 80;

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
    const QString code = folderCode(appFolder);
    QString name = key + code + QStringLiteral("_Server");
#ifndef Q_OS_WIN
    if (name.toUtf8().size() > kMaxServerNameLength) {
        const QByteArray hash = QCryptographicHash::hash(code.toUtf8(), QCryptographicHash::Sha1);
        name = key + QString::fromLatin1(hash.toHex()) + QStringLiteral("_Server");
    }
#endif
    return name;
}

QString KEPSingletonManager::lockFilePath(const QString &key, const QString &appFolder)
{
    QString name = key + folderCode(appFolder) + QStringLiteral("_Locker");
    if (name.toUtf8().size() > 200) {
        const QByteArray hash =
            QCryptographicHash::hash(folderCode(appFolder).toUtf8(), QCryptographicHash::Sha1);
        name = key + QString::fromLatin1(hash.toHex()) + QStringLiteral("_Locker");
    }
    return QDir::tempPath() + QLatin1Char('/') + name;
}

bool KEPSingletonManager::launchApp(QString key)
{
    const QString appFolder = QCoreApplication::applicationDirPath();
    const QString name = serverName(key, appFolder);
    m_pLockFile = new QLockFile(lockFilePath(key, appFolder));
    if (m_pLockFile->tryLock(kLockWaitMs)) {
        // Holding the lock means any socket under this name is left over from
        // an instance that did not end cleanly.
        QLocalServer::removeServer(name);
        m_pServer = new QLocalServer(this);
        m_pServer->listen(name);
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
