/*
 * Checks the form pages of both items one page class at a time: which columns a page edits, what
 * its save button stores, when it becomes bound to the stored row, and that a read-only view
 * writes nothing. The data functions feed page class names from formPages() into the tests. A test
 * typically registers the item, stores rows where it needs them, builds the page, clicks save and
 * compares the stored row or a write counter with what was there before. The read-only mode is
 * shared by all pages of the process, so init() and cleanup() both switch it off.
 */
#include "QiMingFixtures.h"

#include "KEPEdit.h"
#include "KEPTestSupport.h"

#include <QFile>
#include <QtTest>

using namespace QiMingFixture;

namespace {

// One row per form page of each item.
void addFormPages()
{
    // The column has to exist before the first row is added, and its name and type must match the
    // QFETCH(QString, pageClass) in the tests that share these rows.
    QTest::addColumn<QString>("pageClass");
    for (qint64 item : items()) {
        for (const QString &page : formPages(item)) {
            QTest::newRow(qPrintable(itemTag(item) + QLatin1Char(' ') + page)) << page;
        }
    }
}

// The next page of the item on the same record, other than the page itself.
QString otherPageOnTheRecord(const QString &pageClass)
{
    // With three pages and the given one at index 2, step 1 gives (2 + 1) % 3 = 0 and step 2 gives
    // 1. Step 0 is left out, so the page itself is never tried.
    const QStringList pages = formPages(pageItem(pageClass));
    for (int step = 1; step < pages.size(); ++step) {
        const QString other = pages.at((pages.indexOf(pageClass) + step) % pages.size());
        // The same table means the same stored row. A page that starts with the same column is
        // passed over, because its first column would not tell the two pages apart.
        if (pageTable(other) == pageTable(pageClass) &&
            pageColumns(other).first() != pageColumns(pageClass).first()) {
            return other;
        }
    }
    // A null string says that no neighbour exists. savingWritesOnlyThePagesColumns builds the
    // result without testing it, so each page it runs for needs one.
    return QString();
}

using KEPTest::fileHash;

} // namespace

class FormPagesTest : public QObject
{
    Q_OBJECT

private slots:
    // The mode outlives a test function. A failing QCOMPARE returns early from the test, so the
    // reset belongs here and not at the end of the test that sets the mode.
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }
    void cleanup() { KEPEdit::setReadOnlyModeForTesting(false); }

    void eachPageEditsItsOwnColumnsOnce_data() { addFormPages(); }
    void eachPageEditsItsOwnColumnsOnce()
    {
        QFETCH(QString, pageClass);
        Declaration declaration;
        auto page = makeShownPage(pageClass);
        QCOMPARE(QString::fromLatin1(page->metaObject()->className()), pageClass);
        // Duplicates are kept on purpose: two widgets for one column would compete for its value.
        // Names a, a, b give three entries against two once duplicates are removed, and the size
        // comparison fails.
        QStringList named;
        for (QWidget *widget : page->findChildren<QWidget *>()) {
            if (isColumn(pageTable(pageClass), widget->objectName())) {
                named << widget->objectName();
            }
        }
        QStringList sorted = named;
        sorted.removeDuplicates();
        QCOMPARE(sorted.size(), named.size());
        // Both lists are sorted because findChildren() follows the widget tree, while
        // pageColumns() has an order of its own.
        QStringList expected = pageColumns(pageClass);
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
        registerItem(declaration, pageItem(pageClass));
        storeRowsOfEveryPage(declaration, pageItem(pageClass));
        const QString table = pageTable(pageClass);
        // Taken after the rows are stored and before a page is built, so it is the reference for
        // the columns the saved page does not own.
        const StoredRow before = storedRow(declaration, table);
        const QString otherClass = otherPageOnTheRecord(pageClass);
        auto other = makeShownPage(otherClass);
        const auto [otherColumn, edit] = unsavedEdit(otherClass);
        setText(other.get(), otherColumn, edit);
        // The text is read back from the widget and not taken from the edit, so the last
        // comparison depends only on whether the save disturbed the other page.
        const QString otherShows = textOf(other.get(), otherColumn);

        auto page = makeShownPage(pageClass);
        fillCompletely(page.get());
        // Read before the click, so the stored values are compared with what the user saw and not
        // with what a save may have changed on the page.
        const QHash<QString, QVariant> entered = shownValues(page.get(), table);
        clickSave(page.get());
        QCOMPARE(KEPMessageBox::last().text, QStringLiteral("保存成功"));

        const StoredRow after = storedRow(declaration, table);
        for (const QString &column : after.columns) {
            // This column holds the required-field entries themselves, which a save may change.
            // They are compared name by name through checks instead.
            if (column == QLatin1String("_USE_FOR_CHECK")) {
                continue;
            }
            if (entered.contains(column)) {
                QVERIFY2(after.values.value(column) == entered.value(column), qPrintable(column));
                QWidget *widget = child(page.get(), column);
                // The entry must be there exactly when the field can be filled in. A hidden or
                // disabled field still has its value compared above, but must have no entry.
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

    // The second item's basic information and adjustment page both edit the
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
        registerItem(declaration, kVenture);
        auto basic = makeShownPage(QStringLiteral("QMCY_JiBenXinXi_Page"));
        auto adjust = makeShownPage(QStringLiteral("QMCY_TiaoJiXinXi_Page"));
        setText(basic.get(), QStringLiteral("agreeAdjust"), QStringLiteral("是"));
        setText(basic.get(), QStringLiteral("agreeAdjustProvince"), QStringLiteral("暂无明确意向"));
        setText(adjust.get(), QStringLiteral("agreeAdjust"), QStringLiteral("否"));
        // The page not named in the row is saved first. For the adjustment page as last, basic
        // stores "是" first and adjust then stores "否", which must remain.
        QWidget *first =
            lastSaved == QLatin1String("QMCY_TiaoJiXinXi_Page") ? basic.get() : adjust.get();
        QWidget *last = first == basic.get() ? adjust.get() : basic.get();
        clickSave(first);
        clickSave(last);
        const Declarer_ChuangYe row = declaration.first<Declarer_ChuangYe>();
        QCOMPARE(row.agreeAdjust, textOf(last, QStringLiteral("agreeAdjust")));
        QCOMPARE(row.agreeAdjustProvince, textOf(last, QStringLiteral("agreeAdjustProvince")));
        // The basic page answers "是", which makes the province a required field; the adjustment
        // page answers "否", which does not. The entry must therefore follow the last save too, not
        // only the two values.
        QCOMPARE(checkSet(row._USE_FOR_CHECK).contains(QStringLiteral("agreeAdjustProvince")),
                 last == basic.get());
    }

    void buildingWritesNothingAndTheFirstSaveAddsTheRow_data() { addFormPages(); }
    void buildingWritesNothingAndTheFirstSaveAddsTheRow()
    {
        QFETCH(QString, pageClass);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerItem(declaration, pageItem(pageClass));
        // Created after the registration, so that the writes of setting up the declaration are not
        // counted.
        WriteCounter counter;
        auto page = makeShownPage(pageClass);
        QCOMPARE(counter.writes(), 0);
        const QString table = pageTable(pageClass);
        QCOMPARE(rowCount(declaration, table), 0);
        clickSave(page.get());
        QCOMPARE(rowCount(declaration, table), 1);
        // The second save has to find the row of the first and update it; a page that inserted
        // again would give two rows.
        clickSave(page.get());
        QCOMPARE(rowCount(declaration, table), 1);
    }

    // Until the queued set-up has run, the page shows nothing stored and its
    // save button stores nothing.
    void beforeItsSetUpAPageIsUnbound_data()
    {
        QTest::addColumn<QString>("pageClass");
        QTest::addColumn<QString>("column");
        QTest::newRow("1 basic information") << "QMCX_JiBenXinXi_Page"
                                             << "idName";
        QTest::newRow("1 enterprise") << "QMChuangXinRenCaiEnterpriseBaseInfoPage"
                                      << "registeredAddress";
        QTest::newRow("2 basic information") << "QMCY_JiBenXinXi_Page"
                                             << "idName";
        QTest::newRow("2 enterprise") << "QMCY_QiYeJiBenQingKuang_Page"
                                      << "QiYeZuCheDiZhi";
    }
    void beforeItsSetUpAPageIsUnbound()
    {
        QFETCH(QString, pageClass);
        QFETCH(QString, column);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerItem(declaration, pageItem(pageClass));
        storeRowsOfEveryPage(declaration, pageItem(pageClass));
        WriteCounter counter;
        // The page's set-up is still queued here. Showing the page does not run it;
        // runQueuedSetUp() below does.
        auto page = makeUnboundPage(pageClass);
        page->show();
        QCOMPARE(textOf(page.get(), column), QString());
        clickSave(page.get());
        QCOMPARE(counter.writes(), 0);
        QVERIFY(KEPMessageBox::shown().isEmpty());

        runQueuedSetUp();
        // The stored filler is the prefix followed by the column's name, so idName shows
        // "填写的idName".
        QCOMPARE(textOf(page.get(), column), QStringLiteral("填写的") + column);
        // The stored nationality is no listed one, which a save refuses.
        if (child(page.get(), QStringLiteral("nationality")) != nullptr) {
            setText(page.get(), QStringLiteral("nationality"), QStringLiteral("中国"));
        }
        clickSave(page.get());
        // The counter has run since before the first click, so a total of one also proves that the
        // unbound save added nothing later.
        QCOMPARE(counter.writes(), 1);
    }

    void aPageDestroyedBeforeItsSetUpIsNeverBound()
    {
        Declaration declaration;
        registerItem(declaration, kInnovation);
        WriteCounter counter;
        // The temporary page is destroyed while its set-up is still queued. Running the queue
        // afterwards must neither reach the dead page nor write.
        makeUnboundPage(QStringLiteral("QMCX_JiBenXinXi_Page")).reset();
        runQueuedSetUp();
        QCOMPARE(counter.writes(), 0);
    }

    // Saving every form page of a read-only view writes nothing and leaves
    // the file's bytes as they were.
    void aReadOnlyViewChangesNoByte_data()
    {
        QTest::addColumn<qint64>("item");
        for (qint64 item : items()) {
            QTest::newRow(qPrintable(itemTag(item))) << item;
        }
    }
    void aReadOnlyViewChangesNoByte()
    {
        QFETCH(qint64, item);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerItem(declaration, item);
        storeRowsOfEveryPage(declaration, item);
        // The order matters: rows can only be stored while the file is writable, and the hash is
        // taken after the reopening so that it covers the pages alone.
        declaration.reopenReadOnly();
        KEPEdit::setReadOnlyModeForTesting(true);
        const QByteArray hash = fileHash(declaration.path());
        WriteCounter counter;
        for (const QString &pageClass : formPages(item)) {
            auto page = makeShownPage(pageClass);
            clickSave(page.get());
        }
        QCOMPARE(counter.writes(), 0);
        // The counter sees writes through the storage; the hash also catches a change of the file
        // that the counter would miss.
        QCOMPARE(fileHash(declaration.path()), hash);
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so the generated moc code has to be
// included below it.
KEP_REGISTER_PAGE_TEST(FormPagesTest)
#include "test_forms.moc"
