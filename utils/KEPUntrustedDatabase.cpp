#include "KEPUntrustedDatabase.h"

#include <sqlcipher/sqlite3.h>

#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QStringList>
#include <QUrl>

#include <utility>

namespace {

const QString kForeignObject = QStringLiteral("not a table of a declaration: ");
const QString kBeyondLimits = QStringLiteral("beyond the limits of a declaration: ");
const char kBudgetName[] = "kep-untrusted-work";

QString sizeText(qint64 bytes)
{
    if (bytes >= (qint64(1) << 20) && bytes % (qint64(1) << 20) == 0)
        return QStringLiteral("%1 MiB").arg(bytes >> 20);
    if (bytes >= 1024 && bytes % 1024 == 0)
        return QStringLiteral("%1 KiB").arg(bytes >> 10);
    return QStringLiteral("%1 bytes").arg(bytes);
}

QString quoted(const QString &name)
{
    QString text = name;
    return QLatin1Char('"') + text.replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

int interruptRunaway(void *context)
{
    int &checks = *static_cast<int *>(context);
    return ++checks > KEPUntrustedDatabase::kMostChecks ? 1 : 0;
}

// The settings that keep a crafted file from running code of its schema or
// taking the machine's memory and time.
int distrust(sqlite3 *db)
{
    // No module that a virtual table of the file names (fts3, fts4, fts5,
    // rtree, json_each, ...) connects, not even to tell its columns or its
    // shadow tables: SQLite's own modules go before the schema is read.
    // Its table-valued pragmas are not modules of the connection until a
    // statement names them, so the judgement's reads of them still work.
    int rc = sqlite3_drop_modules(db, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    const std::pair<int, int> settings[] = {
        {SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0}, {SQLITE_DBCONFIG_DEFENSIVE, 1},
        {SQLITE_DBCONFIG_ENABLE_VIEW, 0},    {SQLITE_DBCONFIG_ENABLE_TRIGGER, 0},
        {SQLITE_DBCONFIG_DQS_DML, 0},        {SQLITE_DBCONFIG_DQS_DDL, 0}};
    for (const auto &setting : settings) {
        rc = sqlite3_db_config(db, setting.first, setting.second, static_cast<int *>(nullptr));
        if (rc != SQLITE_OK)
            return rc;
    }
    // Never raised where the process has set a lower bound already.
    const sqlite3_int64 heap = sqlite3_hard_heap_limit64(-1);
    if (heap == 0 || heap > KEPUntrustedDatabase::kMostHeapBytes)
        sqlite3_hard_heap_limit64(KEPUntrustedDatabase::kMostHeapBytes);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, int(KEPUntrustedDatabase::kLongestValue));
    // The budget lives with the connection and goes when it closes.
    int *checks = static_cast<int *>(sqlite3_malloc(sizeof(int)));
    if (!checks)
        return SQLITE_NOMEM;
    *checks = 0;
    rc = sqlite3_set_clientdata(db, kBudgetName, checks, sqlite3_free);
    if (rc != SQLITE_OK)
        return rc;
    sqlite3_progress_handler(db, KEPUntrustedDatabase::kStepsPerCheck, interruptRunaway, checks);
    return SQLITE_OK;
}

int key(sqlite3 *db, const QByteArray &key)
{
    if (!key.isEmpty()) {
        const int rc = sqlite3_key(db, key.constData(), key.size());
        if (rc != SQLITE_OK)
            return rc;
    }
    // SQLCipher would print its own lines on stderr for every page it
    // cannot decrypt; the failure is reported through the result.
    return sqlite3_exec(db, "PRAGMA cipher_log_level = NONE", nullptr, nullptr, nullptr);
}

// One statement, finalised when it goes out of scope; a failure is the
// connection's own error.
class Statement
{
public:
    Statement(sqlite3 *db, const QString &sql)
    {
        const QByteArray text = sql.toUtf8();
        m_rc = sqlite3_prepare_v2(db, text.constData(), text.size(), &m_stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool prepared() const { return m_rc == SQLITE_OK; }
    int rc() const { return m_rc; }
    sqlite3_stmt *get() const { return m_stmt; }
    bool step()
    {
        m_rc = sqlite3_step(m_stmt);
        return m_rc == SQLITE_ROW;
    }
    bool done() const { return m_rc == SQLITE_DONE; }
    QString text(int column) const
    {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        return text ? QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column)) : QString();
    }
    qint64 integer(int column) const { return sqlite3_column_int64(m_stmt, column); }

private:
    sqlite3_stmt *m_stmt = nullptr;
    int m_rc = SQLITE_OK;
};

// The schema's read before its parse: a check after each row SQLite reads
// of it, which stops the read a few rows past the bound.
struct SchemaRead
{
    int rows = 0;
    bool stopped = false;
};

int stopSchemaPastBound(void *context)
{
    auto &read = *static_cast<SchemaRead *>(context);
    // The statement that starts the read and the read's own first steps
    // count one row or two beside the rows.
    if (++read.rows <= KEPUntrustedDatabase::kMostSchemaObjects + 3)
        return 0;
    read.stopped = true;
    return 1;
}

// SQLite reads and parses the file's whole schema at the connection's
// first statement, inside sqlite3_prepare, a row after the other; the
// parse of 200,000 rows takes a minute, and no budget of steps stops it,
// since the parse is no step. So the first statement is this count, run
// with bounds of its own: a check after each row of the schema that
// SQLite reads (kSchemaStepsPerObject steps each), which interrupts the
// read before SQLite parses more than a few rows past kMostSchemaObjects,
// and no text of the schema longer than kLongestSchemaText, which SQLite
// refuses before it parses it. Then the rows are counted. The connection's
// own budget and longest value hold again afterwards.
int boundSchema(sqlite3 *db, QString *error, KEPFailure *refused)
{
    SchemaRead read;
    sqlite3_progress_handler(db, KEPUntrustedDatabase::kSchemaStepsPerObject, stopSchemaPastBound,
                             &read);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, int(KEPUntrustedDatabase::kLongestSchemaText));
    qint64 objects = 0;
    int rc = SQLITE_OK;
    {
        Statement count(db, QStringLiteral("SELECT count(*) FROM main.sqlite_schema"));
        if (count.prepared() && count.step())
            objects = count.integer(0);
        else
            rc = count.rc();
    }
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, int(KEPUntrustedDatabase::kLongestValue));
    sqlite3_progress_handler(db, KEPUntrustedDatabase::kStepsPerCheck, interruptRunaway,
                             sqlite3_get_clientdata(db, kBudgetName));
    // Either is a schema no declaration has.
    const auto foreignSchema = [error, refused](KEPLimit limit, qint64 most, const QString &what) {
        *refused = KEPFailure::of(KEPCause::NotDeclaration, QString());
        refused->limit = limit;
        refused->most = most;
        *error = kForeignObject + what;
        return SQLITE_NOTADB;
    };
    if (read.stopped || objects > KEPUntrustedDatabase::kMostSchemaObjects)
        return foreignSchema(KEPLimit::SchemaObjects, KEPUntrustedDatabase::kMostSchemaObjects,
                             QStringLiteral("the schema holds more than %1 objects")
                                 .arg(KEPUntrustedDatabase::kMostSchemaObjects));
    if ((rc & 0xff) == SQLITE_TOOBIG)
        return foreignSchema(KEPLimit::SchemaText, KEPUntrustedDatabase::kLongestSchemaText,
                             QStringLiteral("an object of the schema is longer than ") +
                                 sizeText(KEPUntrustedDatabase::kLongestSchemaText));
    if (rc != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(db));
        *refused = KEPUntrustedDatabase::crossedBound(rc);
    }
    return rc;
}

// What the judgement walks: a table of the file that is read, and its
// definition where one is given.
struct Judged
{
    QString name;
    const KEPUntrustedTable *definition = nullptr;
};

// A column of a judged table as the file has it, and whether the client
// keeps its every value as text (a defined text column), or only the
// values that are text (any other).
struct ReadColumn
{
    QString name;
    bool text = false;
    bool printed = false;
};

class Judge
{
public:
    Judge(sqlite3 *db, const QVector<KEPUntrustedTable> &tables) : m_db(db), m_tables(tables)
    {
        for (const KEPUntrustedTable &table : m_tables)
            m_byName.insert(table.name.toLower(), &table);
    }

    // SQLITE_OK, or the code with the refusal or the connection's error in
    // *error and what was refused in *refusal.
    int run(QString *error, KEPFailure *refusal)
    {
        QVector<Judged> judged;
        if (!objects(&judged, error) || !columnsOf(judged, error) || !bounds(judged, error)) {
            *refusal = m_refusal;
            return m_code;
        }
        return SQLITE_OK;
    }

private:
    bool refuse(int code, const QString &text, QString *error)
    {
        m_code = code;
        *error = text;
        return false;
    }
    bool foreign(const QString &text, QString *error)
    {
        m_refusal = KEPFailure::of(KEPCause::NotDeclaration, QString());
        return refuse(SQLITE_NOTADB, kForeignObject + text, error);
    }
    bool beyond(KEPLimit limit, qint64 most, const QString &text, QString *error)
    {
        m_refusal = KEPFailure::beyond(limit, most);
        return refuse(SQLITE_TOOBIG, kBeyondLimits + text, error);
    }
    // A judgement that ran into one of the connection's own bounds is
    // refused for that bound.
    bool failed(int rc, QString *error)
    {
        m_refusal = KEPUntrustedDatabase::crossedBound(rc);
        return refuse(rc, QString::fromUtf8(sqlite3_errmsg(m_db)), error);
    }

    // What each object of the file is, as SQLite itself took it when it
    // read the schema (the schema's text, its name and its type column can
    // each say otherwise): a table, a view, a virtual table or a virtual
    // table's shadow, from table_list; an index from each table's
    // index_list; the b-tree an object reads, from its rootpage. The
    // client's own files hold plain tables only, each on a b-tree of its
    // own, and no index: an index on a table that is read would answer the
    // counts and reads in its place. Reading the schema also fails here
    // for a wrong key or a damaged file.
    bool objects(QVector<Judged> *judged, QString *error)
    {
        QHash<QString, qint64> rootpages;
        if (!schemaRows(&rootpages, error))
            return false;
        Statement st(m_db, QStringLiteral("SELECT name, type FROM pragma_table_list "
                                          "WHERE schema = 'main'"));
        if (!st.prepared())
            return failed(st.rc(), error);
        while (st.step()) {
            const QString name = st.text(0);
            const QString kind = st.text(1);
            const KEPUntrustedTable *definition = m_byName.value(name.toLower());
            const bool internal = name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
            if (m_tables.isEmpty() ? internal && kind == QLatin1String("table") : !definition)
                continue;
            if (kind != QLatin1String("table"))
                return foreign(name + QStringLiteral(" is ") + kindText(kind), error);
            if (rootpages.value(name.toLower()) <= 0)
                return foreign(name + QStringLiteral(" has no b-tree of its own"), error);
            if (definition || !internal)
                judged->append({name, definition});
        }
        if (!st.done())
            return failed(st.rc(), error);
        return indexesOf(*judged, error);
    }

    // The kind as the refusal names it, with its article.
    static QString kindText(const QString &kind)
    {
        if (kind == QLatin1String("virtual"))
            return QStringLiteral("a virtual table");
        if (kind == QLatin1String("shadow"))
            return QStringLiteral("a virtual table's shadow table");
        if (kind.startsWith(QLatin1String("index")))
            return QStringLiteral("an ") + kind;
        return QStringLiteral("a ") + kind;
    }

    // Every row of the schema: no two objects on one b-tree (one of them
    // would read the other's rows), and with no tables given, nothing that
    // table_list does not know as a table (an index or a trigger, which
    // the schema's type column tells apart). Each name's b-tree goes into
    // *rootpages.
    bool schemaRows(QHash<QString, qint64> *rootpages, QString *error)
    {
        QHash<QString, QString> kinds;
        if (m_tables.isEmpty()) {
            Statement st(m_db, QStringLiteral("SELECT name, type FROM pragma_table_list "
                                              "WHERE schema = 'main'"));
            if (!st.prepared())
                return failed(st.rc(), error);
            while (st.step())
                kinds.insert(st.text(0).toLower(), st.text(1));
            if (!st.done())
                return failed(st.rc(), error);
        }
        QHash<qint64, QString> trees;
        Statement st(m_db, QStringLiteral("SELECT type, name, rootpage FROM main.sqlite_schema"));
        if (!st.prepared())
            return failed(st.rc(), error);
        while (st.step()) {
            const QString name = st.text(1);
            const qint64 rootpage = st.integer(2);
            if (rootpage > 0) {
                const QString other = trees.value(rootpage);
                if (!other.isNull())
                    return foreign(name + QStringLiteral(" shares its b-tree with ") + other,
                                   error);
                trees.insert(rootpage, name);
            }
            rootpages->insert(name.toLower(), rootpage);
            // What table_list does not know is an index or a trigger,
            // whatever the type column says.
            const QString type = st.text(0);
            const QString kind = kinds.value(
                name.toLower(), type == QLatin1String("index") || type == QLatin1String("trigger")
                                    ? type
                                    : QStringLiteral("index or trigger"));
            if (m_tables.isEmpty() && kind != QLatin1String("table"))
                return foreign(name + QStringLiteral(" is ") + kindText(kind), error);
        }
        return st.done() || failed(st.rc(), error);
    }

    // No table that is read has an index, whatever the schema's text says.
    bool indexesOf(const QVector<Judged> &judged, QString *error)
    {
        for (const Judged &table : judged) {
            Statement st(m_db, QStringLiteral("SELECT name FROM pragma_index_list(?1)"));
            if (!st.prepared())
                return failed(st.rc(), error);
            const QByteArray name = table.name.toUtf8();
            sqlite3_bind_text(st.get(), 1, name.constData(), name.size(), SQLITE_TRANSIENT);
            if (st.step())
                return foreign(table.name + QStringLiteral(" has an index: ") + st.text(0), error);
            if (!st.done())
                return failed(st.rc(), error);
        }
        return true;
    }

    bool columnsOf(QVector<Judged> &judged, QString *error)
    {
        for (Judged &table : judged) {
            Statement st(m_db, QStringLiteral("SELECT name, type, dflt_value IS NOT NULL, hidden "
                                              "FROM pragma_table_xinfo(?1)"));
            if (!st.prepared())
                return failed(st.rc(), error);
            const QByteArray name = table.name.toUtf8();
            sqlite3_bind_text(st.get(), 1, name.constData(), name.size(), SQLITE_TRANSIENT);
            QVector<ReadColumn> read;
            while (st.step()) {
                const QString column = st.text(0);
                const QString where = table.name + QLatin1Char('.') + column;
                if (st.integer(3) != 0)
                    return foreign(where + QStringLiteral(" is generated or hidden"), error);
                if (st.integer(2) != 0)
                    return foreign(where + QStringLiteral(" has a default value"), error);
                const QString type = st.text(1).trimmed();
                const KEPUntrustedColumn *defined = definedColumn(table, column);
                if (table.definition && !defined)
                    return foreign(where + QStringLiteral(" is not defined"), error);
                if (defined && type.compare(QString::fromLatin1(defined->declaredType),
                                            Qt::CaseInsensitive) != 0)
                    return foreign(where + QStringLiteral(" is declared ") + type, error);
                read.append({column, defined && defined->limit == KEPLimit::Text,
                             defined && defined->printed});
            }
            if (!st.done())
                return failed(st.rc(), error);
            m_columns.insert(table.name, read);
        }
        return true;
    }

    const KEPUntrustedColumn *definedColumn(const Judged &table, const QString &name) const
    {
        if (!table.definition)
            return nullptr;
        // SQLite takes a column's name in any letter case, but the reads
        // of the pages name each column as its definition does and read a
        // column not named so as empty: a column in another case is none
        // of the definition's.
        for (const KEPUntrustedColumn &column : table.definition->columns) {
            if (column.name == name)
                return &column;
        }
        return nullptr;
    }

    // The column's bound, kLongestValue where it has none of its own.
    KEPUntrustedColumn boundOf(const Judged &table, const QString &name) const
    {
        const KEPUntrustedColumn *defined = definedColumn(table, name);
        if (defined && defined->mostBytes > 0)
            return *defined;
        return {name, QByteArray(), KEPUntrustedDatabase::kLongestValue, KEPLimit::Value};
    }

    // Rows first, counted no further than their bound, so that a table of
    // a million rows is refused without being walked; then every value's
    // length, which SQLite reads from the row's header without loading it.
    // Both are read from the table's own b-tree. A defined table's row is
    // priced by its definition (rowCostOf: every defined column as the read
    // gives it, a missing one as the empty value it reads), a table of
    // anyone's by its own columns; a value by how often the client holds
    // it (once more where a report prints its column); and the largest row
    // once more for SQLite's copy while it is read.
    bool bounds(const QVector<Judged> &judged, QString *error)
    {
        qint64 total = 0;
        qint64 largestRow = 0;
        for (const Judged &table : judged) {
            const QVector<ReadColumn> columns = m_columns.value(table.name);
            const qint64 rowCost = table.definition
                                       ? KEPUntrustedDatabase::rowCostOf(*table.definition)
                                       : KEPUntrustedDatabase::rowCost(columns.size());
            const qint64 budgetRows =
                qMax<qint64>(0, KEPUntrustedDatabase::kMostContentBytes - total) / rowCost;
            const qint64 pageRows = table.definition ? table.definition->mostRows : 0;
            const qint64 mostRows = pageRows > 0 ? qMin(pageRows, budgetRows) : budgetRows;
            Statement count(
                m_db, QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 NOT INDEXED LIMIT ?1)")
                          .arg(quoted(table.name)));
            if (!count.prepared())
                return failed(count.rc(), error);
            sqlite3_bind_int64(count.get(), 1, mostRows + 1);
            if (!count.step())
                return failed(count.rc(), error);
            const qint64 rows = count.integer(0);
            if (rows > mostRows && rows > pageRows && pageRows > 0)
                return beyond(KEPLimit::ListRows, pageRows,
                              table.name + QStringLiteral(" holds more than %1 rows").arg(pageRows),
                              error);
            if (rows > mostRows)
                return beyondReadBytes(table.name + QStringLiteral(" holds"), error);
            total += rows * rowCost;
            if (rows == 0 || columns.isEmpty())
                continue;
            QStringList terms;
            QStringList rowLength;
            for (const ReadColumn &column : columns) {
                terms << QStringLiteral("max(octet_length(%1)), total(octet_length(%1)), "
                                        "total(CASE WHEN typeof(%1) = 'text' THEN "
                                        "octet_length(%1) END)")
                             .arg(quoted(column.name));
                rowLength
                    << QStringLiteral("coalesce(octet_length(%1), 0)").arg(quoted(column.name));
            }
            terms << QStringLiteral("max(") + rowLength.join(QStringLiteral(" + ")) +
                         QLatin1Char(')');
            Statement lengths(m_db, QStringLiteral("SELECT ") + terms.join(QStringLiteral(", ")) +
                                        QStringLiteral(" FROM ") + quoted(table.name) +
                                        QStringLiteral(" NOT INDEXED"));
            if (!lengths.prepared())
                return failed(lengths.rc(), error);
            if (!lengths.step())
                return failed(lengths.rc(), error);
            for (int c = 0; c < columns.size(); ++c) {
                const KEPUntrustedColumn bound = boundOf(table, columns.at(c).name);
                if (lengths.integer(3 * c) > bound.mostBytes)
                    return beyond(bound.limit, bound.mostBytes,
                                  table.name + QLatin1Char('.') + columns.at(c).name +
                                      QStringLiteral(" holds a value longer than ") +
                                      sizeText(bound.mostBytes),
                                  error);
                // A text is kept in UTF-16: at most twice its UTF-8 bytes.
                const qint64 bytes = qint64(sqlite3_column_double(lengths.get(), 3 * c + 1));
                const qint64 textBytes =
                    columns.at(c).text ? bytes
                                       : qint64(sqlite3_column_double(lengths.get(), 3 * c + 2));
                const qint64 held = bytes + (KEPUntrustedDatabase::kTextWeight - 1) * textBytes;
                total += columns.at(c).printed ? (1 + KEPUntrustedDatabase::kReportHoldings) * held
                                               : held;
            }
            largestRow = qMax(largestRow, lengths.integer(3 * columns.size()));
            if (total + largestRow > KEPUntrustedDatabase::kMostContentBytes)
                return beyondReadBytes(QStringLiteral("the tables hold"), error);
        }
        return true;
    }

    bool beyondReadBytes(const QString &what, QString *error)
    {
        return beyond(KEPLimit::ReadBytes, KEPUntrustedDatabase::kMostReadBytes,
                      what + QStringLiteral(" more than ") +
                          sizeText(KEPUntrustedDatabase::kMostReadBytes),
                      error);
    }

    sqlite3 *m_db;
    const QVector<KEPUntrustedTable> &m_tables;
    QHash<QString, const KEPUntrustedTable *> m_byName;
    QHash<QString, QVector<ReadColumn>> m_columns;
    int m_code = SQLITE_OK;
    KEPFailure m_refusal;
};

} // namespace

namespace KEPUntrustedDatabase {

int open(const QString &path, const QByteArray &keyBytes, const QVector<KEPUntrustedTable> &tables,
         sqlite3 **db, QString *error, KEPFailure *refusal)
{
    *db = nullptr;
    KEPFailure refused;
    const auto tell = qScopeGuard([refusal, &refused] {
        if (refusal)
            *refusal = refused;
    });
    const QFileInfo info(path);
    // SQLite takes a zero-length file for an empty database.
    if (info.size() == 0) {
        *error = QStringLiteral("file is not a database");
        return SQLITE_NOTADB;
    }
    const QByteArray uri =
        QUrl::fromLocalFile(info.absoluteFilePath()).toEncoded() + "?immutable=1";
    sqlite3 *opened = nullptr;
    int rc =
        sqlite3_open_v2(uri.constData(), &opened, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK)
        rc = distrust(opened);
    if (rc == SQLITE_OK)
        rc = key(opened, keyBytes);
    if (rc != SQLITE_OK) {
        *error = QString::fromUtf8(opened ? sqlite3_errmsg(opened) : sqlite3_errstr(rc));
        refused = crossedBound(rc);
        sqlite3_close_v2(opened);
        return rc;
    }
    rc = boundSchema(opened, error, &refused);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(opened);
        return rc;
    }
    rc = Judge(opened, tables).run(error, &refused);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(opened);
        return rc;
    }
    *db = opened;
    return SQLITE_OK;
}

qint64 rowCostOf(const KEPUntrustedTable &table)
{
    qint64 printed = 0;
    for (const KEPUntrustedColumn &column : table.columns)
        printed += column.printed ? 1 : 0;
    return rowCost(table.columns.size()) + reportRowCost(printed);
}

KEPFailure crossedBound(int code)
{
    switch (code & 0xff) {
    case SQLITE_NOMEM: {
        // The bound in force, which a lower one of the process's may be.
        const sqlite3_int64 heap = sqlite3_hard_heap_limit64(-1);
        return KEPFailure::beyond(KEPLimit::Heap, heap > 0 ? heap : kMostHeapBytes);
    }
    case SQLITE_TOOBIG:
        return KEPFailure::beyond(KEPLimit::Value, kLongestValue);
    case SQLITE_INTERRUPT:
        return KEPFailure::beyond(KEPLimit::Work, qint64(kMostChecks) * kStepsPerCheck);
    default:
        return KEPFailure();
    }
}

} // namespace KEPUntrustedDatabase
