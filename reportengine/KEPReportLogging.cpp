/*
 * Defines the engine's log category, quiet below warnings unless logging rules say otherwise.
 */
#include "KEPReportLogging.h"

Q_LOGGING_CATEGORY(kepReport, "kep.report", QtWarningMsg)
