#pragma once

#include "KEPCause.h"

#include <QString>

// The cause of a storage failure, mapped once from SQLite's result code
// (extended codes included) and the errno SQLite met behind it; the
// storage's own message goes into the detail, for the log only.
KEPFailure storageFailure(int code, int systemError, const QString &detail, const QString &path);
