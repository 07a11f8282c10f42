// The main model's record operations and the first opening of a declaration
// file, each beside the same work done by hand on the SQLCipher interface.
// Each side works on a file of its own with the same content, so neither
// pays for the other's pages and locks. Reads and updates are measured warm
// (the same operation has just run on the connection, so its pages are in
// the connection's page cache) and on a fresh connection (each run on a
// connection of its own, opened for it outside the timing, while the
// operating system still holds the file's pages: not a cold disk): a 1 MiB
// row does not fit the
// default page cache beside another, so without that split a run's time
// would depend on what ran before it. After the runs, the ratio of every
// pair is printed (ours / raw).

#include "BenchSupport.h"
#include "KEPDatabaseKey.h"
#include "KEPMainModel.h"
#include "KEPRecords.h"
#include "KEPStorageDefinition.h"

#include <sqlcipher/sqlite3.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kListRows = 20;
constexpr int kPdfRows = 3;
constexpr int kPdfSize = 1024 * 1024;
// Runs per repetition of a fresh-connection benchmark: each opens a connection and
// derives the key first, outside the timing.
constexpr int kColdRuns = 8;

sqlite3 *g_raw = nullptr;
QString g_path;
QString g_rawPath;

// Hand-written statements over one record type: the SQL text is made once,
// values are read from and written to the record's members directly.
template <class T> struct RawTable
{
    QByteArray insertSql;
    QByteArray updateSql;
    QByteArray selectSql;
    QByteArray firstSql;
    QByteArray deleteSql;

    RawTable()
    {
        const KEPTableDef &def = T::tableDef();
        QStringList names;
        QStringList marks;
        QStringList sets;
        for (const KEPColumnDef &c : def.columns) {
            names << QLatin1Char('"') + c.name + QLatin1Char('"');
            marks << QStringLiteral("?");
            sets << QLatin1Char('"') + c.name + QStringLiteral("\" = ?");
        }
        const QString table = QLatin1Char('"') + def.tableName + QLatin1Char('"');
        insertSql =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))
                .toUtf8();
        updateSql = QStringLiteral("UPDATE %1 SET %2 WHERE \"id\" = ?")
                        .arg(table, sets.join(QStringLiteral(", ")))
                        .toUtf8();
        selectSql = QStringLiteral("SELECT \"id\", %1 FROM %2")
                        .arg(names.join(QStringLiteral(", ")), table)
                        .toUtf8();
        firstSql = selectSql + " LIMIT 1";
        deleteSql = QStringLiteral("DELETE FROM %1 WHERE \"id\" = ?").arg(table).toUtf8();
    }

    static void bindAll(sqlite3_stmt *st, const T &r)
    {
        static const char empty = 0;
        int index = 1;
        for (const auto &f : T::kepMeta().fields) {
            if (f.text) {
                const QByteArray utf8 = (r.*f.text).toUtf8();
                sqlite3_bind_text(st, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
            } else if (f.integer) {
                sqlite3_bind_int64(st, index, r.*f.integer);
            } else {
                const QByteArray &b = r.*f.bytes;
                sqlite3_bind_blob(st, index, b.isEmpty() ? &empty : b.constData(), b.size(),
                                  SQLITE_TRANSIENT);
            }
            ++index;
        }
    }

    static T readRow(sqlite3_stmt *st)
    {
        T r;
        r.id = sqlite3_column_int64(st, 0);
        int column = 1;
        for (const auto &f : T::kepMeta().fields) {
            if (f.text) {
                r.*f.text = QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(st, column)),
                    sqlite3_column_bytes(st, column));
            } else if (f.integer) {
                r.*f.integer = sqlite3_column_int64(st, column);
            } else {
                const auto *data = static_cast<const char *>(sqlite3_column_blob(st, column));
                r.*f.bytes = QByteArray(data, sqlite3_column_bytes(st, column));
            }
            ++column;
        }
        return r;
    }

    qint64 insert(const T &r) const
    {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(g_raw, insertSql.constData(), insertSql.size(), &st, nullptr);
        bindAll(st, r);
        sqlite3_step(st);
        sqlite3_finalize(st);
        return sqlite3_last_insert_rowid(g_raw);
    }

    void update(const T &r) const
    {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(g_raw, updateSql.constData(), updateSql.size(), &st, nullptr);
        bindAll(st, r);
        sqlite3_bind_int64(st, T::kepMeta().fields.size() + 1, r.id);
        sqlite3_step(st);
        sqlite3_finalize(st);
    }

    void remove(qint64 id) const
    {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(g_raw, deleteSql.constData(), deleteSql.size(), &st, nullptr);
        sqlite3_bind_int64(st, 1, id);
        sqlite3_step(st);
        sqlite3_finalize(st);
    }

    QList<T> all() const
    {
        QList<T> rows;
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(g_raw, selectSql.constData(), selectSql.size(), &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            rows.append(readRow(st));
        sqlite3_finalize(st);
        return rows;
    }

    T first() const
    {
        T r;
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(g_raw, firstSql.constData(), firstSql.size(), &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW)
            r = readRow(st);
        sqlite3_finalize(st);
        return r;
    }
};

template <class T> T filledRecord(const QByteArray &bytes)
{
    T r;
    const KEPTableDef &def = T::tableDef();
    for (int c = 0; c < def.columns.size(); ++c) {
        switch (def.columns.at(c).kind) {
        case KEPColumnKind::Text:
            r.setValueAt(c, QStringLiteral("申报内容%1：制造业人才支持计划").arg(c));
            break;
        case KEPColumnKind::Integer:
            r.setValueAt(c, qlonglong(c));
            break;
        case KEPColumnKind::Bytes:
            r.setValueAt(c, bytes);
            break;
        }
    }
    return r;
}

using Operation = void (*)();

// The same operation run once before the timing, so that every timed run
// finds the pages it reads in the connection's page cache.
void warm(benchmark::State &state, Operation operation)
{
    operation();
    for (auto _ : state)
        operation();
}

// Each run on a connection opened for it alone, outside the timing, so
// that it reads every page from the file: `open` swaps the side's fresh
// connection in and returns the restore step.
void onFreshConnection(benchmark::State &state, Operation operation,
                       std::function<std::function<void()>()> open)
{
    for (auto _ : state) {
        const std::function<void()> restore = open();
        const auto begin = std::chrono::steady_clock::now();
        operation();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        restore();
    }
}

// The main model on a storage of its own, opened as the working file is
// opened (keyed, checked, synchronised), not the cached one.
std::function<void()> freshModelConnection()
{
    std::shared_ptr<KEPStorage> storage = initStorage(g_path);
    storage->open(KEPOpenMode::ReadWrite);
    storage->syncSchema();
    KEPMainModel *model = KEPMainModel::getModel();
    std::shared_ptr<KEPStorageWrapper> cached = model->m_pStorageWapper;
    model->m_pStorageWapper = std::make_shared<KEPStorageWrapper>(g_path, storage);
    return [model, cached] { model->m_pStorageWapper = cached; };
}

sqlite3 *openRaw()
{
    static const char key[] = KEP_DATABASE_KEY;
    sqlite3 *db = nullptr;
    sqlite3_open_v2(g_rawPath.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_key(db, key, int(std::strlen(key)));
    sqlite3_exec(db, "PRAGMA cipher_log_level = NONE", nullptr, nullptr, nullptr);
    // The schema is read as the model's opening reads it.
    sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    return db;
}

std::function<void()> freshRawConnection()
{
    sqlite3 *cached = g_raw;
    g_raw = openRaw();
    return [cached] {
        sqlite3_close_v2(g_raw);
        g_raw = cached;
    };
}

// The operations on one record type, on the model and by hand.
template <class T> struct Operations
{
    static const RawTable<T> &raw()
    {
        static const RawTable<T> table;
        return table;
    }
    static T &sample()
    {
        static T record;
        return record;
    }
    static qint64 &firstId()
    {
        static qint64 id = 0;
        return id;
    }
    static T firstRow()
    {
        T r = sample();
        r.id = firstId();
        return r;
    }

    static void modelFirst()
    {
        benchmark::DoNotOptimize(KEPMainModel::getModel()->getFirstRecord<T>().value());
    }
    static void rawFirst() { benchmark::DoNotOptimize(raw().first()); }
    static void modelAll()
    {
        benchmark::DoNotOptimize(KEPMainModel::getModel()->getAllRecords<T>().value());
    }
    static void rawAll() { benchmark::DoNotOptimize(raw().all()); }
    static void modelUpdate()
    {
        benchmark::DoNotOptimize(KEPMainModel::getModel()->updateRecord(firstRow()));
    }
    static void rawUpdate() { raw().update(firstRow()); }
};

template <class T> void registerPairs(const char *label, const QByteArray &bytes, int rows)
{
    using Ops = Operations<T>;
    Ops::sample() = filledRecord<T>(bytes);
    KEPMainModel *model = KEPMainModel::getModel();
    for (int i = 0; i < rows; ++i) {
        T r = Ops::sample();
        if (!model->m_pStorageWapper->insertRecord(r))
            return;
        if (i == 0)
            Ops::firstId() = r.id;
    }
    const std::string name(label);
    const struct
    {
        const char *name;
        Operation model;
        Operation raw;
    } pairs[] = {{"get-first", Ops::modelFirst, Ops::rawFirst},
                 {"get-all", Ops::modelAll, Ops::rawAll},
                 {"update", Ops::modelUpdate, Ops::rawUpdate}};
    for (const auto &pair : pairs) {
        const std::string base = name + "/" + pair.name;
        const Operation ours = pair.model;
        const Operation bare = pair.raw;
        benchmark::RegisterBenchmark((base + "/warm/model").c_str(),
                                     [ours](benchmark::State &state) { warm(state, ours); });
        benchmark::RegisterBenchmark((base + "/warm/raw").c_str(),
                                     [bare](benchmark::State &state) { warm(state, bare); });
        benchmark::RegisterBenchmark((base + "/fresh-connection/model").c_str(),
                                     [ours](benchmark::State &state) {
                                         onFreshConnection(state, ours, freshModelConnection);
                                     })
            ->UseManualTime()
            ->Iterations(kColdRuns);
        benchmark::RegisterBenchmark(
            (base + "/fresh-connection/raw").c_str(),
            [bare](benchmark::State &state) { onFreshConnection(state, bare, freshRawConnection); })
            ->UseManualTime()
            ->Iterations(kColdRuns);
    }
    // Each inserted row is removed outside the timing, on the same
    // connection, so the table keeps its size for both sides.
    benchmark::RegisterBenchmark((name + "/insert/model").c_str(), [](benchmark::State &state) {
        KEPMainModel *m = KEPMainModel::getModel();
        for (auto _ : state) {
            T r = Ops::sample();
            benchmark::DoNotOptimize(m->insertRecord(r));
            state.PauseTiming();
            benchmark::DoNotOptimize(m->m_pStorageWapper->deleteRecord(r));
            state.ResumeTiming();
        }
    });
    benchmark::RegisterBenchmark((name + "/insert/raw").c_str(), [](benchmark::State &state) {
        for (auto _ : state) {
            T r = Ops::sample();
            r.id = Ops::raw().insert(r);
            state.PauseTiming();
            Ops::raw().remove(r.id);
            state.ResumeTiming();
        }
    });
}

// Opening an existing declaration file for the first time in a process:
// key derivation, the check read and the schema synchronisation of all
// tables, beside a bare open, key and the same read of every table's
// columns that the synchronisation makes.
void registerOpening()
{
    benchmark::RegisterBenchmark("first-open/model", [](benchmark::State &state) {
        for (auto _ : state) {
            std::unique_ptr<KEPStorage> storage = initStorage(g_path);
            storage->open(KEPOpenMode::ReadWrite);
            storage->syncSchema();
        }
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("first-open/raw", [](benchmark::State &state) {
        static const char key[] = KEP_DATABASE_KEY;
        for (auto _ : state) {
            sqlite3 *db = nullptr;
            sqlite3_open_v2(g_rawPath.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_key(db, key, int(std::strlen(key)));
            // The schema read of the synchronisation: every table's columns,
            // in one transaction.
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(db,
                               "SELECT m.name, p.name, p.\"notnull\", p.dflt_value IS NOT NULL, "
                               "p.pk, p.hidden FROM sqlite_master AS m, "
                               "pragma_table_xinfo(m.name) AS p WHERE m.type = 'table' "
                               "ORDER BY m.name, p.cid",
                               -1, &st, nullptr);
            int columns = 0;
            while (sqlite3_step(st) == SQLITE_ROW)
                ++columns;
            benchmark::DoNotOptimize(columns);
            sqlite3_finalize(st);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close_v2(db);
        }
    })->Unit(benchmark::kMillisecond);
}

// Every pair "<name>/model" and "<name>/raw". A fresh connection's
// processor time holds its opening, so it is left out.
void printRatios(const MedianReporter &reporter)
{
    std::printf("\nratio ours / raw (medians per operation)\n");
    const std::string suffix = "/model";
    for (const std::string &name : reporter.names()) {
        if (name.size() <= suffix.size() ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string base = name.substr(0, name.size() - suffix.size());
        const BenchTimes ours = reporter.times(name);
        const BenchTimes raw = reporter.times(base + "/raw");
        if (raw.real <= 0)
            continue;
        std::printf("  %-42s %6.3f  (%.1f us / %.1f us)", base.c_str(), ours.real / raw.real,
                    ours.real * 1e6, raw.real * 1e6);
        if (base.find("/fresh-connection") == std::string::npos)
            std::printf("   cpu %6.3f", ours.cpu / raw.cpu);
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    g_path = dir.filePath(QStringLiteral("bench.db"));
    currentDbFilePath = g_path;
    if (!KEPMainModel::getModel()->m_pStorageWapper) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(g_path));
        return 1;
    }
    QByteArray photo(16 * 1024, 'p');
    QByteArray pdf(kPdfSize, Qt::Uninitialized);
    for (int i = 0; i < pdf.size(); ++i)
        pdf[i] = char((i * 131) ^ (i >> 7));
    registerPairs<Declarer_ImBasicInfo>("ImBasicInfo", photo, kListRows);
    registerPairs<Declarer_WorkExperience>("WorkExperience-1MiB-PDF", pdf, kPdfRows);
    registerOpening();

    // The raw side's file: a copy of the model's, made once its rows are in.
    g_rawPath = dir.filePath(QStringLiteral("raw.db"));
    if (!QFile::copy(g_path, g_rawPath)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(g_path));
        return 1;
    }
    g_raw = openRaw();

    std::vector<char *> args = benchArguments(argc, argv, 9);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    benchmark::Shutdown();
    sqlite3_close_v2(g_raw);
    return 0;
}
