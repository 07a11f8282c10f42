/*
 * Builds failure records from a cause, a path and an errno value, and sorts errno values into
 * causes. The limit builders go through of(), while inFolder() first asks causeOfErrno() which
 * cause applies.
 */
#include "KEPCause.h"

#include <cerrno>

KEPFailure KEPFailure::of(KEPCause cause, const QString &path, int error)
{
    KEPFailure failure;
    failure.cause = cause;
    failure.path = path;
    failure.error = error;
    return failure;
}

KEPFailure KEPFailure::beyond(KEPLimit limit, qint64 most, const QString &path)
{
    KEPFailure failure = of(KEPCause::BeyondLimits, path);
    failure.limit = limit;
    failure.most = most;
    return failure;
}

KEPFailure KEPFailure::reportBeyond(KEPLimit limit, qint64 most, const QString &path)
{
    KEPFailure failure = beyond(limit, most, path);
    failure.cause = KEPCause::ReportBeyondLimits;
    return failure;
}

// Full disk, read-only and permission errors keep their own cause and name the folder, even when
// made is given. Anything else, such as ENOENT or 0, becomes FolderNotMade and names made unless
// that is empty.
KEPFailure KEPFailure::inFolder(const QString &folder, int error, const QString &made)
{
    const KEPCause cause = causeOfErrno(error);
    if (cause == KEPCause::DiskFull || cause == KEPCause::ReadOnly ||
        cause == KEPCause::NoPermission)
        return of(cause, folder, error);
    return of(KEPCause::FolderNotMade, made.isEmpty() ? folder : made, error);
}

bool isDiskFull(int error)
{
#ifdef EDQUOT
    // A used-up quota counts as a full disk; the guard is for platforms without EDQUOT.
    if (error == EDQUOT)
        return true;
#endif
    return error == ENOSPC;
}

KEPCause causeOfErrno(int error)
{
    if (error == 0)
        return KEPCause::None;
    // The switch has no case for these codes, so without this check they would end as Failed.
    if (isDiskFull(error))
        return KEPCause::DiskFull;
    switch (error) {
    case EROFS:
        return KEPCause::ReadOnly;
    case EACCES:
    case EPERM:
        return KEPCause::NoPermission;
    case ENOENT:
    case ENOTDIR:
        return KEPCause::Missing;
    case EISDIR:
    // open() gives ENXIO for a socket, for example.
    case ENXIO:
        return KEPCause::NotRegular;
    case ENAMETOOLONG:
        return KEPCause::NameTooLong;
    default:
        return KEPCause::Failed;
    }
}
