#pragma once

#include <QLoggingCategory>

// The editor library's debug lines, one category per subsystem, each off
// unless switched on (QT_LOGGING_RULES="kep.*.debug=true" for all of them);
// warnings always show. They name fields, pages and classes, never the
// values a declaration holds.
Q_DECLARE_LOGGING_CATEGORY(kepBinding)
Q_DECLARE_LOGGING_CATEGORY(kepWidgets)
Q_DECLARE_LOGGING_CATEGORY(kepCheck)
Q_DECLARE_LOGGING_CATEGORY(kepPages)
Q_DECLARE_LOGGING_CATEGORY(kepFacade)
