/*
 * Runs a template's queries and keeps their rows in memory, so that a layout can look values up by
 * source, column and row without the file. DataReader::read walks the queries in order, opens each
 * template connection when the first query needs it, narrows the query to the columns the document
 * prints and stores the rows in the DataSet. Names are lowered both when stored and when looked
 * up, which is what makes them match without regard to case. The first failure ends the walk,
 * empties the DataSet and is returned.
 */
#include "KEPReportData.h"

#include "KEPReportDocument.h"
#include "KEPSqlCipherDriver.h"

#include <QAtomicInt>
#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlcipher/sqlite3.h>

namespace KEPReport {

DataTable::DataTable(const QStringList &columns, QVector<QVector<QVariant>> rows)
    : m_rows(std::move(rows))
{
    // Runs from the last column to the first because a later insert overwrites an earlier one: for
    // Id, Name, ID the key "id" is set to 2 and then to 0, so the leftmost column of a repeated
    // name is the one found.
    for (int i = columns.size() - 1; i >= 0; --i) {
        m_columns.insert(columns.at(i).toLower(), i);
    }
}

// Gives -1 for an unknown name, which value() accepts and answers with an invalid QVariant, so a
// caller can pass the index on unchecked.
int DataTable::columnIndex(const QString &name) const
{
    return m_columns.value(name.toLower(), -1);
}

QVariant DataTable::value(int row, int column) const
{
    // The column is checked against its own row's length, since the constructor does not require
    // rows as long as the column list.
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_rows.at(row).size()) {
        return QVariant();
    }
    return m_rows.at(row).at(column);
}

void DataSet::insert(const QString &name, const DataTable &table)
{
    const QString key = name.toLower();
    if (!m_tables.contains(key)) {
        m_tables.insert(key, table);
    }
}

// The pointer leads into the hash: it holds only until the set is changed, assigned or destroyed.
const DataTable *DataSet::table(const QString &name) const
{
    const auto found = m_tables.constFind(name.toLower());
    return found == m_tables.constEnd() ? nullptr : &found.value();
}

namespace {

DataTable readTable(QSqlQuery &query)
{
    const QSqlRecord record = query.record();
    QStringList columns;
    for (int i = 0; i < record.count(); ++i) {
        columns.append(record.fieldName(i));
    }
    QVector<QVector<QVariant>> rows;
    while (query.next()) {
        QVector<QVariant> row(columns.size());
        for (int i = 0; i < columns.size(); ++i) {
            row[i] = query.value(i);
        }
        rows.append(row);
    }
    return DataTable(columns, std::move(rows));
}

const ConnectionDesc *findConnection(const ReportDocument &document, const QString &name)
{
    for (const ConnectionDesc &connection : document.connections) {
        if (connection.name.compare(name, Qt::CaseInsensitive) == 0) {
            return &connection;
        }
    }
    return nullptr;
}

// Collects from the item and, by recursion, from the cells of its layouts. A column left out here
// would be missing from the narrowed query, so a new way for an item to name a column has to be
// added here too.
void addPrinted(const ItemDesc &item, QHash<QString, QSet<QString>> *printed)
{
    for (const Expression *expression : {&item.content, &item.variable}) {
        for (const auto &field : expression->fields()) {
            (*printed)[field.first.toLower()].insert(field.second.toLower());
        }
    }
    if (!item.datasource.isEmpty() && !item.field.isEmpty()) {
        (*printed)[item.datasource.toLower()].insert(item.field.toLower());
    }
    for (const ItemDesc &child : item.children) {
        addPrinted(child, printed);
    }
}

// Quotes a name as an SQL identifier, so that spaces, keywords and expressions used as column
// names work: a"b becomes "a""b".
QString quotedName(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

} // namespace

QHash<QString, QSet<QString>> columnsPrinted(const ReportDocument &document)
{
    QHash<QString, QSet<QString>> printed;
    for (const PageDesc &page : document.pages) {
        for (const ItemDesc &item : page.items) {
            addPrinted(item, &printed);
        }
        for (const BandDesc &band : page.bands) {
            for (const ItemDesc &item : band.items) {
                addPrinted(item, &printed);
            }
        }
    }
    return printed;
}

QString narrowedQuery(sqlite3 *db, const QString &query, const QSet<QString> &printed)
{
    if (!db) {
        return query;
    }
    const QByteArray sql = query.toUtf8();
    sqlite3_stmt *statement = nullptr;
    const char *tail = nullptr;
    // The statement is prepared only to learn its columns and where it ends; it is never stepped.
    // Text holding nothing but blanks or a comment prepares without error yet gives no statement,
    // hence the second test.
    if (sqlite3_prepare_v2(db, sql.constData(), sql.size(), &statement, &tail) != SQLITE_OK ||
        !statement) {
        sqlite3_finalize(statement);
        return query;
    }
    const bool reads = sqlite3_stmt_readonly(statement) && sqlite3_column_count(statement) > 0;
    QStringList columns;
    for (int column = 0; reads && column < sqlite3_column_count(statement); ++column) {
        // SQLite owns the name and frees it with the statement, so it is copied before the
        // finalize below.
        const QString name = QString::fromUtf8(sqlite3_column_name(statement, column));
        if (printed.contains(name.toLower())) {
            columns.append(quotedName(name));
        }
    }
    sqlite3_finalize(statement);
    // Only the one statement, without its closing semicolon: it stands in
    // the outer one's FROM, on lines of its own after any comment.
    QByteArray statementText = tail ? sql.left(int(tail - sql.constData())) : sql;
    // Anything but blanks after the first statement, even a comment, leaves the query as it was.
    if (!reads || (tail && !QByteArray(tail).trimmed().isEmpty())) {
        return query;
    }
    statementText = statementText.trimmed();
    while (statementText.endsWith(';')) {
        statementText.chop(1);
        statementText = statementText.trimmed();
    }
    // With "name" printed, SELECT id, name FROM t; becomes SELECT "name" FROM (SELECT id, name
    // FROM t). Both parts go in through one arg() call, so a %1 within the query's own text is not
    // replaced.
    return QStringLiteral("SELECT %1 FROM (\n%2\n)")
        .arg(columns.isEmpty() ? QStringLiteral("1 AS \"kep row\"")
                               : columns.join(QStringLiteral(", ")),
             QString::fromUtf8(statementText));
}

// Qt keeps connection names in one list for the whole process; the counter gives each reader its
// own prefix, so two readers of the same template do not replace each other's connections.
DataReader::DataReader()
{
    static QAtomicInt counter;
    m_prefix = QStringLiteral("KEPReportEngine#%1/").arg(counter.fetchAndAddRelaxed(1));
}

DataReader::~DataReader()
{
    for (const QString &name : qAsConst(m_connections)) {
        QSqlDatabase::removeDatabase(name);
    }
}

// Registered connections outlast a read and are reused by the next one, while 'opened' starts
// empty each time, so every read asks for credentials and opens the file afresh.
KEPFailure DataReader::read(const ReportDocument &document, const CredentialsSource &credentials,
                            DataSet *data)
{
    KEPSqlCipherDriver::registerDriver();
    *data = DataSet();
    m_fileRead.clear();
    // One open connection per template connection, for the time of the read.
    QHash<QString, QString> opened;   // template connection (lower case) -> our name
    QHash<QString, QString> fileName; // template connection (lower case) -> file as known
    const QHash<QString, QSet<QString>> printed = columnsPrinted(document);
    KEPFailure failure;
    // The cause comes with the call that failed: the driver's opening
    // answers with it, a query's error carries SQLite's code.
    const auto failed = [&failure](KEPFailure cause, const QString &file, const QString &detail) {
        failure = cause.failed() ? std::move(cause) : KEPFailure::of(KEPCause::Failed, QString());
        failure.path = file;
        failure.detail = detail;
    };
    for (const QueryDesc &queryDesc : document.queries) {
        const ConnectionDesc *connection = findConnection(document, queryDesc.connectionName);
        if (!connection) {
            // Its table would be read as empty: the report's data is not whole.
            failure = KEPFailure::of(KEPCause::ReportNoConnection, QString());
            failure.detail = QStringLiteral("report query %1 names no connection of the template")
                                 .arg(queryDesc.name);
            break;
        }
        const QString key = connection->name.toLower();
        // Queries naming "Main" and "main" share one key and so one opening.
        if (!opened.contains(key)) {
            const QString name = m_prefix + connection->name;
            const bool known = m_connections.contains(name);
            if (!known) {
                m_connections.append(name);
            }
            // The false keeps Qt from opening the connection by itself; opening is left to
            // openFile below.
            QSqlDatabase db =
                known ? QSqlDatabase::database(name, false)
                      : QSqlDatabase::addDatabase(KEPSqlCipherDriver::driverName(), name);
            db.setDatabaseName(connection->databaseName);
            const DbCredentials given =
                credentials ? credentials(connection->name, connection->databaseName)
                            : DbCredentials();
            auto *driver = qobject_cast<KEPSqlCipherDriver *>(db.driver());
            const QString file =
                given.fileName.isEmpty() ? connection->databaseName : given.fileName;
            if (!driver) {
                failed(KEPFailure(), file,
                       QStringLiteral("connection %1: no driver").arg(connection->name));
                break;
            }
            // Both are set before openFile, and on every read, because the driver object is reused
            // and would otherwise still hold what an earlier read gave it.
            driver->borrowConnection(given.connection);
            driver->judgeAgainst(given.tables);
            // The password goes to the driver and is not kept by the connection.
            const KEPFailure refused = driver->openFile(connection->databaseName, given.password);
            if (refused.failed()) {
                failed(refused, file,
                       QStringLiteral("connection %1: %2")
                           .arg(connection->name, driver->lastError().text()));
                break;
            }
            opened.insert(key, name);
            fileName.insert(key, file);
            if (m_fileRead.isEmpty()) {
                m_fileRead = file;
            }
        }
        const QSqlDatabase db = QSqlDatabase::database(opened.value(key), false);
        QSqlQuery query(db);
        const auto *driver = qobject_cast<const KEPSqlCipherDriver *>(db.driver());
        // A source that no item prints has an empty set here: its query still runs, for the number
        // of its rows.
        const QString text = narrowedQuery(driver ? driver->connection() : nullptr, queryDesc.text,
                                           printed.value(queryDesc.name.toLower()));
        if (!query.exec(text)) {
            failed(KEPSqlCipherDriver::failureOf(query.lastError()), fileName.value(key),
                   QStringLiteral("query %1: %2").arg(queryDesc.name, query.lastError().text()));
            break;
        }
        data->insert(queryDesc.name, readTable(query));
    }
    // Reached after a failure as well, so no file stays open between reads. The query and its
    // database handle lived inside the loop and are gone by now.
    for (const QString &name : qAsConst(m_connections)) {
        QSqlDatabase::database(name, false).close();
    }
    // Drops the tables of the queries that succeeded before the failure.
    if (failure.failed()) {
        qWarning().noquote() << "report data not read:" << failure.detail;
        *data = DataSet();
    }
    return failure;
}

} // namespace KEPReport
