#pragma once

#include <QObject>
#include <QSet>
#include <QString>

class QLocalServer;
class QLockFile;
class QWidget;

// Lets one client edit a working file at a time: the first instance holds a
// lock file named from the file it edits and serves a local socket; a later
// start on the same file, from whatever application folder, knocks on that
// socket and gives up, and the running instance raises its attached windows.
class KEPSingletonManager : public QObject
{
    Q_OBJECT
public:
    static KEPSingletonManager *getManager();
    ~KEPSingletonManager() override;

    // Why launchApp refused where no instance was knocked on: the lock could
    // not be had at all, so this start must not edit.
    enum class LockProblem { None, NoPrivateFolder, LockNotMade };

    bool launchApp(QString key);
    LockProblem lockProblem() const { return m_lockProblem; }
    bool attachWindow(QWidget *window);
    // Gives up the lock and the socket; done by itself when the application
    // object goes.
    void release();

    // The working file a client of this application folder edits under the
    // key, as a canonical path (links resolved; it need not exist yet).
    static QString editedFile(const QString &key, const QString &appFolder);
    // Names derived from the key and the edited file's canonical path.
    static QString folderCode(const QString &path);
    static QString serverName(const QString &key, const QString &path);
    // The socket and the lock live in the user's runtime folder.
    static QString serverPath(const QString &key, const QString &path);
    static QString lockFilePath(const QString &key, const QString &path);

    QSet<QWidget *> attachedWindows() const { return m_windows; }

signals:
    void activeApp();

private:
    explicit KEPSingletonManager(QObject *parent = nullptr);
    void raiseWindows();

    QLocalServer *m_pServer = nullptr;
    QLockFile *m_pLockFile = nullptr;
    QSet<QWidget *> m_windows;
    LockProblem m_lockProblem = LockProblem::None;
};
