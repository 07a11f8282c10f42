/*
 * Defines the logging categories; the QtWarningMsg threshold keeps debug and info lines off by
 * default.
 */
#include "KEPEditLogging.h"

Q_LOGGING_CATEGORY(kepBinding, "kep.binding", QtWarningMsg)
Q_LOGGING_CATEGORY(kepWidgets, "kep.widgets", QtWarningMsg)
Q_LOGGING_CATEGORY(kepCheck, "kep.check", QtWarningMsg)
Q_LOGGING_CATEGORY(kepPages, "kep.pages", QtWarningMsg)
Q_LOGGING_CATEGORY(kepFacade, "kep.facade", QtWarningMsg)
