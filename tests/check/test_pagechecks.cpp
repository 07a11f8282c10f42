/*
 * These Qt tests check the verdicts of the field check service on a fixture window built for item
 * 64, first for form pages and then for list pages. A test usually follows one path: change the
 * stored declaration, build and show the window, register it with the service, then ask for a
 * check by page name. The order matters, because the window loads its contents from the stored
 * records and later changes to those do not reach it by themselves. Results are read from the
 * returned verdict, the tabs, the invalid marks and the message boxes. The service, the model and
 * the stored records are shared between tests, so both classes reset them around every test.
 */
#include "CheckFixtures.h"

#include "KEPAutoTableWidget.h"
#include "KEPFieldCheckService.h"
#include "KEPPageTestSupport.h"
#include "KEPRecords.h"
#include "KEPResultReads.h"
#include "KEPTestSupport.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

using CheckFixture::FixtureMainWindow;
using CheckFixture::isMarked;
using CheckFixture::recordOps;

namespace {

// Item 64's chain: the personal page is entry 0, the other-honour list
// entry 9, the studio plan entry 11.
const int kPersonalPage = 0;
const int kOtherHonours = 9;
// Each name must belong to the same page as the index above: the service is asked by name, while
// the window's pages, fields and tables are fetched by index.
const QString kPersonalPageName = QStringLiteral("ImBasicInfoAdvTechPage");
const QString kOtherHonoursName = QStringLiteral("ImOrtherHonorPage");

} // namespace

// Qt Test runs init and cleanup around each test function, and again for each row of a function
// that has a _data partner. Both slots must keep exactly these names to be called.
class PageCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void unregisteredPageIsPassedAndNothingMoves();
    void typedInputStopsTheCheckAndIsKept_data();
    void typedInputStopsTheCheckAndIsKept();
    void hiddenOrDisabledFieldIsNotReported_data();
    void hiddenOrDisabledFieldIsNotReported();
    void pageOfASharedRowReportsOnlyItsOwnFields();

private:
    // Built inside each test rather than in init, so that a test can first blank or remove stored
    // values and have the window load the result.
    std::unique_ptr<FixtureMainWindow> m_window;
};

void PageCheckTest::init()
{
    CheckFixture::clearDeclaration();
    CheckFixture::registerItem(64);
    CheckFixture::fillDeclaration(64);
}

void PageCheckTest::cleanup()
{
    // Marks are cleared while the window and its marked widgets still exist; only then is the
    // window destroyed. Qt Test calls cleanup after a failed comparison too, so a failure leaves
    // no marks for the next test.
    KEPFieldCheckService::getService()->clearInvalidMarks();
    m_window.reset();
}

void PageCheckTest::unregisteredPageIsPassedAndNothingMoves()
{
    m_window = std::make_unique<FixtureMainWindow>(64);
    m_window->show();
    KEPFieldCheckService::getService()->registerPageWidgets(m_window.get());
    m_window->topTabs()->setCurrentIndex(0);
    // A page name that was never registered yields true. A mistyped name in a test that expects a
    // pass would therefore go unnoticed.
    QVERIFY(KEPFieldCheckService::getService()->checkPageWidget<Declarer_ImBasicInfo>(
        QStringLiteral("NoSuchPage")));
    QCOMPARE(m_window->topTabs()->currentIndex(), 0);
}

void PageCheckTest::typedInputStopsTheCheckAndIsKept_data()
{
    QTest::addColumn<bool>("storedBlank");
    // A null text leaves the field as the page was filled.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<bool>("unsaved");
    QTest::newRow("untouched, filled row") << false << QString() << true << false;
    QTest::newRow("untouched, blank stored field") << true << QString() << false << false;
    QTest::newRow("typed over a filled row") << false << "typed" << false << true;
    QTest::newRow("typed into a blank stored field") << true << "typed" << false << true;
    // The empty literal arrives as an empty but non-null string, so this row does clear the field,
    // while the QString() rows leave it alone.
    QTest::newRow("cleared on screen, filled in the file") << false << "" << false << true;
    // The text equals the stored "1", so it does not count as unsaved: what decides is the
    // difference from the stored value, not the act of typing.
    QTest::newRow("the stored value typed again") << false << "1" << true << false;
}

void PageCheckTest::typedInputStopsTheCheckAndIsKept()
{
    QFETCH(bool, storedBlank);
    QFETCH(QString, typed);
    QFETCH(bool, passes);
    QFETCH(bool, unsaved);
    KEPTest::DialogAnswering answering;
    // The blanked column must be the one shown by the first field of the page, since that field is
    // the one inspected below.
    const QString column =
        FixtureMainWindow::fieldColumnsFor(KEPFieldCheckService::checkChain(64), kPersonalPage)
            .first();
    if (storedBlank) {
        recordOps(Declarer_ImBasicInfo::tableName()).blankColumn(column);
    }
    m_window = std::make_unique<FixtureMainWindow>(64);
    m_window->show();
    KEPFieldCheckService *service = KEPFieldCheckService::getService();
    service->registerPageWidgets(m_window.get());
    // The cast gives null unless the page's first field is a line edit, and the next lines use the
    // pointer unchecked.
    auto *field = qobject_cast<QLineEdit *>(m_window->fields(kPersonalPage).first());
    const QString storedText = storedBlank ? QString() : QStringLiteral("1");
    // Confirms that the window loaded the stored value before anything is typed; "1" has to agree
    // with what fillDeclaration writes.
    QCOMPARE(field->text(), storedText);
    if (!typed.isNull()) {
        KEPTest::typeInto(field, typed);
    }
    m_window->topTabs()->setCurrentIndex(0);
    // The snapshot is taken after typing and before the check, so the later comparison shows that
    // the check itself writes nothing to the record.
    const Declarer_ImBasicInfo before =
        KEP_FOUND(KEPMainModel::getModel()->getFirstRecord<Declarer_ImBasicInfo>());

    QCOMPARE(service->checkPageWidget<Declarer_ImBasicInfo>(kPersonalPageName), passes);
    QVERIFY(m_window->page(kPersonalPage)->isVisible());
    QCOMPARE(KEP_FOUND(KEPMainModel::getModel()->getFirstRecord<Declarer_ImBasicInfo>()), before);
    // Unsaved text ends the check with one message and no mark, even over a blank stored column:
    // the row that types into a blank field expects false with the field unmarked. Without unsaved
    // text no message appears, and the field is marked exactly when the check fails.
    if (unsaved) {
        QCOMPARE(KEPMessageBox::shown().size(), 1);
        QCOMPARE(KEPMessageBox::last().title, QStringLiteral("提示"));
        QCOMPARE(KEPMessageBox::last().text,
                 QStringLiteral("本页有未保存的修改，请先保存后再进行数据校验。"));
        QCOMPARE(KEPMessageBox::last().button, QStringLiteral("确定"));
        QCOMPARE(field->text(), typed);
        QVERIFY(!isMarked(field));
    } else {
        QVERIFY(KEPMessageBox::shown().isEmpty());
        QCOMPARE(field->text(), storedText);
        QCOMPARE(isMarked(field), !passes);
    }
}

void PageCheckTest::hiddenOrDisabledFieldIsNotReported_data()
{
    QTest::addColumn<bool>("hide");
    QTest::newRow("hidden") << true;
    QTest::newRow("disabled") << false;
}

void PageCheckTest::hiddenOrDisabledFieldIsNotReported()
{
    QFETCH(bool, hide);
    const QString column =
        FixtureMainWindow::fieldColumnsFor(KEPFieldCheckService::checkChain(64), kPersonalPage)
            .first();
    // With this column blank an ordinary visible field fails the check, as the blank row of the
    // previous test shows, so a pass here can only come from hiding or disabling it.
    recordOps(Declarer_ImBasicInfo::tableName()).blankColumn(column);
    m_window = std::make_unique<FixtureMainWindow>(64);
    m_window->show();
    KEPFieldCheckService::getService()->registerPageWidgets(m_window.get());
    QWidget *field = m_window->fields(kPersonalPage).first();
    // The state changes after registration, so what the field looked like when it was registered
    // must not settle the verdict.
    if (hide) {
        field->hide();
    } else {
        field->setEnabled(false);
    }
    QVERIFY(KEPFieldCheckService::getService()->checkPageWidget<Declarer_ImBasicInfo>(
        kPersonalPageName));
    QVERIFY(!isMarked(field));
}

void PageCheckTest::pageOfASharedRowReportsOnlyItsOwnFields()
{
    // The commitment page shares the personal page's row; a gap in a column
    // of the commitment page leaves the personal page passing.
    const QVector<KEPCheckEntry> &chain = KEPFieldCheckService::checkChain(64);
    const int commitment = 12;
    // Guards the literal index: if the chain is reordered, the test stops here instead of blanking
    // a column of another page.
    QCOMPARE(chain.at(commitment).pageName, QStringLiteral("ImCommitmentPage"));
    recordOps(Declarer_ImBasicInfo::tableName())
        .blankColumn(FixtureMainWindow::fieldColumnsFor(chain, commitment).first());
    m_window = std::make_unique<FixtureMainWindow>(64);
    m_window->show();
    KEPFieldCheckService *service = KEPFieldCheckService::getService();
    service->registerPageWidgets(m_window.get());

    // Both checks run against the same stored gap. The personal page passes, the commitment page
    // fails, and only the field of the latter ends up marked.
    QVERIFY(service->checkPageWidget<Declarer_ImBasicInfo>(kPersonalPageName));
    QVERIFY(!service->checkPageWidget<Declarer_ImBasicInfo>(QStringLiteral("ImCommitmentPage")));
    QVERIFY(isMarked(m_window->fields(commitment).first()));
    QVERIFY(!isMarked(m_window->fields(kPersonalPage).first()));
}

class TableCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void completeListPassesWithoutMovingTheTabs();
    void formPageWithoutListTablePassesWhateverIsStored();
    void emptyListPassesOnlyWhereAllowed_data();
    void emptyListPassesOnlyWhereAllowed();
    void verdictComesFromTheStoredRowsNotTheTable();
    void aDateFieldTheDialogShowsOnlyLaterIsJudgedInStoredRows_data();
    void aDateFieldTheDialogShowsOnlyLaterIsJudgedInStoredRows();

private:
    std::unique_ptr<FixtureMainWindow> m_window;
};

void TableCheckTest::init()
{
    CheckFixture::clearDeclaration();
    CheckFixture::registerItem(64);
    CheckFixture::fillDeclaration(64);
}

void TableCheckTest::cleanup()
{
    KEPFieldCheckService::getService()->clearInvalidMarks();
    m_window.reset();
}

void TableCheckTest::completeListPassesWithoutMovingTheTabs()
{
    m_window = std::make_unique<FixtureMainWindow>(64);
    m_window->show();
    KEPFieldCheckService::getService()->registerPageWidgets(m_window.get());
    m_window->topTabs()->setCurrentIndex(0);
    QVERIFY(KEPFieldCheckService::getService()->checkTableWidget<Declarer_ImOrtherHonor>(
        kOtherHonoursName, false));
    QCOMPARE(m_window->topTabs()->currentIndex(), 0);
}

void TableCheckTest::formPageWithoutListTablePassesWhateverIsStored()
{
    // Removing the rows and passing false for empty lists would fail a list page; this page has no
    // list table, so it still passes.
    recordOps(Declarer_ImSkillMasterStudio::tableName()).removeAll();
    m_window = std::make_unique<FixtureMainWindow>(64);
    m_window->show();
    KEPFieldCheckService::getService()->registerPageWidgets(m_window.get());
    m_window->topTabs()->setCurrentIndex(0);
    QVERIFY(KEPFieldCheckService::getService()->checkTableWidget<Declarer_ImSkillMasterStudio>(
        QStringLiteral("ImSkillMasterStudioPage"), false));
    QCOMPARE(m_window->topTabs()->currentIndex(), 0);
}

void TableCheckTest::emptyListPassesOnlyWhereAllowed_data()
{
    QTest::addColumn<bool>("allowEmpty");
    QTest::newRow("allowed") << true;
    QTest::newRow("required") << false;
}

void TableCheckTest::emptyListPassesOnlyWhereAllowed()
{
    QFETCH(bool, allowEmpty);
    recordOps(Declarer_ImOrtherHonor::tableName()).removeAll();
    m_window = std::make_unique<FixtureMainWindow>(64);
    m_window->show();
    KEPFieldCheckService::getService()->registerPageWidgets(m_window.get());
    // Starting from the first tab gives the visibility test below its meaning: the list page is
    // hidden there and comes to the front only when the check fails.
    m_window->topTabs()->setCurrentIndex(0);

    // The expected verdict is the flag itself. With true the empty list passes, its page stays
    // hidden and its table unmarked; with false all three turn round.
    QCOMPARE(KEPFieldCheckService::getService()->checkTableWidget<Declarer_ImOrtherHonor>(
                 kOtherHonoursName, allowEmpty),
             allowEmpty);
    QCOMPARE(m_window->page(kOtherHonours)->isVisible(), !allowEmpty);
    QCOMPARE(isMarked(m_window->table(kOtherHonours)), !allowEmpty);
}

void TableCheckTest::verdictComesFromTheStoredRowsNotTheTable()
{
    m_window = std::make_unique<FixtureMainWindow>(64);
    m_window->show();
    KEPFieldCheckService::getService()->registerPageWidgets(m_window.get());
    KEPAutoTableWidget *table = m_window->table(kOtherHonours);
    QCOMPARE(table->rowCount(), 1);
    // The list is emptied behind the table's back; the table still shows a row.
    recordOps(Declarer_ImOrtherHonor::tableName()).removeAll();
    // The row count must still be 1 here, otherwise the failing verdict could have come from the
    // table instead of the stored rows.
    QCOMPARE(table->rowCount(), 1);

    QVERIFY(!KEPFieldCheckService::getService()->checkTableWidget<Declarer_ImOrtherHonor>(
        kOtherHonoursName, false));
    // Check mode reloads the table from the file: now it is empty.
    QCOMPARE(table->rowCount(), 0);
}

void TableCheckTest::aDateFieldTheDialogShowsOnlyLaterIsJudgedInStoredRows_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("passes");
    // The failing rows each depart from this one in a single respect: too late a year, too early a
    // year still written with four digits, and the same year without the trailing character.
    QTest::newRow("a year") << "2019年" << true;
    QTest::newRow("a year to come") << "2099年" << false;
    QTest::newRow("a year before the earliest") << "0999年" << false;
    QTest::newRow("a year without its mark") << "2019" << false;
}

// The fixture's row dialog holds its date field hidden and disabled, as a
// key leaves it until it is chosen: the stored rows are judged by the
// column's rule all the same.
void TableCheckTest::aDateFieldTheDialogShowsOnlyLaterIsJudgedInStoredRows()
{
    QFETCH(QString, time);
    QFETCH(bool, passes);
    // Written before the window is built, so the table loads the value under test.
    recordOps(Declarer_ImOrtherHonor::tableName()).setColumn(QStringLiteral("time"), time, true);
    m_window = std::make_unique<FixtureMainWindow>(64);
    m_window->show();
    KEPFieldCheckService::getService()->registerPageWidgets(m_window.get());

    QCOMPARE(KEPFieldCheckService::getService()->checkTableWidget<Declarer_ImOrtherHonor>(
                 kOtherHonoursName, false),
             passes);
    KEPAutoTableWidget *table = m_window->table(kOtherHonours);
    QCOMPARE(table->rowCount(), 1);
    // A failure must mark the time column of the single row and no other; a pass must leave the
    // row without marks.
    const QStringList marked = passes ? QStringList() : QStringList{QStringLiteral("time")};
    QCOMPARE(KEPPageTest::markedColumns(table, 0), marked);
}

CHECK_REGISTER_TEST(PageCheckTest)
CHECK_REGISTER_TEST(TableCheckTest)

#include "test_pagechecks.moc"
