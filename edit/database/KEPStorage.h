#pragma once

#include "KEPRecordDefinition.h"
#include "KEPResult.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

// How a declaration file is opened. A file opened for viewing is never
// created, synchronised or written.
enum class KEPOpenMode { ReadWrite, ReadOnly };

// What opening does when no file is at the path: make a new declaration file,
// or fail and leave nothing behind.
enum class KEPMissingFile { Create, Fail };

// Every failure of the storage: SQLite's result code (extended where SQLite
// gave one), the errno SQLite or the file system met behind it, and
// SQLite's message (for the log; storageFailure() maps the codes to a cause).
class KEPStorageError : public std::runtime_error
{
public:
    KEPStorageError(int code, const QString &message, int systemError = 0);
    // A failure of this layer itself (SQLITE_ERROR).
    explicit KEPStorageError(const QString &message);
    // A file that may come from anyone, refused for what it holds: the
    // refusal (NotDeclaration, or BeyondLimits with its bound) is its cause.
    KEPStorageError(int code, const QString &message, const KEPFailure &refusal);
    int code() const { return m_code; }
    int systemError() const { return m_systemError; }
    const KEPFailure &refusal() const { return m_refusal; }

private:
    int m_code;
    int m_systemError;
    KEPFailure m_refusal;
};

// One prepared statement, finalised when it goes out of scope. Values are
// bound and read by column kind: text as UTF-8 text, byte arrays as blobs
// (an empty one as a zero-length blob, never SQL NULL), integers as 64-bit.
class KEPStatement
{
public:
    KEPStatement(sqlite3 *db, const QByteArray &sql);
    ~KEPStatement();
    KEPStatement(const KEPStatement &) = delete;
    KEPStatement &operator=(const KEPStatement &) = delete;

    void bind(int index, KEPColumnKind kind, const QVariant &value);
    void bindInt64(int index, qint64 value);
    // True while a row is available; false once the statement is done.
    bool step();
    void stepDone();

    qint64 int64At(int column) const;
    QVariant valueAt(int column, KEPColumnKind kind) const;
    // Whether valueAt would give an empty value (an empty text or byte
    // array, or 0) or a text of blanks alone, without building it.
    bool isEmptyAt(int column, KEPColumnKind kind) const;
    // The column's value as valueAt gives a text column's.
    QString textAt(int column) const;

private:
    [[noreturn]] void fail(int rc) const;

    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

// The storage over one declaration file: its table definitions, its one
// connection (kept open while the storage lives), the schema
// synchronisation and the generic row operations. Every failure of opening,
// the synchronisation, statements and transactions throws KEPStorageError;
// the row operations answer with a KEPResult instead, its failure mapped
// from that error once (caughtFailure).
class KEPStorage
{
public:
    KEPStorage(const QString &path, QVector<const KEPTableDef *> tables);
    ~KEPStorage();
    KEPStorage(const KEPStorage &) = delete;
    KEPStorage &operator=(const KEPStorage &) = delete;

    const QString &path() const { return m_path; }
    const QVector<const KEPTableDef *> &tables() const { return m_tables; }
    bool isOpen() const { return m_db != nullptr; }
    bool isReadOnly() const { return m_mode == KEPOpenMode::ReadOnly; }

    // Opens the file and gives the connection the database key before any
    // statement runs, then reads the schema once so that a wrong key or a
    // file that is no database fails here. An empty path or ":memory:"
    // gives a database held in memory, which is not keyed. Double-quoted
    // text is always a name on this connection, never a string literal.
    // The connection waits a few seconds for a lock another one holds; a
    // file opened read-only is taken as untrusted: see openUntrusted().
    void open(KEPOpenMode mode, KEPMissingFile missing = KEPMissingFile::Create);
    // The tests' way to change that wait on the open connection.
    void setBusyTimeoutForTesting(int milliseconds);

    // Brings the file's tables in line with the definitions, in one
    // transaction, without losing rows (see the source for the rules).
    // Until it has run, reads take a defined column the file's table lacks
    // as its empty value, as the synchronisation would add it.
    void syncSchema();

    // The CREATE TABLE statement of one table.
    static QString createTableSql(const KEPTableDef &def);

    // Adds a row (the record's id is not used) and writes the new id into
    // the record; on failure the record is left as it was.
    template <class T> KEPResult<> insertRecord(T &record);
    // Done also when no row has the record's id.
    template <class T> KEPResult<> updateRecord(const T &record);
    template <class T> KEPResult<> deleteRecord(const T &record);
    // Every row of T's table, in the table's natural order, read by one
    // statement, so it sees one state of the table.
    template <class T> KEPResult<QList<T>> getAllRecords();
    // The first row, or noRow() when the table has none.
    template <class T> KEPResult<T> getFirstRecord();
    template <class T> KEPResult<int> getRecordCount();
    // The failure of the storage error (or other exception) being handled,
    // with the errno SQLite met behind it, for a catch block.
    KEPFailure caughtFailure() const;
    // Reads only some columns of every row of the table, in the table's
    // natural order: `columns` are positions in def.columns, and for each
    // row `row` gets the statement with result column i holding columns[i]
    // (read as def gives its kind). A column the file's table lacks reads
    // as getAll reads it, and a file that may come from anyone is read
    // within the same bound of rows. Stops after the row for which `row`
    // gives false.
    void readColumns(const KEPTableDef &def, const QVector<int> &columns,
                     const std::function<bool(const KEPStatement &)> &row);

    // Transactions nest: the outermost level is BEGIN/COMMIT, inner levels
    // are savepoints. Use KEPTransactionGuard rather than these.
    int beginTransaction();
    void commitTransaction(int level);
    void rollbackTransaction(int level);
    int transactionDepth() const { return m_txDepth; }

    void exec(const QByteArray &sql);
    sqlite3 *handle() const { return m_db; }

private:
    struct TableSql
    {
        QByteArray insert;
        QByteArray update;
        QByteArray remove;
        QByteArray selectAll;
        QByteArray selectFirst;
        QByteArray count;
        // The most rows a read of the table gives on a connection of a file
        // that may come from anyone (its page's limit, else the viewing's
        // budget); its reads ask for one row more, and a read that gets it
        // is refused. 0: not bounded.
        qint64 mostRows = 0;
    };
    const TableSql &sqlFor(const KEPTableDef &def);
    static const QByteArray &createTableSqlUtf8(const KEPTableDef &def);
    TableSql buildSql(const KEPTableDef &def);
    // The select list of a table: every defined column by name, or, on a
    // file not synchronised, as its empty value where the table lacks it.
    QStringList selectList(const KEPTableDef &def);
    // The SELECT of readColumns.
    QByteArray columnsSql(const KEPTableDef &def, const QVector<int> &columns);
    void rebuildTable(const KEPTableDef &def, const QSet<QString> &fileColumns);
    sqlite3 *connection() const;

    // The roads of opening, one for each kind of file open() is given.
    // A database held in memory, not keyed.
    void openInMemory(KEPMissingFile missing);
    // The working file as it stands: never made here.
    void openWorkingFile();
    // Makes the working file at the path, whole, and opens it; throws and
    // leaves none when either fails.
    void openNewWorkingFile();
    // The read-only open of a file that may come from anyone (a private
    // copy), judged against the definitions and within what a declaration
    // can hold (KEPUntrustedDatabase, KEPDeclarationBounds). The connection
    // keeps one budget of work for its whole life.
    void openUntrusted();
    // Gives the connection the database key before any statement runs.
    void keyConnection();
    void closeConnection();
    qint64 lastInsertId() const;
    // Refuses a read of the table that found more rows than `most`.
    [[noreturn]] static void refuseRows(const KEPTableDef &def, qint64 most);
    template <class T> static T readRow(const KEPTableDef &def, const KEPStatement &st);
    // Runs one row operation; a failure it throws becomes the result's.
    template <class R, class F> R rowOperation(F &&operation);

    QString m_path;
    QVector<const KEPTableDef *> m_tables;
    QHash<const KEPTableDef *, TableSql> m_sql;
    sqlite3 *m_db = nullptr;
    KEPOpenMode m_mode = KEPOpenMode::ReadWrite;
    // Opened through the untrusted opening, with its bounds.
    bool m_untrusted = false;
    bool m_synchronised = false;
    int m_txDepth = 0;
};

// Begins a transaction level on construction and rolls it back on
// destruction unless commit() succeeded. Never throws: a level that could
// not begin is inactive and its commit() fails.
class KEPTransactionGuard
{
public:
    KEPTransactionGuard() = default;
    explicit KEPTransactionGuard(std::shared_ptr<KEPStorage> storage);
    KEPTransactionGuard(KEPTransactionGuard &&other) noexcept;
    KEPTransactionGuard &operator=(KEPTransactionGuard &&) = delete;
    KEPTransactionGuard(const KEPTransactionGuard &) = delete;
    KEPTransactionGuard &operator=(const KEPTransactionGuard &) = delete;
    ~KEPTransactionGuard();

    bool isActive() const { return m_level > 0; }
    // True when the level's changes were kept; on failure they are undone.
    bool commit();
    void rollback();
    // Why the level could not begin or its commit failed; None otherwise.
    const KEPFailure &failure() const { return m_failure; }

private:
    std::shared_ptr<KEPStorage> m_storage;
    int m_level = 0;
    KEPFailure m_failure;
};

template <class T> T KEPStorage::readRow(const KEPTableDef &def, const KEPStatement &st)
{
    T record;
    record.id = st.int64At(0);
    const int n = def.columns.size();
    for (int c = 0; c < n; ++c)
        record.setValueAt(c, st.valueAt(c + 1, def.columns.at(c).kind));
    return record;
}

template <class R, class F> R KEPStorage::rowOperation(F &&operation)
{
    try {
        return operation();
    } catch (...) {
        return R::fail(caughtFailure());
    }
}

template <class T> KEPResult<> KEPStorage::insertRecord(T &record)
{
    return rowOperation<KEPResult<>>([&]() -> KEPResult<> {
        const KEPTableDef &def = T::tableDef();
        KEPStatement st(connection(), sqlFor(def).insert);
        const int n = def.columns.size();
        for (int c = 0; c < n; ++c)
            st.bind(c + 1, def.columns.at(c).kind, record.valueAt(c));
        st.stepDone();
        record.id = lastInsertId();
        return {};
    });
}

template <class T> KEPResult<> KEPStorage::updateRecord(const T &record)
{
    return rowOperation<KEPResult<>>([&]() -> KEPResult<> {
        const KEPTableDef &def = T::tableDef();
        KEPStatement st(connection(), sqlFor(def).update);
        const int n = def.columns.size();
        for (int c = 0; c < n; ++c)
            st.bind(c + 1, def.columns.at(c).kind, record.valueAt(c));
        st.bindInt64(n + 1, record.id);
        st.stepDone();
        return {};
    });
}

template <class T> KEPResult<> KEPStorage::deleteRecord(const T &record)
{
    return rowOperation<KEPResult<>>([&]() -> KEPResult<> {
        KEPStatement st(connection(), sqlFor(T::tableDef()).remove);
        st.bindInt64(1, record.id);
        st.stepDone();
        return {};
    });
}

template <class T> KEPResult<QList<T>> KEPStorage::getAllRecords()
{
    return rowOperation<KEPResult<QList<T>>>([&]() -> KEPResult<QList<T>> {
        const KEPTableDef &def = T::tableDef();
        const TableSql &sql = sqlFor(def);
        KEPStatement st(connection(), sql.selectAll);
        QList<T> rows;
        while (st.step()) {
            if (sql.mostRows > 0 && rows.size() >= sql.mostRows)
                refuseRows(def, sql.mostRows);
            rows.append(readRow<T>(def, st));
        }
        return rows;
    });
}

template <class T> KEPResult<T> KEPStorage::getFirstRecord()
{
    return rowOperation<KEPResult<T>>([&]() -> KEPResult<T> {
        const KEPTableDef &def = T::tableDef();
        KEPStatement st(connection(), sqlFor(def).selectFirst);
        if (!st.step())
            return KEPResult<T>::noRow();
        return readRow<T>(def, st);
    });
}

template <class T> KEPResult<int> KEPStorage::getRecordCount()
{
    return rowOperation<KEPResult<int>>([&]() -> KEPResult<int> {
        KEPStatement st(connection(), sqlFor(T::tableDef()).count);
        return st.step() ? int(st.int64At(0)) : 0;
    });
}
