#pragma once

#include <QLoggingCategory>

// The form controls' debug lines, off unless switched on
// (QT_LOGGING_RULES="kep.controls.debug=true"); warnings always show.
Q_DECLARE_LOGGING_CATEGORY(kepControls)
