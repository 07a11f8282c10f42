/*
 * Defines the utilities' logging category, with warnings as its default threshold.
 */
#include "KEPUtilsLogging.h"

Q_LOGGING_CATEGORY(kepUtils, "kep.utils", QtWarningMsg)
