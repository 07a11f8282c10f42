#pragma once

#include "KEPCause.h"

#include <QString>

// The cause of a storage failure, mapped once from SQLite's result code
// (extended codes included) and the errno SQLite met behind it; the
// storage's own message goes into the detail, for the log only. A refusal
// of what a file that may come from anyone holds, where given, is the
// cause instead (with the bound it crossed).
KEPFailure storageFailure(int code, int systemError, const QString &detail, const QString &path,
                          const KEPFailure &refusal = KEPFailure());
