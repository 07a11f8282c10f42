#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace KEPClientMain {

// The argument that must be given for the client to start.
inline const char *const kStartToken = "-$K7";
// Names the single-instance channel and the configuration.
inline const char *const kInstanceKey = "KEPEdit";
// The plan a new declaration registers for when no --plan is given.
constexpr int kPlanType = 8;

constexpr int kExitNoToken = -1;
constexpr int kExitOtherInstance = -2;
// An option the client does not know, or one of ours with a value it does
// not take.
constexpr int kExitBadOption = 1;
// The file given to view was refused (the user has been told why).
constexpr int kExitFileRefused = 2;
// No lock of the working file could be had, so no editor starts (the user
// has been told why).
constexpr int kExitNoLock = 3;

// Whole-argument, case-sensitive; the program path counts as well.
bool hasStartToken(const QStringList &arguments);

// What the command line asks for. The first argument is the program; the
// start token and Qt's own arguments (-platform, -style, …) are passed over.
// "--" ends the options: every argument after it is a file, whatever its
// name. Any other argument that begins with "-" is an option the client does
// not know, and refuses.
struct StartOptions
{
    enum class Action { Edit, View, Help, Version, BadOption };
    Action action = Action::Edit;
    // The plan a new declaration registers for (1, 4 or 8).
    int plan = kPlanType;
    // The declaration file to view read-only.
    QString file;
    // Why the options were refused, for the user.
    QString error;
};
StartOptions parseOptions(const QStringList &arguments);

// The texts of --help (Chinese, then English) and --version.
QString helpText();
QString versionText();

// What a start answers before it needs the application object: --help and
// --version (printed), a missing token, refused options (told on the error
// stream), as the exit code; nothing when the start goes on.
std::optional<int> answerBeforeDisplay(const QStringList &arguments);

// The start sequence after the application object exists, over these
// arguments, up to the event loop: the exit code, or nothing when a main
// window is open and the event loop is to run.
std::optional<int> start(const QStringList &arguments);
// The start, then the event loop while a main window is open.
int run(const QStringList &arguments);
// The whole program: the options and the token are judged before the
// application object, which needs a display, is made.
int runProgram(int argc, char *argv[]);

} // namespace KEPClientMain
