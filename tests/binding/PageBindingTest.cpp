/*
 * Drives fixture pages and row dialogs by object name and checks what a click on saveButton leaves
 * in the declaration file, in the form and in the recorded message boxes. init() gives each test
 * an open Declaration and an object that answers the boxes, and cleanup() takes them down again.
 * Page tests read the rows back through KEPMainModel, while dialog tests look at the dialog's
 * result and the record in its KEPEntity property. Several tests change the state of the file
 * between building the page and saving, so the order of their steps is part of what they test.
 */
#include "BindingFixtures.h"
#include "KEPDatabaseMonitor.h"
#include "KEPDialogs.h"
#include "KEPEdit.h"
#include "KEPMainModel.h"
#include "KEPResultReads.h"
#include "KEPTestSupport.h"

#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

namespace {

// Reads from the database and not from a page, so a comparison sees what was really written.
QList<Declarer_ImBasicInfo> storedRows()
{
    return KEP_FOUND(KEPMainModel::getModel()->getAllRecords<Declarer_ImBasicInfo>());
}

// Keeps the order in which the boxes appeared. The tests mostly compare the whole list, so one box
// too many fails them just as a missing one does.
QStringList shownTexts()
{
    QStringList texts;
    for (const KEPMessageBox::Shown &box : KEPMessageBox::shown()) {
        texts.append(box.text);
    }
    return texts;
}

// click() emits the button's signal before it returns, so the outcome can be checked on the next
// line. It does nothing on a disabled button.
void clickSave(QWidget *form)
{
    child<QPushButton>(form, QStringLiteral("saveButton"))->click();
}

} // namespace

// QtTest runs init() and cleanup() around each test function, and around each row of a data-driven
// one.
class PageBindingTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void buildingAPageNeverWrites();
    void firstSaveInsertsLaterSavesUpdate();
    void pagesOnOneRowKeepEachOthersColumns();
    void failedSaveKeepsTheInputAndSaysSo_data();
    void failedSaveKeepsTheInputAndSaysSo();
    void ownCheckStopsTheSaveOnlyWhenItRefuses_data();
    void ownCheckStopsTheSaveOnlyWhenItRefuses();
    void readOnlyModeSavesNothing();
    void failedReadKeepsThePageAndNoSaveFollowsIt_data();
    void failedReadKeepsThePageAndNoSaveFollowsIt();
    void failedReadIsReadAgainWhenTheUserComesBack();

    void rowDialogHandsBackItsForm();
    void refusedOwnCheckKeepsTheDialogOpen();
    void ownSlotRejectingTheDialogStands();
    void educationOtherCollegeIsStoredSwapped_data();
    void educationOtherCollegeIsStoredSwapped();

private:
    // Created before m_file and destroyed after it, so a box raised while the file is set up or
    // taken down still finds it alive.
    std::unique_ptr<KEPTest::DialogAnswering> m_answering;
    std::unique_ptr<Declaration> m_file;
};

void PageBindingTest::init()
{
    m_answering = std::make_unique<KEPTest::DialogAnswering>();
    m_file = std::make_unique<Declaration>();
    // A failure here makes QtTest skip the test function, so no test goes on without an open file.
    QVERIFY(m_file->isOpen());
}

void PageBindingTest::cleanup()
{
    // The mode is set through a static function and would outlast the test. Resetting it here also
    // covers a test that returned early at a failed check.
    KEPEdit::setReadOnlyModeForTesting(false);
    m_file.reset();
    m_answering.reset();
}

// Building a page only reads, whether the file already has a row to show or is empty. Both
// situations are tried, since an empty table is where a page could be tempted to insert its row
// early.
void PageBindingTest::buildingAPageNeverWrites()
{
    Declarer_ImBasicInfo stored;
    stored.name = QStringLiteral("李四");
    QVERIFY(KEPMainModel::getModel()->insertRecord(stored));

    // Set up after the insert above, whose own change must not be counted.
    QSignalSpy changes(KEPDatabaseMonitor::getMonitor(),
                       &KEPDatabaseMonitor::recordCountentChanged);
    FixtureBasicPage page;
    FixtureStatementPage other;
    QCOMPARE(changes.count(), 0);
    QCOMPARE(textOf(&page, QStringLiteral("name")), QStringLiteral("李四"));

    // From here on the model works on this second file: storedRows() is expected to be empty
    // although the first file still holds 李四.
    Declaration empty;
    FixtureBasicPage onEmpty;
    QCOMPARE(changes.count(), 0);
    QVERIFY(storedRows().isEmpty());
}

// The page is built on an empty table, so its first save has to insert. The second save must then
// find that same row and not add another.
void PageBindingTest::firstSaveInsertsLaterSavesUpdate()
{
    FixtureBasicPage page;
    page.show();
    setText(&page, QStringLiteral("name"), QStringLiteral("张三"));
    clickSave(&page);

    QList<Declarer_ImBasicInfo> rows = storedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().name, QStringLiteral("张三"));
    // A row count of 1 would also result from deleting and inserting again. Only an unchanged id
    // shows that the row was updated.
    const qint64 id = rows.first().id;

    setText(&page, QStringLiteral("name"), QStringLiteral("王五"));
    clickSave(&page);
    rows = storedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().id, id);
    QCOMPARE(rows.first().name, QStringLiteral("王五"));
    QCOMPARE(shownTexts(), QStringList({"保存成功", "保存成功"}));
    QCOMPARE(KEPMessageBox::last().title, QStringLiteral("提示"));
}

// Both pages edit the same Declarer_ImBasicInfo row, through different fields. The saves
// alternate: 张三 from one page, 个人简介 from the other, then 张三丰 from the first, and the single row
// must end with 张三丰 and 个人简介 together.
void PageBindingTest::pagesOnOneRowKeepEachOthersColumns()
{
    FixtureBasicPage basic;
    FixtureStatementPage statement;
    basic.show();
    statement.show();

    setText(&basic, QStringLiteral("name"), QStringLiteral("张三"));
    clickSave(&basic);
    setText(&statement, QStringLiteral("introduction"), QStringLiteral("个人简介"));
    clickSave(&statement);
    // This page was built before introduction was stored. Writing back the record as it was at
    // that time would wipe the other page's text.
    setText(&basic, QStringLiteral("name"), QStringLiteral("张三丰"));
    clickSave(&basic);

    const QList<Declarer_ImBasicInfo> rows = storedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().name, QStringLiteral("张三丰"));
    QCOMPARE(rows.first().introduction, QStringLiteral("个人简介"));
    // The set names fields that take part in the check, not fields with text: mainStory was never
    // filled, yet it is listed. The last save came from the basic page, so the other page's names
    // must survive it.
    const QSet<QString> checks = KEPRecordDetail::checkSetNames(rows.first()._USE_FOR_CHECK);
    QVERIFY(checks.contains(QStringLiteral("introduction")));
    QVERIFY(checks.contains(QStringLiteral("mainStory")));
    QVERIFY(checks.contains(QStringLiteral("name")));
    // The other page is not refilled by a save it did not make.
    setText(&statement, QStringLiteral("mainStory"), QStringLiteral("未保存"));
    clickSave(&basic);
    QCOMPARE(textOf(&statement, QStringLiteral("mainStory")), QStringLiteral("未保存"));
}

void PageBindingTest::failedSaveKeepsTheInputAndSaysSo_data()
{
    QTest::addColumn<bool>("storageMissing");
    QTest::addColumn<bool>("namesTheReadOnlyFile");
    // The page can still be filled from a file opened for viewing, so the save is the first step
    // to fail.
    QTest::newRow("file opened for viewing") << false << true;
    QTest::newRow("no file at all") << true << false;
}

void PageBindingTest::failedSaveKeepsTheInputAndSaysSo()
{
    QFETCH(bool, storageMissing);
    QFETCH(bool, namesTheReadOnlyFile);
    Declarer_ImBasicInfo stored;
    stored.name = QStringLiteral("旧名");
    // The row has to go in while the file can still be written, so the reopening comes afterwards.
    QVERIFY(KEPMainModel::getModel()->insertRecord(stored));
    if (storageMissing) {
        m_file->reopenMissing();
    } else {
        m_file->reopenReadOnly();
    }

    // Built after the reopening, so that its first read already meets the changed file.
    FixtureBasicPage page;
    page.show();
    setText(&page, QStringLiteral("name"), QStringLiteral("新名"));
    clickSave(&page);

    // Without a file, the page could not be filled either, and said so;
    // each box names the cause the viewing met.
    const QString missing = QStringLiteral("找不到文件：") + currentDbFilePath;
    const QString shown = namesTheReadOnlyFile
                              ? QStringLiteral("申报文件不可写入（只读）：") + currentDbFilePath
                              : missing;
    // The viewing case expects one box, from the save. The missing file gives the same text twice,
    // once from filling the page and once from saving it.
    QStringList expected;
    if (storageMissing) {
        expected << missing;
    }
    expected << shown;
    QCOMPARE(shownTexts(), expected);
    // The typed 新名 must stay; a refill after the failure would bring back 旧名 or an empty field.
    QCOMPARE(textOf(&page, QStringLiteral("name")), QStringLiteral("新名"));
    // Puts an ordinary file in place before the page is destroyed and cleanup() runs.
    m_file = std::make_unique<Declaration>();
}

void PageBindingTest::ownCheckStopsTheSaveOnlyWhenItRefuses_data()
{
    QTest::addColumn<int>("check");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QStringList>("messages");

    using Check = FixtureStatementPage::OwnCheck;
    // The enum travels as int, which needs no metatype registration for a QtTest column.
    QTest::newRow("no check") << int(Check::None) << true << QStringList({"保存成功"});
    QTest::newRow("a warning that only informs")
        << int(Check::WarnOnly) << true << QStringList({"请检查填写内容", "保存成功"});
    QTest::newRow("a check that refuses")
        << int(Check::Refuse) << false << QStringList({"请检查填写内容"});
}

// A check may show a warning and still let the save go on, so the box alone must not stop it.
// WarnOnly gives the warning, then 保存成功 and one row; Refuse gives the warning alone and no row.
// The typed text stays in each case.
void PageBindingTest::ownCheckStopsTheSaveOnlyWhenItRefuses()
{
    QFETCH(int, check);
    QFETCH(bool, stored);
    QFETCH(QStringList, messages);

    FixtureStatementPage page(static_cast<FixtureStatementPage::OwnCheck>(check));
    page.show();
    setText(&page, QStringLiteral("introduction"), QStringLiteral("简介"));
    clickSave(&page);

    QCOMPARE(storedRows().size(), stored ? 1 : 0);
    QCOMPARE(shownTexts(), messages);
    QCOMPARE(textOf(&page, QStringLiteral("introduction")), QStringLiteral("简介"));
}

// In this mode the click has no effect and shows no box, unlike a save into a file opened
// read-only, which names the file in a message.
void PageBindingTest::readOnlyModeSavesNothing()
{
    FixtureBasicPage page;
    page.show();
    // Switched on after the page is built and shown, so the page has to follow the current mode
    // and not one noted at construction.
    KEPEdit::setReadOnlyModeForTesting(true);
    setText(&page, QStringLiteral("name"), QStringLiteral("张三"));
    clickSave(&page);
    QVERIFY(storedRows().isEmpty());
    QVERIFY(KEPMessageBox::shown().isEmpty());
}

void PageBindingTest::failedReadKeepsThePageAndNoSaveFollowsIt_data()
{
    QTest::addColumn<bool>("builtWhileHeld");
    QTest::newRow("page filled, then the file held") << false;
    QTest::newRow("page built while the file is held") << true;
}

// While another program holds the file past the wait, a page is neither
// emptied nor saved; once it lets go, a save writes what the user typed and
// keeps every value the page could not read.
void PageBindingTest::failedReadKeepsThePageAndNoSaveFollowsIt()
{
    QFETCH(bool, builtWhileHeld);
    const QString busy = QStringLiteral("申报文件正被其他程序使用：") + currentDbFilePath;
    Declarer_ImBasicInfo stored;
    // Three values with different roles: name is typed over, officePhone is looked at but never
    // typed, and introduction is not touched by any step below.
    stored.name = QStringLiteral("旧名");
    stored.officePhone = QStringLiteral("010-12345678");
    stored.introduction = QStringLiteral("个人简介");
    QVERIFY(KEPMainModel::getModel()->insertRecord(stored));

    std::unique_ptr<FixtureBasicPage> page;
    if (!builtWhileHeld) {
        page = std::make_unique<FixtureBasicPage>();
    }
    // Starts the hold. In the first data row the page has already read its values by now; in the
    // second it is built only below and cannot read them.
    KEPPageTest::FileHeldElsewhere held;
    QVERIFY(held.isHolding());
    if (builtWhileHeld) {
        page = std::make_unique<FixtureBasicPage>();
        QCOMPARE(shownTexts(), QStringList({busy}));
        QCOMPARE(KEPMessageBox::last().title, QStringLiteral("提示"));
        QCOMPARE(KEPMessageBox::last().button, QStringLiteral("确定"));
    }
    page->show();
    // A page that read before the hold goes on showing 010-12345678, one built during it shows an
    // empty field.
    const QString shownPhone = builtWhileHeld ? QString() : stored.officePhone;
    QCOMPARE(textOf(page.get(), QStringLiteral("officePhone")), shownPhone);
    // Drops the box from building the page, so the next comparison covers the save alone.
    KEPMessageBox::clear();

    setText(page.get(), QStringLiteral("name"), QStringLiteral("新名"));
    clickSave(page.get());
    QCOMPARE(shownTexts(), QStringList({busy}));
    QCOMPARE(textOf(page.get(), QStringLiteral("name")), QStringLiteral("新名"));
    QCOMPARE(textOf(page.get(), QStringLiteral("officePhone")), shownPhone);

    // storedRows() reads the same file, so the hold must end before the row can be checked.
    held.release();
    QCOMPARE(storedRows().size(), 1);
    // Still 旧名: the refused save left nothing half done.
    QCOMPARE(storedRows().first().name, stored.name);
    KEPMessageBox::clear();
    // Nothing is typed again. The page must still know that 新名 is the user's input and write it
    // now.
    clickSave(page.get());
    QCOMPARE(shownTexts(), QStringList({QStringLiteral("保存成功")}));
    const Declarer_ImBasicInfo saved = storedRows().first();
    QCOMPARE(saved.name, QStringLiteral("新名"));
    // In the second data row this field was empty on screen only because it could not be read. The
    // save must not take that for a cleared value and wipe the stored number.
    QCOMPARE(saved.officePhone, stored.officePhone);
    QCOMPARE(saved.introduction, stored.introduction);
    // After the save the page also shows the number it could not read before.
    QCOMPARE(textOf(page.get(), QStringLiteral("officePhone")), stored.officePhone);
}

// The page stands on a tab of a window that holds more than its pages (a
// tab bar), as every window of the client does.
void PageBindingTest::failedReadIsReadAgainWhenTheUserComesBack()
{
    Declarer_ImBasicInfo stored;
    stored.officePhone = QStringLiteral("010-12345678");
    QVERIFY(KEPMainModel::getModel()->insertRecord(stored));
    QTabWidget window;
    KEPPageTest::FileHeldElsewhere held;
    QVERIFY(held.isHolding());
    // addTab() hands the page to the tab widget, which deletes it, so no smart pointer may own it.
    auto *page = new FixtureBasicPage;
    window.addTab(page, QStringLiteral("基本信息"));
    window.addTab(new QWidget, QStringLiteral("其他"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(textOf(page, QStringLiteral("officePhone")), QString());

    held.release();
    // Going to the other tab hides the page and coming back shows it again. That alone must
    // trigger the new read; there is no save and no new page.
    window.setCurrentIndex(1);
    window.setCurrentIndex(0);
    QCOMPARE(textOf(page, QStringLiteral("officePhone")), stored.officePhone);
}

// A saved row dialog closes as Accepted and leaves its record in the KEPEntity property, where the
// caller picks it up.
void PageBindingTest::rowDialogHandsBackItsForm()
{
    FixtureAwardDialog dialog(nullptr);
    dialog.show();
    setText(&dialog, QStringLiteral("time"), QStringLiteral("2020-01"));
    setText(&dialog, QStringLiteral("name"), QStringLiteral("科技进步奖"));
    setText(&dialog, QStringLiteral("department"), QStringLiteral("科技部"));
    setText(&dialog, QStringLiteral("ranking"), QStringLiteral("1/5"));
    // A hidden field still hands over its text but drops out of the check set. All four fields are
    // filled, yet the set below holds only time, name and ranking.
    child(&dialog, QStringLiteral("department"))->hide();
    clickSave(&dialog);

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QVariant entity = dialog.property("KEPEntity");
    QCOMPARE(entity.userType(), qMetaTypeId<Declarer_Award>());
    QCOMPARE(QMetaType::typeName(entity.userType()), "Declarer_Award");
    const Declarer_Award award = entity.value<Declarer_Award>();
    QCOMPARE(award.id, qint64(0));
    QCOMPARE(award.name, QStringLiteral("科技进步奖"));
    QCOMPARE(award.department, QStringLiteral("科技部"));
    QVERIFY(award.detail.isEmpty());
    QCOMPARE(KEPRecordDetail::checkSetNames(award._USE_FOR_CHECK),
             QSet<QString>({"time", "name", "ranking"}));

    Declarer_Award back;
    // A false result goes with a filled record here, as the next line shows. takeDialogEntity()
    // and DialogToEducationEntity() return true in the tests below, so the results cannot be read
    // alike.
    QVERIFY(!DialogToEntity(&back, &dialog));
    QVERIFY(back == award);

    // A dialog in which nothing was filled hands back no row: it says so and
    // stays open.
    FixtureAwardDialog empty(nullptr);
    empty.show();
    clickSave(&empty);
    QVERIFY(empty.isVisible());
    QVERIFY(empty.result() != int(QDialog::Accepted));
    QVERIFY(!empty.property("KEPEntity").isValid());
    QCOMPARE(shownTexts().last(), QStringLiteral("未填写任何内容，无法保存。"));
}

// The refused click must leave the dialog usable: once a ranking is filled in, the same dialog
// accepts. A plain 1 is enough, so this dialog's check does not ask for the form 1/5.
void PageBindingTest::refusedOwnCheckKeepsTheDialogOpen()
{
    CheckedAwardDialog dialog(nullptr);
    dialog.show();
    setText(&dialog, QStringLiteral("name"), QStringLiteral("科技进步奖"));
    clickSave(&dialog);

    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.property("KEPEntity").isValid());
    QCOMPARE(shownTexts(), QStringList({"请填写排名"}));
    QCOMPARE(textOf(&dialog, QStringLiteral("name")), QStringLiteral("科技进步奖"));

    setText(&dialog, QStringLiteral("ranking"), QStringLiteral("1"));
    clickSave(&dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    Declarer_Award award;
    QVERIFY(takeDialogEntity(&award, &dialog));
    QCOMPARE(award.ranking, QStringLiteral("1"));
}

// Here the dialog's own code closes it as Rejected during the click. The save must neither turn
// that into Accepted nor hand back a record, whereas a refused check would leave the dialog open.
void PageBindingTest::ownSlotRejectingTheDialogStands()
{
    RejectingAwardDialog dialog(nullptr);
    dialog.show();
    setText(&dialog, QStringLiteral("name"), QStringLiteral("科技进步奖"));
    clickSave(&dialog);

    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    QVERIFY(!dialog.property("KEPEntity").isValid());
    QCOMPARE(shownTexts(), QStringList({"排名格式不正确"}));
}

void PageBindingTest::educationOtherCollegeIsStoredSwapped_data()
{
    // The first two columns are the dialog's values, the last two are what the table keeps.
    QTest::addColumn<QString>("college");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("storedCollege");
    QTest::addColumn<QString>("storedOther");

    QTest::newRow("a college of the list") << "清华大学"
                                           << ""
                                           << "清华大学"
                                           << "";
    QTest::newRow("another college") << "其他"
                                     << "某某学院"
                                     << "某某学院"
                                     << "其他";
}

// The choice 其他 with 某某学院 beside it is stored the other way round, so the college column holds the
// real name. A college from the list, with the second field empty, is stored as it is.
void PageBindingTest::educationOtherCollegeIsStoredSwapped()
{
    QFETCH(QString, college);
    QFETCH(QString, other);
    QFETCH(QString, storedCollege);
    QFETCH(QString, storedOther);

    Declarer_EducationBackground fromDialog;
    fromDialog.nameOfCollegeInChinese = college;
    fromDialog.nameOfCollegeInChineseOther = other;
    QDialog dialog;
    // A plain QDialog will do, as the record travels in this property and not in any widget.
    dialog.setProperty("KEPEntity", QVariant::fromValue(fromDialog));

    Declarer_EducationBackground stored;
    QVERIFY(DialogToEducationEntity(&stored, &dialog));
    QCOMPARE(stored.nameOfCollegeInChinese, storedCollege);
    QCOMPARE(stored.nameOfCollegeInChineseOther, storedOther);

    Declarer_EducationBackground viaTraits;
    QVERIFY(KEPEducationOtherSwapTraits::fromDialog(&viaTraits, &dialog));
    QVERIFY(viaTraits == stored);

    // Swaps back in place and so changes stored; the comparison with viaTraits has to come before
    // it.
    KEPEducationOtherSwapTraits::toDialog(stored);
    QCOMPARE(stored.nameOfCollegeInChinese, college);
    QCOMPARE(stored.nameOfCollegeInChineseOther, other);
}

#include "PageBindingTest.moc"

// The class exists only in this source file, so other code gets its object here. It has no parent,
// which leaves deleting it to the caller.
QObject *makePageBindingTest()
{
    return new PageBindingTest;
}
