/*
 * Runs a column read on the shared storage and turns anything it throws into a failed result that
 * carries the caller's path.
 */
#include "KEPStorageWrapper.h"

#include "KEPStorageFailure.h"

#include <sqlcipher/sqlite3.h>

KEPStorageWrapper::KEPStorageWrapper(const QString &path, std::shared_ptr<KEPStorage> storage)
    : m_strDBFilePath(path), m_storage(std::move(storage))
{
}

KEPResult<> KEPStorageWrapper::readColumns(const KEPTableDef &def, const QVector<int> &columns,
                                           const std::function<bool(const KEPStatement &)> &row)
{
    if (!m_storage)
        return KEPResult<>::fail(noStorage());
    try {
        m_storage->readColumns(def, columns, row);
        return {};
    } catch (...) {
        // caughtFailure() is given no exception, so it has to be called inside this handler, while
        // the exception is still current.
        return named(KEPResult<>::fail(m_storage->caughtFailure()));
    }
}

KEPFailure KEPStorageWrapper::noStorage() const
{
    return storageFailure(SQLITE_MISUSE, 0, QStringLiteral("no storage"), m_strDBFilePath);
}
