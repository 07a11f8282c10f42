#include "KEPStorage.h"
#include "KEPStorageFailure.h"
#include "KEPUntrustedDatabase.h"

#include <sqlcipher/sqlite3.h>

#include <QFileInfo>

void KEPResultDetail::Base::nameFile(const QString &path)
{
    if (!failed())
        return;
    m_failure.path =
        m_failure.cause == KEPCause::FolderNoPermission ? QFileInfo(path).absolutePath() : path;
}

KEPFailure KEPStorage::caughtFailure() const
{
    int code = SQLITE_ERROR;
    int systemError = 0;
    QString detail;
    KEPFailure refusal;
    try {
        throw;
    } catch (const KEPStorageError &e) {
        code = e.code();
        systemError = e.systemError();
        detail = QString::fromUtf8(e.what());
        refusal = e.refusal();
    } catch (const std::exception &e) {
        detail = QString::fromUtf8(e.what());
    } catch (...) {
        detail = QStringLiteral("Unknown exception");
    }
    // SQLite keeps the errno of the connection's last failed file operation
    // only for those that failed opening or in the file system; for any
    // other code it is a stale one.
    const int primary = code & 0xff;
    if (primary != SQLITE_IOERR && primary != SQLITE_CANTOPEN)
        systemError = 0;
    else if (systemError == 0 && m_db != nullptr)
        systemError = sqlite3_system_errno(m_db);
    // A read of a file that may come from anyone stops at the bounds of its
    // connection: out of its heap, a value beyond its longest, its work
    // budget spent.
    if (m_untrusted && !refusal.failed())
        refusal = KEPUntrustedDatabase::crossedBound(code);
    return storageFailure(code, systemError, detail, m_path, refusal);
}
