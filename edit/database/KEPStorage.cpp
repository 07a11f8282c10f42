#include "KEPStorage.h"

#include "KEPDatabaseKey.h"
#include "KEPTemporaryCopies.h"

#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QTemporaryFile>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <unordered_map>
#include <utility>

namespace {

bool isMemoryPath(const QString &path)
{
    return path.isEmpty() || path.compare(QLatin1String(":memory:"), Qt::CaseInsensitive) == 0;
}

// Appends the name as an SQL identifier: in double quotes, each double quote
// in it doubled. Names come only from the table definitions; quoting keeps
// them names even if one ever held a quote character.
void appendQuoted(QString &sql, const QString &name)
{
    sql += QLatin1Char('"');
    if (name.contains(QLatin1Char('"'))) {
        QString text = name;
        sql += text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    } else {
        sql += name;
    }
    sql += QLatin1Char('"');
}

QString quoted(const QString &name)
{
    QString text;
    appendQuoted(text, name);
    return text;
}

const char *declaredType(KEPColumnKind kind)
{
    return kind == KEPColumnKind::Integer ? "INTEGER" : "TEXT";
}

// The value a new NOT NULL column gets when a table is rebuilt, and the one
// that replaces NULL in a copied column.
const char *emptyValue(KEPColumnKind kind)
{
    switch (kind) {
    case KEPColumnKind::Integer:
        return "0";
    case KEPColumnKind::Bytes:
        return "X''";
    case KEPColumnKind::Text:
        break;
    }
    return "''";
}

// SQLite by default takes a double-quoted name it cannot resolve for a
// string literal, so a column a file lacks would read as its own name.
int disableQuotedStrings(sqlite3 *db)
{
    int rc = sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, static_cast<int *>(nullptr));
    if (rc == SQLITE_OK)
        rc = sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, static_cast<int *>(nullptr));
    return rc;
}

// How long a statement waits for a lock another connection holds (a viewer
// reading, another program committing) before it fails with SQLITE_BUSY:
// short enough that a user who waits for 保存 or 数据校验 is told soon.
const int kBusyTimeoutMilliseconds = 3000;

// Texts that depend on a table definition alone, made once per process: one
// table of them for each place that asks. Elements of an unordered map stay
// where they are as others join.
template <class Make> const auto &storageTextsPerDefinition(const KEPTableDef &def, Make make)
{
    using Texts = decltype(make());
    static QMutex lock;
    static std::unordered_map<const KEPTableDef *, Texts> texts;
    const QMutexLocker locker(&lock);
    const auto found = texts.find(&def);
    if (found != texts.end())
        return found->second;
    return texts.emplace(&def, make()).first->second;
}

// A column as the file has it, from PRAGMA table_xinfo.
struct FileColumn
{
    QString name;
    bool notNull = false;
    bool hasDefault = false;
    int pkPosition = 0;
    int hidden = 0;
};

} // namespace

KEPStorageError::KEPStorageError(int code, const QString &message)
    : std::runtime_error(message.toStdString()), m_code(code)
{
}

KEPStorageError::KEPStorageError(const QString &message) : KEPStorageError(SQLITE_ERROR, message) {}

// ---------------------------------------------------------------------------

KEPStatement::KEPStatement(sqlite3 *db, const QByteArray &sql) : m_db(db)
{
    const int rc = sqlite3_prepare_v2(db, sql.constData(), sql.size(), &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
}

KEPStatement::~KEPStatement()
{
    sqlite3_finalize(m_stmt);
}

void KEPStatement::fail(int rc) const
{
    throw KEPStorageError(rc, QString::fromUtf8(sqlite3_errmsg(m_db)));
}

void KEPStatement::bind(int index, KEPColumnKind kind, const QVariant &value)
{
    int rc = SQLITE_OK;
    switch (kind) {
    case KEPColumnKind::Integer:
        rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
        break;
    case KEPColumnKind::Text: {
        // constData() of an empty array is "", never null, so empty text
        // stays zero-length text and never becomes SQL NULL.
        const QByteArray utf8 = value.toString().toUtf8();
        rc = sqlite3_bind_text64(m_stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()),
                                 SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    }
    case KEPColumnKind::Bytes: {
        static const char empty = 0;
        const QByteArray bytes = value.toByteArray();
        rc = sqlite3_bind_blob64(m_stmt, index, bytes.isEmpty() ? &empty : bytes.constData(),
                                 sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    }
    if (rc != SQLITE_OK)
        fail(rc);
}

void KEPStatement::bindInt64(int index, qint64 value)
{
    const int rc = sqlite3_bind_int64(m_stmt, index, value);
    if (rc != SQLITE_OK)
        fail(rc);
}

bool KEPStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(rc);
}

void KEPStatement::stepDone()
{
    while (step()) {
    }
}

qint64 KEPStatement::int64At(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

QVariant KEPStatement::valueAt(int column, KEPColumnKind kind) const
{
    switch (kind) {
    case KEPColumnKind::Integer:
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, column)));
    case KEPColumnKind::Text: {
        // The byte count, not the first zero byte, ends the text.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
        if (!text)
            return QVariant(QString());
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column)));
    }
    case KEPColumnKind::Bytes: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_stmt, column));
        const int size = sqlite3_column_bytes(m_stmt, column);
        return QVariant(data ? QByteArray(data, size) : QByteArray());
    }
    }
    return QVariant();
}

bool KEPStatement::isEmptyAt(int column, KEPColumnKind kind) const
{
    // A number or NULL in a text or blob column counts as valueAt reads it:
    // NULL as empty, a number as its text.
    if (kind == KEPColumnKind::Integer)
        return sqlite3_column_int64(m_stmt, column) == 0;
    return sqlite3_column_bytes(m_stmt, column) == 0;
}

QString KEPStatement::textAt(int column) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    if (!text)
        return QString();
    return QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column));
}

// ---------------------------------------------------------------------------

KEPStorage::KEPStorage(const QString &path, QVector<const KEPTableDef *> tables)
    : m_path(path), m_tables(std::move(tables))
{
}

KEPStorage::~KEPStorage()
{
    sqlite3_close_v2(m_db);
}

sqlite3 *KEPStorage::connection() const
{
    if (!m_db)
        throw KEPStorageError(SQLITE_MISUSE, QStringLiteral("the storage is not open"));
    // Every operation asks once: each gets the whole work budget.
    m_progressChecks = 0;
    return m_db;
}

void KEPStorage::exec(const QByteArray &sql)
{
    char *message = nullptr;
    const int rc = sqlite3_exec(connection(), sql.constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(m_db));
        sqlite3_free(message);
        throw KEPStorageError(rc, text);
    }
}

void KEPStorage::open(KEPOpenMode mode, KEPMissingFile missing)
{
    if (m_db)
        return;
    m_mode = mode;
    const bool memory = isMemoryPath(m_path);
    if (mode == KEPOpenMode::ReadOnly && !memory) {
        openUntrusted();
        return;
    }
    const bool creating = mode == KEPOpenMode::ReadWrite && missing == KEPMissingFile::Create;
    bool madeFile = false;
    if (!memory) {
        // SQLite takes a zero-length file for an empty database and would
        // fill it with tables; a declaration file is never empty. Only a
        // working file that is to be made may be found so: a start that was
        // ended before it was built left it, and it is built anew.
        const QFileInfo info(m_path);
        const bool empty = info.exists() && info.isFile() && info.size() == 0;
        if (creating && (!info.exists() || empty)) {
            buildNewFile();
            madeFile = true;
        } else if (empty && !m_building) {
            throw KEPStorageError(SQLITE_NOTADB, QStringLiteral("file is not a database"));
        }
    }
    // A file made here for a database that then cannot be opened goes again.
    const auto dropMadeFile = [this, madeFile] {
        if (madeFile)
            QFile::remove(m_path);
    };
    int flags = SQLITE_OPEN_READONLY;
    if (mode == KEPOpenMode::ReadWrite) {
        flags = SQLITE_OPEN_READWRITE;
        // A file is made by buildNewFile alone, whole; SQLite makes none.
        if (creating && memory)
            flags |= SQLITE_OPEN_CREATE;
    }
    sqlite3 *db = nullptr;
    int rc =
        sqlite3_open_v2(memory ? ":memory:" : m_path.toUtf8().constData(), &db, flags, nullptr);
    if (rc == SQLITE_OK)
        rc = disableQuotedStrings(db);
    if (rc == SQLITE_OK)
        rc = sqlite3_busy_timeout(db, kBusyTimeoutMilliseconds);
    if (rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        dropMadeFile();
        throw KEPStorageError(rc, text);
    }
    m_db = db;
    if (memory)
        return;
    try {
        keyConnection();
        // SQLCipher reads nothing until the first statement: read the schema
        // now so that a wrong key, a file that is no database or a truncated
        // file fail at opening and not at some later operation.
        KEPStatement check(m_db, "SELECT count(*) FROM sqlite_master");
        check.stepDone();
    } catch (...) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        dropMadeFile();
        throw;
    }
}

void KEPStorage::buildNewFile()
{
    // The new file is built under a name of its own beside the path, made
    // exclusively with mode 600 (SQLite gives its journal the same mode),
    // with every table, and renamed into place once closed: a start that
    // fails or is ended meanwhile leaves no file at the path that a later
    // start would refuse, and the next start removes the unfinished one.
    errno = 0;
    const std::unique_ptr<QTemporaryFile> file = KEPTemporaryCopies::create(m_path);
    if (!file) {
        const int rc = errno == ENOSPC ? SQLITE_FULL : SQLITE_CANTOPEN;
        throw KEPStorageError(rc, QString::fromUtf8(sqlite3_errstr(rc)));
    }
    file->close();
    const QString built = file->fileName();
    try {
        KEPStorage storage(built, m_tables);
        storage.m_building = true;
        storage.open(KEPOpenMode::ReadWrite, KEPMissingFile::Fail);
        storage.syncSchema();
    } catch (...) {
        QFile::remove(built + QStringLiteral("-journal"));
        throw;
    }
    if (!KEPTemporaryCopies::takePlace(built, m_path))
        throw KEPStorageError(SQLITE_CANTOPEN, QString::fromUtf8(sqlite3_errstr(SQLITE_CANTOPEN)));
    file->setAutoRemove(false);
}

namespace {

const QString kForeignObject = QStringLiteral("not a table of a declaration: ");

int interruptRunaway(void *context)
{
    int &checks = *static_cast<int *>(context);
    return ++checks > KEPStorage::kMostUntrustedChecks ? 1 : 0;
}

// The connection settings that keep a crafted file from running code of its
// schema or taking the machine's memory and time.
int distrustSchema(sqlite3 *db, int *progressChecks)
{
    const int off = 0;
    const int on = 1;
    const std::pair<int, int> settings[] = {{SQLITE_DBCONFIG_TRUSTED_SCHEMA, off},
                                            {SQLITE_DBCONFIG_DEFENSIVE, on},
                                            {SQLITE_DBCONFIG_ENABLE_VIEW, off},
                                            {SQLITE_DBCONFIG_ENABLE_TRIGGER, off}};
    for (const auto &setting : settings) {
        const int rc =
            sqlite3_db_config(db, setting.first, setting.second, static_cast<int *>(nullptr));
        if (rc != SQLITE_OK)
            return rc;
    }
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, KEPStorage::kLongestUntrustedValue);
    sqlite3_progress_handler(db, KEPStorage::kStepsPerCheck, interruptRunaway, progressChecks);
    return disableQuotedStrings(db);
}

} // namespace

bool KEPStorage::isUntrustedRefusal(const QString &error)
{
    return error.startsWith(kForeignObject) ||
           error.contains(QLatin1String(sqlite3_errstr(SQLITE_TOOBIG))) ||
           error.contains(QLatin1String(sqlite3_errstr(SQLITE_INTERRUPT)));
}

void KEPStorage::keyConnection()
{
    static const char key[] = KEP_DATABASE_KEY;
    const int rc = sqlite3_key(m_db, key, int(std::strlen(key)));
    if (rc != SQLITE_OK)
        throw KEPStorageError(rc, QString::fromUtf8(sqlite3_errmsg(m_db)));
    // SQLCipher would print its own lines on stderr for every page it
    // cannot decrypt; the failure is reported through the result.
    exec("PRAGMA cipher_log_level = NONE");
}

void KEPStorage::openUntrusted()
{
    // SQLite takes a zero-length file for an empty database.
    if (QFileInfo(m_path).size() == 0)
        throw KEPStorageError(SQLITE_NOTADB, QStringLiteral("file is not a database"));
    const QByteArray uri =
        QUrl::fromLocalFile(QFileInfo(m_path).absoluteFilePath()).toEncoded() + "?immutable=1";
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK)
        rc = distrustSchema(db, &m_progressChecks);
    if (rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw KEPStorageError(rc, text);
    }
    m_db = db;
    try {
        keyConnection();
        refuseForeignObjects();
    } catch (...) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw;
    }
}

void KEPStorage::refuseForeignObjects()
{
    QSet<QString> names;
    for (const KEPTableDef *def : qAsConst(m_tables))
        names.insert(def->tableName.toLower());
    // Reading the schema also fails here for a wrong key or a damaged file.
    KEPStatement st(connection(), "SELECT type, name, sql FROM sqlite_master");
    while (st.step()) {
        const QString type = st.textAt(0);
        const QString name = st.textAt(1);
        if (!names.contains(name.toLower()))
            continue;
        const bool virtualTable = st.textAt(2).simplified().startsWith(
            QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive);
        if (type != QLatin1String("table") || virtualTable)
            throw KEPStorageError(SQLITE_NOTADB,
                                  kForeignObject + name + QStringLiteral(" is a ") +
                                      (virtualTable ? QStringLiteral("virtual table") : type));
    }
}

void KEPStorage::setBusyTimeoutForTesting(int milliseconds)
{
    sqlite3_busy_timeout(connection(), milliseconds);
}

qint64 KEPStorage::lastInsertId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

QString KEPStorage::createTableSql(const KEPTableDef &def)
{
    // Built in place: the texts of every table are built at each start.
    QString sql;
    sql.reserve(64 + def.tableName.size() + def.columns.size() * 48);
    sql += QLatin1String("CREATE TABLE ");
    appendQuoted(sql, def.tableName);
    sql += QLatin1String(" ( \"id\" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL ");
    for (const KEPColumnDef &column : def.columns) {
        sql += QLatin1String(", ");
        appendQuoted(sql, column.name);
        sql += QLatin1Char(' ');
        sql += QLatin1String(declaredType(column.kind));
        sql += QLatin1String(" NOT NULL ");
    }
    sql += QLatin1Char(')');
    return sql;
}

const QByteArray &KEPStorage::createTableSqlUtf8(const KEPTableDef &def)
{
    return storageTextsPerDefinition(def, [&def] { return createTableSql(def).toUtf8(); });
}

const KEPStorage::TableSql &KEPStorage::sqlFor(const KEPTableDef &def)
{
    // Once the file's tables follow the definitions, the texts depend on the
    // definition alone: they are built once per process, not again for each
    // new connection. Before that, the select list follows the file.
    if (m_synchronised)
        return storageTextsPerDefinition(def, [this, &def] { return buildSql(def); });
    auto it = m_sql.constFind(&def);
    if (it != m_sql.cend())
        return *it;
    return *m_sql.insert(&def, buildSql(def));
}

KEPStorage::TableSql KEPStorage::buildSql(const KEPTableDef &def)
{
    const QString table = quoted(def.tableName);
    QStringList names;
    QStringList placeholders;
    QStringList assignments;
    for (const KEPColumnDef &column : def.columns) {
        names << quoted(column.name);
        placeholders << QStringLiteral("?");
        assignments << quoted(column.name) + QStringLiteral(" = ?");
    }
    const QString selectAll = QStringLiteral("SELECT ") +
                              selectList(def).join(QStringLiteral(", ")) +
                              QStringLiteral(" FROM ") + table;
    TableSql sql;
    sql.insert = (QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                  names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                  placeholders.join(QStringLiteral(", ")) + QLatin1Char(')'))
                     .toUtf8();
    sql.update = (QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") +
                  assignments.join(QStringLiteral(", ")) + QStringLiteral(" WHERE \"id\" = ?"))
                     .toUtf8();
    sql.remove =
        (QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE \"id\" = ?")).toUtf8();
    sql.selectAll = selectAll.toUtf8();
    sql.selectFirst = (selectAll + QStringLiteral(" LIMIT 1")).toUtf8();
    sql.count = (QStringLiteral("SELECT count(*) FROM ") + table).toUtf8();
    return sql;
}

void KEPStorage::readColumns(const KEPTableDef &def, const QVector<int> &columns,
                             const std::function<bool(const KEPStatement &)> &row)
{
    const QStringList all = selectList(def);
    QStringList names;
    for (int column : columns)
        names << all.at(column + 1);
    // Reading no column still reads one value per row.
    if (names.isEmpty())
        names << all.first();
    const QByteArray sql = (QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) +
                            QStringLiteral(" FROM ") + quoted(def.tableName))
                               .toUtf8();
    KEPStatement st(connection(), sql);
    while (st.step()) {
        if (!row(st))
            return;
    }
}

QStringList KEPStorage::selectList(const KEPTableDef &def)
{
    QStringList names{quoted(QStringLiteral("id"))};
    for (const KEPColumnDef &column : def.columns)
        names << quoted(column.name);
    if (m_synchronised)
        return names;
    QSet<QString> present;
    {
        KEPStatement st(m_db, "SELECT name FROM pragma_table_xinfo(?)");
        st.bind(1, KEPColumnKind::Text, def.tableName);
        while (st.step())
            present.insert(st.valueAt(0, KEPColumnKind::Text).toString());
    }
    // A missing table stays named, so that reading it fails.
    if (present.isEmpty())
        return names;
    if (!present.contains(QStringLiteral("id")))
        names[0] = QStringLiteral("0 AS ") + names.at(0);
    for (int c = 0; c < def.columns.size(); ++c) {
        const KEPColumnDef &column = def.columns.at(c);
        if (!present.contains(column.name))
            names[c + 1] =
                QLatin1String(emptyValue(column.kind)) + QStringLiteral(" AS ") + names.at(c + 1);
    }
    return names;
}

// ---------------------------------------------------------------------------
// Schema synchronisation. The tables are visited from the last definition to
// the first. For each one:
// - missing: created;
// - every defined column present and matching (NOT NULL, default value,
//   primary-key position, hidden; the declared type is not compared) and
//   nothing else: left alone;
// - matching, with further columns: the further columns are dropped, rows
//   and the other values stay;
// - a defined column missing or not matching: an empty table is created
//   anew; a table with rows is rebuilt with the common columns copied (NULL
//   and new columns become '' / 0 / X'') and its id counter kept.
// Everything runs in one transaction, so a failure leaves the file as it was.

namespace {

QHash<QString, QVector<FileColumn>> readFileSchema(sqlite3 *db)
{
    KEPStatement st(
        db, "SELECT m.name, p.name, p.\"notnull\", p.dflt_value IS NOT NULL, p.pk, p.hidden "
            "FROM sqlite_master AS m, pragma_table_xinfo(m.name) AS p "
            "WHERE m.type = 'table' ORDER BY m.name, p.cid");
    QHash<QString, QVector<FileColumn>> schema;
    while (st.step()) {
        FileColumn column;
        column.name = st.valueAt(1, KEPColumnKind::Text).toString();
        column.notNull = st.int64At(2) != 0;
        column.hasDefault = st.int64At(3) != 0;
        column.pkPosition = int(st.int64At(4));
        column.hidden = int(st.int64At(5));
        schema[st.valueAt(0, KEPColumnKind::Text).toString()].append(column);
    }
    return schema;
}

// The CREATE TABLE text of every file table, by name. Reading it walks the
// schema table alone, without a column pragma per table.
QHash<QString, QByteArray> readCreateStatements(sqlite3 *db)
{
    KEPStatement st(db, "SELECT name, sql FROM sqlite_master WHERE type = 'table'");
    QHash<QString, QByteArray> statements;
    while (st.step())
        statements.insert(st.valueAt(0, KEPColumnKind::Text).toString(),
                          st.valueAt(1, KEPColumnKind::Bytes).toByteArray());
    return statements;
}

// Defined columns: `id` (primary key position 1) and the definition's
// columns, all NOT NULL, no default, not hidden.
bool fits(const FileColumn &file, bool isId)
{
    return file.notNull && !file.hasDefault && file.pkPosition == (isId ? 1 : 0) &&
           file.hidden == 0;
}

} // namespace

void KEPStorage::syncSchema()
{
    connection();
    const int level = beginTransaction();
    try {
        // SQLite keeps a table's CREATE text as it stands after every change
        // of its columns, so a table whose text is the one its definition
        // creates fits the definition: only the others need their columns
        // read. The column pragmas over every table leave the heap strewn
        // with small free blocks that the next large allocation must
        // gather, which the first read on a new connection would pay for.
        const QHash<QString, QByteArray> created = readCreateStatements(m_db);
        QHash<QString, QVector<FileColumn>> schema;
        bool schemaRead = false;
        for (int i = m_tables.size() - 1; i >= 0; --i) {
            const KEPTableDef &def = *m_tables.at(i);
            const auto text = created.constFind(def.tableName);
            if (text != created.cend() && *text == createTableSqlUtf8(def))
                continue;
            if (!schemaRead && text != created.cend()) {
                schema = readFileSchema(m_db);
                schemaRead = true;
            }
            const auto found = schema.constFind(def.tableName);
            if (found == schema.cend()) {
                exec(createTableSqlUtf8(def));
                continue;
            }
            QHash<QString, const FileColumn *> fileColumns;
            QSet<QString> fileNames;
            for (const FileColumn &column : *found) {
                fileColumns.insert(column.name, &column);
                fileNames.insert(column.name);
            }

            bool allFit = true;
            QSet<QString> defined;
            auto check = [&](const QString &name, bool isId) {
                defined.insert(name);
                const FileColumn *file = fileColumns.value(name);
                if (!file || !fits(*file, isId))
                    allFit = false;
            };
            check(QStringLiteral("id"), true);
            for (const KEPColumnDef &column : def.columns)
                check(column.name, false);

            QStringList extra;
            for (const FileColumn &column : *found) {
                if (!defined.contains(column.name))
                    extra << column.name;
            }
            if (allFit && extra.isEmpty())
                continue;
            if (allFit) {
                try {
                    for (const QString &name : extra) {
                        exec((QStringLiteral("ALTER TABLE ") + quoted(def.tableName) +
                              QStringLiteral(" DROP COLUMN ") + quoted(name))
                                 .toUtf8());
                    }
                    continue;
                } catch (const KEPStorageError &) {
                    // A column SQLite cannot drop (indexed, part of a key):
                    // the rebuild below drops it as well.
                }
            }
            rebuildTable(def, fileNames);
        }
        commitTransaction(level);
        m_synchronised = true;
        m_sql.clear();
    } catch (...) {
        rollbackTransaction(level);
        throw;
    }
}

void KEPStorage::rebuildTable(const KEPTableDef &def, const QSet<QString> &fileColumns)
{
    const QString table = quoted(def.tableName);
    bool hasRows = true;
    {
        KEPStatement rows(
            m_db,
            (QStringLiteral("SELECT EXISTS (SELECT 1 FROM ") + table + QLatin1Char(')')).toUtf8());
        hasRows = rows.step() && rows.int64At(0) != 0;
    }
    if (!hasRows) {
        exec((QStringLiteral("DROP TABLE ") + table).toUtf8());
        exec(createTableSqlUtf8(def));
        return;
    }

    qint64 sequence = 0;
    {
        KEPStatement seq(m_db, "SELECT seq FROM sqlite_sequence WHERE name = ?");
        seq.bind(1, KEPColumnKind::Text, def.tableName);
        if (seq.step())
            sequence = seq.int64At(0);
    }

    KEPTableDef target = def;
    target.tableName = def.tableName + QStringLiteral("_kep_rebuild");
    const QString rebuilt = quoted(target.tableName);
    exec((QStringLiteral("DROP TABLE IF EXISTS ") + rebuilt).toUtf8());
    exec(createTableSql(target).toUtf8());

    QStringList targets;
    QStringList sources;
    if (fileColumns.contains(QStringLiteral("id"))) {
        targets << quoted(QStringLiteral("id"));
        sources << quoted(QStringLiteral("id"));
    }
    for (const KEPColumnDef &column : def.columns) {
        targets << quoted(column.name);
        sources << (fileColumns.contains(column.name)
                        ? QStringLiteral("coalesce(%1, %2)")
                              .arg(quoted(column.name), QLatin1String(emptyValue(column.kind)))
                        : QLatin1String(emptyValue(column.kind)));
    }
    exec((QStringLiteral("INSERT INTO ") + rebuilt + QStringLiteral(" (") +
          targets.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ") +
          sources.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + table)
             .toUtf8());
    exec((QStringLiteral("DROP TABLE ") + table).toUtf8());
    exec((QStringLiteral("ALTER TABLE ") + rebuilt + QStringLiteral(" RENAME TO ") + table)
             .toUtf8());

    // Ids of deleted rows are never handed out again, also after a rebuild.
    KEPStatement keep(m_db, "UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = ?");
    keep.bindInt64(1, sequence);
    keep.bind(2, KEPColumnKind::Text, def.tableName);
    keep.stepDone();
}

// ---------------------------------------------------------------------------

int KEPStorage::beginTransaction()
{
    const int level = m_txDepth + 1;
    exec(level == 1 ? QByteArray("BEGIN") : "SAVEPOINT kep_level_" + QByteArray::number(level));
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
        throw KEPStorageError(SQLITE_ABORT, QStringLiteral("the transaction was rolled back"));
    }
    if (level == 1) {
        exec("COMMIT");
    } else {
        exec("RELEASE kep_level_" + QByteArray::number(level));
    }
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
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        const QByteArray name = "kep_level_" + QByteArray::number(level);
        sqlite3_exec(m_db, ("ROLLBACK TO " + name + "; RELEASE " + name).constData(), nullptr,
                     nullptr, nullptr);
    }
}

// ---------------------------------------------------------------------------

KEPTransactionGuard::KEPTransactionGuard(std::shared_ptr<KEPStorage> storage)
    : m_storage(std::move(storage))
{
    if (!m_storage) {
        m_error = QStringLiteral("no storage");
        return;
    }
    try {
        m_level = m_storage->beginTransaction();
    } catch (const std::exception &e) {
        m_error = QString::fromUtf8(e.what());
    }
}

KEPTransactionGuard::KEPTransactionGuard(KEPTransactionGuard &&other) noexcept
    : m_storage(std::move(other.m_storage)), m_level(other.m_level),
      m_error(std::move(other.m_error))
{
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
    } catch (const std::exception &e) {
        m_error = QString::fromUtf8(e.what());
    }
    rollback();
    return false;
}

void KEPTransactionGuard::rollback()
{
    if (!isActive())
        return;
    m_storage->rollbackTransaction(m_level);
    m_level = 0;
}
