// The item-64 declaration report (the shipped template, over a declaration
// of about thirty pages) exported to PDF by the report engine, beside the
// same work done bare. Two pairs compare a whole export and the painting:
// "from the template" sets the engine's export beside a bare export that
// reads the same rows with the template's queries and lays the same texts
// out with QTextLayout, band under band, on pages of the same size, then
// paints them; "painting" sets the engine's painting of its laid-out pages
// beside painting the same laid-out lines, images and borders. The bare
// steps are also measured apart: the reading, the layout of every text at
// its box's width, the painting. As in the client, the declaration is held
// open by the main model, keyed once, and every export reads through that
// connection. After the runs the ratio of each pair is printed.

#include "BenchSupport.h"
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
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextLayout>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kItem = 64;
// Copies of each list row of the fixture: some thirty printed pages.
// KEP_BENCH_LIST_COPIES sets another number (1000 for the lists at 1,000
// rows).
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
    bool given = false;
    const int copies = qEnvironmentVariableIntValue("KEP_BENCH_LIST_COPIES", &given);
    for (int copy = 0; copy < (given ? copies : kListCopies); ++copy) {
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

// One item of a laid-out page as a program that keeps its laid-out text
// paints it: the text broken into lines once (a QTextLayout per paragraph at
// the box's inner width), the image scaled into its box, the borders.
struct BareItem
{
    QRectF rect;
    int borders = 0;
    QPointF textOrigin;
    std::vector<std::unique_ptr<QTextLayout>> paragraphs;
    QImage image;
    QRectF imageTarget;
};
using BarePage = std::vector<BareItem>;

void layOutText(BareItem *bare, const KEPReport::LayoutItem &item, qreal scale,
                QPaintDevice *device)
{
    const qreal margin = item.margin * scale;
    const QRectF inner = bare->rect.adjusted(margin, margin, -margin, -margin);
    QTextOption option(item.alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    qreal y = 0;
    for (const QString &paragraph : item.text.split(QLatin1Char('\n'))) {
        auto layout = std::make_unique<QTextLayout>(paragraph, item.font, device);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(qMax<qreal>(inner.width(), 1));
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout->endLayout();
        bare->paragraphs.push_back(std::move(layout));
    }
    qreal offset = 0;
    if (item.alignment & Qt::AlignVCenter) {
        offset = (inner.height() - y) / 2;
    } else if (item.alignment & Qt::AlignBottom) {
        offset = inner.height() - y;
    }
    bare->textOrigin = inner.topLeft() + QPointF(0, qMax<qreal>(0, offset));
}

// One item ready to paint, its top at `top`: the text broken into lines,
// the image fitted into its box.
BareItem bareItem(const KEPReport::LayoutItem &item, qreal top, qreal scale, QPaintDevice *device)
{
    BareItem one;
    one.rect =
        QRectF(item.rect.x() * scale, top, item.rect.width() * scale, item.rect.height() * scale);
    one.borders = item.borders;
    if (item.kind == KEPReport::LayoutItem::Kind::Image && !item.image.isNull()) {
        one.image = item.image;
        QSizeF size = item.image.size();
        size.scale(one.rect.size(), Qt::KeepAspectRatio);
        one.imageTarget =
            QRectF(one.rect.center() - QPointF(size.width() / 2, size.height() / 2), size);
    } else if (!item.text.isEmpty()) {
        layOutText(&one, item, scale, device);
    }
    return one;
}

// Every page of the layout made ready to paint on the device.
std::vector<BarePage> layOutBare(const KEPReport::ReportLayout &layout, QPaintDevice *device)
{
    const qreal scale = layout.dpi / 254.0;
    std::vector<BarePage> pages;
    for (const KEPReport::LayoutPage &page : layout.pages) {
        BarePage bare;
        for (const KEPReport::LayoutBand &band : page.bands) {
            for (const KEPReport::LayoutItem &item : band.items) {
                bare.push_back(bareItem(item, item.rect.y() * scale, scale, device));
            }
        }
        pages.push_back(std::move(bare));
    }
    return pages;
}

void paintBare(QPainter &painter, const BarePage &page, const QPen &pen)
{
    for (const BareItem &item : page) {
        painter.setPen(Qt::black);
        for (const std::unique_ptr<QTextLayout> &paragraph : item.paragraphs) {
            for (int i = 0; i < paragraph->lineCount(); ++i) {
                paragraph->lineAt(i).draw(&painter, item.textOrigin);
            }
        }
        if (!item.image.isNull()) {
            painter.drawImage(item.imageTarget, item.image);
        }
        if (!item.borders) {
            continue;
        }
        const QRectF &rect = item.rect;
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

// A PDF printer set up as the engine sets up its own for an export: high
// resolution, the layout's paper, the full page.
void setUpPrinter(QPrinter &printer, const KEPReport::ReportLayout &layout)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(g_output);
    printer.setFullPage(true);
    printer.setPageLayout(
        QPageLayout(QPageSize(layout.pages.first().size / 10, QPageSize::Millimeter),
                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

KEPReport::ReportLayout exportLayout()
{
    KEPDbCredentialsProvider provider;
    return newEngine(&provider)->layout(QPrinter(QPrinter::HighResolution).resolution());
}

// The engine's own painting of the laid-out pages, without the layout.
void enginePainting(benchmark::State &state)
{
    const KEPReport::ReportLayout layout = exportLayout();
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        setUpPrinter(printer, layout);
        QPainter painter(&printer);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < layout.pages.size(); ++i) {
            if (i > 0) {
                printer.newPage();
            }
            KEPReport::paintPage(&painter, layout, i);
        }
    }
    state.counters["pages"] = layout.pages.size();
}

// The floor of the layout: every text of the laid-out pages broken into
// lines at its box's width, on the PDF's device.
void bareLayout(benchmark::State &state)
{
    const KEPReport::ReportLayout layout = exportLayout();
    QPrinter device(QPrinter::HighResolution);
    setUpPrinter(device, layout);
    for (auto _ : state) {
        benchmark::DoNotOptimize(layOutBare(layout, &device));
    }
}

// The floor of the painting: the same lines, laid out beforehand, and the
// same images and borders.
void barePainting(benchmark::State &state)
{
    const KEPReport::ReportLayout layout = exportLayout();
    std::vector<BarePage> pages;
    {
        QPrinter device(QPrinter::HighResolution);
        setUpPrinter(device, layout);
        pages = layOutBare(layout, &device);
    }
    const qreal scale = layout.dpi / 254.0;
    QPen pen(Qt::black, scale);
    pen.setCapStyle(Qt::SquareCap);
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        setUpPrinter(printer, layout);
        QPainter painter(&printer);
        painter.setRenderHint(QPainter::Antialiasing);
        for (size_t i = 0; i < pages.size(); ++i) {
            if (i > 0) {
                printer.newPage();
            }
            paintBare(painter, pages[i], pen);
        }
    }
    state.counters["pages"] = double(pages.size());
}

// The template's queries, as the engine reads them from the template.
std::vector<QByteArray> templateQueries()
{
    KEPReport::ReportDocument document;
    QString error;
    QStringList problems;
    KEPReport::readTemplate(g_template, &document, &error, &problems);
    std::vector<QByteArray> queries;
    for (const KEPReport::QueryDesc &query : document.queries) {
        queries.push_back(query.text.toUtf8());
    }
    return queries;
}

// Every query run on the open connection, each value copied out once.
std::vector<std::vector<QVariant>> readRows(const std::vector<QByteArray> &queries)
{
    sqlite3 *db = KEPMainModel::getModel()->m_pStorageWapper->storage()->handle();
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
    return rows;
}

// The floor of the reading: every query of the template run on the open
// connection, each value copied out once.
void bareRead(benchmark::State &state)
{
    const std::vector<QByteArray> queries = templateQueries();
    qint64 values = 0;
    for (auto _ : state) {
        const std::vector<std::vector<QVariant>> rows = readRows(queries);
        values = qint64(rows.size());
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(values);
}

qreal textHeight(const BareItem &item)
{
    qreal height = 0;
    for (const std::unique_ptr<QTextLayout> &paragraph : item.paragraphs) {
        for (int i = 0; i < paragraph->lineCount(); ++i) {
            height += paragraph->lineAt(i).height();
        }
    }
    return height;
}

// A whole export done bare from the same rows and the same texts: the
// template's queries read, then the printed texts in their bands (the texts
// and the bands' columns as the report prints them, taken once before the
// runs) laid out with QTextLayout band under band on pages of the report's
// size, a new page where the next band does not fit, and painted with the
// images and borders onto the PDF printer. No page break, position or
// height of the engine's layout is used.
void bareFromTemplate(benchmark::State &state)
{
    const std::vector<QByteArray> queries = templateQueries();
    const KEPReport::ReportLayout layout = exportLayout();
    std::vector<const KEPReport::LayoutBand *> bands;
    for (const KEPReport::LayoutPage &page : layout.pages) {
        for (const KEPReport::LayoutBand &band : page.bands) {
            bands.push_back(&band);
        }
    }
    const qreal scale = layout.dpi / 254.0;
    const qreal top = layout.pages.first().bands.first().rect.top() * scale;
    const qreal bottom = layout.pages.first().size.height() * scale - top;
    QPen pen(Qt::black, scale);
    pen.setCapStyle(Qt::SquareCap);
    int pages = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(readRows(queries));
        QPrinter printer(QPrinter::HighResolution);
        setUpPrinter(printer, layout);
        QPainter painter(&printer);
        painter.setRenderHint(QPainter::Antialiasing);
        pages = 1;
        qreal y = top;
        for (const KEPReport::LayoutBand *band : bands) {
            BarePage items;
            qreal height = 0;
            for (const KEPReport::LayoutItem &item : band->items) {
                const qreal offset = (item.rect.y() - band->rect.y()) * scale;
                BareItem one = bareItem(item, offset, scale, &printer);
                const qreal itemHeight = one.paragraphs.empty()
                                             ? one.rect.height()
                                             : textHeight(one) + 2 * item.margin * scale;
                height = qMax(height, offset + itemHeight);
                items.push_back(std::move(one));
            }
            if (y + height > bottom && y > top) {
                printer.newPage();
                ++pages;
                y = top;
            }
            painter.save();
            painter.translate(0, y);
            paintBare(painter, items, pen);
            painter.restore();
            y += height;
        }
    }
    state.counters["pages"] = pages;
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

// One pair: ours / bare, on the clock and on the processor.
void printRatio(const char *label, const BenchTimes &ours, const BenchTimes &bare)
{
    if (ours.real > 0 && bare.real > 0) {
        std::printf("  %-56s %6.3f  (%.1f ms / %.1f ms)   cpu %6.3f\n", label,
                    ours.real / bare.real, ours.real * 1e3, bare.real * 1e3, ours.cpu / bare.cpu);
    }
}

BenchTimes sum(std::initializer_list<BenchTimes> parts)
{
    BenchTimes all;
    for (const BenchTimes &part : parts) {
        all.real += part.real;
        all.cpu += part.cpu;
    }
    return all;
}

void printRatios(const MedianReporter &reporter)
{
    const BenchTimes painting = reporter.times("report-pdf/bare-painting");
    const BenchTimes layout = reporter.times("report-pdf/bare-layout");
    const BenchTimes reading = reporter.times("report-pdf/bare-read");
    if (painting.real <= 0 || layout.real <= 0 || reading.real <= 0) {
        return;
    }
    std::printf("\nratio engine / bare work (medians per export, target 2)\n");
    printRatio("from the template: engine-from-template / bare-from-template",
               reporter.times("report-pdf/engine-from-template"),
               reporter.times("report-pdf/bare-from-template"));
    printRatio("engine-from-template / (bare read + layout + painting)",
               reporter.times("report-pdf/engine-from-template"), sum({reading, layout, painting}));
    printRatio("engine-from-data / (bare layout + painting)",
               reporter.times("report-pdf/engine-from-data"), sum({layout, painting}));
    printRatio("painting: engine-painting / bare-painting",
               reporter.times("report-pdf/engine-painting"), painting);
    const double open = reporter.times("report-pdf/open-declaration").real;
    if (open > 0) {
        std::printf("  opening the keyed file, once per file and process: %.1f ms\n", open * 1e3);
    }
}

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
             {"report-pdf/engine-painting", enginePainting},
             {"report-pdf/bare-layout", bareLayout},
             {"report-pdf/bare-painting", barePainting},
             {"report-pdf/bare-read", bareRead},
             {"report-pdf/bare-from-template", bareFromTemplate},
             {"report-pdf/open-declaration", openDeclaration}}) {
        benchmark::RegisterBenchmark(entry.first, entry.second)->Unit(benchmark::kMillisecond);
    }

    std::vector<char *> args = benchArguments(argc, argv, 9);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
