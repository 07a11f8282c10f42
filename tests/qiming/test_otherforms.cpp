/*
 * Drives the form pages of two declaration items, kInnovation and kVenture, through their widgets
 * and compares the screen with the stored rows. A typical test creates a Declaration, registers
 * the item, may seed the first row, opens the page, acts on child widgets, saves and reads the row
 * back. Seeding has to come before the page is made, because the page is expected to open with the
 * stored values. The helpers at the top map an item to its page class and columns, so one test
 * body can serve both items as data rows. The notices tests build their widgets directly and need
 * no Declaration.
 */
#include "QiMingFixtures.h"

#include "KEPEdit.h"
#include "KEPTestSupport.h"
#include "QMCY_TianBaoXuZhi_Page.h"
#include "QMChuangXinRenCaiNoticesWidget.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

using namespace QiMingFixture;

namespace {

// Pages are named by strings because makeShownPage() and pageTable() both start from the class
// name; one constant therefore leads to the widget and to the table behind it.
const QString kVentureResearch = QStringLiteral("QMCY_QiYeYanFaNengLi_Page");
const QString kVentureTeam = QStringLiteral("QMCY_TuanDuiTouRongZhi_Page");

// The page of each item that shows the enterprise, the column of its name
// and another column of the same row with a value.
struct EnterprisePage
{
    // Key for opening the page and for finding its table, so both always belong together.
    QString pageClass;
    // Serves twice: as the column in the stored row and as the object name of the line edit, so
    // the two names must stay equal.
    QString nameColumn;
    // One "column=value" entry, passed whole to storeFirstRow() and split for the comparison. The
    // value is compared as text after a save, so it has to be spelled exactly as the row returns
    // it, for instance "1200.0".
    QString otherEntry;
    // Ordered from the top level down. The tests rely on index 0 being the level that can be
    // chosen first and on the later ones depending on it.
    QStringList industryLevels;
};

// Returns a reference to a function-local static, so callers may keep it for the whole test. Any
// item other than kInnovation gets the second entry, so a third item would need a branch of its
// own here.
const EnterprisePage &enterprisePage(qint64 item)
{
    static const EnterprisePage innovation = {
        QStringLiteral("QMChuangXinRenCaiEnterpriseBaseInfoPage"),
        QStringLiteral("enterprieName"),
        QStringLiteral("recommendedReason=推荐理由"),
        {"nationalIndustryClassify1", "nationalIndustryClassify2", "nationalIndustryClassify3"}};
    static const EnterprisePage venture = {QStringLiteral("QMCY_QiYeJiBenQingKuang_Page"),
                                           QStringLiteral("QiYeMingCheng"),
                                           QStringLiteral("NianMoZhiChanZongE=1200.0"),
                                           {"QiYeSuoShuGuoMinJingJiHangYe1",
                                            "QiYeSuoShuGuoMinJingJiHangYe2",
                                            "QiYeSuoShuGuoMinJingJiHangYe3"}};
    return item == kInnovation ? innovation : venture;
}

// The page of each item that asks for the experts to avoid: the first
// item's plan and promise, the second's team page.
QString avoidancePage(qint64 item)
{
    return item == kInnovation ? QStringLiteral("QMChuangXinRenCaiPlanAndPromisePage")
                               : kVentureTeam;
}

// The page of each item with the adjustment wish.
QString adjustmentPage(qint64 item)
{
    return item == kInnovation ? QStringLiteral("QMChuangXinRenCaiAdjustInfoWidget")
                               : QStringLiteral("QMCY_TiaoJiXinXi_Page");
}

// Reads one column of the table's first row as text. A column the row does not have also reads as
// an empty text, so a misspelt name would satisfy a test that expects nothing stored; pair such an
// expectation with one that has a value.
QString storedText(const Declaration &declaration, const QString &pageClass, const QString &column)
{
    return storedRow(declaration, pageTable(pageClass)).values.value(column).toString();
}

// The columns the stored row lists as demanded. Pages update this list when they save, so read it
// after clickSave().
QSet<QString> storedChecks(const Declaration &declaration, const QString &pageClass)
{
    return storedRow(declaration, pageTable(pageClass)).checks;
}

QRadioButton *radio(const QWidget *page, const char *name)
{
    return child<QRadioButton>(page, QString::fromLatin1(name));
}

// Picks the first entry of a level of a cascade; the entry's text.
QString chooseFirst(QWidget *page, const QString &name)
{
    // Entry 0 is the empty one, so 1 is the first real choice. The list has to be filled already,
    // which for a lower level means that the level above was chosen before; an index beyond the
    // list would leave nothing chosen and return an empty text.
    auto *box = child<QComboBox>(page, name);
    box->setCurrentIndex(1);
    return box->currentText();
}

// Starts a data row named by the item's tag and the given name, which keeps the rows of both items
// apart in the results. The item is already streamed in, so the "item" column must be the first
// one added, and callers stream the remaining values in the order of their addColumn() calls.
QTestData &itemRow(qint64 item, const char *name)
{
    return QTest::newRow(qPrintable(itemTag(item) + QLatin1Char(' ') + QLatin1String(name)))
           << item;
}

// Declares and fills the data for tests whose only parameter is the item; it adds the column
// itself, so the caller must not add it again.
void addItemRows()
{
    QTest::addColumn<qint64>("item");
    for (qint64 item : items()) {
        QTest::newRow(qPrintable(itemTag(item))) << item;
    }
}

} // namespace

class EnterprisePageTest : public QObject
{
    Q_OBJECT

private slots:
    // The read-only mode is a static setting that outlives a test. QtTest calls init() before each
    // data row, so every row starts with editable pages whatever ran earlier.
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    // Nothing on the page writes the name; while the row holds none the
    // page shows the registration's and stores it with the first save.
    void theNameIsTheRegistrationsWhileTheRowHasNone_data()
    {
        QTest::addColumn<qint64>("item");
        QTest::addColumn<bool>("rowExists");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("shown");
        for (qint64 item : items()) {
            // Without a row the stored name reads as empty, just as with a row that has an empty
            // name; both cases must lead to the registered name on screen.
            itemRow(item, "no row yet") << false << QString() << registeredEnterprise();
            itemRow(item, "row without a name") << true << QString() << registeredEnterprise();
            itemRow(item, "row with its own name")
                << true << QStringLiteral("某某科技有限公司") << QStringLiteral("某某科技有限公司");
        }
    }
    void theNameIsTheRegistrationsWhileTheRowHasNone()
    {
        QFETCH(qint64, item);
        QFETCH(bool, rowExists);
        QFETCH(QString, storedName);
        QFETCH(QString, shown);
        const EnterprisePage &enterprise = enterprisePage(item);
        const auto [otherColumn, otherValue] = splitEntry(enterprise.otherEntry);
        // Declared first and kept to the end of the test, as in each test here that saves; being
        // declared before the Declaration, it is also destroyed after it.
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerItem(declaration, item);
        // The row has to exist before the page opens. An empty storedName produces an entry such
        // as "QiYeMingCheng=", which stores the column as empty while the other column gets its
        // value.
        if (rowExists) {
            storeFirstRow(
                declaration, pageTable(enterprise.pageClass),
                {enterprise.nameColumn + QLatin1Char('=') + storedName, enterprise.otherEntry});
        }
        // Created after the seeding, so that it counts just what opening the page writes. The zero
        // below shows that the registered name is a display default and not a silent store.
        WriteCounter counter;
        auto page = makeShownPage(enterprise.pageClass);
        auto *name = child<QLineEdit>(page.get(), enterprise.nameColumn);
        QVERIFY(!name->isEnabled());
        QCOMPARE(name->text(), shown);
        QCOMPARE(counter.writes(), 0);
        // The row still holds its old name although the page may already show another one; the
        // same read after the save must give the name shown. Together the two comparisons pin the
        // moment of storing to the save.
        QCOMPARE(storedText(declaration, enterprise.pageClass, enterprise.nameColumn), storedName);
        clickSave(page.get());
        QCOMPARE(storedText(declaration, enterprise.pageClass, enterprise.nameColumn), shown);
        // Filling in the name must not disturb the rest of the row: a seeded 1200.0 is still there
        // after the save. Without a seeded row the column stays empty.
        QCOMPARE(storedText(declaration, enterprise.pageClass, otherColumn),
                 rowExists ? otherValue : QString());
    }

    // The check shows the stored row before judging; an empty stored name
    // leaves the registration's on screen, unmarked, and the next save
    // stores it.
    void theChecksReloadKeepsTheNameShown_data() { addItemRows(); }
    void theChecksReloadKeepsTheNameShown()
    {
        QFETCH(qint64, item);
        const EnterprisePage &enterprise = enterprisePage(item);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerItem(declaration, item);
        // No entries are given, so the row exists but its name is empty. That is the case where
        // showing the stored row again could wipe the name from the screen.
        storeFirstRow(declaration, pageTable(enterprise.pageClass), {});
        auto page = makeShownPage(enterprise.pageClass);
        const QSet<QString> invalid =
            invalidNames(declaration, page.get(), pageTable(enterprise.pageClass));
        QVERIFY(!invalid.contains(enterprise.nameColumn));
        // Read after invalidNames(), because the reload inside the check is what could have
        // emptied the field. The save that follows then stores what is still on screen.
        QCOMPARE(textOf(page.get(), enterprise.nameColumn), registeredEnterprise());
        clickSave(page.get());
        QCOMPARE(storedText(declaration, enterprise.pageClass, enterprise.nameColumn),
                 registeredEnterprise());
    }

    // Each industry level opens with the one above it; stored levels show
    // with their lists, and clearing the first level empties and locks the
    // others.
    void theIndustryLevelsFollowEachOther_data() { addItemRows(); }
    void theIndustryLevelsFollowEachOther()
    {
        QFETCH(qint64, item);
        const EnterprisePage &enterprise = enterprisePage(item);
        const QStringList &levels = enterprise.industryLevels;
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerItem(declaration, item);
        auto page = makeShownPage(enterprise.pageClass);
        // Nothing is chosen yet, so the second and third level must be locked from the start, not
        // just after a change of the first.
        QVERIFY(!child(page.get(), levels.at(1))->isEnabled());
        QVERIFY(!child(page.get(), levels.at(2))->isEnabled());
        QStringList chosen;
        // Goes from the top down, since each choice is what unlocks and fills the list below it.
        for (const QString &level : levels) {
            chosen << chooseFirst(page.get(), level);
        }
        clickSave(page.get());

        // A second page has to rebuild all three levels from the stored row alone. The new page is
        // made before the assignment destroys the old one, so both exist for a moment.
        page = makeShownPage(enterprise.pageClass);
        QStringList shown;
        for (const QString &level : levels) {
            shown << textOf(page.get(), level);
            QVERIFY2(child(page.get(), level)->isEnabled(), qPrintable(level));
        }
        QCOMPARE(shown, chosen);

        // Index 0 is the empty entry. Clearing happens on the reloaded page, so the link between
        // the levels must also work for choices that came from the row and not from the user.
        child<QComboBox>(page.get(), levels.at(0))->setCurrentIndex(0);
        for (const QString &lower : levels.mid(1)) {
            QVERIFY2(!child(page.get(), lower)->isEnabled(), qPrintable(lower));
            QVERIFY2(textOf(page.get(), lower).isEmpty(), qPrintable(lower));
        }
    }

    // The second item's credit code counts only at its full 18 characters;
    // the disabled name and industry levels are never demanded.
    void theCheckMarksAShortCreditCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("marked");
        // The first two codes differ by the last character alone, which puts the rows on either
        // side of the limit: 18 characters pass, 17 are marked. An empty code is marked as well.
        QTest::newRow("18 characters") << "91110000MA01ABCD2X" << false;
        QTest::newRow("17 characters") << "91110000MA01ABCD2" << true;
        QTest::newRow("none") << QString() << true;
    }
    void theCheckMarksAShortCreditCode()
    {
        QFETCH(QString, code);
        QFETCH(bool, marked);
        const EnterprisePage &enterprise = enterprisePage(kVenture);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerItem(declaration, kVenture);
        auto page = makeShownPage(enterprise.pageClass);
        // Starts from a page that is filled and saved, so the fields reported later can be traced
        // to the changes below and not to gaps elsewhere.
        fillCompletely(page.get());
        clickSave(page.get());
        // Expected in each row, because the changes below empty all three levels. With the first
        // one empty the lower two are locked and therefore not demanded, which leaves the first as
        // the only level reported.
        QSet<QString> expected{QStringLiteral("QiYeSuoShuGuoMinJingJiHangYe1")};
        if (marked) {
            expected << QStringLiteral("QiYeTongYiSheHuiXinYongDaiMa");
        }
        // The entries have the "column=value" form; nothing after the equals sign empties the
        // column. The comparison is between whole sets, so any further marked field, the disabled
        // name included, fails the test.
        QStringList changes = {QStringLiteral("QiYeTongYiSheHuiXinYongDaiMa=") + code};
        for (const QString &level : enterprise.industryLevels) {
            changes << level + QLatin1Char('=');
        }
        QCOMPARE(invalidNames(declaration, page.get(), pageTable(enterprise.pageClass), changes),
                 expected);
    }

    // An empty entry at index 0 keeps an untouched question apart from a real answer; if a list
    // began with an option, a new page would show a choice nobody made. Lists are compared whole,
    // so order and extra entries count too.
    void theOptionListsStartEmpty_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("Chinese control")
            << "ShiFouWeiZhongFangKongGuQiYe" << QStringList{"", "否", "是"};
        QTest::newRow("founder") << "ChuangBanQiYeShenFen"
                                 << QStringList{"", "第一大股东", "最大自然人股东", "其他"};
        QTest::newRow("stage") << "QiYeSuoChuJieDuan"
                               << QStringList{"", "初创期", "成长期", "成熟期"};
    }
    void theOptionListsStartEmpty()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, items);
        Declaration declaration;
        auto page = makeShownPage(enterprisePage(kVenture).pageClass);
        auto *box = child<QComboBox>(page.get(), name);
        QCOMPARE(KEPTest::itemsOf(box), items);
        QCOMPARE(box->currentIndex(), 0);
    }
};

class VentureResearchPageTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    // The level list holds the empty entry and four levels; a stored level
    // not among them leaves the empty one, which the next save stores.
    void theInstitutionLevelShowsOnlyItsEntries_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a level") << "省级"
                                 << "省级";
        QTest::newRow("no such level") << "区级" << QString();
    }
    void theInstitutionLevelShowsOnlyItsEntries()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerItem(declaration, kVenture);
        // Seeded through the typed row and not through "column=value" entries, so the value
        // reaches storage without passing the page's list. This is how a level the page does not
        // offer gets there.
        QMCY_Table_QiYeXinXi row;
        row.QiYeYanFaJiGouDengJi = stored;
        declaration.storeFirst(row);
        auto page = makeShownPage(kVentureResearch);
        auto *box = child<QComboBox>(page.get(), QStringLiteral("QiYeYanFaJiGouDengJi"));
        QCOMPARE(KEPTest::itemsOf(box), QStringList({"", "国家级", "省级", "市级", "其他"}));
        QCOMPARE(box->currentText(), shown);
        // Nothing was touched, yet the save writes what the box shows: "省级" stays, while "区级" is
        // replaced by an empty text.
        clickSave(page.get());
        QCOMPARE(declaration.first<QMCY_Table_QiYeXinXi>().QiYeYanFaJiGouDengJi, shown);
    }

    // Profits and growth rates may fall below zero, the other figures not:
    // the 2024 profit of the upper block as in the three-year block, so that
    // an enterprise with a loss can declare.
    void onlyProfitsAndGrowthTakeASign_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("takesSign");
        // The field name is also the row name, so a failure points straight at the widget. Both
        // blocks of the page are represented among the signed fields, and a new profit or growth
        // field belongs in this list.
        for (const char *field : {"NianMoLiRunZongE", "JinSanNianLiRun1", "JinSanNianLiRun3",
                                  "JinSanNianYingShouZengZhang2", "JinSanNianLiRunZhengZhang1"}) {
            QTest::newRow(field) << QString::fromLatin1(field) << true;
        }
        for (const char *field : {"NianMoZhiChanZongE", "ZiChanFuZhaiLv", "NianMoZhiGongRenShu",
                                  "JinSanNianYingShou1", "ShangNianMoYanRenYuanZhanBi"}) {
            QTest::newRow(field) << QString::fromLatin1(field) << false;
        }
    }
    void onlyProfitsAndGrowthTakeASign()
    {
        QFETCH(QString, field);
        QFETCH(bool, takesSign);
        Declaration declaration;
        auto page = makeShownPage(kVentureResearch);
        auto *edit = child<QLineEdit>(page.get(), field);
        // Typed key by key, since setText() on a line edit would bypass its validator. Where no
        // sign is allowed the minus is refused but the digit still arrives, so "-5" leaves "5";
        // the field has to be empty at the start for this.
        QTest::keyClicks(edit, QStringLiteral("-5"));
        QCOMPARE(edit->text(), takesSign ? QStringLiteral("-5") : QStringLiteral("5"));
    }

    // The expected years are fixed texts, so captions computed from the current date would fail
    // here once the year moves on. The order of the label names must match the order of the
    // expected captions.
    void theCaptionsNameFixedYears()
    {
        Declaration declaration;
        auto page = makeShownPage(kVentureResearch);
        QStringList captions;
        for (const char *name : {"oneLabel", "twoLabel", "threeLabel", "label"}) {
            captions << child<QLabel>(page.get(), QLatin1String(name))->text();
        }
        QCOMPARE(captions, QStringList({"2022年营业收入（万元）", "2023年营业收入（万元）",
                                        "2024年营业收入（万元）", "2024年末资产总额（万元）"}));
    }
};

// Covers the question about experts to avoid, which is answered by two radio buttons that control
// one names field, on a page of each item.
class AvoidancePageTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    // "有" opens the names field for the user's text; "无" writes "无" into
    // it and locks it. "有" chosen again keeps the names typed.
    void theAnswerSetsTheNamesField_data()
    {
        QTest::addColumn<qint64>("item");
        // Steps replayed in order: "有" and "无" click the matching radio button, and any other text
        // goes into the names field.
        QTest::addColumn<QStringList>("moves");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("names");
        // The row stores other words than the steps use: clicking "有" stores "是" and clicking "无"
        // stores "否".
        QTest::addColumn<QString>("storedAnswer");
        QTest::addColumn<bool>("namesRequired");
        for (qint64 item : items()) {
            itemRow(item, "nothing chosen")
                << QStringList() << false << QString() << QString() << false;
            itemRow(item, "yes with names")
                << QStringList{"有", "张某；某研究院"} << true << "张某；某研究院"
                << "是" << true;
            itemRow(item, "no after names") << QStringList{"有", "张某", "无"} << false << "无"
                                            << "否" << false;
            // The "无" that the negative answer wrote must be gone once the field opens again,
            // otherwise it would be stored as if it were a name. The field is then empty but
            // demanded.
            itemRow(item, "yes after no")
                << QStringList{"无", "有"} << true << QString() << "是" << true;
        }
        itemRow(kInnovation, "yes") << QStringList{"有"} << true << QString() << "是" << true;
        // Clicking the button that is already checked must not run the clearing that a change from
        // "无" needs; "张某" stays in the field.
        itemRow(kInnovation, "yes again keeps the names")
            << QStringList{"有", "张某", "有"} << true << "张某"
            << "是" << true;
    }
    void theAnswerSetsTheNamesField()
    {
        QFETCH(qint64, item);
        QFETCH(QStringList, moves);
        QFETCH(bool, enabled);
        QFETCH(QString, names);
        QFETCH(QString, storedAnswer);
        QFETCH(bool, namesRequired);
        const QString pageClass = avoidancePage(item);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerItem(declaration, item);
        auto page = makeShownPage(pageClass);
        for (const QString &move : moves) {
            if (move == QStringLiteral("有")) {
                radio(page.get(), "avoidance")->click();
            } else if (move == QStringLiteral("无")) {
                radio(page.get(), "avoidance_proxy")->click();
            } else {
                setText(page.get(), QStringLiteral("avoidancePersonnel"), move);
            }
        }
        QCOMPARE(child(page.get(), QStringLiteral("avoidancePersonnel"))->isEnabled(), enabled);
        QCOMPARE(textOf(page.get(), QStringLiteral("avoidancePersonnel")), names);
        clickSave(page.get());
        // After the save, the answer, the names and the list of demanded columns are compared
        // separately, since the names field can look right while the row still demands it. After
        // "无" the names column holds "无" but is not demanded.
        QCOMPARE(storedText(declaration, pageClass, QStringLiteral("avoidance")), storedAnswer);
        QCOMPARE(storedText(declaration, pageClass, QStringLiteral("avoidancePersonnel")), names);
        const QSet<QString> checks = storedChecks(declaration, pageClass);
        QCOMPARE(checks.contains(QStringLiteral("avoidancePersonnel")), namesRequired);
        // The question itself, or the team's background beside it, is
        // demanded whatever the answer.
        QVERIFY(checks.contains(item == kInnovation ? QStringLiteral("avoidance")
                                                    : QStringLiteral("foundingTeamBackground")));
    }

    void aStoredAnswerReloads_data()
    {
        QTest::addColumn<qint64>("item");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("names");
        QTest::addColumn<bool>("yesChecked");
        QTest::addColumn<bool>("noChecked");
        itemRow(kInnovation, "no") << "否"
                                   << "无" << false << true;
        itemRow(kInnovation, "yes") << "是"
                                    << "张某；某研究院" << true << false;
        // Neither button may be checked when the row holds no answer; a preselected button would
        // turn an unanswered question into a stored answer at the next save.
        itemRow(kInnovation, "not answered") << QString() << QString() << false << false;
        itemRow(kVenture, "yes") << "是"
                                 << "张某；某研究院" << true << false;
    }
    void aStoredAnswerReloads()
    {
        QFETCH(qint64, item);
        QFETCH(QString, answer);
        QFETCH(QString, names);
        QFETCH(bool, yesChecked);
        QFETCH(bool, noChecked);
        const QString pageClass = avoidancePage(item);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerItem(declaration, item);
        storeFirstRow(
            declaration, pageTable(pageClass),
            {QStringLiteral("avoidance=") + answer, QStringLiteral("avoidancePersonnel=") + names});
        auto page = makeShownPage(pageClass);
        QCOMPARE(radio(page.get(), "avoidance")->isChecked(), yesChecked);
        QCOMPARE(radio(page.get(), "avoidance_proxy")->isChecked(), noChecked);
        QCOMPARE(textOf(page.get(), QStringLiteral("avoidancePersonnel")), names);
        // The field follows the "yes" button alone, so it is locked both for "否" and for no answer
        // at all.
        QCOMPARE(child(page.get(), QStringLiteral("avoidancePersonnel"))->isEnabled(), yesChecked);
        // Saving an untouched page must return the same two values. This catches a load that sets
        // the button first and then clears or overwrites the names as a click would.
        clickSave(page.get());
        QCOMPARE(storedText(declaration, pageClass, QStringLiteral("avoidance")), answer);
        QCOMPARE(storedText(declaration, pageClass, QStringLiteral("avoidancePersonnel")), names);
    }

    // The second item's team page: the content with its save button scrolls
    // on a low window; the aims keep their height.
    void theContentScrollsWithItsSaveButton()
    {
        Declaration declaration;
        auto page = makeShownPage(kVentureTeam);
        // Makes the window lower than the content. The pending events have to be processed before
        // measuring, so that the layout and the scroll range reflect the new size.
        page->resize(900, 400);
        QCoreApplication::processEvents();
        auto *area = child<QScrollArea>(page.get(), QStringLiteral("scrollArea"));
        // The button must lie inside the scrolled widget. The minimum height below shows that the
        // missing room is made up by scrolling and not by squeezing the group box.
        QVERIFY(area->widget()->isAncestorOf(child(page.get(), QStringLiteral("saveButton"))));
        QVERIFY(area->verticalScrollBar()->maximum() > 0);
        QVERIFY(child(page.get(), QStringLiteral("groupBox"))->height() >= 300);
    }
};

// Covers the adjustment wish, where one answer controls whether a province can be chosen, on a
// page of each item.
class AdjustInfoPageTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    // "是" opens the province without changing it; any other answer empties
    // and locks it, so it is stored empty and not demanded.
    void theAnswerSetsTheProvince_data()
    {
        QTest::addColumn<qint64>("item");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("storedProvince");
        for (qint64 item : items()) {
            itemRow(item, "not answered") << QStringList() << false << QString();
            // The province expected here is the one the test itself enters after "是"; the page is
            // not expected to propose one.
            itemRow(item, "yes") << QStringList{"是"} << true << "暂无明确意向";
            itemRow(item, "yes, then no") << QStringList{"是", "否"} << false << QString();
            // An empty answer stands for going back to the empty entry, which must clear the
            // province just as "否" does.
            itemRow(item, "yes, then unanswered") << QStringList{"是", ""} << false << QString();
        }
    }
    void theAnswerSetsTheProvince()
    {
        QFETCH(qint64, item);
        QFETCH(QStringList, answers);
        QFETCH(bool, enabled);
        QFETCH(QString, storedProvince);
        const QString pageClass = adjustmentPage(item);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerItem(declaration, item);
        auto page = makeShownPage(pageClass);
        QVERIFY(!child(page.get(), QStringLiteral("agreeAdjustProvince"))->isEnabled());
        for (int i = 0; i < answers.size(); ++i) {
            setText(page.get(), QStringLiteral("agreeAdjust"), answers.at(i));
            // Just after the first "是" the province must be open but still empty. It is then
            // filled so that a later answer has something to clear: with "是", "否" the text is
            // entered in the first round and must be gone after the second.
            if (i == 0 && answers.at(i) == QStringLiteral("是")) {
                QCOMPARE(textOf(page.get(), QStringLiteral("agreeAdjustProvince")), QString());
                setText(page.get(), QStringLiteral("agreeAdjustProvince"),
                        QStringLiteral("暂无明确意向"));
            }
        }
        QCOMPARE(child(page.get(), QStringLiteral("agreeAdjustProvince"))->isEnabled(), enabled);
        QCOMPARE(textOf(page.get(), QStringLiteral("agreeAdjustProvince")), storedProvince);
        clickSave(page.get());
        // The last answer is the one stored, and an untouched question stores an empty text. The
        // question itself is demanded in each case, the province just while it is enabled.
        QCOMPARE(storedText(declaration, pageClass, QStringLiteral("agreeAdjust")),
                 answers.isEmpty() ? QString() : answers.last());
        QCOMPARE(storedText(declaration, pageClass, QStringLiteral("agreeAdjustProvince")),
                 storedProvince);
        const QSet<QString> checks = storedChecks(declaration, pageClass);
        QCOMPARE(checks.contains(QStringLiteral("agreeAdjustProvince")), enabled);
        QVERIFY(checks.contains(QStringLiteral("agreeAdjust")));
    }

    void aStoredWishReloadsWithItsProvince()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerItem(declaration, kInnovation);
        // No list of demanded columns is set on this row, so finding the province in it at the end
        // shows that loading and saving rebuilt the list from the stored "是".
        Declarer_ChuangXin row;
        row.agreeAdjust = QStringLiteral("是");
        row.agreeAdjustProvince = QStringLiteral("暂无明确意向");
        declaration.storeFirst(row);
        auto page = makeShownPage(adjustmentPage(kInnovation));
        QVERIFY(child(page.get(), QStringLiteral("agreeAdjustProvince"))->isEnabled());
        QCOMPARE(textOf(page.get(), QStringLiteral("agreeAdjustProvince")),
                 QStringLiteral("暂无明确意向"));
        clickSave(page.get());
        const Declarer_ChuangXin saved = declaration.first<Declarer_ChuangXin>();
        QCOMPARE(saved.agreeAdjustProvince, QStringLiteral("暂无明确意向"));
        QVERIFY(checkSet(saved._USE_FOR_CHECK).contains(QStringLiteral("agreeAdjustProvince")));
    }

    void theQuestionNamesTheItem()
    {
        Declaration declaration;
        auto page = makeShownPage(adjustmentPage(kVenture));
        QCOMPARE(child<QLabel>(page.get(), QStringLiteral("label"))->text(),
                 QStringLiteral("未入选创业人才项目，是否有意愿通过省级对应项目回国（来华）"));
        // The object name carries the suffix "Class", unlike the page class passed to
        // makeShownPage(); the two strings are not interchangeable.
        QCOMPARE(page->objectName(), QStringLiteral("QMCY_TiaoJiXinXi_PageClass"));
    }
};

class StatementLimitsTest : public QObject
{
    Q_OBJECT

private slots:
    // Typing past a statement's limit keeps the limit's number of
    // characters; where a page counts no blanks, blanks typed first do not
    // count towards it.
    void eachStatementKeepsItsLimit_data()
    {
        QTest::addColumn<QString>("pageClass");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("typedFirst");
        QTest::newRow("1 personal statement") << "QMCX_JiBenXinXi_Page"
                                              << "personalStatement" << 300 << QString();
        QTest::newRow("1 enterprise statement") << "QMCX_JiBenXinXi_Page"
                                                << "introductionStatement" << 800 << QString();
        QTest::newRow("1 work aim") << "QMChuangXinRenCaiPlanAndPromisePage"
                                    << "workAim" << 2000 << QString();
        QTest::newRow("1 support") << "QMChuangXinRenCaiEnterpriseBaseInfoPage"
                                   << "declarerSupportCondition" << 300 << QString();
        QTest::newRow("1 recommendation") << "QMChuangXinRenCaiEnterpriseRecommendReasonPage"
                                          << "recommendedReason" << 300 << QString();
        QTest::newRow("2 personal statement") << "QMCY_JiBenXinXi_Page"
                                              << "personalStatement" << 300 << QString();
        // "a b " adds two counted characters and two blanks. With a limit of 500 the field then
        // takes 498 of the typed x and ends with 502 characters, 500 of them not blank. If blanks
        // counted, just 498 would remain after their removal and the comparison would fail.
        QTest::newRow("2 founding team")
            << kVentureTeam << "foundingTeamBackground" << 500 << "a b ";
        QTest::newRow("2 financing") << kVentureTeam << "financingSituation" << 500 << "a b ";
        QTest::newRow("2 aims and plans") << kVentureTeam << "aimAndPlan" << 1500 << "a b ";
    }
    void eachStatementKeepsItsLimit()
    {
        QFETCH(QString, pageClass);
        QFETCH(QString, field);
        QFETCH(int, limit);
        QFETCH(QString, typedFirst);
        Declaration declaration;
        auto page = makeShownPage(pageClass);
        auto *edit = child<QTextEdit>(page.get(), field);
        // The cursor goes to the end so that the typed text follows whatever the page shows
        // already instead of landing inside it.
        edit->setFocus();
        edit->moveCursor(QTextCursor::End);
        QTest::keyClicks(edit, typedFirst);
        // Five more than allowed, so the limit is crossed by typing: with a limit of 300 and
        // nothing typed first, 305 keys must leave 300 characters.
        QTest::keyClicks(edit, QString(limit + 5, QLatin1Char('x')));
        // Blanks are removed before counting, which makes one comparison fit both kinds of page;
        // the rows without typedFirst contain none anyway.
        QCOMPARE(edit->toPlainText().remove(QLatin1Char(' ')).size(), limit);
    }

    void theExpertiseKeywordsTakeTenCharacters_data()
    {
        QTest::addColumn<QString>("pageClass");
        QTest::newRow("1") << "QMCX_JiBenXinXi_Page";
        QTest::newRow("2") << "QMCY_JiBenXinXi_Page";
    }
    void theExpertiseKeywordsTakeTenCharacters()
    {
        QFETCH(QString, pageClass);
        Declaration declaration;
        auto page = makeShownPage(pageClass);
        for (const char *name : {"technicalExpertiseClassify1", "technicalExpertiseClassify2",
                                 "technicalExpertiseClassify3"}) {
            auto *edit = child<QLineEdit>(page.get(), QLatin1String(name));
            // Twelve letters are typed and the first ten must remain in order, so the surplus has
            // to be refused and must not push out earlier text.
            QTest::keyClicks(edit, QStringLiteral("abcdefghijkl"));
            QCOMPARE(edit->text(), QStringLiteral("abcdefghij"));
        }
    }
};

class NoticesPageTest : public QObject
{
    Q_OBJECT

private slots:
    // The item's notices: nine numbered rules, read-only, then empty
    // paragraphs.
    void theNineRulesStandInOrderAndCannotBeEdited_data()
    {
        QTest::addColumn<qint64>("item");
        QTest::addColumn<QString>("objectName");
        // Nine rules plus the trailing empty paragraphs: one for the first item, three for the
        // second.
        QTest::addColumn<int>("paragraphCount");
        itemRow(kInnovation, "notices") << "QMChuangXinRenCaiNoticesWidgetClass" << 10;
        itemRow(kVenture, "notices") << "QMCY_TianBaoXuZhi_PageClass" << 12;
    }
    void theNineRulesStandInOrderAndCannotBeEdited()
    {
        QFETCH(qint64, item);
        QFETCH(QString, objectName);
        QFETCH(int, paragraphCount);
        std::unique_ptr<QWidget> notices;
        if (item == kInnovation) {
            notices = std::make_unique<QMChuangXinRenCaiNoticesWidget>();
        } else {
            notices = std::make_unique<QMCY_TianBaoXuZhi_Page>();
        }
        QCOMPARE(notices->objectName(), objectName);
        auto *edit = child<QTextEdit>(notices.get(), QStringLiteral("noticesEdit"));
        QVERIFY(edit->isReadOnly());
        // Taken before the page is shown, so the comparison after typing also notices a text that
        // changes on showing.
        const QString before = edit->toPlainText();
        notices->show();
        QTest::keyClicks(edit, QStringLiteral("typed"));
        QCOMPARE(edit->toPlainText(), before);

        QStringList paragraphs;
        for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
            paragraphs << block.text();
        }
        QCOMPARE(paragraphs.size(), paragraphCount);
        const QString numbers = QStringLiteral("一二三四五六七八九");
        // Rule i has to begin with its own numeral and "、", for example "一、" at index 0. A
        // swapped, missing or split rule shifts the rest and fails at the first wrong index.
        for (int i = 0; i < 9; ++i) {
            QVERIFY2(paragraphs.at(i).startsWith(numbers.at(i) + QStringLiteral("、")),
                     qPrintable(paragraphs.at(i)));
        }
        for (int i = 9; i < paragraphCount; ++i) {
            QVERIFY(paragraphs.at(i).isEmpty());
        }
        // Spot checks that tie content to position: indexes count from 0, so these are the fourth
        // and the ninth rule.
        QVERIFY(paragraphs.at(3).contains(QStringLiteral("413*626")));
        QVERIFY(paragraphs.at(8).contains(QStringLiteral("《申报书》")));
    }

    // The second item's rules keep their own font; the paragraph without a
    // style of its own shows the body's.
    void theVentureRulesKeepTheirFonts()
    {
        QMCY_TianBaoXuZhi_Page notices;
        auto *edit = child<QTextEdit>(&notices, QStringLiteral("noticesEdit"));
        for (int i = 0; i < 9; ++i) {
            const QTextBlock block = edit->document()->findBlockByNumber(i);
            // Takes the font of the first piece of text in the paragraph. This needs a paragraph
            // with text, since an empty one has no fragment to read.
            const QFont font = block.begin().fragment().charFormat().font();
            QCOMPARE(font.family(), QStringLiteral("SimSun"));
            QCOMPARE(font.pointSize(), 14);
        }
        QVERIFY(edit->document()->findBlockByNumber(2).text().contains(QStringLiteral("•")));
        // Block 10 is one of the empty paragraphs after the nine rules at 0 to 8. Having no
        // fragment, it is read through the block's own character format.
        const QTextCharFormat body = edit->document()->findBlockByNumber(10).charFormat();
        QCOMPARE(body.fontFamily(), QStringLiteral("Microsoft YaHei UI"));
        QCOMPARE(body.fontPointSize(), 9.0);
    }
};

// Each test class above has its line here, and a new one needs its own. The .moc include has to
// stay below the classes: they use Q_OBJECT inside a source file, so their generated code must be
// compiled as part of it.
KEP_REGISTER_PAGE_TEST(EnterprisePageTest)
KEP_REGISTER_PAGE_TEST(VentureResearchPageTest)
KEP_REGISTER_PAGE_TEST(AvoidancePageTest)
KEP_REGISTER_PAGE_TEST(AdjustInfoPageTest)
KEP_REGISTER_PAGE_TEST(StatementLimitsTest)
KEP_REGISTER_PAGE_TEST(NoticesPageTest)
#include "test_otherforms.moc"
