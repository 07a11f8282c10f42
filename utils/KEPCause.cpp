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

bool isDiskFull(int error)
{
#ifdef EDQUOT
    if (error == EDQUOT)
        return true;
#endif
    return error == ENOSPC;
}

KEPCause causeOfErrno(int error)
{
    if (error == 0)
        return KEPCause::None;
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
    case ENXIO:
        return KEPCause::NotRegular;
    default:
        return KEPCause::Failed;
    }
}
