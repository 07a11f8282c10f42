// The storage's SQL texts, built from the table definitions, and the
// synchronisation of a file's tables with them.
#include "KEPStorage.h"

#include "KEPDeclarationBounds.h"

#include <sqlcipher/sqlite3.h>

#include <QMutex>
#include <QMutexLocker>

#include <unordered_map>

namespace {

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
    TableSql sql;
    // A file that may come from anyone is read from each table's own
    // b-tree, never through an object of the file's, and no further than
    // one row past what a read may give.
    const QString source = m_untrusted ? table + QStringLiteral(" NOT INDEXED") : table;
    const QString bound =
        m_untrusted ? QStringLiteral(" LIMIT %1").arg(KEPDeclarationBounds::mostReadRows(def) + 1)
                    : QString();
    if (m_untrusted)
        sql.mostRows = KEPDeclarationBounds::mostReadRows(def);
    const QString selectAll = QStringLiteral("SELECT ") +
                              selectList(def).join(QStringLiteral(", ")) +
                              QStringLiteral(" FROM ") + source;
    sql.insert = (QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                  names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                  placeholders.join(QStringLiteral(", ")) + QLatin1Char(')'))
                     .toUtf8();
    sql.update = (QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") +
                  assignments.join(QStringLiteral(", ")) + QStringLiteral(" WHERE \"id\" = ?"))
                     .toUtf8();
    sql.remove =
        (QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE \"id\" = ?")).toUtf8();
    sql.selectAll = (selectAll + bound).toUtf8();
    sql.selectFirst = (selectAll + QStringLiteral(" LIMIT 1")).toUtf8();
    sql.count = (QStringLiteral("SELECT count(*) FROM ") + source).toUtf8();
    return sql;
}

QByteArray KEPStorage::columnsSql(const KEPTableDef &def, const QVector<int> &columns)
{
    const QStringList all = selectList(def);
    QStringList names;
    for (int column : columns)
        names << all.at(column + 1);
    // Reading no column still reads one value per row.
    if (names.isEmpty())
        names << all.first();
    QString sql = QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM ") + quoted(def.tableName);
    if (m_untrusted)
        sql += QStringLiteral(" NOT INDEXED LIMIT %1")
                   .arg(KEPDeclarationBounds::mostReadRows(def) + 1);
    return sql.toUtf8();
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
