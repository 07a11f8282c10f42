// The untrusted opening over any file: the input's first byte chooses the
// road (the viewer's, with the definitions of two tables, or the report
// engine's, with none), the rest is the file, unkeyed, so that its pages
// are what the fuzzer wrote.
//
// What it holds to, for a file the opening takes:
// - no view, trigger or virtual table stands under the name of a defined
//   table, and with no tables given, the file holds none at all (asked of
//   SQLite's own table list, not of the schema's text);
// - every read of a defined table through the opened connection stays
//   within its row count, each value within its column's bound, all of
//   them within the budget of the read bytes.
// Memory and time are held by the fuzzer's limits (scripts/fuzz.sh).

#include "KEPUntrustedDatabase.h"

#include <sqlcipher/sqlite3.h>

#include <QByteArray>
#include <QString>
#include <QVector>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

QByteArray filePath;

void fail(const char *what, const char *name)
{
    std::fprintf(stderr, "fuzz_untrusted: %s: %s\n", what, name);
    std::abort();
}

const QVector<KEPUntrustedTable> &definitions()
{
    static const QVector<KEPUntrustedTable> tables = {
        {QStringLiteral("KEP_Table_Papers"),
         {{QStringLiteral("id"), QByteArrayLiteral("INTEGER"), 8, KEPLimit::Number},
          {QStringLiteral("title"), QByteArrayLiteral("TEXT"), 300, KEPLimit::Text},
          {QStringLiteral("ranking"), QByteArrayLiteral("TEXT"), 20, KEPLimit::Text}},
         10},
        {QStringLiteral("KEP_Table_Person"),
         {{QStringLiteral("id"), QByteArrayLiteral("INTEGER"), 8, KEPLimit::Number},
          {QStringLiteral("name"), QByteArrayLiteral("TEXT"), 100, KEPLimit::Text},
          {QStringLiteral("photo"), QByteArrayLiteral("BLOB"), 1 << 20, KEPLimit::Attachment}},
         1},
    };
    return tables;
}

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
void checkObjects(const QVector<KEPUntrustedTable> &tables)
{
    const QByteArray uri = "file:" + filePath + "?immutable=1";
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        sqlite3_close_v2(db);
        return;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_stmt *st = nullptr;
    const char *sql = "SELECT type, name FROM pragma_table_list WHERE schema = 'main' "
                      "UNION ALL SELECT 'trigger', name FROM sqlite_schema "
                      "WHERE type = 'trigger'";
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const auto *type = reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
            const auto *name = reinterpret_cast<const char *>(sqlite3_column_text(st, 1));
            if (!type || !name || qstrcmp(type, "table") == 0 || qstrcmp(type, "shadow") == 0)
                continue;
            if (tables.isEmpty() || definitionOf(tables, QString::fromUtf8(name)))
                fail(type, name);
        }
    }
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
}

void checkReads(sqlite3 *db, const QVector<KEPUntrustedTable> &tables)
{
    qint64 total = 0;
    for (const KEPUntrustedTable &table : tables) {
        const QByteArray sql = "SELECT * FROM \"" + table.name.toUtf8() + "\"";
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            continue;
        }
        qint64 rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            if (table.mostRows > 0 && ++rows > table.mostRows)
                fail("more rows than the table allows", table.name.toUtf8().constData());
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const qint64 bytes = sqlite3_column_bytes(st, i);
                const QString column = QString::fromUtf8(sqlite3_column_name(st, i));
                qint64 most = KEPUntrustedDatabase::kLongestValue;
                for (const KEPUntrustedColumn &defined : table.columns) {
                    if (defined.name.compare(column, Qt::CaseInsensitive) == 0 &&
                        defined.mostBytes > 0)
                        most = defined.mostBytes;
                }
                if (bytes > most)
                    fail("a value beyond its column's bound", column.toUtf8().constData());
                total += bytes;
            }
            if (total > KEPUntrustedDatabase::kMostReadBytes)
                fail("more than the read budget", table.name.toUtf8().constData());
        }
        sqlite3_finalize(st);
    }
}

} // namespace

// Beside libFuzzer's own mutations, one that knows the schema's texts are
// SQL: a run of blanks becomes a comment of the same length, which SQLite
// reads as a blank and the page's lengths still hold.
extern "C" size_t LLVMFuzzerMutate(uint8_t *data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t *data, size_t size, size_t maxSize,
                                          unsigned int seed)
{
    if (seed % 4 == 0) {
        std::vector<size_t> runs;
        for (size_t i = 0; i + 4 <= size; ++i) {
            if (data[i] == ' ' && data[i + 1] == ' ' && data[i + 2] == ' ' && data[i + 3] == ' ')
                runs.push_back(i);
        }
        if (!runs.empty()) {
            const size_t at = runs[(seed / 4) % runs.size()];
            size_t end = at + 4;
            while (end < size && data[end] == ' ' && (seed & 0x100) == 0)
                ++end;
            data[at] = '/';
            data[at + 1] = '*';
            data[end - 2] = '*';
            data[end - 1] = '/';
            return size;
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    char name[] = "/tmp/kep-fuzz-untrusted-XXXXXX";
    const char *folder = std::getenv("TMPDIR");
    QByteArray pattern =
        folder && *folder ? QByteArray(folder) + "/kep-fuzz-untrusted-XXXXXX" : QByteArray(name);
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        std::perror("fuzz_untrusted: mkstemp");
        std::abort();
    }
    close(fd);
    filePath = pattern;
    std::atexit([] { unlink(filePath.constData()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const bool viewerRoad = data[0] & 1;
    const int fd = ::open(filePath.constData(), O_WRONLY | O_TRUNC);
    if (fd < 0)
        std::abort();
    const ssize_t written = size > 1 ? ::write(fd, data + 1, size - 1) : 0;
    ::close(fd);
    if (written != ssize_t(size - 1))
        std::abort();

    static const QVector<KEPUntrustedTable> none;
    const QVector<KEPUntrustedTable> &tables = viewerRoad ? definitions() : none;
    sqlite3 *db = nullptr;
    QString error;
    KEPFailure refusal;
    const int rc = KEPUntrustedDatabase::open(QString::fromUtf8(filePath), QByteArray(), tables,
                                              &db, &error, &refusal);
    if (rc == SQLITE_OK) {
        if (db == nullptr)
            fail("opened without a connection", "");
        checkObjects(tables);
        checkReads(db, tables);
        sqlite3_close_v2(db);
    } else if (db != nullptr) {
        fail("refused with a connection left open", "");
    }
    return 0;
}
