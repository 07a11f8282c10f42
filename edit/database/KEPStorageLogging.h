#pragma once

#include <QLoggingCategory>

// The declaration database's debug lines, off unless switched on
// (QT_LOGGING_RULES="kep.storage.debug=true"); warnings always show.
Q_DECLARE_LOGGING_CATEGORY(kepStorage)
