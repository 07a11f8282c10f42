/*
 * Checks the report engine from a declaration file through its layout to the PDF. A typical test
 * writes rows into a fresh Declaration, loads a fixture template for that file, asks for a layout
 * and compares bands, items, positions and page numbers in units of 0.1 mm. Further tests set a
 * LayoutBudget to drive the engine against its bounds, measure text blocks without a report, or
 * watch who owns connections, providers and keys. Rows have to be in the file before the layout
 * that should show them, because the data is read when a layout is made and not when the template
 * is loaded.
 */
#include "KEPCause.h"
#include "KEPCauseTexts.h"
#include "KEPReportEngine.h"
#include "KEPReportPreviewWidget.h"
#include "KEPReportTextBlock.h"
#include "KEPSanitized.h"
#include "KEPTestPictures.h"
#include "KEPTestSupport.h"
#include "ReportFixture.h"
#include "ReportTests.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPdfDocument>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <ctime>

using namespace ReportFixture;
using KEPReport::LayoutItem;
using KEPReport::Printed;
using KEPReport::ReportLayout;

namespace {

// The content area of the fixtures' A4 pages, in 0.1 mm: margins of 25 mm
// and a page footer of 6 mm.
constexpr qreal kContentTop = 250;
// Comes to 2660, which leaves 2410 of height for content on a page that starts at 250.
constexpr qreal kContentBottom = 2970 - 250 - 60;

// Row i runs from September 2001 + i to July 2005 + i, and its college cycles through the three
// names. Where i % 3 is 1 the college is the choice for other and carries a detail; the remaining
// rows store NULL there. So three rows give one row with a detail in the middle. After a failed
// insert no further one is tried.
bool addEducation(Declaration &declaration, int rows)
{
    const QStringList colleges{QStringLiteral("清华大学"), QStringLiteral("其他"),
                               QStringLiteral("北京大学")};
    bool ok = true;
    for (int i = 0; i < rows; ++i) {
        ok =
            ok && declaration.execute(
                      QStringLiteral("INSERT INTO Declarer_ImEduBackground(startTime, endTime, "
                                     "nameOfCollegeInChinese,"
                                     " nameOfCollegeInChineseOther) VALUES (?, ?, ?, ?)"),
                      {QStringLiteral("%1-09").arg(2001 + i), QStringLiteral("%1-07").arg(2005 + i),
                       colleges.at(i % 3), i % 3 == 1 ? QStringLiteral("某某研究院") : QString()});
    }
    return ok;
}

// The entries of more follow the column order of the statement after the name: time, mainStory,
// introduction, baseResume, photo. A test gives them up to the last one it needs and passes
// QString() for those it skips. More than five would outnumber the placeholders, and the surplus
// bind makes execute return false.
bool addBasicInfo(Declaration &declaration, const QString &name, const QVariantList &more = {})
{
    QVariantList values{name};
    values += more;
    // Null strings fill the list up to the six placeholders and are stored as NULL, so a column a
    // test does not mention reads as empty.
    while (values.size() < 6) {
        values.append(QString());
    }
    return declaration.execute(
        QStringLiteral("INSERT INTO Declarer_ImBasicInfo(name, time, mainStory,"
                       " introduction, baseResume, ZhengJianZhao) VALUES (?, ?, ?, ?, ?, ?)"),
        values);
}

// Joins without a separator, so comparing the result with the stored text shows a character lost,
// doubled or added where a text was cut between pages.
QString joinedText(const QList<LayoutItem> &items)
{
    QString text;
    for (const LayoutItem &item : items) {
        text += item.text;
    }
    return text;
}

// One flat colour is enough, because the tests that use it compare the size of the printed picture
// and not its content.
QByteArray pngBytes(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// The enums travel through test data columns, which keep their values in QVariant and so need them
// known as metatypes. The macro specializes a template of Qt's and has to stand outside the
// unnamed namespace.
Q_DECLARE_METATYPE(KEPCause)
Q_DECLARE_METATYPE(KEPLimit)

class LayoutTests : public QObject
{
    Q_OBJECT

private slots:
    void bandsPrintInOrderAndDataBandsOncePerRow()
    {
        // The honour and organisation tables stay empty. In the expected names DataHeader2
        // therefore stands without a DataBand2 after it, while DataBand5 prints although its
        // source has no rows.
        Declaration declaration;
        QVERIFY(addEducation(declaration, 3));
        QVERIFY(addBasicInfo(declaration, QStringLiteral("张三")));
        LoadedReport report(QStringLiteral("bands.lrxml"), declaration.path());
        QVERIFY(report.isLoaded());
        const ReportLayout layout = report.layout();
        QVERIFY2(layout.error.isEmpty(), qPrintable(layout.error));
        QCOMPARE(layout.pages.size(), 1);
        const KEPReport::LayoutPage &page = layout.pages.first();
        QCOMPARE(bandNames(page), QStringList({"ReportHeader1", "DataHeader1", "DataBand1",
                                               "DataBand1", "DataBand1", "DataHeader2", "DataBand3",
                                               "DataBand4", "DataBand5", "PageFooter1"}));
        // Walks down the page: a band has to begin exactly where the one before it ended, the
        // first one at the top of the content. The loop stops short of the last band, the footer,
        // which does not follow the flow.
        qreal bottom = kContentTop;
        for (int i = 0; i + 1 < page.bands.size(); ++i) {
            QCOMPARE(page.bands.at(i).rect.top(), bottom);
            QCOMPARE(page.bands.at(i).rect.left(), 320.0);
            bottom = page.bands.at(i).rect.bottom();
        }
        // The footer hangs from the bottom margin and ends at 2720; its 60 of height put its top
        // at 2660, where the content ends.
        QCOMPARE(page.bands.last().rect.bottom(), 2970.0 - 250);
        // Two headers come first, so index 2 is the first DataBand1 and index 4 the third. Rows
        // count from 0.
        QCOMPARE(page.bands.at(2).row, 0);
        QCOMPARE(page.bands.at(4).row, 2);

        QStringList numbers;
        QStringList colleges;
        for (const LayoutItem &item : itemsNamed(layout, QStringLiteral("eduNumber"))) {
            numbers.append(item.text);
        }
        for (const LayoutItem &item : itemsNamed(layout, QStringLiteral("eduCollege"))) {
            colleges.append(item.text);
        }
        // The printed line number counts from 1, unlike the row of the band, which counts from 0.
        QCOMPARE(numbers, QStringList({"1", "2", "3"}));
        // The second row stores the choice for other together with a detail, so it prints both
        // with a colon between them; the other two print the college alone.
        QCOMPARE(colleges, QStringList({"清华大学", "其他:某某研究院", "北京大学"}));
        QCOMPARE(itemsNamed(layout, QStringLiteral("pageNumber")).first().text,
                 QStringLiteral("1"));
    }

    void dataHeaderPrintsOverAnEmptyList()
    {
        Declaration declaration;
        LoadedReport report(QStringLiteral("bands.lrxml"), declaration.path());
        // value(0) gives an empty page instead of an assertion when the layout has none. It also
        // returns a copy, so the pointers bandNamed returns stay usable after the temporary layout
        // is gone.
        const KEPReport::LayoutPage page = report.layout().pages.value(0);
        QVERIFY(bandNamed(page, QStringLiteral("DataHeader1")));
        QVERIFY(bandNamed(page, QStringLiteral("DataHeader2")));
        QVERIFY(!page.bands.isEmpty());
        // The list bands are repeated per row, so no rows means no band at all, not one blank
        // line.
        QVERIFY(!bandNames(page).contains(QStringLiteral("DataBand1")));
        QVERIFY(!bandNames(page).contains(QStringLiteral("DataBand2")));
    }

    void bandsWithoutARealSourcePrintOnce_data()
    {
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        QTest::newRow("no data source") << "DataBand3"
                                        << "signature" << QStringLiteral("申报人签字:张三");
        QTest::newRow("a source the template lacks")
            << "DataBand4"
            << "opinion" << QStringLiteral("    申报人和本企业有关信息属实，特推荐申报。");
        // The organisation table holds no rows here, yet the band is expected once with an empty
        // text in its cell.
        QTest::newRow("an empty source printed if empty") << "DataBand5"
                                                          << "orgName" << QString();
    }

    void bandsWithoutARealSourcePrintOnce()
    {
        QFETCH(QString, band);
        QFETCH(QString, item);
        QFETCH(QString, text);
        Declaration declaration;
        // Two rows: a field of a source in a band without one reads the first.
        QVERIFY(addBasicInfo(declaration, QStringLiteral("张三")));
        QVERIFY(addBasicInfo(declaration, QStringLiteral("李四")));
        LoadedReport report(QStringLiteral("bands.lrxml"), declaration.path());
        const KEPReport::LayoutPage page = report.layout().pages.value(0);
        // The basic information holds two rows, so a band that wrongly ran over them would be
        // counted twice.
        QCOMPARE(bandNames(page).count(band), 1);
        const LayoutItem *printed = itemNamed(page, item);
        QVERIFY(printed);
        QCOMPARE(printed->text, text);
    }

    void dataSourceNamesIgnoreLetterCase()
    {
        // The band names "declarer_imedubackground", the query
        // "Declarer_ImEduBackground"; a field writes its column "ENDTIME".
        Declaration declaration;
        QVERIFY(addEducation(declaration, 2));
        LoadedReport report(QStringLiteral("bands.lrxml"), declaration.path());
        QStringList times;
        for (const LayoutItem &item : itemsNamed(report.layout(), QStringLiteral("eduTime"))) {
            times.append(item.text);
        }
        // Both columns have to arrive for the text to match: the start time, the literal between
        // them, and the end time asked for in capitals.
        QCOMPARE(times, QStringList({"2001-09到2005-07", "2002-09到2006-07"}));
    }

    void hideIfEmptyTakesTheItemAndItsSpace_data()
    {
        QTest::addColumn<QString>("introduction");
        QTest::addColumn<bool>("shown");
        QTest::newRow("empty") << QString() << false;
        // White space and a line break alone count as empty, so the item goes just as it does for
        // NULL.
        QTest::newRow("blank") << QStringLiteral("  \n ") << false;
        QTest::newRow("filled") << QStringLiteral("任职期间主持了企业的技术改造。") << true;
    }

    void hideIfEmptyTakesTheItemAndItsSpace()
    {
        QFETCH(QString, introduction);
        QFETCH(bool, shown);
        Declaration declaration;
        QVERIFY(addBasicInfo(declaration, QStringLiteral("张三"),
                             {QString(), QString(), introduction}));
        LoadedReport report(QStringLiteral("cells.lrxml"), declaration.path());
        const KEPReport::LayoutPage page = report.layout().pages.value(0);
        const KEPReport::LayoutBand *band = bandNamed(page, QStringLiteral("HideBand"));
        QVERIFY(band);
        const LayoutItem *intro = itemNamed(page, QStringLiteral("intro"));
        const LayoutItem *after = itemNamed(page, QStringLiteral("afterIntro"));
        QVERIFY(after);
        QCOMPARE(intro != nullptr, shown);
        // The hidden item accounts for 100 of the 180, so the band shrinks to 80 and the item
        // below it moves up by the same 100, to the top of the band.
        QCOMPARE(band->rect.height(), shown ? 180.0 : 80.0);
        QCOMPARE(after->rect.top(), band->rect.top() + (shown ? 100 : 0));
        // The band below has to follow the shrunken height; a band placed by its height in the
        // template would leave a gap of 100.
        QCOMPARE(bandNamed(page, QStringLiteral("RowBand"), 0)->rect.top(), band->rect.bottom());
    }

    void autoHeightGrowsARowOfCellsTogether_data()
    {
        QTest::addColumn<int>("resumeLength");
        QTest::addColumn<bool>("grows");
        // Ten characters fit the row's height of 100 and leave it alone; three hundred need more
        // lines than it can hold.
        QTest::newRow("short") << 10 << false;
        QTest::newRow("long") << 300 << true;
    }

    void autoHeightGrowsARowOfCellsTogether()
    {
        QFETCH(int, resumeLength);
        QFETCH(bool, grows);
        Declaration declaration;
        const QString resume = statement(resumeLength);
        QVERIFY(addBasicInfo(declaration, QStringLiteral("张三"),
                             {QString(), QString(), QString(), resume}));
        LoadedReport report(QStringLiteral("cells.lrxml"), declaration.path());
        const KEPReport::LayoutPage page = report.layout().pages.value(0);
        const KEPReport::LayoutBand *row = bandNamed(page, QStringLiteral("RowBand"), 0);
        QVERIFY(row);
        QCOMPARE(row->items.size(), 3);
        // One cell holds the long text, but all three have to start at the top of the row and
        // reach its full height, so a short cell is stretched with its neighbour.
        for (const LayoutItem &cell : row->items) {
            QCOMPARE(cell.rect.top(), row->rect.top());
            QCOMPARE(cell.rect.height(), row->rect.height());
        }
        QCOMPARE(row->rect.height() > 100, grows);
        // statement() already begins with four blanks and has none at its end, so this is the
        // stored text again: the indent of the first line must survive printing.
        QCOMPARE(itemNamed(page, QStringLiteral("baseResume"))->text,
                 resume.trimmed().prepend("    "));
        QCOMPARE(bandNamed(page, QStringLiteral("BelowBand"))->rect.top(), row->rect.bottom());
    }

    void longTextSplitsAcrossPagesWithNothingLost_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("minimumPages");
        QTest::newRow("1200 characters") << 1200 << 2;
        QTest::newRow("3000 characters") << 3000 << 3;
    }

    void longTextSplitsAcrossPagesWithNothingLost()
    {
        QFETCH(int, length);
        QFETCH(int, minimumPages);
        Declaration declaration;
        const QString story = statement(length);
        QVERIFY(addBasicInfo(declaration, QStringLiteral("张三"),
                             {QStringLiteral("2025-03-01"), story}));
        LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path());
        const ReportLayout layout = report.layout();
        // The report has other pages besides those of the statement, so the parts are looked up
        // through the indexes of the pages with this name.
        const QList<int> statementPages =
            pagesNamed(layout, QStringLiteral("三、任申报岗位期间情况简介"));
        QVERIFY(statementPages.size() >= minimumPages);

        const QList<LayoutItem> parts = itemsNamed(layout, QStringLiteral("mainStory"));
        // One part for each page of that name: no page of the statement comes out without a piece
        // of the text, and none holds two.
        QCOMPARE(parts.size(), statementPages.size());
        QCOMPARE(joinedText(parts), story);
        for (int i = 0; i < statementPages.size(); ++i) {
            const KEPReport::LayoutPage &page = layout.pages.at(statementPages.at(i));
            const KEPReport::LayoutBand *band = bandNamed(page, QStringLiteral("StoryBand"), 0);
            QVERIFY(band);
            // All parts belong to row 0 of the list; part tells them apart and counts from 0 in
            // page order.
            QCOMPARE(band->part, i);
            QVERIFY(band->rect.top() >= kContentTop);
            // The half unit, 0.05 mm, leaves room for rounding when the end of a cut text is
            // converted to page units.
            QVERIFY(band->rect.bottom() <= kContentBottom + 0.5);
            QVERIFY(!band->items.first().text.isEmpty());
            // The cover and the notes come before these pages, yet their numbers start at 1,
            // because numbering restarts at the first of them.
            QCOMPARE(page.number, i + 1);
            QCOMPARE(itemNamed(page, QStringLiteral("pageNumber"))->text, QString::number(i + 1));
        }
        // Every part but the last fills its page.
        const KEPReport::LayoutPage &first = layout.pages.at(statementPages.first());
        QCOMPARE(bandNamed(first, QStringLiteral("StoryBand"), 0)->rect.bottom(), kContentBottom);
    }

    void rowsThatDoNotFitStartTheNextPage()
    {
        Declaration declaration;
        // Forty rows of 80 take 3200, more than the 2410 of one page, but with the headers and the
        // closing bands still less than two pages hold.
        QVERIFY(addEducation(declaration, 40));
        LoadedReport report(QStringLiteral("bands.lrxml"), declaration.path());
        const ReportLayout layout = report.layout();
        QCOMPARE(layout.pages.size(), 2);
        int expectedRow = 0;
        for (const KEPReport::LayoutPage &page : layout.pages) {
            bool firstOnPage = true;
            for (const KEPReport::LayoutBand &band : page.bands) {
                if (band.name != QLatin1String("DataBand1")) {
                    // Headers, the closing bands and the footer are passed over; the checks below
                    // are about the rows of the one list.
                    continue;
                }
                // The counter runs on across both pages, so a row skipped or printed twice at the
                // page break shows up here. The macro evaluates its arguments once, which makes
                // the increment usable.
                QCOMPARE(band.row, expectedRow++);
                // A row that does not fit moves to the next page as a whole; part 0 with the full
                // height of 80 says that it was not cut.
                QCOMPARE(band.part, 0);
                QCOMPARE(band.rect.height(), 80.0);
                QVERIFY(band.rect.bottom() <= kContentBottom);
                if (firstOnPage && page.number == 2) {
                    QCOMPARE(band.rect.top(), kContentTop);
                }
                firstOnPage = false;
            }
            QCOMPARE(itemNamed(page, QStringLiteral("pageNumber"))->text,
                     QString::number(page.number));
        }
        QCOMPARE(expectedRow, 40);
        // A data header heads its list once, not on every page.
        QCOMPARE(bandNames(layout.pages.at(1)).count(QStringLiteral("DataHeader1")), 0);
    }

    void aListHeadingStaysWithItsFirstRow_data()
    {
        QTest::addColumn<int>("educationRows");
        // Twenty-five rows take 2000 of the 2410, and the headers above them 180, which leaves
        // 230. One more row leaves 150: after a heading of 80 there are 70, too few for an honour
        // of 80.
        QTest::addColumn<int>("headingPage");
        // The rows end 230 above the content's bottom: the heading (80) and
        // the first honour (80) fit below them.
        QTest::newRow("heading and first row fit") << 25 << 0;
        // 150 left: the heading alone would fit and end the page.
        QTest::newRow("only the heading fits") << 26 << 1;
    }

    void aListHeadingStaysWithItsFirstRow()
    {
        QFETCH(int, educationRows);
        QFETCH(int, headingPage);
        Declaration declaration;
        QVERIFY(addEducation(declaration, educationRows));
        QVERIFY(declaration.execute(
            QStringLiteral("INSERT INTO Declarer_ImEntHonor(time, name) VALUES ('2020', '荣誉')")));
        LoadedReport report(QStringLiteral("bands.lrxml"), declaration.path());
        const ReportLayout layout = report.layout();
        QVERIFY2(layout.error.isEmpty(), qPrintable(layout.error));
        // Two pages in both cases. Even where the heading and the honour fit on the first, the
        // bands after them run over to the second.
        QCOMPARE(layout.pages.size(), 2);
        const KEPReport::LayoutPage &page = layout.pages.at(headingPage);
        const KEPReport::LayoutBand *heading = bandNamed(page, QStringLiteral("DataHeader2"));
        const KEPReport::LayoutBand *first = bandNamed(page, QStringLiteral("DataBand2"), 0);
        QVERIFY(heading && first);
        // The first honour follows its heading directly, on the same page, wherever the pair ends
        // up.
        QCOMPARE(first->rect.top(), heading->rect.bottom());
        if (headingPage == 1) {
            QCOMPARE(heading->rect.top(), kContentTop);
            // The heading has to move without taking a row of the list before it along: the last
            // education row, row 25 here, stays on the first page.
            QVERIFY(bandNamed(layout.pages.at(0), QStringLiteral("DataBand1"), educationRows - 1));
        }
    }

    // A long text beside its caption is cut across pages; wherever the row
    // begins near a page's end, the caption prints whole, on a page that
    // also holds the first lines of its text.
    void aCaptionStaysWithTheFirstLineOfItsText()
    {
        const QString caption = QStringLiteral("申报人基本情况（300字以内）");
        // Long enough to run over a page end wherever the row starts, so that the cut is tested in
        // each round of the loop.
        const QString resume = statement(3000);
        int cut = 0;
        constexpr int kFillerLines = 45;
        // The filler goes into the introduction above the row and grows from 1 to 45 lines, which
        // moves the start of the row down the page one line at a time.
        for (int lines = 0; lines < kFillerLines; ++lines) {
            QStringList filler;
            for (int i = 0; i <= lines; ++i) {
                filler << QStringLiteral("第%1行").arg(i + 1);
            }
            Declaration declaration;
            QVERIFY(addBasicInfo(declaration, QStringLiteral("张三"),
                                 {QString(), QString(), filler.join(QLatin1Char('\n')), resume}));
            LoadedReport report(QStringLiteral("caption.lrxml"), declaration.path());
            const ReportLayout layout = report.layout();
            QVERIFY2(layout.error.isEmpty(), qPrintable(layout.error));
            // Guards the other side of the rule: keeping the caption with its text must not cost a
            // character at the cut.
            QCOMPARE(joinedText(itemsNamed(layout, QStringLiteral("baseResume"))), resume);
            int captionPages = 0;
            for (const KEPReport::LayoutPage &page : layout.pages) {
                const LayoutItem *shown = itemNamed(page, QStringLiteral("resumeCaption"));
                // A continuation of the row may carry the caption's cell with no text in it. Such
                // a page is not the caption's and is passed over.
                if (shown == nullptr || shown->text.isEmpty()) {
                    continue;
                }
                ++captionPages;
                QCOMPARE(shown->text, caption);
                const LayoutItem *text = itemNamed(page, QStringLiteral("baseResume"));
                // White space alone would not do: the page that shows the caption has to show
                // readable text beside it. The message names the filler length that broke the
                // rule.
                QVERIFY2(text && !text->text.trimmed().isEmpty(),
                         qPrintable(QStringLiteral("filler of %1 lines").arg(lines + 1)));
            }
            // Exactly one page: the caption is neither lost with a moved row nor repeated on a
            // continuation.
            QCOMPARE(captionPages, 1);
            cut += itemsNamed(layout, QStringLiteral("baseResume")).size() > 1 ? 1 : 0;
        }
        // Every start of the row was tried, and the text was cut each time.
        QCOMPARE(cut, kFillerLines);
    }

    void aBandTallerThanAPageIsCutAnyway()
    {
        Declaration declaration;
        // Five thousand characters are more than a page holds, so moving the band to a fresh page
        // cannot make it fit and it has to be cut. The short statement keeps the page's other text
        // out of the way.
        const QString introduction = statement(5000);
        QVERIFY(addBasicInfo(declaration, QStringLiteral("张三"),
                             {QString(), QStringLiteral("简短的事迹。"), introduction}));
        LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path());
        const ReportLayout layout = report.layout();
        const QList<LayoutItem> parts = itemsNamed(layout, QStringLiteral("introduction"));
        // Three parts at least mean that one in the middle has a page of its own, so cutting goes
        // on after the first cut.
        QVERIFY(parts.size() >= 3);
        QCOMPARE(joinedText(parts), introduction);
        for (const LayoutItem &part : parts) {
            QVERIFY(part.rect.top() >= kContentTop);
            QVERIFY(part.rect.bottom() <= kContentBottom + 0.5);
        }
    }

    void pageNumbersRestartWhereAPageSaysSo()
    {
        Declaration declaration;
        QVERIFY(addBasicInfo(declaration, QStringLiteral("张三"),
                             {QString(), QStringLiteral("简短的事迹。")}));
        LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path());
        const ReportLayout layout = report.layout();
        QStringList names;
        QList<int> numbers;
        QStringList footers;
        for (const KEPReport::LayoutPage &page : layout.pages) {
            names.append(page.name);
            numbers.append(page.number);
            // A page whose template has no page number item is written down as a dash, which keeps
            // the list aligned with the names.
            const LayoutItem *footer = itemNamed(page, QStringLiteral("pageNumber"));
            footers.append(footer ? footer->text : QStringLiteral("-"));
        }
        QCOMPARE(names,
                 QStringList({"0-封面", "填表须知", "三、任申报岗位期间情况简介", "6-个人承诺"}));
        // Cover, notes and statement each start again at 1, and the promise page counts on from
        // the statement to 2.
        QCOMPARE(numbers, QList<int>({1, 1, 1, 2}));
        QCOMPARE(footers, QStringList({"-", "-", "1", "2"}));
    }

    void coverItemsStandWhereTheyArePlaced_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QStringList>("date");
        // The stored date is printed by three items, so the month and day keep their leading
        // zeros; without a date all three stay empty but have to exist.
        QTest::newRow("dated") << QStringLiteral("2025-03-01") << QStringList({"2025", "03", "01"});
        QTest::newRow("no date") << QString() << QStringList({"", "", ""});
    }

    void coverItemsStandWhereTheyArePlaced()
    {
        QFETCH(QString, time);
        QFETCH(QStringList, date);
        Declaration declaration;
        // The picture, 413 x 626 pixels, is smaller than its cell at the layout's resolution, so
        // its size has to come out unchanged.
        QVERIFY(addBasicInfo(declaration, QStringLiteral("张三"),
                             {time, QString(), QString(), QString(), pngBytes(QSize(413, 626))}));
        LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path());
        const KEPReport::LayoutPage cover = report.layout().pages.value(0);
        QCOMPARE(cover.bands.size(), 1);
        // Items placed on the page itself, outside a band of the template, reach the layout in one
        // band of the kind PageItems.
        QCOMPARE(cover.bands.first().kind, KEPReport::BandKind::PageItems);
        const LayoutItem *name = itemNamed(cover, QStringLiteral("name"));
        QVERIFY(name);
        // Page coordinates in 0.1 mm: 65.1 mm from the left edge and 165 mm from the top, 87 mm
        // wide and 11.2 mm high.
        QCOMPARE(name->rect, QRectF(651, 1650, 870, 112));
        QCOMPARE(name->text, QStringLiteral("张三"));
        QCOMPARE(QStringList({itemNamed(cover, "year")->text, itemNamed(cover, "month")->text,
                              itemNamed(cover, "day")->text}),
                 date);
        // A fixed text between the date's items prints with or without a date.
        QCOMPARE(itemNamed(cover, QStringLiteral("monthText"))->text, QStringLiteral("月"));
        const LayoutItem *photo = itemNamed(cover, QStringLiteral("photo"));
        QVERIFY(photo);
        QCOMPARE(photo->image.size(), QSize(413, 626));
    }

    void aStoredPictureFarTooLargePrintsAsAnEmptyCell_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("bitDepth");
        // 900 million pixels take about 112 MB at one bit each and 3.6 GB at four bytes each,
        // while the file of one colour stays small. The size in the file's header has to decide,
        // not the number of stored bytes.
        QTest::newRow("1-bit 30 000 x 30 000") << QSize(30000, 30000) << 1;
        QTest::newRow("grey 20 000 x 20 000") << QSize(20000, 20000) << 8;
    }

    void aStoredPictureFarTooLargePrintsAsAnEmptyCell()
    {
        QFETCH(QSize, size);
        QFETCH(int, bitDepth);
        Declaration declaration;
        QVERIFY(addBasicInfo(
            declaration, QStringLiteral("张三"),
            {QString(), QString(), QString(), QString(), KEPTest::blackPng(size, bitDepth)}));
        LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path());

        const ReportLayout layout = report.layout();
        const LayoutItem *photo = itemNamed(layout.pages.value(0), QStringLiteral("photo"));
        QVERIFY(photo);
        // The item stays in the layout with a null image, so the cell keeps its place on the cover
        // and the rest of the report is printed.
        QVERIFY(photo->image.isNull());
        const QString notice = QStringLiteral("图片尺寸过大（%1*%2），打印时不予显示。")
                                   .arg(size.width())
                                   .arg(size.height());
        // The loss is told as a notice, not as an error: the layout has its pages, and the text
        // names the picture's width and height.
        QCOMPARE(layout.notices, QStringList{notice});

        // The preview tells the reader once, not at every new layout.
        KEPTest::DialogAnswering answering;
        KEPReport::PreviewReportWidget preview;
        preview.setReport(&report.engine());
        // The second call lays the same report out for the preview again, and the count of one box
        // below shows that the notice was not repeated.
        preview.setReport(&report.engine());
        QCOMPARE(KEPMessageBox::shown().size(), 1);
        QCOMPARE(KEPMessageBox::last().text, notice);
    }

    void aPrintedPhotoIsAJpegOrAPngDecodedForItsCell_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QSize>("printed");
        // Scaled into 1418 x 1843 with its proportions kept, the width decides: 1418 / 4000 is
        // less than 1843 / 3000. The height becomes 3000 * 1418 / 4000 = 1063.5, expected as 1063.
        QImage picture(QSize(4000, 3000), QImage::Format_RGB32);
        picture.fill(Qt::gray);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPEG");
        // The cell is 30 x 39 mm, 1418 x 1843 pixels at the layout's
        // resolution.
        QTest::newRow("a JPEG larger than its cell") << QVariant(jpeg) << QSize(1418, 1063);
        QTest::newRow("a PNG smaller than its cell")
            << QVariant(pngBytes(QSize(413, 626))) << QSize(413, 626);
        // A null QImage has the size 0 x 0, so that size in this table means an empty cell. The
        // picture inside the icon would print on its own; it is the container that is not
        // accepted.
        QTest::newRow("an icon holding a PNG")
            << QVariant(KEPTest::iconHolding(pngBytes(QSize(413, 626)))) << QSize(0, 0);
        // The picture is of modest size but makes the decoder go over it a hundred times more; the
        // number of scans, not the size, is what has it left out.
        QTest::newRow("a JPEG of too many scans")
            << QVariant(
                   KEPTest::withLastScanRepeated(KEPTest::progressiveJpeg(QSize(600, 900)), 100))
            << QSize(0, 0);
        // The row's text becomes the path of a PNG file.
        QTest::newRow("a text naming a picture file") << QVariant(QString()) << QSize(0, 0);
    }

    void aPrintedPhotoIsAJpegOrAPngDecodedForItsCell()
    {
        QFETCH(QVariant, stored);
        QFETCH(QSize, printed);
        QTemporaryDir dir;
        // A value of type string marks the row whose picture is named and not stored. The file is
        // made here because its path is known only once the temporary folder exists.
        if (stored.type() == QVariant::String) {
            QFile file(dir.filePath(QStringLiteral("photo.png")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write(pngBytes(QSize(413, 626))) > 0);
            // The path is bound as text and names a real, readable PNG. An empty cell therefore
            // shows that the engine did not follow it, not that the file could not be found.
            stored = file.fileName();
        }
        Declaration declaration;
        QVERIFY(addBasicInfo(declaration, QStringLiteral("张三"),
                             {QString(), QString(), QString(), QString(), stored}));
        LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path());

        const ReportLayout layout = report.layout();
        const LayoutItem *photo = itemNamed(layout.pages.value(0), QStringLiteral("photo"));
        QVERIFY(photo);
        QCOMPARE(photo->image.size(), printed);
        // A picture of a kind that is not printed leaves its cell empty without a word; the notice
        // belongs to pictures that are too large.
        QVERIFY(layout.notices.isEmpty());
    }

    void richTextPrintsItsTextNotItsMarkup()
    {
        Declaration declaration;
        // The name itself looks like markup, so one note tests both sides: tags of the template
        // take effect and vanish, tags from the data stay as characters.
        QVERIFY(addBasicInfo(declaration, QStringLiteral("<b>王五</b>")));
        LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path());
        const LayoutItem *notes =
            itemNamed(report.layout().pages.value(1), QStringLiteral("notes"));
        QVERIFY(notes);
        // The indent has to arrive as no-break spaces, because ordinary blanks at the start of a
        // rich text paragraph would collapse.
        QVERIFY(notes->text.startsWith(QStringLiteral("\u00a0\u00a0\u00a0\u00a0一、填写内容")));
        QVERIFY(notes->text.contains(QStringLiteral("人民币“万元”为单位")));
        // A field value is text, even when it looks like markup.
        QVERIFY(notes->text.contains(QStringLiteral("填报人<b>王五</b>。")));
    }

    void lineSpacingAddsItsSpaceBetweenLines_data()
    {
        QTest::addColumn<bool>("richText");
        QTest::newRow("rich text") << true;
        QTest::newRow("plain text") << false;
    }

    void lineSpacingAddsItsSpaceBetweenLines()
    {
        QFETCH(bool, richText);
        Declaration declaration;
        QVERIFY(addBasicInfo(declaration, QStringLiteral("张三")));
        QByteArray spaced = templateFor(QStringLiteral("pages.lrxml"), declaration.path());
        if (!richText) {
            // Without this property the same note is laid out as plain text, which lets both ways
            // of building a text block be measured on one template.
            spaced.replace("<allowHTML Type=\"bool\" Value=\"1\"/>", "");
        }
        QByteArray tight = spaced;
        tight.replace("<lineSpacing Type=\"int\" Value=\"10\"/>", "");
        // If the template no longer held the property in exactly this spelling, both documents
        // would be equal and the difference measured below would say nothing.
        QVERIFY(tight != spaced);
        // Declared outside the loop so that it outlives both engines, which keep a pointer to it.
        Provider provider;
        qreal heights[2];
        QByteArray *documents[2] = {&tight, &spaced};
        for (int i = 0; i < 2; ++i) {
            KEPReport::ReportEngine engine;
            engine.dataManager()->registerDbCredentialsProvider(&provider);
            QVERIFY(engine.loadFromByteArray(documents[i]));
            const ReportLayout layout = engine.layout(1200);
            const LayoutItem *notes = itemNamed(layout.pages.value(1), QStringLiteral("notes"));
            QVERIFY(notes && notes->block);
            // At 1200 pixels to the inch, 1200 pixels are 254 units of 0.1 mm, so the factor turns
            // the block's height into page units.
            heights[i] = notes->block->height() * 254 / 1200;
        }
        // 1 mm more between each two lines; the notes run to a few lines.
        const qreal added = heights[1] - heights[0];
        // The property's 10 is 1 mm a gap, so the bounds admit one to nine gaps. The next check
        // asks for a whole number of them: an added height of 40 is four gaps, and 43 would fail.
        QVERIFY2(added > 9 && added < 100, qPrintable(QString::number(added)));
        QVERIFY2(qAbs(added / 10 - qRound(added / 10)) < 0.05, qPrintable(QString::number(added)));
    }

    void variablesAreSetByName_data()
    {
        QTest::addColumn<bool>("setBeforeLoading");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("printed");
        QTest::newRow("template default") << false << QString() << QStringLiteral("□集成电路人才");
        QTest::newRow("set after loading")
            << false << QStringLiteral("☑集成电路人才") << QStringLiteral("☑集成电路人才");
        QTest::newRow("set before loading")
            << true << QStringLiteral("☑集成电路人才") << QStringLiteral("☑集成电路人才");
    }

    void variablesAreSetByName()
    {
        QFETCH(bool, setBeforeLoading);
        QFETCH(QString, value);
        QFETCH(QString, printed);
        Declaration declaration;
        Provider provider;
        KEPReport::ReportEngine engine;
        KEPReport::IDataSourceManager *manager = engine.dataManager();
        manager->registerDbCredentialsProvider(&provider);
        QByteArray bytes = templateFor(QStringLiteral("pages.lrxml"), declaration.path());
        if (setBeforeLoading) {
            // Set while no template is loaded: the value has to survive the loading, which brings
            // the template's own default for the same name.
            manager->setReportVariable(QStringLiteral("subTypeIc"), value);
        }
        QVERIFY(engine.loadFromByteArray(&bytes));
        // A layout made before the variable is set must not be reused.
        QCOMPARE(itemNamed(engine.layout(300).pages.value(0), QStringLiteral("subTypeAi"))->text,
                 QStringLiteral("□人工智能人才"));
        // For the row that expects the default nothing is set, so the empty value does not
        // overwrite it.
        if (!setBeforeLoading && !value.isEmpty()) {
            manager->setReportVariable(QStringLiteral("subTypeIc"), value);
        }
        QCOMPARE(manager->variable(QStringLiteral("subTypeIc")).toString(), printed);
        QVERIFY(manager->containsVariable(QStringLiteral("photoFilePath")));
        // Variable names keep their letter case, unlike the names of data sources and columns.
        QVERIFY(!manager->containsVariable(QStringLiteral("subtypeic")));
        QCOMPARE(itemNamed(engine.layout(300).pages.value(0), QStringLiteral("subTypeIc"))->text,
                 printed);
    }

    void pathsWithXmlCharactersReachTheDriver_data()
    {
        QTest::addColumn<QString>("folder");
        // templateFor escapes the path for XML, and the engine has to turn it back before the
        // driver opens the file. Each folder holds characters that one of the two steps could
        // spoil.
        QTest::newRow("ampersand") << QStringLiteral("R&D 资料");
        QTest::newRow("backslash") << QStringLiteral("back\\slash");
        QTest::newRow("markup") << QStringLiteral("<a>'\"");
    }

    void pathsWithXmlCharactersReachTheDriver()
    {
        QFETCH(QString, folder);
        Declaration declaration(folder);
        QVERIFY(declaration.isValid());
        QVERIFY(addEducation(declaration, 2));
        LoadedReport report(QStringLiteral("bands.lrxml"), declaration.path());
        QVERIFY2(report.isLoaded(), qPrintable(report.engine().lastError()));
        const ReportLayout layout = report.layout();
        QVERIFY2(layout.error.isEmpty(), qPrintable(layout.error));
        // Two rows prove that the very file was opened: a path changed on the way would lead to an
        // error and no pages.
        QCOMPARE(itemsNamed(layout, QStringLiteral("eduTime")).size(), 2);
    }

    // The client holds the declaration open and keyed; the report reads
    // through that connection and never asks for the key.
    void aLentConnectionIsReadWithoutTheKey()
    {
        Declaration declaration;
        QVERIFY(addEducation(declaration, 2));
        // The wrong key makes a detour visible: an engine that opened the file itself with this
        // password could not read it.
        Provider provider(QStringLiteral("wrong12"));
        // The handle belongs to the Declaration; the provider passes the pointer on and closes
        // nothing.
        provider.lend(declaration.handle());
        {
            KEPReport::ReportEngine engine;
            engine.dataManager()->registerDbCredentialsProvider(&provider);
            QByteArray bytes = templateFor(QStringLiteral("bands.lrxml"), declaration.path());
            QVERIFY(engine.loadFromByteArray(&bytes));
            const ReportLayout layout = engine.layout(96);
            QVERIFY2(layout.error.isEmpty(), qPrintable(layout.error));
            QCOMPARE(itemsNamed(layout, QStringLiteral("eduTime")).size(), 2);
        }
        // The engine is gone by now. That a row can still be written shows that it left the lent
        // connection open.
        QVERIFY(addEducation(declaration, 1));
    }

    // A query that names no connection of its template has nothing to read:
    // the report is refused with that cause, never laid out with an empty
    // table in the query's place.
    void aQueryNamingNoConnectionRefusesTheReport()
    {
        Declaration declaration;
        QVERIFY(addEducation(declaration, 2));
        Provider provider;
        KEPReport::ReportEngine engine;
        engine.dataManager()->registerDbCredentialsProvider(&provider);
        QByteArray bytes = templateFor(QStringLiteral("bands.lrxml"), declaration.path());
        const QByteArray named = "<connectionName Type=\"QString\">PrintView</connectionName>";
        // Changes one mention of the name, the last in the document, so one query loses its
        // connection while the mentions before it keep theirs.
        const int at = bytes.lastIndexOf(named);
        QVERIFY(at >= 0);
        bytes.replace(at, named.size(),
                      "<connectionName Type=\"QString\">Elsewhere</connectionName>");
        // Loading does not look at the link between query and connection; the refusal comes with
        // the layout.
        QVERIFY(engine.loadFromByteArray(&bytes));
        const ReportLayout layout = engine.layout(96);
        QVERIFY(layout.pages.isEmpty());
        QVERIFY(!layout.error.isEmpty());
        QCOMPARE(layout.failure.cause, KEPCause::ReportNoConnection);
        const KEPCauseText said = causeText(layout.failure);
        QCOMPARE(said.title, QStringLiteral("报表无法生成"));
        QCOMPARE(said.text, QStringLiteral("报表模板中的查询没有对应的数据库连接，无法生成报表"));
    }

    void unreadableDataGivesAClearErrorAndNoPages_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<KEPCause>("cause");
        // SQLCipher cannot tell a wrong key from a damaged file: in both cases the first page does
        // not decrypt to a database. So both rows with a file expect the cause Damaged.
        QTest::newRow("wrong key") << QStringLiteral("wrong12") << true << KEPCause::Damaged;
        QTest::newRow("no key") << QString() << true << KEPCause::Damaged;
        QTest::newRow("no file") << QString::fromLatin1(kKey) << false << KEPCause::Missing;
    }

    void unreadableDataGivesAClearErrorAndNoPages()
    {
        QFETCH(QString, password);
        QFETCH(bool, fileExists);
        QFETCH(KEPCause, cause);
        Declaration declaration;
        // The suffix keeps the folder real and makes the file alone absent.
        const QString path =
            fileExists ? declaration.path() : declaration.path() + QStringLiteral(".missing");
        LoadedReport report(QStringLiteral("bands.lrxml"), path, password);
        // The template is fine and loads; the database is not read before the layout asks for it.
        QVERIFY(report.isLoaded());
        const ReportLayout layout = report.layout();
        QVERIFY(layout.pages.isEmpty());
        QVERIFY(!layout.error.isEmpty());
        // The cause on the file, for the words of the one table; neither the
        // connection's name nor SQLite's words.
        QCOMPARE(layout.failure.cause, cause);
        QCOMPARE(layout.failure.path, path);
        QVERIFY2(!layout.error.contains(QStringLiteral("PrintView")), qPrintable(layout.error));
        // The layout carries its error with it, and the engine remembers the same text for callers
        // that have no layout at hand.
        QCOMPARE(report.engine().lastError(), layout.error);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        // The export answers with the same cause, on the report's file.
        const Printed exported = report.engine().printToPdf(pdf);
        QVERIFY(!exported);
        // inFile is false because the failure lies in the report's data, not in writing the PDF;
        // pdfExportHoldsEveryPage checks the opposite case.
        QVERIFY(!exported.inFile);
        QCOMPARE(exported.failure.cause, cause);
        QCOMPARE(exported.failure.path, path);
        QVERIFY(!QFile::exists(pdf));
        // Opening read-only never creates a file.
        QVERIFY(fileExists || !QFile::exists(path));
    }

    // A query that fails, or a step that fails on the way, fails the whole
    // read: no source is left empty or cut short without a word.
    void aQueryThatFailsFailsTheWholeReport_data()
    {
        QTest::addColumn<QString>("drop");
        // The tables at both ends of the reading order: a failure has to count whether sources
        // were already read before it or were still to come.
        QTest::newRow("the last query's table") << QStringLiteral("Declarer_ImBasicInfo");
        QTest::newRow("the first query's table") << QStringLiteral("Declarer_ImEduBackground");
    }

    void aQueryThatFailsFailsTheWholeReport()
    {
        QFETCH(QString, drop);
        Declaration declaration;
        QVERIFY(addEducation(declaration, 2));
        QVERIFY(addBasicInfo(declaration, QStringLiteral("张三")));
        // A table name cannot be bound as a value, so it is joined to the statement; it comes from
        // the two rows above.
        QVERIFY(declaration.execute(QStringLiteral("DROP TABLE ") + drop));
        LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path());
        const ReportLayout layout = report.layout();
        // The other table was filled and readable, yet no page is made from it.
        QVERIFY(layout.pages.isEmpty());
        QCOMPARE(layout.failure.cause, KEPCause::Failed);
        QCOMPARE(layout.failure.path, declaration.path());
    }

    // The layout stops at its budget of pages and of time, and says which
    // bound it crossed; within both, the same report has its pages.
    // A report whose texts alone need more pages than it may have is refused
    // for its pages before it is laid out, even with no time to lay it out.
    void theLayoutStopsAtItsBudget_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("mostPages");
        QTest::addColumn<int>("mostMilliseconds");
        QTest::addColumn<KEPLimit>("crossed");
        QTest::addColumn<qint64>("most");
        // The same 6000 characters serve the first three rows, so what changes the outcome is the
        // budget and not the report.
        QTest::newRow("within") << 6000 << KEPReport::LayoutBudget::kMostPages
                                << KEPReport::LayoutBudget::kMostSeconds * 1000 << KEPLimit::None
                                << qint64(0);
        QTest::newRow("pages") << 6000 << 3 << 60000 << KEPLimit::ReportPages << qint64(3);
        QTest::newRow("time") << 6000 << 1000 << 0 << KEPLimit::ReportTime << qint64(0);
        // Both bounds would be crossed here. Naming the pages shows that the count made from the
        // texts comes before the first look at the clock.
        QTest::newRow("pages its texts need, without time to lay them out")
            << 200000 << 20 << 0 << KEPLimit::ReportPages << qint64(20);
    }

    void theLayoutStopsAtItsBudget()
    {
        QFETCH(int, length);
        QFETCH(int, mostPages);
        QFETCH(int, mostMilliseconds);
        QFETCH(KEPLimit, crossed);
        QFETCH(qint64, most);
        Declaration declaration;
        QVERIFY(addBasicInfo(declaration, QStringLiteral("张三"),
                             {QStringLiteral("2025-03-01"), statement(length)}));
        LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path());
        KEPReport::LayoutBudget budget;
        budget.mostPages = mostPages;
        budget.mostMilliseconds = mostMilliseconds;
        report.engine().setLayoutBudgetForTesting(budget);
        const ReportLayout layout = report.layout();
        if (crossed == KEPLimit::None) {
            QVERIFY2(layout.error.isEmpty(), qPrintable(layout.error));
            // More than three pages without a tight budget is what makes the bound of 3 in the
            // next row a real one.
            QVERIFY(layout.pages.size() > 3);
            return;
        }
        QVERIFY(layout.pages.isEmpty());
        QCOMPARE(layout.failure.cause, KEPCause::ReportBeyondLimits);
        QCOMPARE(layout.failure.limit, crossed);
        // most carries the bound that was crossed, not the amount the report would have needed,
        // and the message below prints it.
        QCOMPARE(layout.failure.most, most);
        QCOMPARE(layout.failure.path, declaration.path());
        // The file was read whole: the report is what cannot be made of it.
        const KEPCauseText said = causeText(layout.failure);
        QCOMPARE(said.title, QStringLiteral("报表无法生成"));
        QCOMPARE(said.text, QStringLiteral("报表超出排版限制（%1），无法生成报表：%2")
                                .arg(crossed == KEPLimit::ReportPages
                                         ? QStringLiteral("报表最多 %1 页").arg(most)
                                         : QStringLiteral("报表排版最长 %1 秒").arg(most),
                                     declaration.path()));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        // The export works from the same layout and budget, so it is refused too and leaves no
        // file behind.
        QVERIFY(!report.engine().printToPdf(pdf));
        QVERIFY(!QFile::exists(pdf));
    }

    // The events served between the layout's steps take none of its time:
    // a report that fits its budget is laid out whole, however long a busy
    // window kept it waiting.
    void aBusyWindowTakesNoneOfTheLayoutsTime()
    {
        Declaration declaration;
        QVERIFY(addBasicInfo(declaration, QStringLiteral("张三"),
                             {QStringLiteral("2025-03-01"), statement(300000)}));
        LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path());
        // The count under the default budget is the reference: the run with the slow callback has
        // to give the same number of pages.
        const int pages = report.layout().pages.size();
        QVERIFY2(pages < KEPReport::LayoutBudget::kMostPages, qPrintable(QString::number(pages)));
        int served = 0;
        KEPReport::LayoutBudget budget;
        budget.mostMilliseconds = 2000;
        budget.serve = [&served] {
            // A single pause of 2.5 s is longer than the whole budget of 2 s. If the layout
            // counted it as its own, the very first serving would end the report.
            if (served++ == 0) {
                QThread::msleep(2500);
            }
        };
        report.engine().setLayoutBudgetForTesting(budget);
        const ReportLayout layout = report.layout();
        // Without this check the test would also pass if the engine did not call serve at all.
        QVERIFY(served > 0);
        QVERIFY2(layout.error.isEmpty(), qPrintable(layout.error));
        QCOMPARE(layout.pages.size(), pages);
    }

    // Texts of every make laid out at the budget of pages they need, in one
    // long text or in many rows of a list: whole there, and a page short
    // refused for its pages. The bound that refuses a report before its
    // layout never takes one that fits.
    void aReportAtItsPagesBoundIsLaidOutWhole_data()
    {
        QTest::addColumn<QString>("text");
        // 0: the text is the statement; else each of as many education rows
        // holds it as its college.
        QTest::addColumn<int>("rows");
        QTest::newRow("Chinese sentences") << statement(30000) << 0;
        // The unbroken runs differ in glyph width. Narrow letters fit many to a line and wide ones
        // few, so an estimate built on one average width would be wrong for at least one of them.
        QTest::newRow("letters without a break") << QString(40000, QLatin1Char('x')) << 0;
        QTest::newRow("narrow letters without a break") << QString(60000, QLatin1Char('i')) << 0;
        QTest::newRow("wide letters without a break") << QString(20000, QLatin1Char('W')) << 0;
        QTest::newRow("Chinese without punctuation") << QString(20000, QChar(0x804c)) << 0;
        QTest::newRow("words") << QStringLiteral("Key results of the years, ").repeated(1500) << 0;
        // Two code units make a line here, so the number of breaks decides the pages and not the
        // number of characters.
        QTest::newRow("line breaks") << QStringLiteral("x\n").repeated(3000) << 0;
        QTest::newRow("ligatures and kerning")
            << QStringLiteral("ffi AV To fl ").repeated(3000) << 0;
        QTest::newRow("digits and punctuation")
            << QStringLiteral("12,345.67（一）、“—”；").repeated(2000) << 0;
        QTest::newRow("Greek and Cyrillic")
            << QStringLiteral("αβγδεζηθ абвгдежз ").repeated(2000) << 0;
        // 80 characters in each of 300 rows: the rows are cells of a few lines, and what does not
        // fit moves on with its row.
        QTest::newRow("a list's rows of a few lines")
            << QStringLiteral("清华大学").repeated(20) << 300;
        // Here a single row is taller than a page and has to be cut, twelve times over.
        QTest::newRow("a list's rows of a page and more") << QString(3000, QLatin1Char('x')) << 12;
    }

    void aReportAtItsPagesBoundIsLaidOutWhole()
    {
        QFETCH(QString, text);
        QFETCH(int, rows);
        Declaration declaration;
        // The text goes into one place: the statement of pages.lrxml, or the college of each row
        // in bands.lrxml. With rows at 0 the loop below does not run.
        if (rows == 0) {
            QVERIFY(addBasicInfo(declaration, QStringLiteral("张三"),
                                 {QStringLiteral("2025-03-01"), text}));
        }
        for (int i = 0; i < rows; ++i) {
            QVERIFY(declaration.execute(
                QStringLiteral("INSERT INTO Declarer_ImEduBackground(startTime, endTime, "
                               "nameOfCollegeInChinese, nameOfCollegeInChineseOther) "
                               "VALUES ('2001-09', '2005-07', ?, '')"),
                {text}));
        }
        LoadedReport report(rows == 0 ? QStringLiteral("pages.lrxml")
                                      : QStringLiteral("bands.lrxml"),
                            declaration.path());
        const QString item = rows == 0 ? QStringLiteral("mainStory") : QStringLiteral("eduCollege");
        const int pages = report.layout().pages.size();
        // Over ten pages, so the text under test decides the count and not the fixed parts of the
        // template.
        QVERIFY2(pages > 10, qPrintable(QString::number(pages)));
        // As a cell prints it: without the blanks at its end.
        QString printed = text;
        // back() needs a text that is not empty, and the loop needs something other than blanks to
        // stop at; each text in the table has both.
        while (printed.back().isSpace()) {
            printed.chop(1);
        }
        // First the exact number of pages, then one less. Together they pin the bound: an estimate
        // too high by a page fails the first round, a bound not kept fails the second.
        for (const int most : {pages, pages - 1}) {
            KEPReport::LayoutBudget budget;
            budget.mostPages = most;
            // Ten minutes, so that time cannot be what refuses the report.
            budget.mostMilliseconds = 600000;
            report.engine().setLayoutBudgetForTesting(budget);
            const ReportLayout layout = report.layout();
            if (most == pages) {
                QVERIFY2(layout.error.isEmpty(), qPrintable(layout.error));
                QCOMPARE(layout.pages.size(), pages);
                // For a list the cells of all rows are joined, so the text is expected once per
                // row; qMax makes that once for the statement, where rows is 0.
                QCOMPARE(joinedText(itemsNamed(layout, item)), printed.repeated(qMax(rows, 1)));
            } else {
                QVERIFY(layout.pages.isEmpty());
                QCOMPARE(layout.failure.limit, KEPLimit::ReportPages);
            }
        }
    }

    // Every code point a text holds counts against the characters a layout
    // may lay out, whether it prints or not: a report of one more than its
    // budget is refused naming that bound, before its layout where the page
    // count reads the text (even with no time left to lay anything out),
    // else by the layout before it lays out the text that crosses it (the
    // cover's name, which the page count does not read). Within the
    // default bound the same report is whole. A report beyond its pages as
    // well is refused for its pages.
    void everyCharacterCountsAgainstTheLayoutsBound_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mostPages");
        QTest::addColumn<KEPLimit>("crossed");
        // Texts that print little or nothing, and one where code units and code points differ:
        // 20000 emoji are 40000 code units but count as 20000.
        const QList<QPair<const char *, QString>> texts{
            {"zero-width spaces", QString(20000, QChar(0x200b))},
            {"word joiners", QString(20000, QChar(0x2060))},
            {"zero-width joiners", QString(20000, QChar(0x200d))},
            {"combining marks among zero-width characters",
             QStringLiteral("a\u0301\u200b\u0302\u2060\u200d\u0303").repeated(3000)},
            {"emoji, two code units each", QStringLiteral("\U0001F600").repeated(20000)},
            {"Chinese sentences", statement(20000)},
        };
        for (const auto &text : texts) {
            QTest::addRow("%s, in a growing cell", text.first)
                << QStringLiteral("mainStory") << text.second << KEPReport::LayoutBudget::kMostPages
                << KEPLimit::ReportCharacters;
            // The name is a cell on the cover, so the same texts are tried once where the page
            // count reads them and once where it does not.
            QTest::addRow("%s, in the cover's name", text.first)
                << QStringLiteral("name") << text.second << KEPReport::LayoutBudget::kMostPages
                << KEPLimit::ReportCharacters;
        }
        // 200000 characters cross the bound of characters as well as that of 20 pages, and the
        // pages have to be named.
        QTest::newRow("Chinese sentences beyond the pages as well")
            << QStringLiteral("mainStory") << statement(200000) << 20 << KEPLimit::ReportPages;
    }

    void everyCharacterCountsAgainstTheLayoutsBound()
    {
        QFETCH(QString, item);
        QFETCH(QString, text);
        QFETCH(int, mostPages);
        QFETCH(KEPLimit, crossed);
        Declaration declaration;
        const bool name = item == QLatin1String("name");
        QVERIFY(addBasicInfo(declaration, name ? text : QStringLiteral("张三"),
                             {QStringLiteral("2025-03-01"), name ? QString() : text}));
        LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path());
        const qint64 characters = KEPReport::codePoints(text);
        // A code point takes one or two code units, so the count can be smaller than the size but
        // not larger.
        QVERIFY(characters <= text.size());
        KEPReport::LayoutBudget budget;
        budget.mostPages = mostPages;
        // One less than the text under test holds on its own, so its last character is the one too
        // many, whatever else the report prints.
        budget.mostCharacters = characters - 1;
        // The page count needs no time of the layout's; the layout does.
        budget.mostMilliseconds = name ? 600000 : 0;
        report.engine().setLayoutBudgetForTesting(budget);
        const ReportLayout refused = report.layout();
        QVERIFY(refused.pages.isEmpty());
        QCOMPARE(refused.failure.cause, KEPCause::ReportBeyondLimits);
        QCOMPARE(refused.failure.limit, crossed);
        // The failure names the bound that was set: the pages, or the count of characters less
        // one.
        QCOMPARE(refused.failure.most,
                 crossed == KEPLimit::ReportPages ? qint64(mostPages) : characters - 1);
        if (crossed != KEPLimit::ReportCharacters) {
            return;
        }
        // A budget as constructed holds the default bounds, which replace the tight ones set above
        // on the same engine.
        report.engine().setLayoutBudgetForTesting(KEPReport::LayoutBudget());
        const ReportLayout whole = report.layout();
        QVERIFY2(whole.error.isEmpty(), qPrintable(whole.error));
        QVERIFY(!whole.pages.isEmpty());
        if (!name) {
            QString printed = text;
            while (printed.back().isSpace()) {
                printed.chop(1);
            }
            // The stored text is expected back without the blanks at its end and without marks
            // that have no base; zero-width characters stay, although they print nothing.
            QCOMPARE(joinedText(itemsNamed(whole, item)), KEPReport::withoutStrayMarks(printed));
        }
    }

    // A combining mark with no base to sit on is dropped from the laid-out
    // text; every mark on a letter, and every other character, stays.
    void onlyMarksWithoutABaseAreDroppedFromTheLayout_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("laidOut");
        // Marks on letters, joiners inside Devanagari and emoji, variation selectors, flags and
        // tag sequences: dropping a character from any of these would change how it reads or
        // looks.
        const QStringList ordinary{
            statement(200),
            QStringLiteral("Café, naïve, a\u0301\u0302\u0303, Ångström "),
            QStringLiteral("क्षत्रिय ह‍ि \u0915\u094d\u200d\u0937 "),
            QStringLiteral("ภาษาไทย น้ำ ที่ "),
            QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467 \U0001F44D\U0001F3FD "
                           "\u2764\uFE0F 1\uFE0F\u20E3 \U0001F3F3\uFE0F\u200D\U0001F308"),
            QStringLiteral("\U0001F1E8\U0001F1F3 \U0001F3F4\U000E0067\U000E0062\U000E0065"
                           "\U000E006E\U000E0067\U000E007F"),
            QStringLiteral("a\u200b b\u2060c\u200dd\n\u00e9"),
        };
        for (const QString &text : ordinary) {
            QTest::addRow("kept: %s", qPrintable(text.left(12))) << text << text;
        }
        // The first mark sits on the a and stays. The second follows a zero-width space, which is
        // no base, and goes; the space itself is kept.
        QTest::newRow("after a zero-width space")
            << QStringLiteral("a\u0301\u200b\u0302") << QStringLiteral("a\u0301\u200b");
        // With no base before the first of them, all three marks go, not just the one next to the
        // joiner.
        QTest::newRow("stacked after a word joiner")
            << QStringLiteral("x\u2060\u0301\u0302\u20ddy") << QStringLiteral("x\u2060y");
        QTest::newRow("after joiners and a direction mark")
            << QStringLiteral("a\u200d\u0301b\u200c\u0302c\u200e\u0303")
            << QStringLiteral("a\u200db\u200cc\u200e");
        QTest::newRow("at the start")
            << QStringLiteral("\u0301\u0302a\u0303") << QStringLiteral("a\u0303");
        // This mark is a surrogate pair. Both halves have to go together, or half a character
        // would be left behind.
        QTest::newRow("outside the basic plane")
            << QStringLiteral("a\u200b\U000E0100b") << QStringLiteral("a\u200bb");
    }

    void onlyMarksWithoutABaseAreDroppedFromTheLayout()
    {
        QFETCH(QString, text);
        QFETCH(QString, laidOut);
        // The function is tested on its own first, then through a whole report, so a failure tells
        // whether the rule or its use in the layout is at fault.
        QCOMPARE(KEPReport::withoutStrayMarks(text), laidOut);
        Declaration declaration;
        QVERIFY(addBasicInfo(declaration, QStringLiteral("张三"),
                             {QStringLiteral("2025-03-01"), text}));
        LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path());
        const ReportLayout layout = report.layout();
        QVERIFY2(layout.error.isEmpty(), qPrintable(layout.error));
        QString printed = laidOut;
        // The texts that end in a blank lose it in the cell, so the expectation loses it too.
        while (!printed.isEmpty() && printed.back().isSpace()) {
            printed.chop(1);
        }
        QCOMPARE(joinedText(itemsNamed(layout, QStringLiteral("mainStory"))), printed);
    }

    // Marks after zero-width and format characters, at the scale of the
    // character bound, are laid out or refused well within the layout's
    // time: Qt's shaping of them is quadratic in a paragraph's length.
    void marksAmongZeroWidthAreLaidOutWithinTheirTime_data()
    {
        QTest::addColumn<QString>("text");
        // Four characters repeated 400000 times. The second mark of each group has no base, so a
        // quarter of the text is dropped before it is shaped.
        QTest::newRow("a mark after a zero-width space, 1,600,000 characters")
            << QStringLiteral("a\u0301\u200b\u0302").repeated(400000);
        QTest::newRow("marks after joiners, 1,600,000 characters")
            << QStringLiteral("a\u200c\u0301\u2060\u0302\u200d\u0303\u0304").repeated(200000);
        // These marks all have a base and stay, so dropping stray marks does not shorten this
        // text.
        QTest::newRow("marks stacked on letters, 800,000 characters")
            << QStringLiteral("a\u0301\u0302\u0303").repeated(200000);
        QTest::newRow("marks after soft hyphens, 1,600,000 characters")
            << QStringLiteral("ab\u00ad\u0301").repeated(400000);
        // The division leaves room for whole groups of four, so the text comes up to the character
        // bound without crossing it by itself.
        QTest::newRow("the same at the character bound")
            << QStringLiteral("a\u0301\u200b\u0302")
                   .repeated(int(KEPReport::LayoutBudget::kMostCharacters / 4));
    }

    void marksAmongZeroWidthAreLaidOutWithinTheirTime()
    {
        QFETCH(QString, text);
        Declaration declaration;
        QVERIFY(addBasicInfo(declaration, QStringLiteral("张三"),
                             {QStringLiteral("2025-03-01"), text}));
        LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path());
        // Processor time, so that other work on the machine does not count.
        const std::clock_t started = std::clock();
        const ReportLayout layout = report.layout();
        // clock() counts in units of CLOCKS_PER_SEC; multiplying before dividing keeps the
        // milliseconds, and the 64-bit type keeps the product from overflowing.
        const qint64 elapsed = qint64(std::clock() - started) * 1000 / CLOCKS_PER_SEC;
        qInfo("%lld ms of processor, %d pages%s", elapsed, int(layout.pages.size()),
              layout.failure.limit == KEPLimit::ReportCharacters ? ", refused for its characters"
                                                                 : "");
        // Exactly one of the two: pages without an error, or an error without pages.
        QVERIFY2(layout.pages.isEmpty() == !layout.error.isEmpty(), qPrintable(layout.error));
        // Being refused for pages or characters is allowed at this scale. Running out of time is
        // not, since that would mean the text was shaped for as long as the budget lets it.
        QVERIFY2(layout.failure.limit != KEPLimit::ReportTime, qPrintable(layout.error));
        // A sanitized build runs several times slower (KEPSanitized.h).
        QVERIFY2(KEPTest::kAddressSanitized || elapsed < 2000,
                 qPrintable(QString::number(elapsed)));
    }

    // The height a text is bound to need is never more than its layout's,
    // whatever its script, at a narrow and a wide cell; and of characters
    // it counts, not far below it.
    void aTextsLayoutIsNeverLowerThanItsBound_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("counted");
        // Not counted means that the bound may stay far below the real height; it still may not
        // exceed it.
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("one letter") << QStringLiteral("x") << true;
        QTest::newRow("letters without a break") << QString(3000, QLatin1Char('x')) << true;
        QTest::newRow("Chinese sentences") << statement(3000) << true;
        QTest::newRow("words with kerning and ligatures")
            << QStringLiteral("AVAV ffi Toy fl ").repeated(200) << true;
        // Nothing but line breaks: the height comes from the number of lines alone, with no glyph
        // to measure.
        QTest::newRow("line breaks") << QStringLiteral("\n").repeated(500) << true;
        QTest::newRow("blanks and tabs") << QStringLiteral(" \t").repeated(2000) << false;
        QTest::newRow("Arabic") << QStringLiteral("بسم الله الرحمن ").repeated(200) << false;
        QTest::newRow("Devanagari") << QStringLiteral("क्षत्रिय ").repeated(300) << false;
        QTest::newRow("Hangul jamo") << QStringLiteral("\u1100\u1161\u11a8").repeated(800) << false;
        QTest::newRow("combining marks")
            << QStringLiteral("a\u0301\u0302\u0303").repeated(800) << true;
        QTest::newRow("zero-width joiners") << QStringLiteral("\u200d").repeated(3000) << false;
        QTest::newRow("emoji sequences")
            << QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467").repeated(300) << false;
    }

    void aTextsLayoutIsNeverLowerThanItsBound()
    {
        QFETCH(QString, text);
        QFETCH(bool, counted);
        // Bound and layout have to measure on the same device, since font metrics depend on its
        // resolution.
        KEPReport::MetricsDevice *device = KEPReport::MetricsDevice::forResolution(1200);
        // Two families, because the bound is drawn from the metrics of a font and could hold for
        // one and not for the other.
        for (const char *family : {"仿宋", "SimSun"}) {
            QFont font(QString::fromUtf8(family));
            font.setPointSizeF(14);
            KEPReport::TextBlock::Style style;
            style.font = font;
            style.alignment = Qt::AlignLeft;
            const KEPReport::TextHeightBound bound(font, device);
            // The work experience's narrow cell and a page's width, in pixels.
            for (const qreal width : {803.0, 6900.0}) {
                const KEPReport::TextBlock block(text, style, width, device);
                const qreal least = bound.leastHeight(text, width);
                const QString shown = QStringLiteral("%1 at %2: bound %3, laid out %4")
                                          .arg(QString::fromUtf8(family))
                                          .arg(width)
                                          .arg(least)
                                          .arg(block.height());
                // The rule the early refusal rests on: if the bound were higher than the layout, a
                // report that fits its pages would be turned away.
                QVERIFY2(least <= block.height(), qPrintable(shown));
                // Keeps the bound useful, since 0 would satisfy the first check as well. A text
                // laid out at 800 needs a bound of at least 100.
                QVERIFY2(!counted || least * 8 >= block.height(), qPrintable(shown));
            }
        }
    }

    // A run of characters without a break opportunity, longer than many
    // lines, is broken where the width ends, and nothing of it is lost.
    void aTextWithoutBreaksIsCutAtTheWidthAndKeptWhole()
    {
        // Words before and after the long run, so that the change from breaking at blanks to
        // cutting at the width, and back, is covered too.
        const QString text = QStringLiteral("开头的文字 ") + QString(20000, QLatin1Char('a')) +
                             QStringLiteral(" and the words after it");
        QFont font(QStringLiteral("仿宋"));
        font.setPointSizeF(12);
        KEPReport::MetricsDevice *device = KEPReport::MetricsDevice::forResolution(1200);
        const qreal width = 8000;
        KEPReport::TextBlock::Style style;
        style.font = font;
        style.alignment = Qt::AlignLeft;
        const KEPReport::TextBlock block(text, style, width, device);
        QVERIFY(block.complete());
        QString joined;
        const QFontMetricsF metrics(font, device);
        qreal from = 0;
        int lines = 0;
        while (from < block.height()) {
            // Room for one and a half lines holds one line but not two, so each step takes the
            // next single line.
            const qreal to = block.breakBefore(from, metrics.lineSpacing() * 1.5);
            // A break that does not move forward would keep this loop running for ever.
            QVERIFY(to > from);
            const QString line = block.text(from, to);
            // Trimmed, because a blank at the end of a line may hang over the width; the extra
            // pixel allows for rounding.
            QVERIFY2(metrics.horizontalAdvance(line.trimmed()) <= width + 1, qPrintable(line));
            joined += line;
            from = to;
            ++lines;
        }
        // The cuts add no hyphen and drop no blank: the lines in order are the text again.
        QCOMPARE(joined, text);
        QVERIFY(lines > 20);
    }

    void brokenTemplatesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        // The document breaks off inside a tag, so the XML reader itself fails. The next row is
        // sound XML with a foreign root, and the last one has the right root but no page to lay
        // out.
        QTest::newRow("not XML") << QByteArray("<Report><object");
        QTest::newRow("another document") << QByteArray("<html><body/></html>");
        QTest::newRow("no pages") << QByteArray(
            "<Report><object Type=\"Object\" ClassName=\"LimeReport::ReportEnginePrivate\">"
            "<pages Type=\"Collection\"/></object></Report>");
    }

    void brokenTemplatesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        KEPReport::ReportEngine engine;
        QVERIFY(!engine.loadFromByteArray(&bytes));
        QVERIFY(!engine.lastError().isEmpty());
        // A layout asked for after a refused template answers with an error instead of pages, so a
        // caller that passed over the result of loading still learns of it.
        const ReportLayout layout = engine.layout(300);
        QVERIFY(layout.pages.isEmpty());
        QVERIFY(!layout.error.isEmpty());
        // A null pointer is refused like an empty document.
        QVERIFY(!engine.loadFromByteArray(nullptr));
    }

    void theEngineReadsThroughItsOwnDriverAndConnection()
    {
        // The fixture's connection names the driver "QSQLITE".
        Declaration declaration;
        QVERIFY(addEducation(declaration, 1));
        // Connection names are shared by the whole process, so the engine's own is found by
        // comparing the list before and after.
        const QStringList before = QSqlDatabase::connectionNames();
        QString added;
        {
            LoadedReport report(QStringLiteral("bands.lrxml"), declaration.path());
            QVERIFY(report.layout().error.isEmpty());
            const QStringList after = QSqlDatabase::connectionNames();
            // One connection more, although a layout was made: its reading leaves no further ones
            // registered.
            QCOMPARE(after.size(), before.size() + 1);
            for (const QString &name : after) {
                if (!before.contains(name)) {
                    added = name;
                }
            }
            // The second argument keeps database() from opening the connection, which would spoil
            // the check of isOpen() below.
            QCOMPARE(QSqlDatabase::database(added, false).driverName(),
                     QStringLiteral("QSQLCIPHER"));
            QVERIFY(!QSqlDatabase::database(added, false).isOpen());
            QVERIFY(!QSqlDatabase::database(added, false).password().contains(QLatin1String(kKey)));
        }
        // The engine went with the block, and its connection has to be taken off the process's
        // list with it.
        QVERIFY(!QSqlDatabase::connectionNames().contains(added));
    }

    void theProviderOutlivesTheEngine()
    {
        // The owner of the provider destroys it after the engine; the engine
        // must neither delete nor call it when it goes.
        class CountingProvider : public Provider
        {
        public:
            // The counter lives outside the provider and is reached by pointer, so the test reads
            // it without asking the provider.
            explicit CountingProvider(int *calls) : m_calls(calls) {}
            QString getPassword(const QString &connection) override
            {
                ++*m_calls;
                return Provider::getPassword(connection);
            }

        private:
            int *m_calls;
        };
        Declaration declaration;
        int calls = 0;
        auto provider = std::make_unique<CountingProvider>(&calls);
        {
            KEPReport::ReportEngine engine;
            engine.dataManager()->registerDbCredentialsProvider(provider.get());
            QByteArray bytes = templateFor(QStringLiteral("bands.lrxml"), declaration.path());
            QVERIFY(engine.loadFromByteArray(&bytes));
            QVERIFY(engine.layout(300).error.isEmpty());
            // One layout asks for the password once; the count after the block has to be the same,
            // which shows that the engine's destructor did not ask again.
            QCOMPARE(calls, 1);
        }
        QCOMPARE(calls, 1);
        // The provider is destroyed here by its owner. Had the engine deleted it as well, this
        // would be a second deletion.
        provider.reset();
    }

    void theKeyStaysOutOfLogsAndExports()
    {
        // The message handler is a plain function pointer, so the lambda cannot capture; a static
        // list is what it can reach. It is cleared because it outlives a single run.
        static QStringList messages;
        messages.clear();
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &,
                                      const QString &message) { messages.append(message); });
        Declaration declaration;
        QVERIFY(addBasicInfo(declaration, QStringLiteral("张三"), {QString(), statement(1500)}));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        {
            // A failed read is the likeliest moment for connection details to be logged, so the
            // wrong key comes first and the working export after it.
            LoadedReport wrong(QStringLiteral("pages.lrxml"), declaration.path(),
                               QStringLiteral("wrong12"));
            wrong.layout();
            LoadedReport right(QStringLiteral("pages.lrxml"), declaration.path());
            QVERIFY(right.engine().printToPdf(pdf));
            // A template naming a table the schema lacks logs its failed query.
            QByteArray broken = templateFor(QStringLiteral("bands.lrxml"), declaration.path())
                                    .replace("FROM Declarer_ImEntHonor", "FROM Declarer_Missing");
            QVERIFY(right.engine().loadFromByteArray(&broken));
            QCOMPARE(right.layout().failure.cause, KEPCause::Failed);
        }
        // The handler is put back before the checks, so that what they print goes to the usual
        // place and does not join the list they walk through.
        qInstallMessageHandler(previous);
        // With no message caught, the loop would check nothing and pass.
        QVERIFY(!messages.isEmpty());
        for (const QString &message : qAsConst(messages)) {
            QVERIFY2(!message.contains(QLatin1String(kKey)), qPrintable(message));
        }
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Looks for the key as plain bytes anywhere in the file, so the document's properties are
        // covered as well as its pages.
        QVERIFY(!file.readAll().contains(kKey));
    }

    void pdfExportHoldsEveryPage()
    {
        Declaration declaration;
        QVERIFY(addBasicInfo(declaration, QStringLiteral("张三"),
                             {QStringLiteral("2025-03-01"), statement(3000)}));
        LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("申报书.pdf"));
        QVERIFY(report.engine().printToPdf(pdf));
        QPdfDocument document;
        // The file is read back by Qt's PDF module, which is independent of the engine's own page
        // count.
        QCOMPARE(document.load(pdf), QPdfDocument::NoError);
        QCOMPARE(document.pageCount(), report.layout().pages.size());
        // A4 in points of 1/72 inch: 210 mm are 595.3 and 297 mm are 841.9, rounded to whole
        // points.
        QCOMPARE(document.pageSize(0).toSize(), QSize(595, 842));
        // No file can be made in a folder that is not there: the failure
        // names the folder and its cause.
        const Printed written =
            report.engine().printToPdf(dir.filePath(QStringLiteral("missing/folder/x.pdf")));
        QVERIFY(!written);
        // inFile tells that the failure lies in the file to be written, so its path belongs to the
        // PDF's side and not to the declaration.
        QVERIFY(written.inFile);
        QVERIFY(report.engine().lastError().contains(QStringLiteral("missing/folder/x.pdf")));
        QCOMPARE(written.failure.cause, KEPCause::Missing);
        QCOMPARE(written.failure.path, dir.filePath(QStringLiteral("missing/folder")));
    }
};

// main() reaches the class through this function alone and takes ownership of the object.
QObject *newLayoutTests()
{
    return new LayoutTests;
}

#include "tst_layout.moc"
