#pragma once

#include <QStringList>

namespace KEPClientMain {

// The argument that must be given for the client to start.
inline const char *const kStartToken = "-$K7";
// Names the single-instance channel and the configuration.
inline const char *const kInstanceKey = "KEPEdit";
constexpr int kPlanType = 8;

constexpr int kExitNoToken = -1;
constexpr int kExitOtherInstance = -2;

// Whole-argument, case-sensitive; the program path counts as well.
bool hasStartToken(const QStringList &arguments);

// The start sequence after the application object exists.
int run();

} // namespace KEPClientMain
