/*
 * Runs the declaration check over whole chains: a complete declaration has to end on the final
 * page, and a gap has to stop it at the page the gap belongs to. Tests set up the stored
 * declaration through the fixture, build a window for the item, register its pages with the shared
 * check service and call checkAll. They then judge the outcome by its result, the current tab and
 * the marks left on widgets and table cells. The store and the service outlive a single test, so
 * the declaration is cleared before each run and the marks after it.
 */
#include "CheckFixtures.h"

#include "KEPAutoTableWidget.h"
#include "KEPFieldCheckService.h"
#include "KEPRecords.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

using CheckFixture::FixtureMainWindow;
using CheckFixture::isMarked;
using CheckFixture::recordOps;

namespace {

// BlankField fits entries of kind Page; the other two fit table entries, and EmptyList only those
// whose list may not be empty.
enum class Gap { BlankField, EmptyList, IncompleteRow };

// The items run through the complete and the gap tests; 4, 0x100 and 0 serve further down as items
// without a chain.
const QList<qint64> kItems = {16, 32, 64, 0x3000, 1, 2};

QString gapName(Gap gap)
{
    switch (gap) {
    case Gap::BlankField:
        return QStringLiteral("blank field");
    case Gap::EmptyList:
        return QStringLiteral("empty list");
    case Gap::IncompleteRow:
        return QStringLiteral("incomplete row");
    }
    // Reached only by a value outside the enumeration; with no default case, a compiler can warn
    // when a new Gap is not handled here.
    return {};
}

// Opens a gap in the stored declaration at one entry of the chain; the
// entry's page must show the column that is blanked.
void openGap(const QVector<KEPCheckEntry> &chain, int entry, Gap gap)
{
    const CheckFixture::RecordOps &ops = recordOps(chain.at(entry).tableName);
    switch (gap) {
    case Gap::BlankField:
        // The first column is the one the gap test later expects to be marked, so both places must
        // pick the same one.
        ops.blankColumn(FixtureMainWindow::fieldColumnsFor(chain, entry).first());
        break;
    case Gap::EmptyList:
        ops.removeAll();
        break;
    case Gap::IncompleteRow:
        // The rows stay in the list and only this column is emptied, so the check has a cell to
        // mark instead of the whole table.
        ops.blankColumn(ops.checkableColumn);
        break;
    }
}

// A cell's mark sits on its table item, not on a widget, so markedWidgets does not report it and
// it needs this separate test.
bool cellMarked(KEPAutoTableWidget *table, int row, int column)
{
    return KEPEntryMark::isCellMarked(table->item(row, column));
}

// Every widget of the window that carries the mark.
QStringList markedWidgets(const QWidget &window)
{
    QStringList marked;
    // The search goes through nested children and includes hidden ones, so a mark on a page that
    // is not current is found too; the window itself is not among them.
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        if (isMarked(widget)) {
            marked << widget->objectName();
        }
    }
    return marked;
}

} // namespace

// Lets Gap travel through QVariant as a test data column; the macro specialises a Qt template and
// so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Gap)

class CheckChainTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init and cleanup around each data row, so rows of one test do not see each
    // other's records or marks.
    void init();
    void cleanup();

    void completeDeclarationEndsOnTheFinalPage_data();
    void completeDeclarationEndsOnTheFinalPage();
    void firstGapStopsTheCheckAtItsPage_data();
    void firstGapStopsTheCheckAtItsPage();
    void qiMingAchievementListsMayBeEmpty_data();
    void qiMingAchievementListsMayBeEmpty();
    void itemWithoutChainFailsAtOnce_data();
    void itemWithoutChainFailsAtOnce();
    void pageMissingFromTheWindowPassesWithADebugLine();
    void hiddenWindowIsNotPassedUnjudged();
    void closedWindowFailsTheCheck();
};

void CheckChainTest::init()
{
    CheckFixture::clearDeclaration();
}

void CheckChainTest::cleanup()
{
    KEPFieldCheckService::getService()->clearInvalidMarks();
}

void CheckChainTest::completeDeclarationEndsOnTheFinalPage_data()
{
    QTest::addColumn<qint64>("item");
    for (const qint64 item : kItems) {
        QTest::addRow("item %lld", item) << item;
    }
}

void CheckChainTest::completeDeclarationEndsOnTheFinalPage()
{
    QFETCH(qint64, item);
    CheckFixture::registerItem(item);
    CheckFixture::fillDeclaration(item);
    FixtureMainWindow window(item);
    window.show();
    KEPFieldCheckService *service = KEPFieldCheckService::getService();
    service->registerPageWidgets(&window);

    QVERIFY(service->checkAll());
    QCOMPARE(window.topTabs()->currentWidget(), window.finalPage());
    QVERIFY(window.finalPage()->isVisible());
    QCOMPARE(markedWidgets(window), QStringList());
}

void CheckChainTest::firstGapStopsTheCheckAtItsPage_data()
{
    QTest::addColumn<qint64>("item");
    QTest::addColumn<int>("entry");
    QTest::addColumn<Gap>("gap");
    for (const qint64 item : kItems) {
        const QVector<KEPCheckEntry> &chain = KEPFieldCheckService::checkChain(item);
        for (int i = 0; i < chain.size(); ++i) {
            QList<Gap> gaps;
            // A page entry gives one row. A table entry gives two, EmptyList and IncompleteRow, or
            // only IncompleteRow when its list may be empty.
            if (chain.at(i).kind == KEPCheckEntry::Page) {
                gaps << Gap::BlankField;
            } else {
                if (!chain.at(i).allowEmpty) {
                    gaps << Gap::EmptyList;
                }
                gaps << Gap::IncompleteRow;
            }
            for (const Gap gap : gaps) {
                // The row's name counts entries from 1, while the data holds the index from 0:
                // entry 0 is shown as #1.
                QTest::addRow("item %lld #%d %s: %s", item, i + 1, qPrintable(chain.at(i).pageName),
                              qPrintable(gapName(gap)))
                    << item << i << gap;
            }
        }
    }
}

void CheckChainTest::firstGapStopsTheCheckAtItsPage()
{
    QFETCH(qint64, item);
    QFETCH(int, entry);
    QFETCH(Gap, gap);
    CheckFixture::registerItem(item);
    CheckFixture::fillDeclaration(item);
    const QVector<KEPCheckEntry> &chain = KEPFieldCheckService::checkChain(item);
    const int last = chain.size() - 1;
    const KEPCheckEntry &check = chain.at(entry);
    const KEPCheckEntry &lastCheck = chain.at(last);
    // A gap behind the first one, which the check must never reach.
    if (entry != last) {
        // For a table the later gap is an incomplete row, not an empty list: it is a gap even
        // where the list may be empty, and it leaves row 0 in place for the last assertion to look
        // at.
        openGap(chain, last,
                lastCheck.kind == KEPCheckEntry::Page ? Gap::BlankField : Gap::IncompleteRow);
    }
    openGap(chain, entry, gap);
    FixtureMainWindow shown(item);
    shown.show();
    KEPFieldCheckService *service = KEPFieldCheckService::getService();
    service->registerPageWidgets(&shown);

    QVERIFY(!service->checkAll());
    QVERIFY(shown.page(entry)->isVisible());
    QVERIFY(!shown.finalPage()->isVisible());

    switch (gap) {
    case Gap::BlankField:
        // Comparing the full list also proves that the later gap, when it is on a page, left no
        // mark.
        QCOMPARE(markedWidgets(shown), QStringList{shown.fieldColumns(entry).first()});
        QVERIFY(isMarked(shown.fields(entry).first()));
        break;
    case Gap::EmptyList:
        // Without rows there is no cell to mark, so the table widget carries the mark itself.
        QCOMPARE(markedWidgets(shown), QStringList{QStringLiteral("tableWidget")});
        break;
    case Gap::IncompleteRow: {
        KEPAutoTableWidget *table = shown.table(entry);
        // The table's column is taken from the position in the fixture's column list, so the two
        // must keep the same order.
        const int column =
            recordOps(check.tableName).columns.indexOf(recordOps(check.tableName).checkableColumn);
        QVERIFY(table->rowCount() > 0);
        QVERIFY(cellMarked(table, 0, column));
        QCOMPARE(markedWidgets(shown), QStringList());
        break;
    }
    }
    // Cell marks escape markedWidgets, so a later gap in a table has to be ruled out on its own
    // cell.
    if (entry != last && lastCheck.kind == KEPCheckEntry::Table) {
        QVERIFY(!cellMarked(shown.table(last), 0,
                            recordOps(lastCheck.tableName)
                                .columns.indexOf(recordOps(lastCheck.tableName).checkableColumn)));
    }
}

void CheckChainTest::qiMingAchievementListsMayBeEmpty_data()
{
    QTest::addColumn<qint64>("item");
    QTest::newRow("innovation talents") << qint64(1);
    QTest::newRow("entrepreneurship talents") << qint64(2);
}

void CheckChainTest::qiMingAchievementListsMayBeEmpty()
{
    QFETCH(qint64, item);
    CheckFixture::registerItem(item);
    CheckFixture::fillDeclaration(item);
    int emptied = 0;
    for (const KEPCheckEntry &entry : KEPFieldCheckService::checkChain(item)) {
        if (entry.allowEmpty) {
            recordOps(entry.tableName).removeAll();
            ++emptied;
        }
    }
    // Guards against a hollow pass: if no entry allowed an empty list, nothing would be emptied
    // and the check would succeed anyway.
    QCOMPARE(emptied, 7);
    FixtureMainWindow window(item);
    window.show();
    KEPFieldCheckService::getService()->registerPageWidgets(&window);
    QVERIFY(KEPFieldCheckService::getService()->checkAll());
    QCOMPARE(window.topTabs()->currentWidget(), window.finalPage());
}

void CheckChainTest::itemWithoutChainFailsAtOnce_data()
{
    QTest::addColumn<qint64>("item");
    QTest::newRow("youth item") << qint64(4);
    QTest::newRow("postdoctoral item") << qint64(0x100);
    QTest::newRow("no registration") << qint64(0);
}

void CheckChainTest::itemWithoutChainFailsAtOnce()
{
    QFETCH(qint64, item);
    CheckFixture::registerItem(item);
    // The window is built for item 64, which has a chain, so the failure has to come from the
    // registered item and not from a window without pages.
    FixtureMainWindow window(64);
    window.show();
    KEPFieldCheckService::getService()->registerPageWidgets(&window);
    // A known starting tab: finding index 0 still current afterwards shows that the check moved to
    // no page.
    window.topTabs()->setCurrentIndex(0);

    QVERIFY(!KEPFieldCheckService::getService()->checkAll());
    QCOMPARE(window.topTabs()->currentIndex(), 0);
    QCOMPARE(markedWidgets(window), QStringList());
}

void CheckChainTest::pageMissingFromTheWindowPassesWithADebugLine()
{
    CheckFixture::registerItem(64);
    CheckFixture::fillDeclaration(64);
    // The list behind the absent page is emptied as well, so the pass cannot be owed to complete
    // rows there.
    recordOps(Declarer_ImOrtherHonor::tableName()).removeAll();
    FixtureMainWindow window(64, {QStringLiteral("ImOrtherHonorPage")});
    window.show();
    KEPFieldCheckService::getService()->registerPageWidgets(&window);

    CheckFixture::DebugLines lines;
    QVERIFY(KEPFieldCheckService::getService()->checkAll());
    QVERIFY(lines.contains(QStringLiteral("no such page, passed unjudged: \"ImOrtherHonorPage\"")));
}

void CheckChainTest::hiddenWindowIsNotPassedUnjudged()
{
    CheckFixture::registerItem(64);
    CheckFixture::fillDeclaration(64);
    FixtureMainWindow window(64);
    window.show();
    KEPFieldCheckService::getService()->registerPageWidgets(&window);
    // The declaration is complete and would pass in a shown window, so hiding it after
    // registration is the only reason left for the failure.
    window.hide();

    QVERIFY(!KEPFieldCheckService::getService()->checkAll());
}

void CheckChainTest::closedWindowFailsTheCheck()
{
    CheckFixture::registerItem(64);
    CheckFixture::fillDeclaration(64);
    // Held by pointer so that the window can be destroyed while the service still has its
    // registration; checkAll must then fail without reaching into it.
    auto window = std::make_unique<FixtureMainWindow>(64);
    window->show();
    KEPFieldCheckService::getService()->registerPageWidgets(window.get());
    window.reset();

    QVERIFY(!KEPFieldCheckService::getService()->checkAll());
}

CHECK_REGISTER_TEST(CheckChainTest)

#include "test_chains.moc"
