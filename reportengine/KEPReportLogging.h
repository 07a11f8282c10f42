#pragma once

#include <QLoggingCategory>

// What the report engine and the layers below it said of a failure: the
// template reader's, Qt's and SQLite's own words, for the log only. A user
// reads the failure's cause in the client's words.
Q_DECLARE_LOGGING_CATEGORY(kepReport)
