// The whole-declaration check of a complete item-64 declaration in its real
// window, with 1, 100 and 1,000 rows in every list, beside a bare loop that
// reads the same rows by hand on the SQLCipher interface and tests each
// required column of each row for emptiness: the floor of any check that
// reads the file. TZ is left as the environment has it (normally unset), as
// a user's machine does. After the runs, the ratio of every pair is printed
// (ours / bare).

#include "BenchSupport.h"
#include "ImFuJianPage.h"
#include "KEPAttachmentSlots.h"
#include "KEPDatabaseKey.h"
#include "KEPDialogs.h"
#include "KEPEdit.h"
#include "KEPFieldCheckService.h"
#include "KEPMainModel.h"
#include "KEPRecords.h"
#include "KEPStorageDefinition.h"
#include "ReportFixtures.h"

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

QByteArray checkPdfBytes()
{
    return QByteArrayLiteral("%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
                             "2 0 obj<</Type/Pages/Kids[]/Count 0>>endobj\n"
                             "trailer<</Root 1 0 R>>\n%%EOF\n");
}

const KEPTableDef *checkTableDef(const QString &name)
{
    for (const KEPTableDef *def : declarationTables()) {
        if (def->tableName == name) {
            return def;
        }
    }
    return nullptr;
}

// The report fixtures' complete declaration of the item, every list holding
// `rows` copies of its first row, every attachment filled.
QVector<ReportFixtures::Row> checkDeclarationRows(int rows)
{
    using ReportFixtures::Lists;
    const QVector<ReportFixtures::Row> singles = ReportFixtures::manufacturing(kItem, Lists::Empty);
    QVector<ReportFixtures::Row> all = singles;
    QSet<QString> lists;
    for (const ReportFixtures::Row &row :
         ReportFixtures::manufacturing(kItem, Lists::Filled).mid(singles.size())) {
        if (!lists.contains(row.table)) {
            lists.insert(row.table);
            all.insert(all.size(), rows, row);
        }
    }
    QVariantHash attachments;
    for (const KEPAttachmentSlot &slot : ImFuJianPage::slotTable()) {
        attachments.insert(slot.nameColumn, slot.materialName + QStringLiteral(".pdf"));
    }
    all.append({KEP_Table_FuJian_Im::tableName(), attachments});
    for (ReportFixtures::Row &row : all) {
        if (const KEPTableDef *def = checkTableDef(row.table)) {
            for (const KEPColumnDef &column : def->columns) {
                if (column.kind == KEPColumnKind::Bytes && !row.values.contains(column.name)) {
                    row.values.insert(column.name, checkPdfBytes());
                }
                // A list row's attachment is stored with the name it was chosen under.
                if (column.name == QLatin1String("FuJianMingCheng") &&
                    !row.values.contains(column.name)) {
                    row.values.insert(column.name, QStringLiteral("证明材料.pdf"));
                }
            }
        }
    }
    return all;
}

// One declaration file per size, and the item's window over it.
struct Declaration
{
    QString path;
    QPointer<QDialog> window;
};
std::map<int, Declaration> g_declarations;
int g_open = 0;

bool writeCheckDeclaration(const QString &path, int rows)
{
    QString error;
    if (!ReportFixtures::writeDeclaration(path, checkDeclarationRows(rows), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    currentDbFilePath = path;
    KEPMainModel *model = KEPMainModel::getModel();
    model->resetDb(path, KEPOpenMode::ReadWrite);
    KEP_Table_Registration registration;
    registration.JiHuaLeiXingMingCheng = QStringLiteral("制造业人才支持计划");
    registration.ShenBaoLeiXingMingCheng = QStringLiteral("先进基础工艺人才");
    registration.ShenBaoRenXingMing = QStringLiteral("张三");
    registration.QiYeMingCheng = QStringLiteral("示范精密制造有限公司");
    return model->insertRecord(registration);
}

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
        const KEPTableDef *def = checkTableDef(entry.tableName);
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
        if (!writeCheckDeclaration(path, rows)) {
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
