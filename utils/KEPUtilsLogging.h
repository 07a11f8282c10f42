#pragma once

#include <QLoggingCategory>

// The utilities' debug lines, off unless switched on
// (QT_LOGGING_RULES="kep.utils.debug=true"); warnings always show.
Q_DECLARE_LOGGING_CATEGORY(kepUtils)
