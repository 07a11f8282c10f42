// The item-64 declaration report (the shipped template, over a declaration
// of about thirty pages) exported to PDF by the report engine, beside the
// same work done bare: a QPdfWriter loop that paints the same text boxes
// (texts, fonts, rectangles, borders) straight from the finished layout,
// plus a plain SQLCipher read of the rows the template's queries select.
// As in the client, the declaration is held open by the main model, keyed
// once, and every export reads through that connection.
// After the runs the ratio of each pair is printed.

#include "KEPApplication.h"
#include "KEPMainModel.h"
#include "KEPReportDocument.h"
#include "KEPReportEngine.h"
#include "KEPReportLoading.h"
#include "KEPResource.h"
#include "ReportFixtures.h"

#include <sqlcipher/sqlite3.h>

#include <benchmark/benchmark.h>

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kItem = 64;
// Copies of each list row of the fixture: some thirty printed pages.
constexpr int kListCopies = 28;

QString g_output;
QByteArray g_template;

// The fixture declaration of the item, its lists made long.
QVector<ReportFixtures::Row> declarationRows()
{
    const QVector<ReportFixtures::Row> singles =
        ReportFixtures::manufacturing(kItem, ReportFixtures::Lists::Empty);
    const QVector<ReportFixtures::Row> filled =
        ReportFixtures::manufacturing(kItem, ReportFixtures::Lists::Filled);
    QVector<ReportFixtures::Row> rows = singles;
    for (int copy = 0; copy < kListCopies; ++copy) {
        rows += filled.mid(singles.size());
    }
    return rows;
}

std::unique_ptr<KEPReport::ReportEngine> newEngine(KEPDbCredentialsProvider *provider)
{
    auto engine = std::make_unique<KEPReport::ReportEngine>();
    engine->dataManager()->registerDbCredentialsProvider(provider);
    QByteArray bytes = g_template;
    engine->loadFromByteArray(&bytes);
    return engine;
}

// What the client does for an export: read the template and the data, lay
// the pages out at the PDF's resolution and paint them.
void engineFromTemplate(benchmark::State &state)
{
    KEPDbCredentialsProvider provider;
    int pages = 0;
    for (auto _ : state) {
        std::unique_ptr<KEPReport::ReportEngine> engine = newEngine(&provider);
        if (!engine->printToPdf(g_output)) {
            state.SkipWithError(qPrintable(engine->lastError()));
            return;
        }
        pages = engine->layout(QPrinter(QPrinter::HighResolution).resolution()).pages.size();
    }
    state.counters["pages"] = pages;
}

// The same with the data already read: layout and painting only.
void engineFromData(benchmark::State &state)
{
    KEPDbCredentialsProvider provider;
    std::unique_ptr<KEPReport::ReportEngine> engine = newEngine(&provider);
    int round = 0;
    for (auto _ : state) {
        // A changed variable drops the laid-out pages and keeps the data.
        engine->dataManager()->setReportVariable(QStringLiteral("round"), ++round);
        if (!engine->printToPdf(g_output)) {
            state.SkipWithError(qPrintable(engine->lastError()));
            return;
        }
    }
}

void paintBare(QPainter &painter, const KEPReport::LayoutPage &page, qreal scale)
{
    QPen pen(Qt::black, scale);
    for (const KEPReport::LayoutBand &band : page.bands) {
        for (const KEPReport::LayoutItem &item : band.items) {
            const QRectF rect(item.rect.x() * scale, item.rect.y() * scale,
                              item.rect.width() * scale, item.rect.height() * scale);
            const qreal margin = item.margin * scale;
            painter.setPen(Qt::black);
            painter.setFont(item.font);
            painter.drawText(rect.adjusted(margin, margin, -margin, -margin),
                             int(item.alignment) | Qt::TextWordWrap, item.text);
            painter.setPen(pen);
            if (item.borders & KEPReport::TopBorder) {
                painter.drawLine(rect.topLeft(), rect.topRight());
            }
            if (item.borders & KEPReport::BottomBorder) {
                painter.drawLine(rect.bottomLeft(), rect.bottomRight());
            }
            if (item.borders & KEPReport::LeftBorder) {
                painter.drawLine(rect.topLeft(), rect.bottomLeft());
            }
            if (item.borders & KEPReport::RightBorder) {
                painter.drawLine(rect.topRight(), rect.bottomRight());
            }
        }
    }
}

// The floor of the painting: the same boxes painted with drawText.
void barePainting(benchmark::State &state)
{
    KEPDbCredentialsProvider provider;
    const int dpi = QPrinter(QPrinter::HighResolution).resolution();
    const KEPReport::ReportLayout layout = newEngine(&provider)->layout(dpi);
    const qreal scale = dpi / 254.0;
    for (auto _ : state) {
        QPdfWriter writer(g_output);
        writer.setResolution(dpi);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        for (int i = 0; i < layout.pages.size(); ++i) {
            if (i > 0) {
                writer.newPage();
            }
            paintBare(painter, layout.pages.at(i), scale);
        }
    }
    state.counters["pages"] = layout.pages.size();
}

// The floor of the reading: every query of the template run on the open
// connection, each value copied out once.
void bareRead(benchmark::State &state)
{
    KEPReport::ReportDocument document;
    QString error;
    QStringList problems;
    KEPReport::readTemplate(g_template, &document, &error, &problems);
    sqlite3 *db = KEPMainModel::getModel()->m_pStorageWapper->storage()->handle();
    std::vector<QByteArray> queries;
    for (const KEPReport::QueryDesc &query : document.queries) {
        queries.push_back(query.text.toUtf8());
    }
    qint64 values = 0;
    for (auto _ : state) {
        std::vector<std::vector<QVariant>> rows;
        for (const QByteArray &sql : queries) {
            sqlite3_stmt *statement = nullptr;
            sqlite3_prepare_v2(db, sql.constData(), sql.size(), &statement, nullptr);
            const int columns = sqlite3_column_count(statement);
            while (sqlite3_step(statement) == SQLITE_ROW) {
                std::vector<QVariant> row(static_cast<size_t>(columns));
                for (int c = 0; c < columns; ++c) {
                    if (sqlite3_column_type(statement, c) == SQLITE_INTEGER) {
                        row[size_t(c)] = qlonglong(sqlite3_column_int64(statement, c));
                    } else if (sqlite3_column_type(statement, c) == SQLITE_BLOB) {
                        row[size_t(c)] =
                            QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, c)),
                                       sqlite3_column_bytes(statement, c));
                    } else {
                        row[size_t(c)] = QString::fromUtf8(
                            reinterpret_cast<const char *>(sqlite3_column_text(statement, c)),
                            sqlite3_column_bytes(statement, c));
                    }
                }
                rows.push_back(std::move(row));
            }
            sqlite3_finalize(statement);
        }
        values = qint64(rows.size());
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(values);
}

// Opening the keyed declaration file, which the client does once per file
// and process: the key derivation is most of it.
void openDeclaration(benchmark::State &state)
{
    const QByteArray path = currentDbFilePath.toUtf8();
    const QByteArray key = KEPDbCredentialsProvider().getPassword(QString()).toUtf8();
    for (auto _ : state) {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_key(db, key.constData(), key.size());
        if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
            SQLITE_OK) {
            state.SkipWithError("cannot read the declaration");
        }
        sqlite3_close(db);
    }
}

// Prints the runs as usual and keeps each benchmark's real time per
// iteration: the median of the repetitions when there are some.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred) {
                continue;
            }
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                m_medians[name] = seconds;
            } else if (run.run_type == Run::RT_Iteration && !m_medians.count(name)) {
                m_times[name] = seconds;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios()
    {
        for (const auto &median : m_medians) {
            m_times[median.first] = median.second;
        }
        const double painting = time("report-pdf/bare-painting");
        const double reading = time("report-pdf/bare-read");
        if (painting <= 0 || reading <= 0) {
            return;
        }
        std::printf("\nratio engine / bare work (real time per export, target 2)\n");
        printRatio("engine-from-template / (bare-painting + bare-read)",
                   time("report-pdf/engine-from-template"), painting + reading);
        printRatio("engine-from-data / bare-painting", time("report-pdf/engine-from-data"),
                   painting);
        const double open = time("report-pdf/open-declaration");
        if (open > 0) {
            std::printf("  opening the keyed file, once per file and process: %.1f ms\n",
                        open * 1e3);
        }
    }

private:
    double time(const std::string &name) const
    {
        const auto found = m_times.find(name);
        return found == m_times.end() ? 0 : found->second;
    }

    static void printRatio(const char *label, double ours, double bare)
    {
        if (ours > 0 && bare > 0) {
            std::printf("  %-52s %6.3f  (%.1f ms / %.1f ms)\n", label, ours / bare, ours * 1e3,
                        bare * 1e3);
        }
    }

    std::map<std::string, double> m_times;
    std::map<std::string, double> m_medians;
};

} // namespace

int main(int argc, char **argv)
{
    // A benchmark needs no display.
    if (!std::getenv("QT_QPA_PLATFORM")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    KEPApplication app(argc, argv);
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("db"));
    g_output = dir.filePath(QStringLiteral("report.pdf"));
    QString error;
    if (!ReportFixtures::writeDeclaration(database, declarationRows(), &error)) {
        std::fprintf(stderr, "cannot write the declaration: %s\n", qPrintable(error));
        return 1;
    }
    currentDbFilePath = database;
    if (!KEPMainModel::getModel()->m_pStorageWapper) {
        std::fprintf(stderr, "cannot open the declaration\n");
        return 1;
    }
    g_template = KEPReportLoading::pointAtDeclarationFile(
        KEPResource::getResource()->getPrintTemplate(kItem), database);

    for (const auto &entry : std::vector<std::pair<const char *, void (*)(benchmark::State &)>>{
             {"report-pdf/engine-from-template", engineFromTemplate},
             {"report-pdf/engine-from-data", engineFromData},
             {"report-pdf/bare-painting", barePainting},
             {"report-pdf/bare-read", bareRead},
             {"report-pdf/open-declaration", openDeclaration}}) {
        benchmark::RegisterBenchmark(entry.first, entry.second)->Unit(benchmark::kMillisecond);
    }

    // The machine is shared with builds: without arguments of its own the
    // run repeats each benchmark, interleaved, and compares the medians.
    std::vector<char *> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=5";
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    if (argc == 1) {
        args.insert(args.end(), {repetitions, interleave, aggregates});
    }
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
