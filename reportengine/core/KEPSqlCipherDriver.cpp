/*
 * Plugs SQLCipher into Qt SQL as a read-only driver whose queries are read whole into memory.
 * Opening either adopts a connection lent beforehand through borrowConnection() or opens a file by
 * name and key under the limits of KEPUntrustedDatabase, and both end up in m_db. Each result
 * fetches that connection from its driver, runs one statement to its end and then serves rows by
 * index. A failed statement packs its codes into the QSqlError, from which failureOf() later works
 * out the cause. Table rules and a lent connection must be set before the open that is to use
 * them.
 */
#include "KEPSqlCipherDriver.h"

#include "KEPSqliteFailure.h"
#include "KEPUntrustedDatabase.h"

#include <sqlcipher/sqlite3.h>

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <QVector>

namespace {

QString sqliteMessage(sqlite3 *db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
}

// A failed statement's error, carrying SQLite's extended code and the errno
// behind it as its native code ("<code>/<errno>"), for failureOf().
QSqlError statementError(sqlite3 *db, int code, int systemError)
{
    return QSqlError(QStringLiteral("无法执行查询"), sqliteMessage(db), QSqlError::StatementError,
                     QStringLiteral("%1/%2").arg(code).arg(systemError));
}

// Matches by substring and in this order, so BIGINT and any other name containing INT is LongLong.
// An expression has no declared type and falls through to String. This only describes the field in
// the record: the values take their type from columnValue().
QVariant::Type typeOfDeclaration(const char *declared)
{
    const QString type = QString::fromLatin1(declared ? declared : "").toUpper();
    if (type.contains(QLatin1String("INT"))) {
        return QVariant::LongLong;
    }
    if (type.contains(QLatin1String("BLOB"))) {
        return QVariant::ByteArray;
    }
    if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA")) ||
        type.contains(QLatin1String("DOUB"))) {
        return QVariant::Double;
    }
    return QVariant::String;
}

// Goes by how this one value is stored, not by the column's declaration, so rows of one column may
// differ in type. Bytes and text are copied, since SQLite's pointers last only until the next
// step.
QVariant columnValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_BLOB:
        return QVariant(
            QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, column)),
                       sqlite3_column_bytes(statement, column)));
    case SQLITE_NULL:
        return QVariant();
    default:
        return QVariant(QString::fromUtf8(
            reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
            sqlite3_column_bytes(statement, column)));
    }
}

// Holds a finished copy of the rows. No statement stays open after reset(), so moving back and
// forth needs no further reading and the driver can close its connection while results still
// exist.
class KEPSqlCipherResult : public QSqlResult
{
public:
    explicit KEPSqlCipherResult(const KEPSqlCipherDriver *driver)
        : QSqlResult(driver), m_driver(driver)
    {
    }

protected:
    bool reset(const QString &query) override
    {
        // The previous query's state goes first, so that a failure on any path below leaves an
        // inactive result without old rows.
        m_rows.clear();
        m_record.clear();
        setAt(QSql::BeforeFirstRow);
        setActive(false);
        setSelect(false);
        sqlite3 *db = m_driver->connection();
        if (!db) {
            setLastError(
                QSqlError(QStringLiteral("数据库未打开"), QString(), QSqlError::ConnectionError));
            return false;
        }
        const QByteArray sql = query.toUtf8();
        sqlite3_stmt *statement = nullptr;
        const char *tail = nullptr;
        const int prepared = sqlite3_prepare_v2(db, sql.constData(), sql.size(), &statement, &tail);
        if (prepared != SQLITE_OK) {
            setLastError(
                statementError(db, sqlite3_extended_errcode(db), sqlite3_system_errno(db)));
            return false;
        }
        // One statement per query: whatever follows the first must be blank.
        if (tail && !QByteArray(tail).trimmed().isEmpty()) {
            // A closing semicolon and blanks pass, as in "SELECT 1; ", but "SELECT 1; SELECT 2" is
            // refused, and so is a comment after the semicolon. Every exit from here on must
            // finalize the statement, or the connection could not be closed.
            sqlite3_finalize(statement);
            setLastError(QSqlError(QStringLiteral("查询只能包含一条语句"), QString(),
                                   QSqlError::StatementError));
            return false;
        }
        // A borrowed connection may be writable: a report only ever reads.
        if (!sqlite3_stmt_readonly(statement)) {
            sqlite3_finalize(statement);
            setLastError(QSqlError(QStringLiteral("报表查询只能读取数据"), QString(),
                                   QSqlError::StatementError));
            return false;
        }
        const int columns = sqlite3_column_count(statement);
        // Described before the first step, so that a query without rows still has its record.
        for (int column = 0; column < columns; ++column) {
            m_record.append(
                QSqlField(QString::fromUtf8(sqlite3_column_name(statement, column)),
                          typeOfDeclaration(sqlite3_column_decltype(statement, column))));
        }
        int status = SQLITE_ROW;
        while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
            QVector<QVariant> row(columns);
            for (int column = 0; column < columns; ++column) {
                row[column] = columnValue(statement, column);
            }
            m_rows.append(row);
        }
        // The code of a failed step, before finalize resets it.
        const int stepped = sqlite3_extended_errcode(db);
        const int systemError = sqlite3_system_errno(db);
        sqlite3_finalize(statement);
        if (status != SQLITE_DONE) {
            // A step can fail after some rows have come. They are dropped, so that a part is never
            // taken for the whole result.
            m_rows.clear();
            setLastError(statementError(db, stepped, systemError));
            return false;
        }
        m_changes = sqlite3_changes(db);
        setSelect(columns > 0);
        setActive(true);
        return true;
    }

    // Only moves the position; an index out of range leaves it where it was. For an empty result
    // fetchLast() asks for -1 and is refused here too.
    bool fetch(int index) override
    {
        if (index < 0 || index >= m_rows.size()) {
            return false;
        }
        setAt(index);
        return true;
    }
    bool fetchFirst() override { return fetch(0); }
    bool fetchLast() override { return fetch(m_rows.size() - 1); }

    QVariant data(int column) override
    {
        // Negative before the first row and after the last, hence the check.
        const int row = at();
        if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows[row].size()) {
            return QVariant();
        }
        return m_rows[row][column];
    }
    bool isNull(int column) override { return data(column).isNull(); }
    int size() override { return isSelect() ? m_rows.size() : -1; }
    int numRowsAffected() override { return isSelect() ? 0 : m_changes; }
    QSqlRecord record() const override { return m_record; }

private:
    const KEPSqlCipherDriver *m_driver;
    QSqlRecord m_record;
    QVector<QVector<QVariant>> m_rows;
    int m_changes = 0;
};

} // namespace

KEPSqlCipherDriver::KEPSqlCipherDriver(QObject *parent) : QSqlDriver(parent) {}

KEPSqlCipherDriver::~KEPSqlCipherDriver()
{
    close();
}

QString KEPSqlCipherDriver::driverName()
{
    return QStringLiteral("QSQLCIPHER");
}

void KEPSqlCipherDriver::registerDriver()
{
    // The static's initializer runs once however often this is called, so the driver is registered
    // a single time. Qt takes ownership of the creator.
    static const bool registered = [] {
        QSqlDatabase::registerSqlDriver(driverName(), new QSqlDriverCreator<KEPSqlCipherDriver>);
        return true;
    }();
    Q_UNUSED(registered);
}

// Prepared queries are not offered, so Qt writes bound values into the SQL text itself and hands
// reset() a complete statement.
bool KEPSqlCipherDriver::hasFeature(DriverFeature feature) const
{
    switch (feature) {
    case QuerySize:
    case BLOB:
    case Unicode:
        return true;
    default:
        return false;
    }
}

// Qt's way in, which can only report success or not; openFile() also tells the cause.
bool KEPSqlCipherDriver::open(const QString &db, const QString &user, const QString &password,
                              const QString &host, int port, const QString &connectOptions)
{
    Q_UNUSED(user);
    Q_UNUSED(host);
    Q_UNUSED(port);
    Q_UNUSED(connectOptions);
    return !openFile(db, password).failed();
}

KEPFailure KEPSqlCipherDriver::openFile(const QString &db, const QString &password)
{
    // Saved first, because close() forgets the lent connection.
    sqlite3 *const borrowed = m_borrowed;
    close();
    const auto fail = [this](KEPFailure failure, const QString &text, const QString &detail) {
        if (m_db) {
            sqlite3_close(m_db);
            m_db = nullptr;
        }
        setLastError(QSqlError(text, detail, QSqlError::ConnectionError));
        setOpenError(true);
        return failure;
    };
    // With a lent connection the file name and password are not looked at.
    if (borrowed) {
        m_borrowed = borrowed;
        m_db = borrowed;
        setOpen(true);
        setOpenError(false);
        return KEPFailure();
    }
    // An empty name would give SQLite's private temporary database.
    if (db.isEmpty()) {
        return fail(KEPFailure::of(KEPCause::Missing, QString()),
                    QStringLiteral("没有指定数据库文件"), QString());
    }
    // A file the driver opens by name is not one the client holds open: the
    // viewer's copy of a file that may come from anyone. It is opened as
    // the viewer opens it, with the same judgement and limits.
    QString error;
    KEPFailure refusal;
    const int rc =
        KEPUntrustedDatabase::open(db, password.toUtf8(), m_tables, &m_db, &error, &refusal);
    if (rc != SQLITE_OK) {
        // The connection is gone with its errno: a missing file is told apart.
        KEPFailure failure = refusal.failed()         ? refusal
                             : !QFileInfo::exists(db) ? KEPFailure::of(KEPCause::Missing, QString())
                                                      : failureOf(rc, 0);
        // Set whichever cause was chosen, so that a refusal or a missing file also carries
        // SQLite's code and message.
        failure.code = rc;
        failure.detail = error;
        return fail(std::move(failure),
                    QStringLiteral("无法读取数据库文件（密钥错误或不是申报文件）"), error);
    }
    setOpen(true);
    setOpenError(false);
    return KEPFailure();
}

// Read only when openFile() opens a file by name: a later call has no effect on a connection
// already open.
void KEPSqlCipherDriver::judgeAgainst(const QVector<KEPUntrustedTable> &tables)
{
    m_tables = tables;
}

// A crossed limit is asked about first, and only otherwise is the code judged as an ordinary
// SQLite failure. Both numbers are kept either way.
KEPFailure KEPSqlCipherDriver::failureOf(int code, int systemError)
{
    KEPFailure failure = KEPUntrustedDatabase::crossedBound(code);
    if (!failure.failed()) {
        failure = sqliteFailure(code, systemError, QString());
    }
    failure.code = code;
    failure.error = systemError;
    return failure;
}

// Undoes statementError(): "10/5" gives code 10 and errno 5. Errors raised here without a native
// code, such as the refusal of a second statement, split into one part and become a plain Failed.
KEPFailure KEPSqlCipherDriver::failureOf(const QSqlError &error)
{
    const QStringList parts = error.nativeErrorCode().split(QLatin1Char('/'));
    bool known = parts.size() == 2;
    const int code = known ? parts.first().toInt(&known) : 0;
    if (!known || code == SQLITE_OK) {
        return KEPFailure::of(KEPCause::Failed, QString());
    }
    return failureOf(code, parts.last().toInt());
}

// Takes effect at the next open. The lender keeps ownership and must keep the connection alive
// until this driver is closed.
void KEPSqlCipherDriver::borrowConnection(sqlite3 *db)
{
    close();
    m_borrowed = db;
}

void KEPSqlCipherDriver::close()
{
    // Compared before both pointers are cleared: a lent connection is let go but left open for its
    // owner.
    if (m_db && m_db != m_borrowed) {
        sqlite3_close(m_db);
    }
    m_db = nullptr;
    m_borrowed = nullptr;
    if (isOpen()) {
        setOpen(false);
        setOpenError(false);
    }
}

QSqlResult *KEPSqlCipherDriver::createResult() const
{
    return new KEPSqlCipherResult(this);
}

// Wrapped as void *, so a reader must take it out as that type; null while closed.
QVariant KEPSqlCipherDriver::handle() const
{
    return QVariant::fromValue(static_cast<void *>(m_db));
}
