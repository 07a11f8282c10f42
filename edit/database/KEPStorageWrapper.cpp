#include "KEPStorageWrapper.h"

#include <sqlcipher/sqlite3.h>

KEPStorageWrapper::KEPStorageWrapper(const QString &path, std::shared_ptr<KEPStorage> storage)
    : m_strDBFilePath(path), m_storage(std::move(storage))
{
}

KEPFailure KEPStorageWrapper::lastFailure() const
{
    return storageFailure(m_lastErrorCode, m_lastSystemError, m_lastError, m_strDBFilePath);
}

bool KEPStorageWrapper::ReadColumns(const KEPTableDef &def, const QVector<int> &columns,
                                    const std::function<bool(const KEPStatement &)> &row)
{
    return guarded([&](KEPStorage &s) { s.readColumns(def, columns, row); });
}

bool KEPStorageWrapper::runGuarded(void (*call)(void *context, KEPStorage &storage), void *context)
{
    try {
        if (!m_storage)
            throw KEPStorageError(QStringLiteral("no storage"));
        call(context, *m_storage);
        return true;
    } catch (const KEPStorageError &e) {
        m_lastError = QString::fromUtf8(e.what());
        m_lastErrorCode = e.code();
        m_lastSystemError = e.systemError();
    } catch (const std::exception &e) {
        m_lastError = QString::fromUtf8(e.what());
        m_lastErrorCode = SQLITE_ERROR;
        m_lastSystemError = 0;
    } catch (...) {
        m_lastErrorCode = SQLITE_ERROR;
        m_lastSystemError = 0;
        m_lastError = QStringLiteral("Unknown exception");
    }
    if (m_lastError.isEmpty())
        m_lastError = QStringLiteral("Unknown exception");
    return false;
}
