// The untrusted opening's promises over any file; what they are is said in
// KEPUntrustedPromises.h.

#include "KEPUntrustedPromises.h"

#include "KEPDeclarationBounds.h"
#include "KEPRecords.h"

#include <sqlcipher/sqlite3.h>

#include <QByteArray>
#include <QUrl>

namespace {

// Joins the promise and the name into one text, such as "trigger: t1". The text is never empty,
// which matters because the callers read an empty string as nothing broken.
QString fail(const char *what, const QString &name)
{
    return QString::fromUtf8(what) + QStringLiteral(": ") + name;
}

// Compares without regard to case because SQLite also takes names that differ only in ASCII case
// as the same table. The pointer returned points into the caller's list; it is null when no name
// matches.
const KEPUntrustedTable *definitionOf(const QVector<KEPUntrustedTable> &tables, const QString &name)
{
    for (const KEPUntrustedTable &table : tables) {
        if (table.name.compare(name, Qt::CaseInsensitive) == 0)
            return &table;
    }
    return nullptr;
}

// What SQLite itself says the file's objects are, through a connection of
// its own that trusts nothing of the file.
QString checkObjects(const QString &path, const QVector<KEPUntrustedTable> &tables)
{
    // Percent-encoding, slashes apart, keeps a ? or # in the path from ending the file name:
    // /tmp/a?b becomes file:/tmp/a%3Fb?immutable=1. With immutable, SQLite takes no locks and
    // looks for no changes, so the file must stay as it is during the check.
    const QByteArray uri = "file:" + QUrl::toPercentEncoding(path, "/") + "?immutable=1";
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        // A failed open usually still yields a handle that has to be closed; closing null does
        // nothing.
        sqlite3_close_v2(db);
        return QString();
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    QString broken;
    sqlite3_stmt *st = nullptr;
    const char *sql = "SELECT type, name FROM pragma_table_list WHERE schema = 'main' "
                      "UNION ALL SELECT 'trigger', name FROM sqlite_schema "
                      "WHERE type = 'trigger'";
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
        while (broken.isEmpty() && sqlite3_step(st) == SQLITE_ROW) {
            const auto *type = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
            const auto *name = reinterpret_cast<const char *>(sqlite3_column_text(st, 1));
            // Ordinary tables pass, and so do shadow tables, which are the plain storage behind a
            // virtual table. What goes on from here is a view, a virtual table or a trigger:
            // broken under any name when no tables are given, otherwise only under a defined
            // table's name.
            if (!type || !name || qstrcmp(type, "table") == 0 || qstrcmp(type, "shadow") == 0)
                continue;
            if (tables.isEmpty() || definitionOf(tables, QString::fromUtf8(name)))
                broken = fail(type, QString::fromUtf8(name));
        }
    }
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    return broken;
}

// The first value of the first row a query of the opened connection gives.
qint64 firstValue(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    // Stays -1 when the query fails or gives no row. No count is negative, so checkSchema can tell
    // this from a real 0 and reports it as broken too.
    qint64 value = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        value = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return value;
}

// What the opened connection's schema and modules are.
QString checkSchema(sqlite3 *db)
{
    const qint64 objects = firstValue(db, "SELECT count(*) FROM sqlite_schema");
    if (objects < 0 || objects > KEPUntrustedDatabase::kMostSchemaObjects)
        return fail("more schema objects than a declaration may have", QString::number(objects));
    const qint64 modules = firstValue(db, "SELECT count(*) FROM pragma_module_list "
                                          "WHERE name NOT LIKE 'pragma!_%' ESCAPE '!'");
    if (modules != 0)
        return fail("modules on the opened connection", QString::number(modules));
    return QString();
}

// Steps through each defined table until something breaks. The row count starts anew for each
// table, but the byte total runs on across them all.
QString checkReads(sqlite3 *db, const QVector<KEPUntrustedTable> &tables)
{
    QString broken;
    qint64 total = 0;
    for (const KEPUntrustedTable &table : tables) {
        const QByteArray sql = "SELECT * FROM \"" + table.name.toUtf8() + "\"";
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
            // A table that cannot be prepared, such as one the file does not have, is passed over
            // and breaks nothing.
            sqlite3_finalize(st);
            continue;
        }
        qint64 rows = 0;
        while (broken.isEmpty() && sqlite3_step(st) == SQLITE_ROW) {
            // A mostRows of 0 means no limit, and rows are then not counted; with a limit of 2,
            // the third row breaks it.
            if (table.mostRows > 0 && ++rows > table.mostRows)
                broken = fail("more rows than the table allows", table.name);
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                // For a number this is the length of its text form, so 1234 counts as 4 bytes.
                const qint64 bytes = sqlite3_column_bytes(st, i);
                const QString column = QString::fromUtf8(sqlite3_column_name(st, i));
                // The general limit holds unless the table defines this column with a bound above
                // 0.
                qint64 most = KEPUntrustedDatabase::kLongestValue;
                for (const KEPUntrustedColumn &defined : table.columns) {
                    if (defined.name.compare(column, Qt::CaseInsensitive) == 0 &&
                        defined.mostBytes > 0)
                        most = defined.mostBytes;
                }
                if (bytes > most && broken.isEmpty())
                    broken = fail("a value beyond its column's bound",
                                  table.name + QLatin1Char('.') + column);
                total += bytes;
            }
            // Tested after a whole row has been added; the isEmpty test keeps the first break
            // found from being overwritten.
            if (total > KEPUntrustedDatabase::kMostReadBytes && broken.isEmpty())
                broken = fail("more than the read budget", table.name);
        }
        sqlite3_finalize(st);
        if (!broken.isEmpty())
            break;
    }
    return broken;
}

} // namespace

namespace KEPUntrustedPromises {

const QVector<KEPUntrustedTable> &viewerTables()
{
#define KEP_TABLE_DEF(Type) &Type::tableDef(),
    // Each record type in the list expands to the address of its table definition, so a type added
    // to KEP_FOR_EACH_RECORD is covered here without further change.
    static const QVector<const KEPTableDef *> definitions{KEP_FOR_EACH_RECORD(KEP_TABLE_DEF)};
#undef KEP_TABLE_DEF
    static const QVector<KEPUntrustedTable> tables =
        KEPDeclarationBounds::untrustedTables(definitions);
    return tables;
}

// The checks run from the schema to the objects to the reads, each only if the one before found
// nothing, so the text names the first break. checkObjects opens a second connection while this
// one is still open.
QString broken(const QString &path, const QVector<KEPUntrustedTable> &tables)
{
    sqlite3 *db = nullptr;
    QString error;
    KEPFailure refusal;
    const int rc = KEPUntrustedDatabase::open(path, QByteArray(), tables, &db, &error, &refusal);
    if (rc != SQLITE_OK) {
        if (db != nullptr) {
            sqlite3_close_v2(db);
            return QStringLiteral("refused with a connection left open");
        }
        return QString();
    }
    if (db == nullptr)
        return QStringLiteral("opened without a connection");
    QString said = checkSchema(db);
    if (said.isEmpty())
        said = checkObjects(path, tables);
    if (said.isEmpty())
        said = checkReads(db, tables);
    sqlite3_close_v2(db);
    return said;
}

} // namespace KEPUntrustedPromises
