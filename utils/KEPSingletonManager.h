#pragma once

#include <QObject>
#include <QSet>
#include <QString>

class QLocalServer;
class QLockFile;
class QWidget;

// Lets one client run per application folder: the first instance holds a lock
// file and serves a local socket; a later start knocks on that socket and
// gives up, and the running instance raises its attached windows.
class KEPSingletonManager : public QObject
{
    Q_OBJECT
public:
    static KEPSingletonManager *getManager();
    ~KEPSingletonManager() override;

    bool launchApp(QString key);
    bool attachWindow(QWidget *window);
    // Gives up the lock and the socket; done by itself when the application
    // object goes.
    void release();

    // Names derived from the key and the application folder.
    static QString folderCode(const QString &appFolder);
    static QString serverName(const QString &key, const QString &appFolder);
    // The socket and the lock live in the user's runtime folder.
    static QString serverPath(const QString &key, const QString &appFolder);
    static QString lockFilePath(const QString &key, const QString &appFolder);

    QSet<QWidget *> attachedWindows() const { return m_windows; }

signals:
    void activeApp();

private:
    explicit KEPSingletonManager(QObject *parent = nullptr);
    void raiseWindows();

    QLocalServer *m_pServer = nullptr;
    QLockFile *m_pLockFile = nullptr;
    QSet<QWidget *> m_windows;
};
