/*
 * Runs list pages against a declaration file: rows are stored through the model, a page is built
 * over them, its buttons, cells or headers are clicked, and then the stored records, the table,
 * the button states and the shown messages are compared. Dialogs are answered by handlers that a
 * test queues in KEPModalRunner before the click, since the dialog runs within it; runCount()
 * tells how many were opened. init() gives each test its own file and message answering, and
 * cleanup() takes them away and resets the read-only mode. Several tests start a reload by
 * emitting tableCheckModeChanged() of the shared KEPFieldCheckService.
 */
#include "BindingFixtures.h"
#include "KEPDialogs.h"
#include "KEPEdit.h"
#include "KEPFieldCheckService.h"
#include "KEPMainModel.h"
#include "KEPResultReads.h"
#include "KEPTableMetaDataProvider.h"
#include "KEPTestSupport.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>

namespace {

using KEPPageTest::buttonsOf;
using KEPPageTest::ButtonStates;
using KEPPageTest::clickButton;
using KEPPageTest::columnTexts;
using KEPPageTest::markedColumns;
using KEPPageTest::saving;
using KEPPageTest::shownTexts;
using KEPTest::DialogAnswering;

// Reads the records through the model anew at each call, not from a page, so a test can tell what
// the file holds from what a list shows.
template <typename T> QList<T> stored()
{
    return KEP_FOUND(KEPMainModel::getModel()->getAllRecords<T>());
}

// Works on its own copy and returns it, since the tests need the record as it is after the insert:
// they compare its id with those read back later. The caller's argument stays as it was.
template <typename T> T store(T record)
{
    if (!KEPMainModel::getModel()->insertRecord(record)) {
        // A warning and no QVERIFY: that macro leaves with a bare return, which a function with a
        // result cannot do.
        qWarning() << "the row was not stored:" << T::tableName();
    }
    return record;
}

// The time is the same for each record, and viewingOpensTheRowAndStoresNothing() expects to find
// it as 2020-01 in the dialog. Fields not passed stay empty.
Declarer_Award award(const QString &name, const QString &ranking = QString(),
                     const QString &detail = QString())
{
    Declarer_Award record;
    record.time = QStringLiteral("2020-01");
    record.name = name;
    record.ranking = ranking;
    record.detail = detail;
    return record;
}

} // namespace

// QtTest runs the private slots in the order declared, with init() before and cleanup() after each
// test and each of its data rows. A slot whose name ends in _data is no test itself but supplies
// the rows for its namesake.
class ListBindingTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstLoadShowsTheStoredRows();
    void addsUpToTheLimitThenDisablesAdd();
    void addAcceptedWithoutARecordStoresNothing();
    void failedInsertSaysSoAndShowsTheDialogAgain();
    void deleteRemovesTheCurrentRow();
    void failedDeleteSaysSoAndShowsTheStoredRows();
    void editKeepsTheIdAndTheColumnsWithoutWidgets();
    void editNeverSeesTheDisplayText();
    void failedEditSaysSo_data();
    void failedEditSaysSo();
    void failedReadKeepsTheListAndNoEditFollowsIt();
    void doubleClickGoesThroughTheEditButton_data();
    void doubleClickGoesThroughTheEditButton();
    void viewingOpensTheRowAndStoresNothing();
    void checkModeMarksTheMissingCells_data();
    void checkModeMarksTheMissingCells();
    void checkMarksGoWithTheNextReload();
    void dueRankMarksTheNameCell();
    void workAbroadNeedsTheEnglishNames();
    void jointLimitFollowsTheOtherPages();
    void uncountableTablesCountAsFull();
    void groupMembershipIsExact_data();
    void groupMembershipIsExact();
    void educationLoaderPutsTheLatestFirst();
    void headerClicksSortRowsWithTheirRecords();
    void aTableFilledOutOfViewIsLaidOutWhenShown();
    void aLongListSizesTheRowsInViewToTheirTexts();
    void aReloadShowsTheStoredOrderWithoutASortArrow_data();
    void aReloadShowsTheStoredOrderWithoutASortArrow();
    void rowDataAndCellsOutsideTheTable();

private:
    // Declared before m_file, so that even without cleanup() the destructor would drop the file
    // first and the answering after it.
    std::unique_ptr<DialogAnswering> m_answering;
    std::unique_ptr<Declaration> m_file;
};

// The answering is set up before the file, so that a message shown while the file opens is already
// answered. If the file does not open, the check here fails and QtTest skips the test function.
void ListBindingTest::init()
{
    m_answering = std::make_unique<DialogAnswering>();
    m_file = std::make_unique<Declaration>();
    QVERIFY(m_file->isOpen());
}

void ListBindingTest::cleanup()
{
    // cleanup() runs after a failed test too, so one that stops midway in read-only mode does not
    // hand that mode on to the next. The file goes before the answering, the reverse of init().
    KEPEdit::setReadOnlyModeForTesting(false);
    m_file.reset();
    m_answering.reset();
}

void ListBindingTest::firstLoadShowsTheStoredRows()
{
    const Declarer_Award first = store(award(QStringLiteral("甲")));
    store(award(QStringLiteral("乙")));
    store(award(QStringLiteral("丙")));

    FixtureAwardPage<FixtureAwardDialog> page(5);
    KEPAutoTableWidget *table = page.table();
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("乙"));
    // getRowData() gives the record behind the row as a QVariant, not the texts of its cells.
    QCOMPARE(table->getRowData(0).value<Declarer_Award>(), first);
    QCOMPARE(child<QPushButton>(&page, QStringLiteral("saveButton"))->text(),
             QStringLiteral("编辑"));
    QCOMPARE(child<QPushButton>(&page, QStringLiteral("delButton"))->text(),
             QStringLiteral("删除"));
    QCOMPARE(child<QPushButton>(&page, QStringLiteral("addButton"))->text(),
             QStringLiteral("新增"));

    // A fresh list has no current row, so delete and edit stay off until one is selected. Add,
    // with 3 rows of 5 used, does not wait for that.
    ButtonStates buttons = buttonsOf(&page);
    QVERIFY(buttons.add && !buttons.del && !buttons.edit);
    table->selectRow(1);
    buttons = buttonsOf(&page);
    QVERIFY(buttons.add && buttons.del && buttons.edit);

    // A second declaration takes the place of the first as the file that is read, so the page
    // built after it finds no rows.
    Declaration empty;
    FixtureAwardPage<FixtureAwardDialog> none(5);
    QCOMPARE(none.table()->rowCount(), 0);
    buttons = buttonsOf(&none);
    QVERIFY(buttons.add && !buttons.del && !buttons.edit);
}

void ListBindingTest::addsUpToTheLimitThenDisablesAdd()
{
    FixtureAwardPage<FixtureAwardDialog> page(2);
    QString title;
    Qt::WindowFlags flags;
    // Three handlers for a limit of 2: the third must be left over. The function given to saving()
    // notes the title and the flags while the dialog still exists.
    KEPModalRunner::pushHandler(saving({{"name", "甲"}, {"ranking", "1"}}, [&](QDialog *dialog) {
        title = dialog->windowTitle();
        flags = dialog->windowFlags();
    }));
    KEPModalRunner::pushHandler(saving({{"name", "乙"}}));
    KEPModalRunner::pushHandler(saving({{"name", "丙"}}));

    clickButton(page.table(), QStringLiteral("addButton"));
    QCOMPARE(title, QStringLiteral("新增"));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    // 1 of 2 rows is used, so there is room for another; after the next click it is 2 of 2 and add
    // goes off.
    QVERIFY(buttonsOf(&page).add);
    clickButton(page.table(), QStringLiteral("addButton"));

    QCOMPARE(stored<Declarer_Award>().size(), 2);
    QCOMPARE(page.table()->rowCount(), 2);
    QCOMPARE(page.table()->item(0, 1)->text(), QStringLiteral("甲"));
    QVERIFY(!buttonsOf(&page).add);

    clickButton(page.table(), QStringLiteral("addButton"));
    // Still 2 after three clicks, though the handler for 丙 was waiting: the disabled button opened
    // no dialog.
    QCOMPARE(KEPModalRunner::runCount(), 2);
    QCOMPARE(stored<Declarer_Award>().size(), 2);
    QVERIFY(shownTexts().isEmpty());

    // More stored rows than the limit are all shown.
    store(award(QStringLiteral("丁")));
    // The limit governs adding, not loading. With 3 rows against a limit of 2, a page that turned
    // add off just when the two are equal would leave it on here.
    FixtureAwardPage<FixtureAwardDialog> again(2);
    QCOMPARE(again.table()->rowCount(), 3);
    QVERIFY(!buttonsOf(&again).add);
}

void ListBindingTest::addAcceptedWithoutARecordStoresNothing()
{
    FixtureAwardPage<FixtureAwardDialog> page(5);
    // Ends the dialog as accepted without going through its save button, so no record was made.
    // The page must look for a record and not go by the result code, or an empty award could be
    // stored.
    KEPModalRunner::pushHandler([](QDialog *) { return int(QDialog::Accepted); });
    clickButton(page.table(), QStringLiteral("addButton"));
    QCOMPARE(KEPModalRunner::runCount(), 1);
    QVERIFY(stored<Declarer_Award>().isEmpty());
    QVERIFY(shownTexts().isEmpty());
}

// What a write into the file reopened for viewing is refused with: the file
// system's cause, with the file's path, not the bare "保存失败".
static QString readOnlyRefusalShown()
{
    // currentDbFilePath is read at the time of the call, so the text has to be built while the
    // refused file is still the open one, before m_file is replaced.
    return QStringLiteral("申报文件不可写入（只读）：") + currentDbFilePath;
}

void ListBindingTest::failedInsertSaysSoAndShowsTheDialogAgain()
{
    // Reopened before the page is built. The add button still works, and the insert is refused at
    // the write, after the dialog was saved.
    m_file->reopenReadOnly();
    FixtureAwardPage<FixtureAwardDialog> page(5);
    QString kept;
    KEPModalRunner::pushHandler(saving({{"name", "甲"}}));
    // Answers the dialog when it is shown again. It reads the name to show that the input survived
    // the refusal, then rejects, which ends the attempts after 2 runs.
    KEPModalRunner::pushHandler([&kept](QDialog *dialog) {
        kept = textOf(dialog, QStringLiteral("name"));
        return int(QDialog::Rejected);
    });
    clickButton(page.table(), QStringLiteral("addButton"));

    QCOMPARE(KEPModalRunner::runCount(), 2);
    QCOMPARE(kept, QStringLiteral("甲"));
    QCOMPARE(shownTexts(), QStringList({readOnlyRefusalShown()}));
    QCOMPARE(page.table()->rowCount(), 0);
    m_file = std::make_unique<Declaration>();
    QVERIFY(stored<Declarer_Award>().isEmpty());
}

void ListBindingTest::deleteRemovesTheCurrentRow()
{
    store(award(QStringLiteral("甲")));
    // The middle row is deleted, so a delete that took the first or the last one instead would
    // show in the ids.
    const Declarer_Award middle = store(award(QStringLiteral("乙")));
    store(award(QStringLiteral("丙")));
    FixtureAwardPage<FixtureAwardDialog> page(5);

    page.table()->selectRow(1);
    clickButton(page.table(), QStringLiteral("delButton"));

    const QList<Declarer_Award> rows = stored<Declarer_Award>();
    QCOMPARE(rows.size(), 2);
    QVERIFY(std::none_of(rows.cbegin(), rows.cend(),
                         [&](const Declarer_Award &r) { return r.id == middle.id; }));
    QCOMPARE(page.table()->rowCount(), 2);
    const ButtonStates buttons = buttonsOf(&page);
    // After the delete there is no current row, so delete and edit are off again until one is
    // selected.
    QVERIFY(buttons.add && !buttons.del && !buttons.edit);
    // The question is the one text shown: a successful delete says nothing more, unlike an edit,
    // which reports 修改成功.
    QCOMPARE(shownTexts(), QStringList({QStringLiteral("确定删除所选记录吗？")}));
}

void ListBindingTest::failedDeleteSaysSoAndShowsTheStoredRows()
{
    store(award(QStringLiteral("甲")));
    const Declarer_Award middle = store(award(QStringLiteral("乙")));
    store(award(QStringLiteral("丙")));
    m_file->reopenReadOnly();
    FixtureAwardPage<FixtureAwardDialog> page(5);

    page.table()->selectRow(1);
    clickButton(page.table(), QStringLiteral("delButton"));

    // The order counts: first the question, then the refusal once the delete was tried.
    QCOMPARE(shownTexts(),
             QStringList({QStringLiteral("确定删除所选记录吗？"), readOnlyRefusalShown()}));
    QCOMPARE(page.table()->rowCount(), 3);
    // The row stays in its place with the record behind it, not just with its cell texts.
    QCOMPARE(page.table()->getRowData(1).value<Declarer_Award>(), middle);
    QCOMPARE(stored<Declarer_Award>().size(), 3);
}

void ListBindingTest::editKeepsTheIdAndTheColumnsWithoutWidgets()
{
    // The save below changes the name alone, so the other columns must come through as stored: 甲,
    // 1, 详细说明 becomes 甲等奖, 1, 详细说明. A record built afresh from the dialog's fields would lose
    // whatever the dialog does not show.
    const Declarer_Award original =
        store(award(QStringLiteral("甲"), QStringLiteral("1"), QStringLiteral("详细说明")));
    FixtureAwardPage<FixtureAwardDialog> page(5);
    page.table()->selectRow(0);

    QString title;
    QString shownName;
    // The function passed to saving() runs before the values are filled in, which is why it still
    // reads 甲 and not 甲等奖.
    KEPModalRunner::pushHandler(saving({{"name", "甲等奖"}}, [&](QDialog *dialog) {
        title = dialog->windowTitle();
        shownName = textOf(dialog, QStringLiteral("name"));
    }));
    clickButton(page.table(), QStringLiteral("saveButton"));

    QCOMPARE(title, QStringLiteral("编辑"));
    QCOMPARE(shownName, QStringLiteral("甲"));
    const QList<Declarer_Award> rows = stored<Declarer_Award>();
    // One row with its old id: the edit updates the record instead of adding another.
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().id, original.id);
    QCOMPARE(rows.first().name, QStringLiteral("甲等奖"));
    QCOMPARE(rows.first().ranking, QStringLiteral("1"));
    QCOMPARE(rows.first().detail, QStringLiteral("详细说明"));
    QCOMPARE(page.table()->item(0, 1)->text(), QStringLiteral("甲等奖"));
    QCOMPARE(shownTexts(), QStringList({"修改成功"}));
}

void ListBindingTest::editNeverSeesTheDisplayText()
{
    store(award(QStringLiteral("甲/乙"), QStringLiteral("2")));
    // The page uses this function for the texts it displays. It changes a copy: 甲/乙 with ranking 2
    // is displayed as 甲/乙/2, while the record behind the row keeps 甲/乙.
    FixtureAwardPage<FixtureAwardDialog> page(5, [](const Declarer_Award &record) {
        Declarer_Award shown = record;
        if (!record.ranking.isEmpty()) {
            shown.name = record.name + QStringLiteral("/") + record.ranking;
        }
        return shown;
    });
    QCOMPARE(page.table()->item(0, 1)->text(), QStringLiteral("甲/乙/2"));

    page.table()->selectRow(0);
    QString shownName;
    // Saves without changing a field. If the dialog were filled from the cell, 甲/乙/2 would be
    // stored and the next reload would display 甲/乙/2/2. As the name holds a slash itself, cutting
    // the text at the first one would not give it back either.
    KEPModalRunner::pushHandler(
        saving({}, [&](QDialog *dialog) { shownName = textOf(dialog, QStringLiteral("name")); }));
    clickButton(page.table(), QStringLiteral("saveButton"));

    QCOMPARE(shownName, QStringLiteral("甲/乙"));
    QCOMPARE(stored<Declarer_Award>().first().name, QStringLiteral("甲/乙"));
    QCOMPARE(page.table()->getRowData(0).value<Declarer_Award>().name, QStringLiteral("甲/乙"));
}

void ListBindingTest::failedEditSaysSo_data()
{
    QTest::addColumn<bool>("rowDeleted");
    // The number of dialogs opened: a row that is gone ends the edit after one, while a refused
    // write shows the dialog again, which makes two.
    QTest::addColumn<int>("runs");
    QTest::newRow("row deleted meanwhile") << true << 1;
    QTest::newRow("file opened for viewing") << false << 2;
}

void ListBindingTest::failedEditSaysSo()
{
    QFETCH(bool, rowDeleted);
    QFETCH(int, runs);

    const Declarer_Award original = store(award(QStringLiteral("甲")));
    // The two causes need different moments: the file is reopened before the page reads it, but
    // the row is deleted only once the list shows it, so that the list is out of date when the
    // edit starts.
    if (!rowDeleted) {
        m_file->reopenReadOnly();
    }
    FixtureAwardPage<FixtureAwardDialog> page(5);
    if (rowDeleted) {
        QVERIFY(KEPMainModel::getModel()->deleteRecord(original));
    }
    page.table()->selectRow(0);
    // One handler serves both data rows. When the write is refused, the second dialog finds none
    // waiting and ends as cancelled.
    KEPModalRunner::pushHandler(saving({{"name", "乙"}}));
    clickButton(page.table(), QStringLiteral("saveButton"));

    QCOMPARE(KEPModalRunner::runCount(), runs);
    // A row gone meanwhile is no refusal of the file system.
    const QString shown = rowDeleted ? QStringLiteral("修改失败") : readOnlyRefusalShown();
    QCOMPARE(shownTexts(), QStringList({shown}));
    // 甲 is still shown even where its row has been deleted from the file: a failed edit does not
    // take the row out of the list.
    QCOMPARE(page.table()->rowCount(), 1);
    QCOMPARE(page.table()->item(0, 1)->text(), QStringLiteral("甲"));
    m_file = std::make_unique<Declaration>();
}

// While another program holds the file past the wait, a reload keeps the
// rows the list shows and an edit stores nothing and keeps its input; once
// it lets go, both work again.
void ListBindingTest::failedReadKeepsTheListAndNoEditFollowsIt()
{
    const QString busy = QStringLiteral("申报文件正被其他程序使用：") + currentDbFilePath;
    const Declarer_Award first = store(award(QStringLiteral("甲")));
    store(award(QStringLiteral("乙")));
    FixtureAwardPage<FixtureAwardDialog> page(5);
    QCOMPARE(page.table()->rowCount(), 2);

    // The page has read its rows by now; from here on reads and writes fail until held.release().
    KEPPageTest::FileHeldElsewhere held;
    QVERIFY(held.isHolding());
    // The signal makes the page reload. The read fails, and the two rows stay instead of the list
    // being emptied as if the file held none.
    emit KEPFieldCheckService::getService()->tableCheckModeChanged(page.table(), true);
    QCOMPARE(page.table()->rowCount(), 2);
    QCOMPARE(shownTexts(), QStringList({busy}));
    QCOMPARE(KEPMessageBox::last().title, QStringLiteral("提示"));

    // Cleared so that the comparison after the edit sees the message of the edit alone.
    KEPMessageBox::clear();
    page.table()->selectRow(0);
    QString kept;
    // The first handler saves into the held file; the second gets the dialog shown again and finds
    // 甲等奖 still in it. After its rejection the cell shows 甲 as before.
    KEPModalRunner::pushHandler(saving({{"name", "甲等奖"}}));
    KEPModalRunner::pushHandler([&kept](QDialog *dialog) {
        kept = textOf(dialog, QStringLiteral("name"));
        return int(QDialog::Rejected);
    });
    clickButton(page.table(), QStringLiteral("saveButton"));
    QCOMPARE(KEPModalRunner::runCount(), 2);
    QCOMPARE(kept, QStringLiteral("甲等奖"));
    QCOMPARE(shownTexts(), QStringList({busy}));
    QCOMPARE(page.table()->item(0, 1)->text(), QStringLiteral("甲"));

    held.release();
    // Compared after the release, when the file can be read again: the refused edit has left the
    // name at 甲.
    QCOMPARE(stored<Declarer_Award>().first().name, first.name);
    KEPMessageBox::clear();
    emit KEPFieldCheckService::getService()->tableCheckModeChanged(page.table(), false);
    QVERIFY(shownTexts().isEmpty());
    page.table()->selectRow(0);
    KEPModalRunner::pushHandler(saving({{"name", "甲等奖"}}));
    clickButton(page.table(), QStringLiteral("saveButton"));
    QCOMPARE(shownTexts(), QStringList({QStringLiteral("修改成功")}));
    QCOMPARE(stored<Declarer_Award>().first().name, QStringLiteral("甲等奖"));
    QCOMPARE(page.table()->item(0, 1)->text(), QStringLiteral("甲等奖"));
}

void ListBindingTest::doubleClickGoesThroughTheEditButton_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("editDisabled");
    QTest::addColumn<int>("runs");
    // Viewing opens the dialog as well as editing does; it is the disabled edit button that keeps
    // a double click from opening it.
    QTest::newRow("editing") << false << false << 1;
    QTest::newRow("viewing") << true << false << 1;
    QTest::newRow("edit button disabled") << false << true << 0;
}

void ListBindingTest::doubleClickGoesThroughTheEditButton()
{
    QFETCH(bool, readOnly);
    QFETCH(bool, editDisabled);
    QFETCH(int, runs);

    store(award(QStringLiteral("甲")));
    KEPEdit::setReadOnlyModeForTesting(readOnly);
    FixtureAwardPage<FixtureAwardDialog> page(5);
    // Shown so that the table is laid out and the rectangle of the cell, which is in viewport
    // coordinates, can be clicked.
    page.show();
    KEPAutoTableWidget *table = page.table();
    const QRect cell = table->visualItemRect(table->item(0, 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    // Disabled after the single click and not before it: selecting a row turns the edit button on,
    // which would undo this.
    if (editDisabled) {
        child<QPushButton>(&page, QStringLiteral("saveButton"))->setEnabled(false);
    }
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(KEPModalRunner::runCount(), runs);
}

void ListBindingTest::viewingOpensTheRowAndStoresNothing()
{
    store(award(QStringLiteral("甲"), QStringLiteral("1")));
    KEPEdit::setReadOnlyModeForTesting(true);
    FixtureAwardPage<FixtureAwardDialog> page(5);
    ButtonStates buttons = buttonsOf(&page);
    // In read-only mode add stays off although 1 of 5 rows is used. The edit button, which serves
    // for viewing here, waits for a selected row as usual.
    QVERIFY(!buttons.add && !buttons.del && !buttons.edit);
    page.table()->selectRow(0);
    buttons = buttonsOf(&page);
    QVERIFY(!buttons.add && !buttons.del && buttons.edit);

    // The row is shown in its dialog; even a save that gets through there
    // stores nothing and says nothing.
    QString title;
    QHash<QString, QString> shown;
    // Copies the fields out before 乙 is filled in, so shown holds the row as stored: 2020-01, 甲,
    // 1.
    KEPModalRunner::pushHandler(saving({{"name", "乙"}}, [&](QDialog *dialog) {
        title = dialog->windowTitle();
        for (const char *name : {"time", "name", "ranking"}) {
            shown.insert(QLatin1String(name), textOf(dialog, QLatin1String(name)));
        }
    }));
    clickButton(page.table(), QStringLiteral("saveButton"));
    QCOMPARE(KEPModalRunner::runCount(), 1);
    QCOMPARE(title, QStringLiteral("查看"));
    const QHash<QString, QString> row = {{"time", "2020-01"}, {"name", "甲"}, {"ranking", "1"}};
    QCOMPARE(shown, row);
    QVERIFY(shownTexts().isEmpty());

    // Nor does a click signal that reaches the add and delete handlers.
    KEPModalRunner::pushHandler(saving({{"name", "丙"}}));
    // Emitting clicked() gets past the disabled state of the buttons and reaches the connected
    // slots directly, so these have to look at the mode themselves. The queued handler stays
    // unused and the run count stays at 1.
    for (const char *name : {"addButton", "delButton"}) {
        emit child<QPushButton>(&page, QLatin1String(name))->clicked();
    }
    QCOMPARE(KEPModalRunner::runCount(), 1);
    QCOMPARE(stored<Declarer_Award>().size(), 1);
    QCOMPARE(stored<Declarer_Award>().first().name, QStringLiteral("甲"));
    QCOMPARE(page.table()->item(0, 1)->text(), QStringLiteral("甲"));
}

void ListBindingTest::checkModeMarksTheMissingCells_data()
{
    QTest::addColumn<QString>("fullTime");
    QTest::addColumn<QString>("practice");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("mentor");
    // Column names in the order in which markedColumns() gives them. The comparison is exact, so a
    // cell marked needlessly fails as well as one left out.
    QTest::addColumn<QStringList>("marked");

    QTest::newRow("complete, in China") << "否"
                                        << ""
                                        << "中国"
                                        << ""
                                        << "导师" << QStringList();
    QTest::newRow("full time without practice") << "是"
                                                << ""
                                                << "中国"
                                                << ""
                                                << "导师" << QStringList({"practiceSituations"});
    QTest::newRow("full time with practice") << "是"
                                             << "实践"
                                             << "中国"
                                             << ""
                                             << "导师" << QStringList();
    QTest::newRow("abroad without English name")
        << "否"
        << ""
        << "美国"
        << ""
        << "导师" << QStringList({"nameOfCollegeInEnglish"});
    // 中国香港 needs no English name: what counts is that the country contains 中国, not that it equals
    // it.
    QTest::newRow("a country containing China") << "否"
                                                << ""
                                                << "中国香港"
                                                << ""
                                                << "导师" << QStringList();
    // An empty country is marked for itself, and as it does not contain 中国 either, the English
    // name becomes due too.
    QTest::newRow("no country at all")
        << "否"
        << ""
        << ""
        << ""
        << "导师" << QStringList({"country", "nameOfCollegeInEnglish"});
    QTest::newRow("required mentor missing") << "否"
                                             << ""
                                             << "中国"
                                             << ""
                                             << "" << QStringList({"mentor"});
}

void ListBindingTest::checkModeMarksTheMissingCells()
{
    QFETCH(QString, fullTime);
    QFETCH(QString, practice);
    QFETCH(QString, country);
    QFETCH(QString, english);
    QFETCH(QString, mentor);
    QFETCH(QStringList, marked);

    Declarer_EducationBackground record;
    // The fixed values below fill the columns that the data rows leave out, so that the marks
    // depend on the values of the data row alone.
    record.startTime = QStringLiteral("2010-09-01");
    record.endTime = QStringLiteral("2014-07-01");
    record.country = country;
    record.nameOfCollegeInChinese = QStringLiteral("清华大学");
    record.nameOfCollegeInEnglish = english;
    record.professionalField = QStringLiteral("数学");
    record.degree = QStringLiteral("学士");
    record.eduLevel = QStringLiteral("大学本科");
    record.mentor = mentor;
    record.fullTime = fullTime;
    record.practiceSituations = practice;
    store(record);

    CodeListPage<Declarer_EducationBackground> page(11, 10);
    // A second page over the same record. The signal names a table, and a page has to ignore one
    // that is meant for another table.
    CodeListPage<Declarer_EducationBackground> other(11, 10);
    QVERIFY(markedColumns(page.table(), 0).isEmpty());

    emit KEPFieldCheckService::getService()->tableCheckModeChanged(other.table(), true);
    QVERIFY(markedColumns(page.table(), 0).isEmpty());
    emit KEPFieldCheckService::getService()->tableCheckModeChanged(page.table(), true);
    QCOMPARE(markedColumns(page.table(), 0), marked);
    QCOMPARE(page.table()->rowCount(), 1);
}

void ListBindingTest::checkMarksGoWithTheNextReload()
{
    // Two records without values, so that each row has cells to mark and one such row is left
    // after the delete.
    store(Declarer_EducationBackground());
    store(Declarer_EducationBackground());
    CodeListPage<Declarer_EducationBackground> page(11, 10);
    emit KEPFieldCheckService::getService()->tableCheckModeChanged(page.table(), true);
    QVERIFY(!markedColumns(page.table(), 1).isEmpty());

    // A cancelled edit keeps the marks; a delete reloads without them.
    page.table()->selectRow(0);
    // No handler is queued, so the dialog ends as cancelled; nothing is saved and the list is not
    // reloaded.
    page.editButton()->click();
    QVERIFY(!markedColumns(page.table(), 1).isEmpty());
    page.table()->selectRow(0);
    page.delButton()->click();
    // The row that is left is as empty as the deleted one. That it carries no marks shows that the
    // reload dropped them, not that its gaps were filled.
    QCOMPARE(page.table()->rowCount(), 1);
    QVERIFY(markedColumns(page.table(), 0).isEmpty());
}

void ListBindingTest::dueRankMarksTheNameCell()
{
    Declarer_ImBasicTechHonor honour;
    honour.time = QStringLiteral("2019年");
    honour.name = QStringLiteral("技术能手");
    // Names what is due, separated by a bar. rank is shown at the name cell, which gets marked
    // although it holds 技术能手; department is shown at its own cell.
    honour._USE_FOR_CHECK = QStringLiteral("rank|department");
    store(honour);
    CodeListPage<Declarer_ImBasicTechHonor> page(7, 5);
    emit KEPFieldCheckService::getService()->tableCheckModeChanged(page.table(), true);
    QCOMPARE(markedColumns(page.table(), 0), QStringList({"name", "department"}));
}

void ListBindingTest::workAbroadNeedsTheEnglishNames()
{
    Declarer_WorkExperience abroad;
    abroad.country = QStringLiteral("德国");
    abroad.employerEnglish = QStringLiteral("Example GmbH");
    // Copied before either record is stored, so it does not carry the id of the other. Its English
    // employer is cleared below to show that in China its absence is no gap.
    Declarer_WorkExperience home = abroad;
    home.country = QStringLiteral("中国");
    home.employerEnglish.clear();
    store(abroad);
    store(home);
    CodeListPage<Declarer_WorkExperience> page(7, new KEPWorkExperienceRowLimitProvider);
    emit KEPFieldCheckService::getService()->tableCheckModeChanged(page.table(), true);

    // Due in both rows, as neither record has these values. The row abroad adds positionEnglish
    // alone, since its employerEnglish is filled.
    const QStringList due = {"startTime", "endTime", "employerChinese", "positionChinese"};
    QCOMPARE(markedColumns(page.table(), 0), QStringList(due) << "positionEnglish");
    QCOMPARE(markedColumns(page.table(), 1), due);
}

void ListBindingTest::jointLimitFollowsTheOtherPages()
{
    // 5 papers and 4 reports make 9 of the 10 records that the group may hold together, so one
    // place is left, whichever page takes it.
    for (int i = 0; i < 5; ++i) {
        store(Declarer_Paper());
    }
    for (int i = 0; i < 4; ++i) {
        store(Declarer_ResearchReport());
    }
    CodeListPage<Declarer_Paper> papers(9, new KEPAchievementRowLimitProvider);
    CodeListPage<Declarer_Book> books(6, new KEPAchievementRowLimitProvider);
    QCOMPARE(papers.table()->maxRowCount(), 10);
    // recordCount() counts over the whole group, 9, while rowCount() stays at the 5 rows of this
    // table.
    QCOMPARE(papers.table()->recordCount(), 9);
    QVERIFY(papers.addButton()->isEnabled());
    QVERIFY(books.addButton()->isEnabled());

    KEPModalRunner::pushHandler(saving({{"titleChinese", "著作"}}));
    books.addButton()->click();
    QCOMPARE(stored<Declarer_Book>().size(), 1);
    // The book is the tenth record, so add goes off on the papers page too, although nothing was
    // done there. Deleting the book brings the group back to 9 and turns that button on again.
    QVERIFY(!books.addButton()->isEnabled());
    QVERIFY(!papers.addButton()->isEnabled());
    QCOMPARE(papers.table()->rowCount(), 5);

    books.table()->selectRow(0);
    books.delButton()->click();
    QVERIFY(papers.addButton()->isEnabled());

    // An insert outside the group leaves the group's buttons alone.
    papers.addButton()->setEnabled(false);
    // With 9 of 10 in the group, a recount would turn the button on again. That it stays off shows
    // that storing an award starts none.
    store(award(QStringLiteral("甲")));
    QVERIFY(!papers.addButton()->isEnabled());
}

void ListBindingTest::uncountableTablesCountAsFull()
{
    // With the file missing, the tables cannot be counted. The provider then reports its maximum
    // of 10, so a page does not offer to add to a group whose size is unknown.
    m_file->reopenMissing();
    KEPAchievementRowLimitProvider provider;
    QCOMPARE(provider.getRowCount(), 10);
    CodeListPage<Declarer_Paper> papers(9, new KEPAchievementRowLimitProvider);
    QVERIFY(!papers.addButton()->isEnabled());
    // A page with a fixed limit still opens on the missing file and shows an empty list.
    CodeListPage<Declarer_Award> awards(5, 5);
    QCOMPARE(awards.table()->rowCount(), 0);
    m_file = std::make_unique<Declaration>();
}

void ListBindingTest::groupMembershipIsExact_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("member");
    QTest::newRow("member") << "Declarer_WorkExperience" << true;
    QTest::newRow("other member") << "KEP_Table_HaiWaiChuangYeJingLi" << true;
    // Names must match character by character: another case or a trailing blank makes another
    // name.
    QTest::newRow("lower case") << "declarer_workexperience" << false;
    QTest::newRow("trailing blank") << "Declarer_WorkExperience " << false;
    QTest::newRow("the QiMing overseas list") << "QMCY_Table_HaiWaiChuangYeJingLi" << false;
}

void ListBindingTest::groupMembershipIsExact()
{
    QFETCH(QString, name);
    QFETCH(bool, member);
    std::unique_ptr<ITableMetaDataProvider> provider(new KEPWorkExperienceRowLimitProvider);
    QCOMPARE(provider->containsTable(name), member);
    QCOMPARE(provider->getMaxRowCount(), 15);
    // The lists are compared in order, so swapping the two names would fail here even though the
    // members are the same.
    QCOMPARE(provider->getTableNames(),
             QStringList({"KEP_Table_HaiWaiChuangYeJingLi", "Declarer_WorkExperience"}));
}

void ListBindingTest::educationLoaderPutsTheLatestFirst()
{
    // Stored out of order and with one start missing. The expected result is descending text
    // order: year and month of fixed width sort as time does, and the empty start, which sorts
    // before other texts, comes last.
    for (const char *start : {"2015-09", "", "2019-09", "2010-09"}) {
        Declarer_EducationBackground record;
        record.startTime = QLatin1String(start);
        store(record);
    }
    QStringList order;
    for (const Declarer_EducationBackground &record : loadEducationSorted().value()) {
        order.append(record.startTime);
    }
    QCOMPARE(order, QStringList({"2019-09", "2015-09", "2010-09", ""}));
}

void ListBindingTest::headerClicksSortRowsWithTheirRecords()
{
    store(award(QStringLiteral("乙")));
    store(award(QStringLiteral("甲")));
    FixtureAwardPage<FixtureAwardDialog> page(5);
    page.show();
    KEPAutoTableWidget *table = page.table();
    QHeaderView *header = table->horizontalHeader();
    // A point 5 pixels inside the left edge of column 1, the name, and halfway down the header. It
    // is in the coordinates of the header's viewport, to which the click is sent.
    const QPoint section(header->sectionViewportPosition(1) + 5, header->height() / 2);

    QStringList orders;
    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, section);
        orders.append(table->item(0, 1)->text() + table->item(1, 1)->text());
        // Checked after each click: if sorting moved the cells but not the records, a row would
        // show one award and open the other.
        for (int row = 0; row < 2; ++row) {
            QCOMPARE(table->getRowData(row).value<Declarer_Award>().name,
                     table->item(row, 1)->text());
        }
    }
    QCOMPARE(orders.size(), 2);
    // It is enough that the two orders differ, 甲乙 against 乙甲; which comes first depends on how the
    // texts are compared, and the test does not rely on it.
    QVERIFY(orders.at(0) != orders.at(1));
}

// A list of many rows of long texts sizes the rows in view to their texts,
// and the others as they are scrolled into view, never all of them at once:
// 20,000 rows of 3,000 characters took 7 s of the window's time to measure.
void ListBindingTest::aLongListSizesTheRowsInViewToTheirTexts()
{
    QWidget page;
    auto *table = new KEPAutoTableWidget(&page);
    (new QVBoxLayout(&page))->addWidget(table);
    page.resize(600, 400);
    table->setColumnCount(2);
    table->setColumnWidth(0, 200);
    const int rows = 2000;
    table->setRowCount(rows);
    // 12 characters repeated 50 times make 600 to a cell, which wrap over many lines in a column
    // 200 pixels wide.
    const QString text = QStringLiteral("负责工艺研发与质量控制，").repeated(50);
    for (int row = 0; row < rows; ++row) {
        table->setItemText(row, 0, text);
    }
    page.show();
    // What gets measured depends on what is in view, so the window has to be on the screen before
    // heights are read.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCoreApplication::processEvents();
    // The height a row keeps as long as it has not been measured.
    const int unmeasured = table->verticalHeader()->defaultSectionSize();
    // A row in view shows its whole text, and so do the last ones, which
    // set how far the list scrolls; one between is not measured yet, and
    // is once scrolled to.
    const int whole = table->rowHeight(0);
    // The factor keeps the two heights well apart: with a default of 30 pixels a whole row must be
    // over 120. If they were close, the comparisons below could not tell a measured row from an
    // unmeasured one.
    QVERIFY2(whole > 4 * unmeasured, qPrintable(QString::number(whole)));
    QCOMPARE(table->rowHeight(rows - 1), whole);
    const int middle = rows / 2;
    QCOMPARE(table->rowHeight(middle), unmeasured);
    table->scrollToItem(table->item(middle, 0), QAbstractItemView::PositionAtTop);
    QCoreApplication::processEvents();
    QCOMPARE(table->rowHeight(middle), whole);
    table->scrollToBottom();
    QCoreApplication::processEvents();
    // With the list at its end, the last row takes up the viewport from the top edge on, which
    // needs its height to be known by then.
    QCOMPARE(table->rowAt(0), rows - 1);
    // A text that changes is measured again while in view.
    table->scrollToTop();
    QCoreApplication::processEvents();
    table->item(0, 0)->setText(QStringLiteral("短"));
    QCoreApplication::processEvents();
    // Under twice the default height, where the long text took over four times as much: the row
    // has shrunk with its text.
    QVERIFY2(table->rowHeight(0) < 2 * unmeasured,
             qPrintable(QString::number(table->rowHeight(0))));
}

void ListBindingTest::aTableFilledOutOfViewIsLaidOutWhenShown()
{
    // Two tables filled alike, one in view and one on a tab not yet opened,
    // have the same headers and scroll bars once the second tab is opened.
    struct Window
    {
        // The page has no parent until addTab() hands it to the tabs, which then delete it, and
        // the table with it.
        QTabWidget tabs;
        QWidget *page = new QWidget;
        KEPAutoTableWidget *table = new KEPAutoTableWidget(page);
        explicit Window(bool tableInView)
        {
            (new QVBoxLayout(page))->addWidget(table);
            // The first tab added becomes the current one. With an empty tab ahead of it the page
            // starts hidden; without one it is in view at once.
            if (!tableInView) {
                tabs.addTab(new QWidget, QStringLiteral("一"));
            }
            tabs.addTab(page, QStringLiteral("二"));
            tabs.resize(420, 260);
            // Shown before the table is filled, so that one table is filled while visible and the
            // other while hidden.
            tabs.show();
            table->setColumnCount(3);
            table->setHorizontalHeaderLabels(
                {QStringLiteral("名称"), QStringLiteral("时间"), QStringLiteral("说明")});
            table->setColumnWidth(0, 300);
            table->setColumnWidth(2, 500);
            table->setRowCount(40);
            for (int row = 0; row < 40; ++row) {
                table->setItemText(row, 0, QStringLiteral("第%1行").arg(row));
            }
            QCoreApplication::processEvents();
        }
    };
    Window inView(true);
    Window outOfView(false);
    // Confirms the premise: the second table is still hidden after it was filled.
    QVERIFY(!outOfView.table->isVisible());
    outOfView.tabs.setCurrentWidget(outOfView.page);
    QCoreApplication::processEvents();

    // Two headers of height 0 would be equal as well, so the comparisons below need one that is
    // really laid out.
    QVERIFY(inView.table->horizontalHeader()->height() > 0);
    QCOMPARE(outOfView.table->size(), inView.table->size());
    QCOMPARE(outOfView.table->horizontalHeader()->geometry(),
             inView.table->horizontalHeader()->geometry());
    QCOMPARE(outOfView.table->verticalHeader()->geometry(),
             inView.table->verticalHeader()->geometry());
    QCOMPARE(outOfView.table->viewport()->geometry(), inView.table->viewport()->geometry());
    // Columns 0 and 2 alone take 300 + 500 = 800 pixels in a window 420 wide, so the table has to
    // scroll sideways.
    QVERIFY(inView.table->horizontalScrollBar()->maximum() > 0);
    QCOMPARE(outOfView.table->horizontalScrollBar()->maximum(),
             inView.table->horizontalScrollBar()->maximum());
    QCOMPARE(outOfView.table->verticalScrollBar()->maximum(),
             inView.table->verticalScrollBar()->maximum());
}

void ListBindingTest::aReloadShowsTheStoredOrderWithoutASortArrow_data()
{
    // Each of these changes ends in a reload of the list. The text picks the branch in the test,
    // and check mode is what remains when the other three do not match.
    QTest::addColumn<QString>("change");
    QTest::newRow("add") << "add";
    QTest::newRow("edit") << "edit";
    QTest::newRow("delete") << "delete";
    QTest::newRow("check mode") << "check mode";
}

void ListBindingTest::aReloadShowsTheStoredOrderWithoutASortArrow()
{
    QFETCH(QString, change);

    // Latin names, so that the order of the sorted cells is plain.
    for (const char *name : {"b", "c", "a"}) {
        // The stored order b, c, a is neither ascending nor descending, so a sorted list cannot
        // pass for it.
        store(award(QLatin1String(name)));
    }
    FixtureAwardPage<FixtureAwardDialog> page(5);
    page.show();
    KEPAutoTableWidget *table = page.table();
    QHeaderView *header = table->horizontalHeader();
    // Reads the records anew at each call, so after the change it gives the new stored order.
    const auto storedNames = [] {
        QStringList names;
        for (const Declarer_Award &record : stored<Declarer_Award>()) {
            names << record.name;
        }
        return names;
    };
    const auto clickNameHeader = [header] {
        const QPoint section(header->sectionViewportPosition(1) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, section);
    };
    // -1 stands for no column, that is, no sort arrow.
    QCOMPARE(header->sortIndicatorSection(), -1);
    clickNameHeader();
    QCOMPARE(header->sortIndicatorSection(), 1);
    // Confirms the premise: after the click the list shows a, b, c and no longer b, c, a.
    QVERIFY(columnTexts(table, 1) != storedNames());

    // The changed row is the one sorted last, which stands elsewhere when
    // stored.
    table->selectRow(2);
    // Row 2 is now c, which is stored second. The stored order becomes b, c, a, d after add, b, e,
    // a after edit and b, a after delete; check mode leaves it alone.
    if (change == QLatin1String("add")) {
        KEPModalRunner::pushHandler(saving({{"name", "d"}}));
        clickButton(table, QStringLiteral("addButton"));
    } else if (change == QLatin1String("edit")) {
        KEPModalRunner::pushHandler(saving({{"name", "e"}}));
        clickButton(table, QStringLiteral("saveButton"));
    } else if (change == QLatin1String("delete")) {
        clickButton(table, QStringLiteral("delButton"));
    } else {
        emit KEPFieldCheckService::getService()->tableCheckModeChanged(table, true);
    }
    // Delete asks through a message box and check mode asks nothing, so neither counts as a dialog
    // run.
    QCOMPARE(KEPModalRunner::runCount(),
             change == QLatin1String("add") || change == QLatin1String("edit") ? 1 : 0);
    QCOMPARE(columnTexts(table, 1), storedNames());
    QCOMPARE(header->sortIndicatorSection(), -1);

    // The next click sorts by that column again.
    clickNameHeader();
    QCOMPARE(header->sortIndicatorSection(), 1);
    // Worked out from the names stored after the change, for instance a, b, c, d after add.
    QStringList ascending = storedNames();
    std::sort(ascending.begin(), ascending.end());
    // A click on a header without an arrow starts with ascending order. If the earlier sort were
    // still remembered, the same click would turn it to descending.
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    QCOMPARE(columnTexts(table, 1), ascending);
}

void ListBindingTest::rowDataAndCellsOutsideTheTable()
{
    store(award(QStringLiteral("甲")));
    FixtureAwardPage<FixtureAwardDialog> page(5);
    KEPAutoTableWidget *table = page.table();
    // The table has one row, so 0 is its last index. Above and below the range getRowData()
    // answers with an invalid QVariant, and setItemText() returns null for column -1.
    QVERIFY(!table->getRowData(-1).isValid());
    QVERIFY(!table->getRowData(1).isValid());
    QVERIFY(table->setItemText(0, -1, QStringLiteral("x")) == nullptr);
    // A row inserted by hand lies inside the table but has no record behind it, so its data is
    // invalid as well.
    table->insertRow(1);
    QVERIFY(!table->getRowData(1).isValid());
}

#include "ListBindingTest.moc"

// Made without a parent, so the caller owns the object.
QObject *makeListBindingTest()
{
    return new ListBindingTest;
}
