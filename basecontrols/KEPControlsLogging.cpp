/*
 * Defines the category object that decides whether qCDebug(kepControls) lines are written.
 */
#include "KEPControlsLogging.h"

Q_LOGGING_CATEGORY(kepControls, "kep.controls", QtWarningMsg)
