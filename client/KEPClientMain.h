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
// An option of ours with a value it does not take.
constexpr int kExitBadOption = 1;

// Whole-argument, case-sensitive; the program path counts as well.
bool hasStartToken(const QStringList &arguments);

// What the command line asks for. The first argument is the program; the
// start token, Qt's own arguments and options the client does not know are
// passed over, as they always were.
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

// The start sequence after the application object exists, over these
// arguments, up to the event loop: the exit code, or nothing when a main
// window is open and the event loop is to run.
std::optional<int> start(const QStringList &arguments);
// The start, then the event loop while a main window is open.
int run(const QStringList &arguments);

} // namespace KEPClientMain
