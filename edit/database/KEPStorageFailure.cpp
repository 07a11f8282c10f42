/*
 * Fills one failure record, from the refusal if there is one and otherwise from SQLite's code and
 * errno.
 */
#include "KEPStorageFailure.h"

#include "KEPSqliteFailure.h"

KEPFailure storageFailure(int code, int systemError, const QString &detail, const QString &path,
                          const KEPFailure &refusal)
{
    KEPFailure failure;
    failure.path = path;
    failure.code = code;
    failure.error = systemError;
    failure.detail = detail;
    if (refusal.failed()) {
        failure.cause = refusal.cause;
        failure.limit = refusal.limit;
        failure.most = refusal.most;
        return failure;
    }
    KEPFailure mapped = sqliteFailure(code, systemError, path);
    // The mapping is not given the message, so it is added here.
    mapped.detail = detail;
    return mapped;
}
