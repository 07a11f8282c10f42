#include "KEPSqliteFailure.h"

#include <sqlcipher/sqlite3.h>

#include <QFileInfo>

KEPFailure sqliteFailure(int code, int systemError, const QString &path)
{
    KEPFailure failure;
    failure.path = path;
    failure.code = code;
    failure.error = systemError;
    // Extended codes carry the primary one in their low byte.
    switch (code & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        failure.cause = KEPCause::None;
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        failure.cause = KEPCause::Held;
        break;
    case SQLITE_FULL:
        failure.cause = KEPCause::DiskFull;
        break;
    case SQLITE_READONLY:
        // A journal that cannot be made beside the file: the folder keeps
        // the user out, the file itself could be written.
        if (code == SQLITE_READONLY_DIRECTORY) {
            failure.cause = KEPCause::FolderNoPermission;
            failure.path = path.isEmpty() ? path : QFileInfo(path).absolutePath();
        } else {
            failure.cause = KEPCause::ReadOnly;
        }
        break;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        failure.cause = KEPCause::NoPermission;
        break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        failure.cause = KEPCause::Damaged;
        break;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR: {
        const KEPCause byErrno = causeOfErrno(systemError);
        failure.cause = byErrno == KEPCause::None ? KEPCause::Failed : byErrno;
        break;
    }
    default:
        failure.cause = KEPCause::Failed;
        break;
    }
    return failure;
}
