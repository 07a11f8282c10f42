// The storage's connection, its rows and its transactions.
#include "KEPStorage.h"

#include "KEPDeclarationBounds.h"
#include "KEPStorageConnection.h"
#include "KEPUntrustedDatabase.h"

#include <sqlcipher/sqlite3.h>

#include <utility>

// Opens nothing: until open() succeeds, connection() throws. The definitions are kept as pointers,
// so they must outlive the storage.
KEPStorage::KEPStorage(const QString &path, QVector<const KEPTableDef *> tables)
    : m_path(path), m_tables(std::move(tables))
{
}

KEPStorage::~KEPStorage()
{
    // Does nothing on a null handle; with a statement still unfinalised, SQLite puts off the real
    // close until that one is finalised.
    sqlite3_close_v2(m_db);
}

sqlite3 *KEPStorage::connection() const
{
    if (!m_db)
        throw KEPStorageError(SQLITE_MISUSE, QStringLiteral("the storage is not open"));
    return m_db;
}

void KEPStorage::exec(const QByteArray &sql)
{
    char *message = nullptr;
    const int rc = sqlite3_exec(connection(), sql.constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        // The text is copied before SQLite's own buffer is freed; where SQLite gave no buffer, the
        // connection's last message stands in.
        const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(m_db));
        sqlite3_free(message);
        throw KEPStorageConnection::errorOf(m_db, rc, text);
    }
}

void KEPStorage::readColumns(const KEPTableDef &def, const QVector<int> &columns,
                             const std::function<bool(const KEPStatement &)> &row)
{
    const qint64 most = sqlFor(def).mostRows;
    KEPStatement st(connection(), columnsSql(def, columns));
    for (qint64 read = 0; st.step(); ++read) {
        // With a bound of 3, rows 0 to 2 reach the callback and a fourth throws. The callback has
        // then already had 3 rows, so a caller must drop what it gathered when the read fails.
        if (most > 0 && read >= most)
            refuseRows(def, most);
        if (!row(st))
            return;
    }
}

void KEPStorage::refuseRows(const KEPTableDef &def, qint64 most)
{
    const qint64 pageRows = KEPDeclarationBounds::mostRows(def.tableName);
    // The cause names the page's row limit where the table has one, else the byte budget; `most`
    // itself appears only in the message.
    const KEPFailure refusal =
        pageRows > 0
            ? KEPFailure::beyond(KEPLimit::ListRows, pageRows)
            : KEPFailure::beyond(KEPLimit::ReadBytes, KEPUntrustedDatabase::kMostReadBytes);
    throw KEPStorageError(SQLITE_TOOBIG,
                          def.tableName + QStringLiteral(" holds more than %1 rows").arg(most),
                          refusal);
}

void KEPStorage::setBusyTimeoutForTesting(int milliseconds)
{
    sqlite3_busy_timeout(connection(), milliseconds);
}

qint64 KEPStorage::lastInsertId() const
{
    // The id belongs to the connection, not to a statement, so it must be read before another
    // insert runs.
    return sqlite3_last_insert_rowid(m_db);
}

// ---------------------------------------------------------------------------

int KEPStorage::beginTransaction()
{
    const int level = m_txDepth + 1;
    // Level 1 runs BEGIN, and a level opened inside it runs SAVEPOINT kep_level_2. A plain BEGIN
    // takes no file lock yet, so a lock held elsewhere may first show at a later statement.
    exec(level == 1 ? QByteArray("BEGIN") : "SAVEPOINT kep_level_" + QByteArray::number(level));
    // Raised only after the SQL succeeded, so a failed begin leaves the depth as it was.
    m_txDepth = level;
    return level;
}

void KEPStorage::commitTransaction(int level)
{
    if (level != m_txDepth || level < 1)
        throw KEPStorageError(SQLITE_MISUSE,
                              QStringLiteral("transaction levels ended out of order"));
    if (sqlite3_get_autocommit(m_db)) {
        // SQLite already rolled the whole transaction back (disk full, I/O).
        m_txDepth = 0;
        // While the depth is 0 it matches no outer guard's level: their commits fail and their
        // rollbacks return at once.
        throw KEPStorageError(SQLITE_ABORT, QStringLiteral("the transaction was rolled back"));
    }
    if (level == 1) {
        exec("COMMIT");
    } else {
        exec("RELEASE kep_level_" + QByteArray::number(level));
    }
    // Not reached when COMMIT or RELEASE throws: the depth then still equals the level, which lets
    // the guard's rollback() undo it.
    m_txDepth = level - 1;
}

void KEPStorage::rollbackTransaction(int level)
{
    if (level != m_txDepth || level < 1)
        return;
    m_txDepth = level - 1;
    if (sqlite3_get_autocommit(m_db)) {
        m_txDepth = 0;
        return;
    }
    // Rollback of a level that is still open cannot fail in a way that
    // leaves anything to do; its result is not needed.
    if (level == 1) {
        // Called directly because exec() throws, and this also runs from the guard's destructor.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        const QByteArray name = "kep_level_" + QByteArray::number(level);
        // ROLLBACK TO undoes the changes but keeps the savepoint; RELEASE removes it, so the next
        // inner level can use the name again.
        sqlite3_exec(m_db, ("ROLLBACK TO " + name + "; RELEASE " + name).constData(), nullptr,
                     nullptr, nullptr);
    }
}

// ---------------------------------------------------------------------------

KEPTransactionGuard::KEPTransactionGuard(std::shared_ptr<KEPStorage> storage)
    : m_storage(std::move(storage))
{
    if (!m_storage) {
        m_failure = KEPFailure::of(KEPCause::Failed, QString());
        m_failure.detail = QStringLiteral("no storage");
        return;
    }
    try {
        m_level = m_storage->beginTransaction();
    } catch (...) {
        m_failure = m_storage->caughtFailure();
    }
}

KEPTransactionGuard::KEPTransactionGuard(KEPTransactionGuard &&other) noexcept
    : m_storage(std::move(other.m_storage)), m_level(other.m_level),
      m_failure(std::move(other.m_failure))
{
    // Moving does not clear an int; without this the emptied guard would still count as active and
    // its destructor would roll back through a null storage.
    other.m_level = 0;
}

KEPTransactionGuard::~KEPTransactionGuard()
{
    rollback();
}

bool KEPTransactionGuard::commit()
{
    if (!isActive())
        return false;
    try {
        m_storage->commitTransaction(m_level);
        m_level = 0;
        return true;
    } catch (...) {
        // Taken before the rollback, since caughtFailure() needs the exception being handled and
        // may read the connection's errno, which further calls could change.
        m_failure = m_storage->caughtFailure();
    }
    rollback();
    return false;
}

void KEPTransactionGuard::rollback()
{
    if (!isActive())
        return;
    m_storage->rollbackTransaction(m_level);
    // Makes a second call harmless, such as the destructor's after an explicit rollback.
    m_level = 0;
}
