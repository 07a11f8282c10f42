/*
 * Data-driven Qt tests for list pages whose rows are entered through a dialog. The dialog tests
 * queue a handler with KEPModalRunner, click the page's add button and let the handler fill, save
 * and inspect the dialog; what it records in captured locals is checked once the click has
 * returned, together with the messages shown and the rows in the table. The width tests take a
 * page's static setup instead and compute column widths for given screen widths, or for the screen
 * the test runs on. Where a page is built, the Declaration comes first, since the page works on
 * the records it provides.
 */
#include "PageFixtures.h"

#include "ImEduBackgroudPage.h"
#include "ImEntHonorDialog.h"
#include "ImEntHonorPage.h"
#include "ImImportantPatentDialog.h"
#include "ImImportantPatentPage.h"
#include "ImIndepInnProductsDialog.h"
#include "ImIndepInnProductsPage.h"
#include "ImPatentSoftwareCoprDialog.h"
#include "ImPatentSoftwareCoprPage.h"
#include "ImSocialOrgSituPage.h"
#include "ImStandardsSettingPage.h"
#include "ImTalentCultiPage.h"
#include "ImUndertakenBasicTechDialog.h"
#include "ImUndertakenBasicTechPage.h"
#include "ImUndertakenEngDialog.h"
#include "ImUndertakenEngPage.h"
#include "ImUndertakenProjectsPage.h"
#include "ImWorkExperiencePage.h"
#include "KEPAutoTableWidget.h"
#include "KEPControlAdapter.h"
#include "KEPEdit.h"
#include "KEPListPages.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace PageFixture;
using KEPTest::itemsOf;

namespace {

using PageFactory = std::function<std::unique_ptr<QWidget>()>;
using Fields = QHash<QString, QString>;
using SetupOf = std::function<KEPListPageSetup()>;

// Data rows are collected before the test body runs, so a row carries a function that builds the
// page rather than the page itself. The body calls it after its Declaration exists. The common
// QWidget return type lets pages of different classes share one data column.
template <typename Page> PageFactory pageOf()
{
    return [] { return std::unique_ptr<QWidget>(new Page(nullptr)); };
}

// Wraps the static listSetup() in the same way, so that setups of different page classes fit one
// column and are computed in the test body.
template <typename Page> SetupOf setupOf()
{
    return [] { return Page::listSetup(); };
}

// Shared by the rows that expect the same refusal for two different faults: a rank above the total
// and a ranking of three parts.
const QString kParticipation = QStringLiteral("参与排名（个人排序/总人数） 不符合格式");

} // namespace

// QTest::addColumn and QFETCH need their types known to the meta-type system. The declarations
// have to stand outside any namespace, so they follow the unnamed one that holds the aliases.
Q_DECLARE_METATYPE(PageFactory)
Q_DECLARE_METATYPE(SetupOf)
Q_DECLARE_METATYPE(Fields)

// What the manufacturing list pairs hold beyond the binding: their own
// checks, their option lists and their column widths.
class ListDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each data row, so no row inherits a read-only mode switched on by an earlier
    // test.
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    // A refused check warns and keeps the dialog open with its input;
    // corrected, the same dialog saves.
    void aRefusedCheckKeepsTheDialogAndItsInput_data()
    {
        // The fields in "others" get valid values that stay untouched; only "field" changes, from
        // the refused to the corrected value, so the message can be put down to that one field.
        QTest::addColumn<PageFactory>("page");
        QTest::addColumn<Fields>("others");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("corrected");
        QTest::addColumn<QString>("message");
        // 3/1 claims place 3 of 1 person; 1/3, place 1 of 3, is the accepted counterpart.
        QTest::newRow("standard, rank above the total")
            << pageOf<ImStandardsSettingPage>() << Fields{{"name", "齿轮精度"}} << "ranking"
            << "3/1"
            << "1/3" << kParticipation;
        QTest::newRow("patent, three parts")
            << pageOf<ImImportantPatentPage>() << Fields{{"name", "一种主轴"}} << "ranking"
            << "1/2/3"
            << "2/3" << kParticipation;
        // The corrected value is a word, not a pair of numbers. The row thus also shows that this
        // page accepts an entry without a slash and stores it as it stands.
        QTest::newRow("property right, zero")
            << pageOf<ImPatentSoftwareCoprPage>() << Fields{{"type", "专利"}} << "ranking"
            << "0/4" << QStringLiteral("无") << QStringLiteral("个人排序或总人数不能为0");
        // The end month and the organisation are given, so the blank start is the only gap. A
        // period with an end but no start counts as invalid, not as open.
        QTest::newRow("social post, no start")
            << pageOf<ImSocialOrgSituPage>()
            << Fields{{"toTime", "2020-12"}, {"orgName", "中国机械工程学会"}} << "fromTime"
            << ""
            << "2020-05" << QStringLiteral("起止年月不合法");
    }
    void aRefusedCheckKeepsTheDialogAndItsInput()
    {
        QFETCH(PageFactory, page);
        QFETCH(Fields, others);
        QFETCH(QString, field);
        QFETCH(QString, refused);
        QFETCH(QString, corrected);
        QFETCH(QString, message);
        // Locals are destroyed in reverse order, so the page, declared last, goes before the
        // declaration and the dialog answering it was built under. Keep this order.
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        std::unique_ptr<QWidget> list = page();

        bool openAfterRefusal = false;
        QString keptText;
        Fields keptOthers;
        // The handler has to be queued before the click, because the dialog is opened and finished
        // inside clickButton. The captured locals are therefore filled when that call returns.
        KEPModalRunner::pushHandler([&](QDialog *dialog) {
            // A dialog that was never shown reports isVisible() as false, which would make the
            // check after the refusal meaningless.
            dialog->show();
            for (auto it = others.cbegin(); it != others.cend(); ++it) {
                setText(dialog, it.key(), it.value());
            }
            setText(dialog, field, refused);
            child<QPushButton>(dialog, QStringLiteral("saveButton"))->click();
            // A fresh QDialog already has the result Rejected, so the result alone proves little.
            // Visibility shows that the save did not close the dialog, and the result that it was
            // not accepted.
            openAfterRefusal = dialog->isVisible() && dialog->result() == QDialog::Rejected;
            keptText = textOf(dialog, field);
            // Reads the untouched fields back as well, since a refusal must not clear what was
            // entered beside the faulty value.
            for (auto it = others.cbegin(); it != others.cend(); ++it) {
                keptOthers.insert(it.key(), textOf(dialog, it.key()));
            }
            setText(dialog, field, corrected);
            child<QPushButton>(dialog, QStringLiteral("saveButton"))->click();
            return dialog->result();
        });
        clickButton(list.get(), QStringLiteral("addButton"));

        // The checks stand here and not in the handler because QVERIFY and QCOMPARE leave their
        // function with a plain return, which a lambda returning int cannot do.
        QVERIFY(openAfterRefusal);
        QCOMPARE(keptText, refused);
        QCOMPARE(keptOthers, others);
        // Two saves were clicked but one message is expected, so the corrected save must have
        // passed in silence.
        QCOMPARE(shownTexts(), QStringList({message}));
        const KEPMessageBox::Shown warning = KEPMessageBox::last();
        QCOMPARE(warning.title, QStringLiteral("警告"));
        QCOMPARE(warning.button, QStringLiteral("确定"));
        QCOMPARE(warning.icon, QMessageBox::Warning);
        // Only the corrected row is stored.
        KEPAutoTableWidget *table = tableOf(list.get());
        QCOMPARE(table->rowCount(), 1);
        // The column is looked up by name because its position differs between pages: the ranking
        // is column 3 of the patent list and column 4 of the property list.
        const int column = table->columnNames().indexOf(field);
        QCOMPARE(table->item(0, column)->text(), corrected);
    }

    // A period of months whose start lies after its end is refused as a
    // period of days is: one "提示" box naming both fields, both marked and
    // kept, the dialog open and nothing stored.
    void aMonthStartAfterItsEndIsRefusedNamingBoth_data()
    {
        // The field names are data because the social post page calls its months fromTime and
        // toTime while the others use startTime and endTime. The message is the same for all of
        // them.
        QTest::addColumn<PageFactory>("page");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("message");
        QTest::newRow("education") << pageOf<ImEduBackgroudPage>() << "startTime"
                                   << "endTime" << QStringLiteral("开始时间 不能晚于 结束时间。");
        QTest::newRow("work") << pageOf<ImWorkExperiencePage>() << "startTime"
                              << "endTime" << QStringLiteral("开始时间 不能晚于 结束时间。");
        QTest::newRow("projects") << pageOf<ImUndertakenProjectsPage>() << "startTime"
                                  << "endTime" << QStringLiteral("开始时间 不能晚于 结束时间。");
        QTest::newRow("engineering") << pageOf<ImUndertakenEngPage>() << "startTime"
                                     << "endTime" << QStringLiteral("开始时间 不能晚于 结束时间。");
        QTest::newRow("social post") << pageOf<ImSocialOrgSituPage>() << "fromTime"
                                     << "toTime" << QStringLiteral("开始时间 不能晚于 结束时间。");
    }
    void aMonthStartAfterItsEndIsRefusedNamingBoth()
    {
        QFETCH(PageFactory, page);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, message);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        std::unique_ptr<QWidget> list = page();

        bool open = false;
        QStringList kept;
        QStringList marked;
        KEPModalRunner::pushHandler([&](QDialog *dialog) {
            dialog->show();
            // 2021-05 lies after 2020-12 although month 5 is smaller than month 12, so a
            // comparison that ignored the year would let this pair through.
            setText(dialog, start, QStringLiteral("2021-05"));
            setText(dialog, end, QStringLiteral("2020-12"));
            child<QPushButton>(dialog, QStringLiteral("saveButton"))->click();
            open = dialog->isVisible() && dialog->result() == QDialog::Rejected;
            // Start is visited before end, which fixes the order of both collected lists for the
            // comparisons below.
            for (const QString &field : {start, end}) {
                kept << textOf(dialog, field);
                if (isMarked(child(dialog, field))) {
                    marked << field;
                }
            }
            // Nothing is corrected here, so the handler gives the dialog up. The table must then
            // stay empty.
            return int(QDialog::Rejected);
        });
        clickButton(list.get(), QStringLiteral("addButton"));

        QVERIFY(open);
        QCOMPARE(kept, QStringList({"2021-05", "2020-12"}));
        QCOMPARE(marked, QStringList({start, end}));
        QCOMPARE(shownTexts(), QStringList{message});
        QCOMPARE(KEPMessageBox::last().title, QStringLiteral("提示"));
        QCOMPARE(KEPMessageBox::last().button, QStringLiteral("确定"));
        QCOMPARE(tableOf(list.get())->rowCount(), 0);
    }

    // Return in the ranking saves the dialog, and the own check judges the
    // ranking in the normal form that leaving the field gives it.
    void aRankingEndedByReturnIsJudgedInItsNormalForm_data()
    {
        // The same 3/1 that is refused when set in one go is accepted here: ending the typed edit
        // turns it into 1/3 before the check sees it. A lone 5 becomes 5/5.
        QTest::addColumn<PageFactory>("page");
        QTest::addColumn<Fields>("others");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("standard, rank above the total")
            << pageOf<ImStandardsSettingPage>() << Fields{{"name", "齿轮精度"}} << "3/1"
            << "1/3";
        QTest::newRow("patent, a lone place")
            << pageOf<ImImportantPatentPage>() << Fields{{"name", "一种主轴"}} << "5"
            << "5/5";
    }
    void aRankingEndedByReturnIsJudgedInItsNormalForm()
    {
        QFETCH(PageFactory, page);
        QFETCH(Fields, others);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        std::unique_ptr<QWidget> list = page();

        KEPModalRunner::pushHandler([&](QDialog *dialog) {
            dialog->show();
            for (auto it = others.cbegin(); it != others.cend(); ++it) {
                setText(dialog, it.key(), it.value());
            }
            // Real key events are needed. Return makes a QLineEdit emit editingFinished, while
            // setting its text from code does not.
            auto *ranking = child<QLineEdit>(dialog, QStringLiteral("ranking"));
            ranking->setFocus();
            QTest::keyClicks(ranking, typed);
            QTest::keyClick(ranking, Qt::Key_Return);
            // Return ends the edit and saves nothing; the save is a click.
            if (!dialog->isVisible()) {
                // The cast keeps both returns of the lambda the same type, int, without which its
                // return type could not be deduced.
                return int(QDialog::Rejected);
            }
            child<QPushButton>(dialog, QStringLiteral("saveButton"))->click();
            return dialog->result();
        });
        clickButton(list.get(), QStringLiteral("addButton"));

        // An empty list means that the check found nothing to refuse, so it was given the normal
        // form and not the typed text.
        QCOMPARE(shownTexts(), QStringList());
        KEPAutoTableWidget *table = tableOf(list.get());
        QCOMPARE(table->rowCount(), 1);
        const int column = table->columnNames().indexOf(QStringLiteral("ranking"));
        QCOMPARE(table->item(0, column)->text(), stored);
    }

    // The dialogs are built on their own, without page or declaration. The lists are compared
    // whole, so a missing, added or moved entry fails. Index 0 is the empty entry, which means
    // that a new dialog starts with nothing chosen.
    void theOptionListsAreTheirOwn()
    {
        ImPatentSoftwareCoprDialog property;
        QCOMPARE(itemsOf(child<QComboBox>(&property, QStringLiteral("type"))),
                 QStringList({"", "专利", "著作权", "动植物新品种", "其他"}));
        QCOMPARE(child<QComboBox>(&property, QStringLiteral("type"))->currentIndex(), 0);

        const QStringList roles = {"", "项目负责人（排名第一）", "主要参与人（排名第二至第五）",
                                   "一般参与人（其他）"};
        ImUndertakenBasicTechDialog basic;
        ImUndertakenEngDialog engineering;
        // A braced list needs one element type, hence the casts of both dialogs to their base
        // class.
        for (QDialog *dialog :
             {static_cast<QDialog *>(&basic), static_cast<QDialog *>(&engineering)}) {
            auto *role = child<QComboBox>(dialog, QStringLiteral("role"));
            QCOMPARE(itemsOf(role), roles);
            QCOMPARE(role->currentIndex(), 0);
            QVERIFY(!role->isEditable());
        }
        // A stored role that is none of them shows the empty entry.
        KEPControlAdapter(child(&basic, QStringLiteral("role"))).setKEPData(QStringLiteral("顾问"));
        QCOMPARE(textOf(&basic, QStringLiteral("role")), QString());
    }

    // Here the unset state is index -1, not an empty entry at index 0 as in the lists above. Once
    // a stage is chosen, no entry leads back to that state.
    void aChosenStageCanChangeButNotBeCleared()
    {
        ImIndepInnProductsDialog dialog;
        auto *stage = child<QComboBox>(&dialog, QStringLiteral("coreTechStage"));
        QCOMPARE(itemsOf(stage), QStringList({"中试", "产业化"}));
        QCOMPARE(stage->currentIndex(), -1);
        QCOMPARE(textOf(&dialog, QStringLiteral("coreTechStage")), QString());
        QVERIFY(!stage->isEditable());

        // Two choices in a row: the first leaves the unset state, the second shows that a choice
        // already made can still be changed.
        setText(&dialog, QStringLiteral("coreTechStage"), QStringLiteral("中试"));
        setText(&dialog, QStringLiteral("coreTechStage"), QStringLiteral("产业化"));
        QCOMPARE(textOf(&dialog, QStringLiteral("coreTechStage")), QStringLiteral("产业化"));
        // The list offers no empty entry to choose.
        QVERIFY(!KEPTest::chooseEntry(stage, QString()));
        // The failed attempt to choose an empty entry must leave the earlier choice standing.
        QCOMPARE(textOf(&dialog, QStringLiteral("coreTechStage")), QStringLiteral("产业化"));
    }

    // An honour asks for its level, an award does not; the ranking is never
    // shown. A level chosen before switching to an award is kept.
    void anEnterpriseHonourShowsItsLevelAndNeverItsRanking()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        ImEntHonorPage page;
        page.show();
        // Each flag starts at the value that fails its check below, so a handler that never ran
        // could not pass the test.
        bool levelShownForHonour = false;
        bool levelShownForAward = true;
        bool rankingShown = true;
        QString firstType;
        KEPModalRunner::pushHandler([&](QDialog *dialog) {
            dialog->show();
            // Read before anything is entered, so this is the type the dialog opens with.
            firstType = textOf(dialog, QStringLiteral("honorType"));
            levelShownForHonour = child(dialog, QStringLiteral("grade"))->isVisible() &&
                                  child(dialog, QStringLiteral("label_grade"))->isVisible();
            // The level has to be chosen while the type is still an honour. Switching afterwards
            // hides a field that already holds a value, which is the case to be kept.
            setText(dialog, QStringLiteral("grade"), QStringLiteral("国家级"));
            setText(dialog, QStringLiteral("honorType"), QStringLiteral("奖项"));
            // Shown needs field and caption together, so that flag uses "and"; hidden needs both
            // gone, so these use "or" and one leftover widget fails the test. Object names are
            // case-sensitive: the ranking caption is written with a capital L, the level's with a
            // small one.
            levelShownForAward = child(dialog, QStringLiteral("grade"))->isVisible() ||
                                 child(dialog, QStringLiteral("label_grade"))->isVisible();
            rankingShown = child(dialog, QStringLiteral("ranking"))->isVisible() ||
                           child(dialog, QStringLiteral("Label_ranking"))->isVisible();
            setText(dialog, QStringLiteral("name"), QStringLiteral("中国机械工业科学技术奖"));
            child<QPushButton>(dialog, QStringLiteral("saveButton"))->click();
            return dialog->result();
        });
        clickButton(&page, QStringLiteral("addButton"));

        QCOMPARE(firstType, QStringLiteral("荣誉"));
        QVERIFY(levelShownForHonour);
        QVERIFY(!levelShownForAward);
        QVERIFY(!rankingShown);
        // Looks at the stored record and not only at the table, so the hidden level is shown to
        // reach storage.
        const Declarer_ImEntHonor stored = declaration.first<Declarer_ImEntHonor>();
        QCOMPARE(stored.honorType, QStringLiteral("奖项"));
        QCOMPARE(stored.grade, QStringLiteral("国家级"));
        QVERIFY(stored.ranking.isEmpty());
        // The hidden level does not count as required.
        QVERIFY(!stored.fieldsToCheck().contains(QStringLiteral("grade")));
        QVERIFY(!stored.fieldsToCheck().contains(QStringLiteral("ranking")));
        // Column 4 exists but is hidden, while column 3 shows the level even for an award.
        QVERIFY(tableOf(&page)->isColumnHidden(4));
        QCOMPARE(tableOf(&page)->item(0, 3)->text(), QStringLiteral("国家级"));
    }

    // The widths as the pages set them on a 1920 and a 1366 wide screen.
    void columnWidthsOnWideAndSmallScreens_data()
    {
        // Equal widths in a row mean that the column does not depend on the screen. The others
        // share the 554 pixels between the two screens: a standard's name changes by 455 - 316 =
        // 139, about a quarter, an honour's name by 566 - 382 = 184, about a third, and the
        // product share by 660 - 383 = 277, exactly half.
        QTest::addColumn<SetupOf>("setup");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("at1920");
        QTest::addColumn<int>("at1366");
        const SetupOf standards = setupOf<ImStandardsSettingPage>();
        QTest::newRow("standard name") << standards << 0 << 455 << 316;
        QTest::newRow("standard number") << standards << 1 << 455 << 316;
        QTest::newRow("standard level") << standards << 2 << 150 << 150;
        const SetupOf patents = setupOf<ImImportantPatentPage>();
        QTest::newRow("patent name") << patents << 0 << 250 << 250;
        QTest::newRow("patent ranking") << patents << 3 << 270 << 270;
        const SetupOf property = setupOf<ImPatentSoftwareCoprPage>();
        QTest::newRow("property kind") << property << 0 << 100 << 100;
        QTest::newRow("property ranking") << property << 4 << 270 << 270;
        const SetupOf honours = setupOf<ImEntHonorPage>();
        QTest::newRow("honour type") << honours << 0 << 80 << 80;
        QTest::newRow("honour year") << honours << 1 << 120 << 120;
        QTest::newRow("honour name") << honours << 2 << 566 << 382;
        QTest::newRow("honour department") << honours << 5 << 566 << 382;
        QTest::newRow("apprentice") << setupOf<ImTalentCultiPage>() << 0 << 200 << 200;
        const SetupOf posts = setupOf<ImSocialOrgSituPage>();
        QTest::newRow("post start") << posts << 0 << 430 << 291;
        QTest::newRow("post organisation") << posts << 2 << 430 << 291;
        const SetupOf projects = setupOf<ImUndertakenProjectsPage>();
        QTest::newRow("project start") << projects << 0 << 120 << 120;
        QTest::newRow("project name") << projects << 2 << 425 << 286;
        QTest::newRow("project approval body") << projects << 3 << 425 << 286;
        const SetupOf basic = setupOf<ImUndertakenBasicTechPage>();
        QTest::newRow("basic project name") << basic << 0 << 200 << 200;
        QTest::newRow("basic occupation") << basic << 3 << 160 << 160;
        const SetupOf engineering = setupOf<ImUndertakenEngPage>();
        QTest::newRow("engineering start") << engineering << 0 << 80 << 80;
        QTest::newRow("engineering results") << engineering << 6 << 240 << 240;
        const SetupOf products = setupOf<ImIndepInnProductsPage>();
        QTest::newRow("product revenue") << products << 2 << 240 << 240;
        QTest::newRow("product share") << products << 3 << 660 << 383;
    }
    void columnWidthsOnWideAndSmallScreens()
    {
        QFETCH(SetupOf, setup);
        QFETCH(int, column);
        QFETCH(int, at1920);
        QFETCH(int, at1366);
        // Returns -1 when the setup gives no width for the column. No expected width is negative,
        // so a column dropped from the setup fails the comparison.
        const auto widthAt = [&](int screen) {
            for (const QPair<int, int> &width :
                 KEPListPages::columnWidths(setup().widths, screen)) {
                if (width.first == column) {
                    return width.second;
                }
            }
            return -1;
        };
        QCOMPARE(widthAt(1920), at1920);
        QCOMPARE(widthAt(1366), at1366);
    }

    // In the rows above the share column gives up half of what the screen loses. From 1366 down to
    // 1024 that would be 171 pixels, leaving 383 - 171 = 212, so at 1024 the lower limit of 300
    // has to take over.
    void theProductShareIsNeverNarrowerThan300()
    {
        const QVector<QPair<int, int>> widths =
            KEPListPages::columnWidths(ImIndepInnProductsPage::listSetup().widths, 1024);
        QVERIFY(widths.contains(qMakePair(3, 300)));
    }

    // Built on this screen, every page has the widths of its setup, or its
    // caption's where that is wider, but on its last column, which
    // stretches.
    void builtPagesTakeTheirWidthsFromThisScreen_data()
    {
        // Both columns of a row must name the same page class, since the built table is measured
        // against that setup.
        QTest::addColumn<PageFactory>("page");
        QTest::addColumn<SetupOf>("setup");
        QTest::newRow("standards")
            << pageOf<ImStandardsSettingPage>() << setupOf<ImStandardsSettingPage>();
        QTest::newRow("honours") << pageOf<ImEntHonorPage>() << setupOf<ImEntHonorPage>();
        QTest::newRow("posts") << pageOf<ImSocialOrgSituPage>() << setupOf<ImSocialOrgSituPage>();
        QTest::newRow("projects") << pageOf<ImUndertakenProjectsPage>()
                                  << setupOf<ImUndertakenProjectsPage>();
        QTest::newRow("products") << pageOf<ImIndepInnProductsPage>()
                                  << setupOf<ImIndepInnProductsPage>();
    }
    void builtPagesTakeTheirWidthsFromThisScreen()
    {
        QFETCH(PageFactory, page);
        QFETCH(SetupOf, setup);
        Declaration declaration;
        std::unique_ptr<QWidget> built = page();
        KEPAutoTableWidget *table = tableOf(built.get());
        // The captions are measured when the page first comes into view.
        built->show();
        const int screen = KEPListPages::primaryScreenWidth();
        for (const QPair<int, int> &width : KEPListPages::columnWidths(setup().widths, screen)) {
            if (width.first != table->columnCount() - 1) {
                const int caption = KEPListPages::captionWidth(
                    table->horizontalHeader(), table->horizontalHeaderItem(width.first)->text());
                // The larger value wins: with a setup width of 80 and a caption that needs 95, the
                // column must be 95 wide.
                QCOMPARE(table->columnWidth(width.first), qMax(width.second, caption));
            }
        }
    }
};

// The moc include below is needed because a class with Q_OBJECT is defined in a .cpp file; without
// it the meta-object code would not be linked in.
KEP_REGISTER_PAGE_TEST(ListDialogsTest)
#include "test_lists_dialogs.moc"
