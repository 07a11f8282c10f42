/*
 * Defines the log category, with warnings as its default threshold.
 */
#include "KEPStorageLogging.h"

Q_LOGGING_CATEGORY(kepStorage, "kep.storage", QtWarningMsg)
