/*
 * Exercises the enterprise, research, team, adjustment and notices pages one at a time, without
 * the main window. A typical form test registers a declaration, shows the page with
 * makeShownPage(), works its widgets, clicks save and reads the row back from storage. The
 * enterprise and research pages write to one shared QMCY_Table_QiYeXinXi row, the team and
 * adjustment pages to one Declarer_ChuangYe row, so a save has to leave the other page's columns
 * alone. Where an answer locks a field, the tests look at three things together: the widget's
 * state, the stored value and the set of demanded columns in _USE_FOR_CHECK.
 */
#include "QMCYFixtures.h"

#include "KEPEdit.h"
#include "KEPFieldCheckService.h"
#include "KEPTestSupport.h"
#include "QMCY_TianBaoXuZhi_Page.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

using namespace QMCYFixture;
using QiMingFixture::checkSet;
using QiMingFixture::clickSave;

namespace {

// Class names, by which makeShownPage() is told what to build. The object name of a built page is
// not the same text: it ends in "Class", as the adjustment test shows.
const QString kEnterprise = QStringLiteral("QMCY_QiYeJiBenQingKuang_Page");
const QString kResearch = QStringLiteral("QMCY_QiYeYanFaNengLi_Page");
const QString kTeam = QStringLiteral("QMCY_TuanDuiTouRongZhi_Page");
const QString kAdjust = QStringLiteral("QMCY_TiaoJiXinXi_Page");

QRadioButton *radio(const QWidget *page, const char *name)
{
    return child<QRadioButton>(page, QString::fromLatin1(name));
}

// Picks the first entry of a level of a cascade; the entry's text.
QString chooseFirst(QWidget *page, const char *name)
{
    // Index 0 is the empty entry, so the first real one is at index 1. A lower level has entries
    // only after the level above is chosen, so call this from the top level down.
    auto *box = child<QComboBox>(page, QString::fromLatin1(name));
    box->setCurrentIndex(1);
    return box->currentText();
}

// Judges the row passed in, not the one in storage, so a test can try a damaged row without saving
// it. The result is a set because the order of the marks does not matter; object names equal
// column names here.
QSet<QString> invalidNames(QWidget *page, const QMCY_Table_QiYeXinXi &row)
{
    QSet<QString> names;
    for (const QWidget *widget :
         KEPFieldCheckService::collectInvalidWidgets<QMCY_Table_QiYeXinXi>(page, row)) {
        names.insert(widget->objectName());
    }
    return names;
}

} // namespace

class VentureEnterprisePageTest : public QObject
{
    Q_OBJECT

private slots:
    // The mode is a static switch shared by the test classes, so those with form pages set it
    // before each test.
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    // Nothing on the page writes the name; while the row holds none the
    // page shows the registration's and stores it with the first save.
    void theNameIsTheRegistrationsWhileTheRowHasNone_data()
    {
        // storedName is also what the row must still hold after the page is shown; shown is both
        // the text on screen and the name stored by the save.
        QTest::addColumn<bool>("rowExists");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no row yet") << false << QString() << registeredEnterprise();
        QTest::newRow("row without a name") << true << QString() << registeredEnterprise();
        // The row's own name differs from the registration's on purpose, so a page that overwrote
        // it would be caught.
        QTest::newRow("row with its own name")
            << true << QStringLiteral("某某科技有限公司") << QStringLiteral("某某科技有限公司");
    }
    void theNameIsTheRegistrationsWhileTheRowHasNone()
    {
        QFETCH(bool, rowExists);
        QFETCH(QString, storedName);
        QFETCH(QString, shown);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerVenture(declaration);
        if (rowExists) {
            QMCY_Table_QiYeXinXi row;
            row.QiYeMingCheng = storedName;
            // This column is filled in on the research page. It is set here to see that saving the
            // enterprise page, which shares the row, does not wipe it.
            row.NianMoZhiChanZongE = QStringLiteral("1200.0");
            declaration.storeFirst(row);
        }
        // Starts after the row is stored, so only writes made by showing the page are counted.
        WriteCounter counter;
        auto page = makeShownPage(kEnterprise);
        auto *name = child<QLineEdit>(page.get(), QStringLiteral("QiYeMingCheng"));
        // The field is disabled, so the name cannot be typed; the save must still take its text
        // into the row.
        QVERIFY(!name->isEnabled());
        QCOMPARE(name->text(), shown);
        QCOMPARE(counter.writes(), 0);
        // The registration's name is on screen only at this point. The row still holds what it
        // held before, and without a row an empty name is read.
        QCOMPARE(declaration.first<QMCY_Table_QiYeXinXi>().QiYeMingCheng, storedName);
        clickSave(page.get());
        const QMCY_Table_QiYeXinXi saved = declaration.first<QMCY_Table_QiYeXinXi>();
        QCOMPARE(saved.QiYeMingCheng, shown);
        // With a row in place 1200.0 must survive the save; without one the new row has the column
        // empty.
        QCOMPARE(saved.NianMoZhiChanZongE, rowExists ? QStringLiteral("1200.0") : QString());
    }

    // The check shows the stored row before judging; an empty stored name
    // leaves the registration's on screen, and the next save stores it.
    void theChecksReloadKeepsTheNameShown()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerVenture(declaration);
        // An entirely empty row is stored, so loading it is the moment at which the name on screen
        // could be wiped.
        declaration.storeFirst(QMCY_Table_QiYeXinXi());
        auto page = makeShownPage(kEnterprise);
        const QSet<QString> invalid =
            invalidNames(page.get(), declaration.first<QMCY_Table_QiYeXinXi>());
        // The name counts as filled although the row's own column is empty.
        QVERIFY(!invalid.contains(QStringLiteral("QiYeMingCheng")));
        QCOMPARE(textOf(page.get(), QStringLiteral("QiYeMingCheng")), registeredEnterprise());
        clickSave(page.get());
        QCOMPARE(declaration.first<QMCY_Table_QiYeXinXi>().QiYeMingCheng, registeredEnterprise());
    }

    // The credit code counts only at its full 18 characters; the disabled
    // name and industry levels are never demanded.
    void theCheckMarksAShortCreditCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("marked");
        QTest::newRow("18 characters") << "91110000MA01ABCD2X" << false;
        QTest::newRow("17 characters") << "91110000MA01ABCD2" << true;
        QTest::newRow("none") << QString() << true;
    }
    void theCheckMarksAShortCreditCode()
    {
        QFETCH(QString, code);
        QFETCH(bool, marked);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerVenture(declaration);
        auto page = makeShownPage(kEnterprise);
        // The page is filled and saved first so that the row is complete. Whatever is marked
        // afterwards comes only from the columns changed below.
        fillCompletely(page.get());
        clickSave(page.get());
        QMCY_Table_QiYeXinXi row = declaration.first<QMCY_Table_QiYeXinXi>();
        // From here on the row is changed in memory only and is not stored again.
        row.QiYeTongYiSheHuiXinYongDaiMa = code;
        row.QiYeSuoShuGuoMinJingJiHangYe1.clear();
        row.QiYeSuoShuGuoMinJingJiHangYe2.clear();
        row.QiYeSuoShuGuoMinJingJiHangYe3.clear();
        // Three levels are emptied but only the first is marked, because the second and third are
        // disabled while nothing is chosen above them. For the 17-character code the expected set
        // thus has two names, for the 18-character code one.
        QSet<QString> expected{QStringLiteral("QiYeSuoShuGuoMinJingJiHangYe1")};
        if (marked) {
            expected << QStringLiteral("QiYeTongYiSheHuiXinYongDaiMa");
        }
        QCOMPARE(invalidNames(page.get(), row), expected);
    }

    void theIndustryLevelsFollowEachOther()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerVenture(declaration);
        auto page = makeShownPage(kEnterprise);
        const QStringList levels = {"QiYeSuoShuGuoMinJingJiHangYe1",
                                    "QiYeSuoShuGuoMinJingJiHangYe2",
                                    "QiYeSuoShuGuoMinJingJiHangYe3"};
        // A level stays locked until the one above it has a choice, so a new page starts with both
        // lower levels disabled.
        QVERIFY(!child(page.get(), levels.at(1))->isEnabled());
        QVERIFY(!child(page.get(), levels.at(2))->isEnabled());
        QStringList chosen;
        // The order from top to bottom is needed, since each choice fills and opens the next
        // level.
        for (const QString &level : levels) {
            chosen << chooseFirst(page.get(), qPrintable(level));
        }
        clickSave(page.get());

        // Opened again, the stored levels show with their lists.
        page = makeShownPage(kEnterprise);
        QStringList shown;
        for (const QString &level : levels) {
            shown << textOf(page.get(), level);
            // Loading has to open the lower levels just as choosing by hand does. Otherwise a
            // stored choice would be visible but could not be changed.
            QVERIFY2(child(page.get(), level)->isEnabled(), qPrintable(level));
        }
        QCOMPARE(shown, chosen);
    }

    // The empty first entry stands for no answer yet. Without it a new page would show a real
    // option that nobody has chosen.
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
        auto page = makeShownPage(kEnterprise);
        auto *box = child<QComboBox>(page.get(), name);
        QCOMPARE(KEPTest::itemsOf(box), items);
        // A page without stored data rests on the empty entry.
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
        registerVenture(declaration);
        QMCY_Table_QiYeXinXi row;
        // The row is stored before the page is built, because the page reads the level while it is
        // being shown.
        row.QiYeYanFaJiGouDengJi = stored;
        declaration.storeFirst(row);
        auto page = makeShownPage(kResearch);
        auto *box = child<QComboBox>(page.get(), QStringLiteral("QiYeYanFaJiGouDengJi"));
        QCOMPARE(KEPTest::itemsOf(box), QStringList({"", "国家级", "省级", "市级", "其他"}));
        QCOMPARE(box->currentText(), shown);
        clickSave(page.get());
        // Compares with the shown text and not the stored one: 区级 is missing from the list, so
        // saving turns it into an empty value.
        QCOMPARE(declaration.first<QMCY_Table_QiYeXinXi>().QiYeYanFaJiGouDengJi, shown);
    }

    // Profits and growth rates may fall below zero, the other figures not:
    // the 2024 profit of the upper block as in the three-year block, so that
    // an enterprise with a loss can declare.
    void onlyProfitsAndGrowthTakeASign_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("takesSign");
        // A sample from both blocks: NianMoLiRunZongE is the profit of the upper block, the others
        // are profits and growth rates of the three-year block.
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
        auto page = makeShownPage(kResearch);
        auto *edit = child<QLineEdit>(page.get(), field);
        // Typed key by key so that input rules apply to each character; setText() would bypass a
        // validator. Where no sign is allowed the minus is refused and the 5 still accepted, which
        // leaves "5".
        QTest::keyClicks(edit, QStringLiteral("-5"));
        QCOMPARE(edit->text(), takesSign ? QStringLiteral("-5") : QStringLiteral("5"));
    }

    // The years are part of the captions' text. Captions worked out from today's date would fail
    // here as soon as the year changes.
    void theCaptionsNameFixedYears()
    {
        Declaration declaration;
        auto page = makeShownPage(kResearch);
        QStringList captions;
        for (const char *name : {"oneLabel", "twoLabel", "threeLabel", "label"}) {
            captions << child<QLabel>(page.get(), QLatin1String(name))->text();
        }
        QCOMPARE(captions, QStringList({"2022年营业收入（万元）", "2023年营业收入（万元）",
                                        "2024年营业收入（万元）", "2024年末资产总额（万元）"}));
    }
};

class VentureTeamPageTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    // "有" opens the names field; "无" writes "无" into it and locks it.
    void theAnswerSetsTheNamesField_data()
    {
        // A short script: 有 and 无 press the two radio buttons, any other text goes into the names
        // field.
        QTest::addColumn<QStringList>("moves");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("storedAnswer");
        QTest::addColumn<bool>("namesRequired");
        // With no answer the names field is locked and not demanded, and both columns are stored
        // empty.
        QTest::newRow("nothing chosen")
            << QStringList() << false << QString() << QString() << false;
        // The buttons read 有 and 无, but the row stores 是 and 否.
        QTest::newRow("yes with names")
            << QStringList{"有", "张某；某研究院"} << true << "张某；某研究院"
            << "是" << true;
        // Traced: 有 opens the field, 张某 is entered, then 无 replaces it and locks the field. The
        // row holds 无 as the names, and the column is not demanded.
        QTest::newRow("no after names") << QStringList{"有", "张某", "无"} << false << "无"
                                        << "否" << false;
        // Going back to 有 empties the field, so the 无 written by the earlier answer is not taken
        // for a name. The column is demanded again.
        QTest::newRow("yes after no")
            << QStringList{"无", "有"} << true << QString() << "是" << true;
    }
    void theAnswerSetsTheNamesField()
    {
        QFETCH(QStringList, moves);
        QFETCH(bool, enabled);
        QFETCH(QString, names);
        QFETCH(QString, storedAnswer);
        QFETCH(bool, namesRequired);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerVenture(declaration);
        auto page = makeShownPage(kTeam);
        for (const QString &move : moves) {
            if (move == QStringLiteral("有")) {
                radio(page.get(), "avoidance")->click();
            } else if (move == QStringLiteral("无")) {
                // The "no" has a button of its own; both answers end up in the one column
                // avoidance.
                radio(page.get(), "avoidance_proxy")->click();
            } else {
                setText(page.get(), QStringLiteral("avoidancePersonnel"), move);
            }
        }
        QCOMPARE(child(page.get(), QStringLiteral("avoidancePersonnel"))->isEnabled(), enabled);
        clickSave(page.get());
        const Declarer_ChuangYe row = declaration.first<Declarer_ChuangYe>();
        QCOMPARE(row.avoidance, storedAnswer);
        QCOMPARE(row.avoidancePersonnel, names);
        // The save writes into the row which columns the check demands, so this set has to follow
        // the answer.
        QCOMPARE(checkSet(row._USE_FOR_CHECK).contains(QStringLiteral("avoidancePersonnel")),
                 namesRequired);
        // This column is demanded whatever the answer. It also shows that the set is not simply
        // empty in the cases where the names are missing from it.
        QVERIFY(checkSet(row._USE_FOR_CHECK).contains(QStringLiteral("foundingTeamBackground")));
    }

    void aStoredAnswerReloadsWithItsNames()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerVenture(declaration);
        Declarer_ChuangYe row;
        row.avoidance = QStringLiteral("是");
        // Loading 是 must not empty the names, although switching from 无 to 有 by hand does so.
        row.avoidancePersonnel = QStringLiteral("张某；某研究院");
        declaration.storeFirst(row);
        auto page = makeShownPage(kTeam);
        // The stored 是 has to come back as the 有 button, the reverse of what the save does.
        QVERIFY(radio(page.get(), "avoidance")->isChecked());
        QVERIFY(child(page.get(), QStringLiteral("avoidancePersonnel"))->isEnabled());
        QCOMPARE(textOf(page.get(), QStringLiteral("avoidancePersonnel")),
                 QStringLiteral("张某；某研究院"));
    }

    void eachStatementKeepsItsLimit_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("limit");
        QTest::newRow("founding team") << "foundingTeamBackground" << 500;
        QTest::newRow("financing") << "financingSituation" << 500;
        QTest::newRow("aims and plans") << "aimAndPlan" << 1500;
    }
    void eachStatementKeepsItsLimit()
    {
        QFETCH(QString, field);
        QFETCH(int, limit);
        Declaration declaration;
        auto page = makeShownPage(kTeam);
        auto *edit = child<QTextEdit>(page.get(), field);
        edit->setFocus();
        // Blanks do not count towards the limit.
        QTest::keyClicks(edit, QStringLiteral("a b "));
        // For a limit of 500 the text so far counts 2, for a and b. Of the 503 x typed here 498
        // fit and 5 are refused, so 500 characters remain once the blanks are taken out.
        QTest::keyClicks(edit, QString(limit + 3, QLatin1Char('x')));
        QCOMPARE(edit->toPlainText().remove(QLatin1Char(' ')).size(), limit);
    }

    // The content with its save button scrolls on a low window; the aims
    // keep their height.
    void theContentScrollsWithItsSaveButton()
    {
        Declaration declaration;
        auto page = makeShownPage(kTeam);
        // Lower than the content needs, so the area has something to scroll.
        page->resize(900, 400);
        // Layout and scroll range are brought up to date by events; without this call the old
        // sizes could be read below.
        QCoreApplication::processEvents();
        auto *area = child<QScrollArea>(page.get(), QStringLiteral("scrollArea"));
        // The button must lie inside the scrolled widget. Placed outside, it would take height
        // from a low window instead of scrolling with the content.
        QVERIFY(area->widget()->isAncestorOf(child(page.get(), QStringLiteral("saveButton"))));
        QVERIFY(area->verticalScrollBar()->maximum() > 0);
        // 300 of the window's 400 pixels: the box keeps its height and the area scrolls, rather
        // than the box being squeezed.
        QVERIFY(child(page.get(), QStringLiteral("groupBox"))->height() >= 300);
    }
};

class VentureAdjustmentPageTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    // "是" opens the province without changing it; any other answer empties
    // and locks it, so it is stored empty and not demanded.
    void theAnswerSetsTheProvince_data()
    {
        // Answers are given one after another; the last one decides the result.
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("storedProvince");
        QTest::newRow("not answered") << QStringList() << false << QString();
        QTest::newRow("yes") << QStringList{"是"} << true << "暂无明确意向";
        // Traced: 是 opens the province, 暂无明确意向 is entered, then 否 empties and locks it, and the
        // save stores it empty.
        QTest::newRow("yes, then no") << QStringList{"是", "否"} << false << QString();
        // Taking the answer back has the same effect as 否, so a province cannot remain without a
        // 是.
        QTest::newRow("yes, then unanswered") << QStringList{"是", ""} << false << QString();
    }
    void theAnswerSetsTheProvince()
    {
        QFETCH(QStringList, answers);
        QFETCH(bool, enabled);
        QFETCH(QString, storedProvince);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerVenture(declaration);
        auto page = makeShownPage(kAdjust);
        QVERIFY(!child(page.get(), QStringLiteral("agreeAdjustProvince"))->isEnabled());
        for (int i = 0; i < answers.size(); ++i) {
            setText(page.get(), QStringLiteral("agreeAdjust"), answers.at(i));
            if (i == 0 && answers.at(i) == QStringLiteral("是")) {
                // Looked at before the province is set: 是 only opens the field and puts no value
                // in it.
                QCOMPARE(textOf(page.get(), QStringLiteral("agreeAdjustProvince")), QString());
                setText(page.get(), QStringLiteral("agreeAdjustProvince"),
                        QStringLiteral("暂无明确意向"));
            }
        }
        QCOMPARE(child(page.get(), QStringLiteral("agreeAdjustProvince"))->isEnabled(), enabled);
        clickSave(page.get());
        const Declarer_ChuangYe row = declaration.first<Declarer_ChuangYe>();
        QCOMPARE(row.agreeAdjust, answers.isEmpty() ? QString() : answers.last());
        QCOMPARE(row.agreeAdjustProvince, storedProvince);
        // The expected state of the widget serves here too, because the province is demanded
        // exactly when it is open.
        QCOMPARE(checkSet(row._USE_FOR_CHECK).contains(QStringLiteral("agreeAdjustProvince")),
                 enabled);
        // The question itself is demanded even when it has not been answered.
        QVERIFY(checkSet(row._USE_FOR_CHECK).contains(QStringLiteral("agreeAdjust")));
    }

    void theQuestionNamesTheItem()
    {
        Declaration declaration;
        auto page = makeShownPage(kAdjust);
        QCOMPARE(child<QLabel>(page.get(), QStringLiteral("label"))->text(),
                 QStringLiteral("未入选创业人才项目，是否有意愿通过省级对应项目回国（来华）"));
        QCOMPARE(page->objectName(), QStringLiteral("QMCY_TiaoJiXinXi_PageClass"));
    }
};

class VentureNoticesPageTest : public QObject
{
    Q_OBJECT

private slots:
    void theNineRulesStandInOrderAndCannotBeEdited()
    {
        // Built directly and without a Declaration, since the page shows fixed text.
        QMCY_TianBaoXuZhi_Page notices;
        QCOMPARE(notices.objectName(), QStringLiteral("QMCY_TianBaoXuZhi_PageClass"));
        auto *edit = child<QTextEdit>(&notices, QStringLiteral("noticesEdit"));
        QVERIFY(edit->isReadOnly());
        // Kept so that the typing below is judged by its effect on the text and not by the
        // read-only flag alone.
        const QString before = edit->toPlainText();
        notices.show();
        QTest::keyClicks(edit, QStringLiteral("typed"));
        QCOMPARE(edit->toPlainText(), before);

        QStringList paragraphs;
        for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
            paragraphs << block.text();
        }
        // Nine rules and three empty paragraphs at the end.
        QCOMPARE(paragraphs.size(), 12);
        const QString numbers = QStringLiteral("一二三四五六七八九");
        for (int i = 0; i < 9; ++i) {
            // The numeral is taken by position: index 0 must begin with 一、 and index 8 with 九、,
            // which fixes the order of the rules.
            QVERIFY2(paragraphs.at(i).startsWith(numbers.at(i) + QStringLiteral("、")),
                     qPrintable(paragraphs.at(i)));
            const QTextBlock block = edit->document()->findBlockByNumber(i);
            // Reads the font of the first run of text in the paragraph, where the numeral stands.
            const QFont font = block.begin().fragment().charFormat().font();
            QCOMPARE(font.family(), QStringLiteral("SimSun"));
            QCOMPARE(font.pointSize(), 14);
        }
        for (int i = 9; i < 12; ++i) {
            QVERIFY(paragraphs.at(i).isEmpty());
        }
        // Spot checks on single rules; indexes count from 0, so this is the third rule.
        QVERIFY(paragraphs.at(2).contains(QStringLiteral("•")));
        QVERIFY(paragraphs.at(3).contains(QStringLiteral("413*626")));
        QVERIFY(paragraphs.at(8).contains(QStringLiteral("《申报书》")));
        // The paragraph without a style of its own shows the body's font.
        const QTextCharFormat body = edit->document()->findBlockByNumber(10).charFormat();
        // Block 10 is one of the empty paragraphs. It has no text whose format could be read, so
        // the format of the block itself is used.
        QCOMPARE(body.fontFamily(), QStringLiteral("Microsoft YaHei UI"));
        QCOMPARE(body.fontPointSize(), 9.0);
    }
};

// Each class has its own registration line, while one moc include serves the five of them, since
// moc writes one output per source file.
KEP_REGISTER_PAGE_TEST(VentureEnterprisePageTest)
KEP_REGISTER_PAGE_TEST(VentureResearchPageTest)
KEP_REGISTER_PAGE_TEST(VentureTeamPageTest)
KEP_REGISTER_PAGE_TEST(VentureAdjustmentPageTest)
KEP_REGISTER_PAGE_TEST(VentureNoticesPageTest)
#include "test_cyotherforms.moc"
