#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <sys/types.h>

// Openbox on the program's own display, so that every window the program
// judges is framed, placed and maximised as the windows of a user's
// desktop are. It keeps what it writes (its log) in folders of its own.
class WindowManager
{
public:
    WindowManager() = default;
    // Ends the manager it started.
    ~WindowManager();
    WindowManager(const WindowManager &) = delete;
    WindowManager &operator=(const WindowManager &) = delete;

    // Starts the manager on $DISPLAY and waits until it manages the screen
    // (the root window names the manager's check window), at most ten
    // seconds. Start it before the application connects to the display, so
    // that the application reads the manager's hints from its start. False,
    // with the reason, when it does not come up.
    bool start(QString *error);

    // Whether a window manager manages the display now.
    static bool isRunning();

private:
    enum class Started { Running, Ended, TimedOut };
    // Starts openbox once, its output into the log, and waits for it.
    Started startOnce(const QByteArray &log);

    QTemporaryDir m_folders;
    pid_t m_pid = -1;
};
