/*
 * Runs openbox as a child process for the lifetime of one object. start() checks its
 * preconditions, then calls startOnce(), which forks, points the child's home and XDG folders into
 * m_folders, and polls the root window through xprop until a manager answers or the child ends.
 * m_pid carries the child from startOnce() to the destructor and is positive only while there is a
 * child left to end.
 */
#include "WindowManager.h"

#include <QByteArray>
#include <QFile>

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

// What xprop reports of the root window's manager check: a window id while
// a manager runs.
QByteArray rootCheckWindow()
{
    FILE *pipe = popen("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null", "r");
    if (pipe == nullptr) {
        return QByteArray();
    }
    QByteArray output;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    pclose(pipe);
    return output;
}

void pause(long milliseconds)
{
    // Split because tv_nsec must stay below one second: 1500 ms becomes 1 s and 500,000,000 ns.
    const timespec wait{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    nanosleep(&wait, nullptr);
}

} // namespace

WindowManager::~WindowManager()
{
    // The guard matters: kill() with -1 would signal every process the user may signal.
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        // Reaps the child, and holds back the removal of m_folders, which follows this body, until
        // openbox has ended.
        waitpid(m_pid, nullptr, 0);
    }
}

bool WindowManager::isRunning()
{
    // Empty output, as when the pipe can't be opened, counts as no manager.
    return rootCheckWindow().contains("window id");
}

WindowManager::Started WindowManager::startOnce(const QByteArray &log)
{
    const QByteArray folder = QFile::encodeName(m_folders.path());
    m_pid = fork();
    if (m_pid < 0) {
        return Started::Ended;
    }
    if (m_pid == 0) {
        setenv("HOME", folder.constData(), 1);
        setenv("XDG_CONFIG_HOME", (folder + "/config").constData(), 1);
        setenv("XDG_CACHE_HOME", (folder + "/cache").constData(), 1);
        setenv("XDG_DATA_HOME", (folder + "/data").constData(), 1);
        // Truncated at each attempt, so the log holds the last attempt's words alone.
        const int output = open(log.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (output >= 0) {
            dup2(output, STDOUT_FILENO);
            dup2(output, STDERR_FILENO);
            close(output);
        }
        execlp("openbox", "openbox", "--sm-disable", static_cast<char *>(nullptr));
        // Reached only if execlp fails. _exit leaves the parent's copied stdio buffers and exit
        // handlers alone; the parent sees the child as Ended.
        _exit(127);
    }
    for (int waited = 0; waited < 10000; waited += 50) {
        if (isRunning()) {
            return Started::Running;
        }
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
            // Already reaped, so the destructor must not signal a number the system may reuse.
            m_pid = -1;
            return Started::Ended;
        }
        pause(50);
    }
    return Started::TimedOut;
}

bool WindowManager::start(QString *error)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        *error = QStringLiteral("no DISPLAY to start the window manager on");
        return false;
    }
    if (!m_folders.isValid()) {
        *error = QStringLiteral("no folder for the window manager");
        return false;
    }
    const QByteArray folder = QFile::encodeName(m_folders.path());
    const QByteArray log = folder + "/openbox.log";
    // Openbox has been seen to end at its start now and then, where several
    // entries start their displays and managers at the same moment: it is
    // tried three times, and its own words go into the reason.
    for (int attempt = 1;; ++attempt) {
        const Started started = startOnce(log);
        if (started == Started::Running) {
            return true;
        }
        // No retry here: the child still runs, and another fork would overwrite the m_pid the
        // destructor needs.
        if (started == Started::TimedOut) {
            break;
        }
        if (attempt == 3) {
            QFile written(QFile::decodeName(log));
            const QByteArray said =
                written.open(QIODevice::ReadOnly) ? written.readAll().trimmed() : QByteArray();
            *error = QStringLiteral("openbox ended at its start (is it installed? see "
                                    "scripts/install-deps.sh)") +
                     (said.isEmpty() ? QString() : QStringLiteral(": ") + QString::fromUtf8(said));
            return false;
        }
        pause(500);
    }
    *error = QStringLiteral("openbox did not manage the display within ten seconds");
    return false;
}
