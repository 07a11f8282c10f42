// A declaration report of more than 30 pages rendered to PDF by the report
// engine, beside a bare QPdfWriter loop that paints the same text boxes
// (texts, fonts, rectangles, borders) straight from the finished layout.
// After the runs, the ratio engine / bare is printed.

#include "KEPApplication.h"
#include "KEPReportEngine.h"

#include <sqlcipher/sqlite3.h>

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

const char kKey[] = "bench#1";
constexpr int kEducationRows = 900;

QString g_database;
QString g_output;
QByteArray g_template;

class Provider : public KEPReport::IDbCredentialsProvider
{
public:
    QString getUserName(const QString &) override { return QString(); }
    QString getPassword(const QString &) override { return QString::fromLatin1(kKey); }
};

Provider g_provider;

bool exec(sqlite3 *db, const QString &sql)
{
    return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The list fixture: education rows of the length applicants write.
bool createDeclaration(const QString &path)
{
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK;
    const QStringList schema = {
        QStringLiteral("PRAGMA key = '%1'").arg(QLatin1String(kKey)),
        QStringLiteral("CREATE TABLE Declarer_ImBasicInfo(id INTEGER PRIMARY KEY, name TEXT)"),
        QStringLiteral("CREATE TABLE Declarer_ImEduBackground(id INTEGER PRIMARY KEY, startTime TEXT,"
                       " endTime TEXT, nameOfCollegeInChinese TEXT, nameOfCollegeInChineseOther TEXT)"),
        QStringLiteral("CREATE TABLE Declarer_ImEntHonor(id INTEGER PRIMARY KEY, time TEXT, name TEXT)"),
        QStringLiteral("CREATE TABLE Declarer_ImSocialOrgSitu(id INTEGER PRIMARY KEY, orgName TEXT)"),
        QStringLiteral("INSERT INTO Declarer_ImBasicInfo(name) VALUES ('张三')"),
        QStringLiteral("BEGIN"),
    };
    for (const QString &sql : schema) {
        ok = ok && exec(db, sql);
    }
    for (int i = 0; ok && i < kEducationRows; ++i) {
        ok = exec(db, QStringLiteral("INSERT INTO Declarer_ImEduBackground(startTime, endTime,"
                                     " nameOfCollegeInChinese, nameOfCollegeInChineseOther)"
                                     " VALUES ('%1-09', '%2-07', '%3', '%4')")
                          .arg(1990 + i % 30)
                          .arg(1994 + i % 30)
                          .arg(i % 3 == 1 ? QStringLiteral("其他") : QStringLiteral("哈尔滨工业大学"))
                          .arg(i % 3 == 1 ? QStringLiteral("中国科学院沈阳自动化研究所") : QString()));
    }
    ok = ok && exec(db, QStringLiteral("COMMIT"));
    sqlite3_close(db);
    return ok;
}

QByteArray loadTemplate(const QString &databasePath)
{
    // The list fixture of the engine's tests.
    QFile file(QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../tests/data/reports/bands.lrxml")));
    if (!file.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QRegularExpression(QStringLiteral("<databaseName Type=\"QString\">[^<]+</databaseName>")),
                 QStringLiteral("<databaseName Type=\"QString\">%1</databaseName>").arg(databasePath.toHtmlEscaped()));
    return text.toUtf8();
}

std::unique_ptr<KEPReport::ReportEngine> newEngine()
{
    auto engine = std::make_unique<KEPReport::ReportEngine>();
    engine->dataManager()->registerDbCredentialsProvider(&g_provider);
    QByteArray bytes = g_template;
    engine->loadFromByteArray(&bytes);
    return engine;
}

// What the engine does for an export: read the template and the data, lay
// the pages out at the PDF's resolution and paint them.
void engineFromTemplate(benchmark::State &state)
{
    int pages = 0;
    for (auto _ : state) {
        std::unique_ptr<KEPReport::ReportEngine> engine = newEngine();
        if (!engine->printToPdf(g_output)) {
            state.SkipWithError(qPrintable(engine->lastError()));
            return;
        }
        pages = engine->layout(1200).pages.size();
    }
    state.counters["pages"] = pages;
}

// The same with the data already read: layout and painting only.
void engineFromData(benchmark::State &state)
{
    std::unique_ptr<KEPReport::ReportEngine> engine = newEngine();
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
            const QRectF rect(item.rect.x() * scale, item.rect.y() * scale, item.rect.width() * scale,
                              item.rect.height() * scale);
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

// Opening the keyed declaration file, which every export does once: the key
// derivation is most of it, whatever the report's length.
void openDeclaration(benchmark::State &state)
{
    const QByteArray path = g_database.toUtf8();
    const QByteArray key = QStringLiteral("PRAGMA key = '%1'; SELECT count(*) FROM sqlite_master;")
                               .arg(QLatin1String(kKey))
                               .toUtf8();
    for (auto _ : state) {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        if (sqlite3_exec(db, key.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            state.SkipWithError("cannot read the declaration");
        }
        sqlite3_close(db);
    }
}

// The floor: the same boxes painted with QPainter::drawText, nothing measured.
void bare(benchmark::State &state)
{
    const KEPReport::ReportLayout layout = newEngine()->layout(1200);
    const qreal scale = 1200 / 254.0;
    for (auto _ : state) {
        QPdfWriter writer(g_output);
        writer.setResolution(1200);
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
            const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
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
        const auto bareTime = m_times.find("report-pdf/bare");
        if (bareTime == m_times.end() || bareTime->second <= 0) {
            return;
        }
        std::printf("\nratio engine / bare QPdfWriter painting (real time per export)\n");
        for (const char *name : {"report-pdf/engine-from-template", "report-pdf/engine-from-data"}) {
            const auto engine = m_times.find(name);
            if (engine != m_times.end()) {
                std::printf("  %-34s %6.3f  (%.1f ms / %.1f ms)\n", name, engine->second / bareTime->second,
                            engine->second * 1e3, bareTime->second * 1e3);
            }
        }
        const auto open = m_times.find("report-pdf/open-declaration");
        if (open != m_times.end()) {
            std::printf("  opening the keyed file alone: %.1f ms of each export from the template\n",
                        open->second * 1e3);
        }
    }

private:
    std::map<std::string, double> m_times;
    std::map<std::string, double> m_medians;
};

} // namespace

int main(int argc, char **argv)
{
    KEPApplication app(argc, argv);
    QTemporaryDir dir;
    g_database = dir.filePath(QStringLiteral("db"));
    const QString &database = g_database;
    g_output = dir.filePath(QStringLiteral("report.pdf"));
    if (!createDeclaration(database)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(database));
        return 1;
    }
    g_template = loadTemplate(database);

    benchmark::RegisterBenchmark("report-pdf/engine-from-template", engineFromTemplate)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("report-pdf/engine-from-data", engineFromData)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("report-pdf/bare", bare)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("report-pdf/open-declaration", openDeclaration)->Unit(benchmark::kMillisecond);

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
