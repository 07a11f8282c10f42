/*
 * Checks the venture form pages end to end: a page is built by class name, filled or edited
 * through its widgets, saved by its button, and the stored row is then read back from the
 * declaration. The pages write to one of two records, Declarer_ChuangYe or QMCY_Table_QiYeXinXi,
 * and several pages can share one row, so the tests look as much at what a save leaves alone as at
 * what it writes. Rows are stored before a page is built or set up, and a write counter starts
 * only after that, so it sees the pages' own writes.
 */
#include "QMCYFixtures.h"

#include "KEPEdit.h"
#include "KEPTestSupport.h"

#include <QtTest>

using namespace QMCYFixture;
using QiMingFixture::checkSet;
using QiMingFixture::clickSave;
using QiMingFixture::runQueuedSetUp;

namespace {

// Gives a test one data row per form page. The class name serves both as the row's label in the
// test output and as the pageClass value the test body fetches.
void addFormPages()
{
    QTest::addColumn<QString>("pageClass");
    for (const QString &page : formPages()) {
        QTest::newRow(qPrintable(page)) << page;
    }
}

// A row as the other pages and the registration left it, every column a
// text of its own and every column in the required-field set.
template <typename T> T rowOfEveryPage()
{
    T row = filledRecord<T>();
    for (const QString &column : T::columns()) {
        row.addCheckField(column);
    }
    return row;
}

// Fills both records, so a test can store first and pick the page's table later. With no column
// left blank, a save that clears a column it does not own shows up as a difference.
void storeRowsOfEveryPage(Declaration &declaration)
{
    declaration.storeFirst(rowOfEveryPage<Declarer_ChuangYe>());
    declaration.storeFirst(rowOfEveryPage<QMCY_Table_QiYeXinXi>());
}

// A copy of one stored row, keyed by column name. It hides which of the two record types the row
// came from, so one comparison loop serves both tables.
struct StoredRow
{
    QHash<QString, QVariant> values;
    QSet<QString> checks;
    QStringList columns;
};

// Reads the first row of the named table. Every name other than that of Declarer_ChuangYe is taken
// as the enterprise table, so a third table would need a branch of its own here.
StoredRow storedRow(const Declaration &declaration, const QString &table)
{
    if (table == Declarer_ChuangYe::tableName()) {
        const auto row = declaration.first<Declarer_ChuangYe>();
        return {columnValues(row), checkSet(row._USE_FOR_CHECK), Declarer_ChuangYe::columns()};
    }
    const auto row = declaration.first<QMCY_Table_QiYeXinXi>();
    return {columnValues(row), checkSet(row._USE_FOR_CHECK), QMCY_Table_QiYeXinXi::columns()};
}

// A value the first field of the page keeps as typed.
QString unsavedEdit(const QString &pageClass)
{
    if (pageClass == QLatin1String("QMCY_QiYeYanFaNengLi_Page")) {
        return QStringLiteral("12.5");
    }
    if (pageClass == QLatin1String("QMCY_TiaoJiXinXi_Page")) {
        return QStringLiteral("是");
    }
    return QStringLiteral("未保存的修改");
}

// The next page on the same record, other than the page itself.
QString otherPageOnTheRecord(const QString &pageClass)
{
    const QStringList pages = formPages();
    // Starts at the page's own neighbour and wraps round the end of the list. With three pages and
    // the page at index 2, step 1 gives index 0 and step 2 gives index 1, so the page itself is
    // not tried.
    for (int step = 1; step < pages.size(); ++step) {
        const QString other = pages.at((pages.indexOf(pageClass) + step) % pages.size());
        // The other page must share the row but begin with a different column, because the caller
        // leaves its unsaved edit in that first column.
        if (pageTable(other) == pageTable(pageClass) &&
            pageColumns(other).first() != pageColumns(pageClass).first()) {
            return other;
        }
    }
    // Empty when no page qualifies. The caller uses the result unchecked, so each record needs at
    // least two pages with different first columns.
    return QString();
}

} // namespace

class VentureFormPagesTest : public QObject
{
    Q_OBJECT

private slots:
    // The read-only switch outlives a single test. It is reset on both sides of each one because a
    // failed comparison returns early, and a test that turned it on could not be relied on to turn
    // it off.
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }
    void cleanup() { KEPEdit::setReadOnlyModeForTesting(false); }

    void eachPageEditsItsOwnColumnsOnce_data() { addFormPages(); }
    void eachPageEditsItsOwnColumnsOnce()
    {
        QFETCH(QString, pageClass);
        Declaration declaration;
        auto page = makeShownPage(pageClass);
        QCOMPARE(QString::fromLatin1(page->metaObject()->className()), pageClass);
        const bool venture = pageTable(pageClass) == Declarer_ChuangYe::tableName();
        QStringList named;
        // Searches the whole widget tree for names that are columns anywhere in the record, not
        // just in this page's list. A widget bound to another page's column is therefore caught as
        // well.
        for (QWidget *widget : page->findChildren<QWidget *>()) {
            const QString name = widget->objectName();
            if (venture ? Declarer_ChuangYe::isColumn(name)
                        : QMCY_Table_QiYeXinXi::isColumn(name)) {
                named << name;
            }
        }
        QStringList sorted = named;
        sorted.removeDuplicates();
        // A column bound to two widgets shrinks the de-duplicated list: names a, b, a leave two
        // against three.
        QCOMPARE(sorted.size(), named.size());
        QStringList expected = pageColumns(pageClass);
        // The widget tree and the column list may order the names differently, so both are sorted
        // and only their contents count.
        std::sort(sorted.begin(), sorted.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(sorted, expected);
    }

    // A save writes the page's columns with their required-field entries
    // onto the stored row; the other pages' columns and entries stay, also
    // while another page on the row shows unsaved edits, which the save
    // leaves alone.
    void savingWritesOnlyThePagesColumns_data() { addFormPages(); }
    void savingWritesOnlyThePagesColumns()
    {
        QFETCH(QString, pageClass);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerVenture(declaration);
        storeRowsOfEveryPage(declaration);
        const QString table = pageTable(pageClass);
        const StoredRow before = storedRow(declaration, table);
        const QString otherClass = otherPageOnTheRecord(pageClass);
        auto other = makeShownPage(otherClass);
        const QString otherColumn = pageColumns(otherClass).first();
        setText(other.get(), otherColumn, unsavedEdit(otherClass));
        // Read back from the field instead of reusing the typed text, so the final check compares
        // what the page showed before the save with what it shows after.
        const QString otherShows = textOf(other.get(), otherColumn);

        auto page = makeShownPage(pageClass);
        fillCompletely(page.get());
        // Taken before the click, so the expected values come from the widgets and not from the
        // stored row. Its keys also decide below which columns count as the page's own.
        const QHash<QString, QVariant> entered = shownValues(page.get(), table);
        clickSave(page.get());
        QCOMPARE(KEPMessageBox::last().text, QStringLiteral("保存成功"));

        const StoredRow after = storedRow(declaration, table);
        for (const QString &column : after.columns) {
            // This column holds the required-field set itself, which is compared entry by entry
            // through checks instead.
            if (column == QLatin1String("_USE_FOR_CHECK")) {
                continue;
            }
            if (entered.contains(column)) {
                QVERIFY2(after.values.value(column) == entered.value(column), qPrintable(column));
                QWidget *widget = child(page.get(), column);
                // Every column started out in the set, so a hidden or disabled field must have its
                // entry removed by the save, while a visible and enabled one must keep it.
                QVERIFY2(after.checks.contains(column) ==
                             (widget->isVisible() && widget->isEnabled()),
                         qPrintable(column));
            } else {
                QVERIFY2(after.values.value(column) == before.values.value(column),
                         qPrintable(column));
                QVERIFY2(after.checks.contains(column) == before.checks.contains(column),
                         qPrintable(column));
            }
        }
        QCOMPARE(textOf(other.get(), otherColumn), otherShows);
    }

    // The basic information and the adjustment page both edit the
    // adjustment wish; the last save wins.
    void theLastSaveOfTheAdjustmentWins_data()
    {
        QTest::addColumn<QString>("lastSaved");
        QTest::newRow("basic information last") << "QMCY_JiBenXinXi_Page";
        QTest::newRow("adjustment page last") << "QMCY_TiaoJiXinXi_Page";
    }
    void theLastSaveOfTheAdjustmentWins()
    {
        QFETCH(QString, lastSaved);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerVenture(declaration);
        auto basic = makeShownPage(QStringLiteral("QMCY_JiBenXinXi_Page"));
        auto adjust = makeShownPage(QStringLiteral("QMCY_TiaoJiXinXi_Page"));
        // Both pages are open before either is saved and hold opposite answers, so the stored row
        // shows which save came last.
        setText(basic.get(), QStringLiteral("agreeAdjust"), QStringLiteral("是"));
        setText(basic.get(), QStringLiteral("agreeAdjustProvince"), QStringLiteral("暂无明确意向"));
        setText(adjust.get(), QStringLiteral("agreeAdjust"), QStringLiteral("否"));
        // The first save goes to whichever page the data row does not name.
        QWidget *first =
            lastSaved == QLatin1String("QMCY_TiaoJiXinXi_Page") ? basic.get() : adjust.get();
        QWidget *last = first == basic.get() ? adjust.get() : basic.get();
        clickSave(first);
        clickSave(last);
        const Declarer_ChuangYe row = declaration.first<Declarer_ChuangYe>();
        QCOMPARE(row.agreeAdjust, textOf(last, QStringLiteral("agreeAdjust")));
        QCOMPARE(row.agreeAdjustProvince, textOf(last, QStringLiteral("agreeAdjustProvince")));
        // The province is a required field only after the basic page's save, which answers yes.
        // When the adjustment page saves last with a no, the entry the earlier save made must be
        // gone.
        QCOMPARE(checkSet(row._USE_FOR_CHECK).contains(QStringLiteral("agreeAdjustProvince")),
                 last == basic.get());
    }

    void buildingWritesNothingAndTheFirstSaveAddsTheRow_data() { addFormPages(); }
    void buildingWritesNothingAndTheFirstSaveAddsTheRow()
    {
        QFETCH(QString, pageClass);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerVenture(declaration);
        WriteCounter counter;
        auto page = makeShownPage(pageClass);
        QCOMPARE(counter.writes(), 0);
        // Counts afresh at each call, in the table this page writes to.
        const auto count = [&declaration, &pageClass] {
            return pageTable(pageClass) == Declarer_ChuangYe::tableName()
                       ? declaration.count<Declarer_ChuangYe>()
                       : declaration.count<QMCY_Table_QiYeXinXi>();
        };
        QCOMPARE(count(), 0);
        clickSave(page.get());
        QCOMPARE(count(), 1);
        // The second save has to find the row the first one added; adding again would make the
        // count 2.
        clickSave(page.get());
        QCOMPARE(count(), 1);
    }

    // Until the queued set-up has run, the page shows nothing stored and its
    // save button stores nothing.
    void beforeItsSetUpAPageIsUnbound_data()
    {
        QTest::addColumn<QString>("pageClass");
        QTest::addColumn<QString>("column");
        QTest::newRow("basic information") << "QMCY_JiBenXinXi_Page"
                                           << "idName";
        QTest::newRow("enterprise") << "QMCY_QiYeJiBenQingKuang_Page"
                                    << "QiYeZuCheDiZhi";
    }
    void beforeItsSetUpAPageIsUnbound()
    {
        QFETCH(QString, pageClass);
        QFETCH(QString, column);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerVenture(declaration);
        storeRowsOfEveryPage(declaration);
        // Created after the registration and the stored rows, so those writes stay out of the
        // count.
        WriteCounter counter;
        auto page = makeUnboundPage(pageClass);
        page->show();
        QCOMPARE(textOf(page.get(), column), QString());
        clickSave(page.get());
        QCOMPARE(counter.writes(), 0);
        // An unbound page stays silent too: the click brings up neither a success message nor a
        // refusal.
        QVERIFY(KEPMessageBox::shown().isEmpty());

        runQueuedSetUp();
        // The filled record's text is a fixed prefix plus the column name, so idName shows as
        // 填写的idName. Seeing it proves that the set-up loaded the stored row.
        QCOMPARE(textOf(page.get(), column), QStringLiteral("填写的") + column);
        clickSave(page.get());
        QCOMPARE(counter.writes(), 1);
    }

    void aReadOnlyViewWritesNothing()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerVenture(declaration);
        storeRowsOfEveryPage(declaration);
        // The rows have to be stored before this point, while the declaration still accepts
        // writes.
        declaration.reopenReadOnly();
        KEPEdit::setReadOnlyModeForTesting(true);
        WriteCounter counter;
        for (const QString &pageClass : formPages()) {
            auto page = makeShownPage(pageClass);
            clickSave(page.get());
        }
        // One counter spans all the pages, so a single write from any of them fails the test.
        QCOMPARE(counter.writes(), 0);
    }
};

KEP_REGISTER_PAGE_TEST(VentureFormPagesTest)
#include "test_cyforms.moc"
