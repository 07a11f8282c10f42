#pragma once

#include "KEPCause.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

class QLocalServer;
class QWidget;

// Lets one client edit a working file at a time. The first instance holds a
// lock on the working file itself and on the folder that holds it, and
// serves a local socket; a later start that would edit the same file (by
// whatever application folder, link or mount it reaches it, in whatever
// environment) fails to take the lock, knocks on that socket and gives up,
// and the running instance raises its attached windows.
class KEPSingletonManager : public QObject
{
    Q_OBJECT
public:
    static KEPSingletonManager *getManager();
    ~KEPSingletonManager() override;

    // Why a start was refused where no instance was knocked on: the folder
    // of the working file is not there and cannot be made (nothing can be
    // edited), a lock could not be had at all, so this start must not edit,
    // or the working file is there but this user cannot edit it (the
    // refusal says why).
    enum class LockProblem { None, FolderNotMade, LockNotMade, FileRefused };

    // What a start's lock came to: this start may edit, or another instance
    // edits the file (and was knocked on: problem None), or the problem.
    struct Launch
    {
        bool launched = false;
        LockProblem problem = LockProblem::None;
        // The cause of a FileRefused, on the working file or its folder: not
        // a regular file, no permission, a read-only file or file system, a
        // folder where no journal can be made beside the file; for
        // LockNotMade the cause where one is known (no permission on the
        // folder). None otherwise.
        KEPFailure refusal;

        explicit operator bool() const { return launched; }
    };

    Launch launchApp(QString key);
    // After a first start has made its working file (which launchApp did not
    // find): takes its lock and serves from then on. Refused when another
    // process took the lock of the new file first; launched when there is
    // nothing to lock, or it is held.
    Launch lockMadeWorkingFile();
    bool attachWindow(QWidget *window);
    // Called when launchApp found no working file, so that this start goes
    // on to build one: tests hold the start there.
    static void setNoWorkingFileHookForTesting(std::function<void()> hook);
    // Gives up the locks and the socket; done by itself when the application
    // object goes.
    void release();

    // The working file a client of this application folder edits under the
    // key, as a canonical path (links resolved; it need not exist yet).
    static QString editedFile(const QString &key, const QString &appFolder);
    // The path's code: its UTF-8 bytes in Base64, "/" turned into "=".
    static QString folderCode(const QString &path);
    // The socket's name from the key and the identity of the working file
    // (its device and inode), shortened with a hash where it would be long.
    static QString serverName(const QString &key, const QString &identity);
    // "<device>:<inode>" of the file (links followed); empty when there is
    // none.
    static QString fileIdentity(const QString &path);
    // The socket of the working file in the user's runtime folder, as this
    // environment names it; empty without a runtime folder or a file.
    static QString serverPath(const QString &key, const QString &workingFile);
    // The link beside the working file that leads to the socket of the
    // instance editing it, for a later start in any environment.
    static QString serverLinkPath(const QString &key, const QString &workingFile);

    QSet<QWidget *> attachedWindows() const { return m_windows; }

signals:
    void activeApp();

private:
    explicit KEPSingletonManager(QObject *parent = nullptr);
    void raiseWindows();
    enum class Lock {
        Held,
        // No working file yet: a first start builds it under the folder's
        // lock.
        NothingToLock,
        HeldByAnother,
        Failed,
        // The file is there but cannot be edited by this user: the refusal
        // says why.
        Refused,
    };
    // Takes the lock of the working file, which it opens for writing; a
    // file this user cannot write, or whose folder takes no journal, is
    // refused here, before anything of it is read, with its cause in
    // refusal.
    Lock lockWorkingFile(KEPFailure *refusal);
    // Goes on from the outcome of a lock: serves once the file's lock is
    // held, knocks and gives up where another holds it, gives up where none
    // can be had or the file is refused.
    Launch keepLock(Lock held, const KEPFailure &refusal);
    void serve();
    void knock() const;

    QLocalServer *m_pServer = nullptr;
    QSet<QWidget *> m_windows;
    QString m_key;
    QString m_workingFile;
    // Descriptors of the working file's folder and of the working file, each
    // holding its lock, and of the socket's folder while the socket is
    // served; -1 when none.
    int m_folder = -1;
    int m_file = -1;
    int m_socketFolder = -1;
    // Where the link beside the working file leads while this one serves.
    QString m_linkTarget;
};
