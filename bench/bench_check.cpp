// The whole-declaration check of a complete item-64 declaration in its real
// window, with 1, 100 and 1,000 rows in every list, beside a bare loop that
// reads the same rows by hand on the SQLCipher interface and tests each
// required column of each row for emptiness: the floor of any check that
// reads the file. TZ is left as the environment has it (normally unset), as
// a user's machine does. After the runs, the ratio of every pair is printed
// (ours / bare).

#include "BenchDeclaration.h"
#include "BenchSupport.h"
#include "KEPDatabaseKey.h"
#include "KEPDialogs.h"
#include "KEPEdit.h"
#include "KEPFieldCheckService.h"
#include "KEPMainModel.h"
#include "KEPStorageDefinition.h"

#include <sqlcipher/sqlite3.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

constexpr int kItem = 64;
const int kListRows[] = {1, 100, 1000};

// One declaration file per size, and the item's window over it.
struct Declaration
{
    QString path;
    QPointer<QDialog> window;
};
std::map<int, Declaration> g_declarations;
int g_open = 0;

// The working file of the size, with its window open, as the user has it
// when pressing the final page's check.
bool useDeclaration(int rows)
{
    if (g_open == rows) {
        return true;
    }
    for (auto &entry : g_declarations) {
        delete entry.second.window.data();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Declaration &declaration = g_declarations.at(rows);
    currentDbFilePath = declaration.path;
    KEPMainModel::getModel()->resetDb(declaration.path, KEPOpenMode::ReadWrite);
    if (!KEPEdit::getEdit()->showEdit(8)) {
        return false;
    }
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QDialog *>(widget);
        if (dialog != nullptr && dialog->isVisible()) {
            declaration.window = dialog;
        }
    }
    QCoreApplication::processEvents();
    g_open = rows;
    return declaration.window != nullptr;
}

void ourCheck(benchmark::State &state, int rows)
{
    if (!useDeclaration(rows)) {
        state.SkipWithError("the item's window did not open");
        return;
    }
    KEPFieldCheckService *service = KEPFieldCheckService::getService();
    if (!service->checkAll()) {
        state.SkipWithError("the declaration does not pass its check");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(service->checkAll());
    }
}

// Reads every row of every table the item's chain judges and tests each
// required column (always required, or named in the row's required-field
// set) for emptiness.
bool bareCheck(sqlite3 *db)
{
    bool complete = true;
    QSet<QString> tables;
    for (const KEPCheckEntry &entry : KEPFieldCheckService::checkChain(kItem)) {
        if (tables.contains(entry.tableName)) {
            continue;
        }
        tables.insert(entry.tableName);
        const KEPTableDef *def = BenchDeclaration::tableDef(entry.tableName);
        const QByteArray sql = "SELECT * FROM \"" + entry.tableName.toUtf8() + '"';
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), sql.size(), &st, nullptr);
        const int checkSet = def->columns.size(); // id first: the last column
        while (sqlite3_step(st) == SQLITE_ROW) {
            const QString named =
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, checkSet)),
                                  sqlite3_column_bytes(st, checkSet));
            const QStringList names = named.split(QLatin1Char('|'), Qt::SkipEmptyParts);
            for (int c = 0; c + 1 < def->columns.size(); ++c) {
                const KEPColumnDef &column = def->columns.at(c);
                const bool due =
                    column.check == KEPCheckClass::Required ||
                    (column.check == KEPCheckClass::Optional && names.contains(column.name));
                if (due && sqlite3_column_bytes(st, c + 1) == 0) {
                    complete = false;
                }
            }
        }
        sqlite3_finalize(st);
    }
    return complete;
}

void bareCheckRun(benchmark::State &state, int rows)
{
    static const char key[] = KEP_DATABASE_KEY;
    sqlite3 *db = nullptr;
    sqlite3_open_v2(g_declarations.at(rows).path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY,
                    nullptr);
    sqlite3_key(db, key, int(std::strlen(key)));
    sqlite3_exec(db, "PRAGMA cipher_log_level = NONE", nullptr, nullptr, nullptr);
    bareCheck(db);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bareCheck(db));
    }
    sqlite3_close_v2(db);
}

void printCheckRatios(const MedianReporter &reporter)
{
    std::printf("\nratio ours / bare (medians)\n");
    for (int rows : kListRows) {
        const std::string base = "check/item64/" + std::to_string(rows) + "-rows";
        const BenchTimes ours = reporter.times(base + "/ours");
        const BenchTimes bare = reporter.times(base + "/bare");
        if (bare.real <= 0 || ours.real <= 0) {
            continue;
        }
        std::printf("  %-28s %6.2f  (%.2f ms / %.2f ms)   cpu %6.2f\n", base.c_str(),
                    ours.real / bare.real, ours.real * 1e3, bare.real * 1e3, ours.cpu / bare.cpu);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // Nothing waits for a user: boxes and dialogs answer themselves.
    KEPMessageBox::setAnswering(true);
    KEPModalRunner::setAnswering(true);
    QTemporaryDir dir;
    for (int rows : kListRows) {
        const QString path = dir.filePath(QStringLiteral("check-%1.db").arg(rows));
        if (!BenchDeclaration::write(path, kItem, QStringLiteral("先进基础工艺人才"), rows,
                                     BenchDeclaration::ListAttachments::Named)) {
            return 1;
        }
        g_declarations[rows] = {path, nullptr};
        const std::string base = "check/item64/" + std::to_string(rows) + "-rows";
        benchmark::RegisterBenchmark((base + "/ours").c_str(), [rows](benchmark::State &state) {
            ourCheck(state, rows);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((base + "/bare").c_str(), [rows](benchmark::State &state) {
            bareCheckRun(state, rows);
        })->Unit(benchmark::kMillisecond);
    }

    std::vector<char *> args = benchArguments(argc, argv, 9);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printCheckRatios(reporter);
    benchmark::Shutdown();
    for (auto &entry : g_declarations) {
        delete entry.second.window.data();
    }
    return 0;
}
