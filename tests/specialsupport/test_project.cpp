/*
 * Checks two form pages against stored records: one with a three-level technology classification,
 * a frontier field and a technology source, the other with a plan statement and an avoidance
 * choice. A test makes a Declaration, puts a row into it with storeFirst where it needs one, opens
 * a page with shownPage, then reads the widgets, or saves with clickSave and reads the row back
 * with first. The Declaration is declared ahead of the page, so the page is destroyed first. Where
 * saving and reopening are both checked, an inner block ends the first page before the second one
 * is built.
 */
#include "TeltPageTests.h"

#include "KEPBaseData.h"
#include "KEPEdit.h"
#include "KEPFieldCheckService.h"
#include "KEPRecords.h"
#include "TeltBasicInfoPage.h"
#include "TeltEntrProjectPage.h"
#include "TeltSituationAndFuturePlanPage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QtTest>

using namespace KEPPageTest;
using namespace TeltPageTests;
using KEPTest::itemsOf;

namespace {

QComboBox *box(const QWidget *page, const char *name)
{
    return child<QComboBox>(page, QString::fromLatin1(name));
}

} // namespace

class TeltEntrProjectTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs init before each test function and each data row, so a read-only mode switched
    // on elsewhere does not carry over into these tests.
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    void savingStoresEveryFieldAndKeepsThePlan()
    {
        Declaration declaration;
        Declarer_TeltEntrProject before;
        before.aimAndPlan = QStringLiteral("别处的规划");
        QHash<QString, QVariant> entered;
        verifySavingEveryField<Declarer_TeltEntrProject, TeltEntrProjectPage>(declaration, before,
                                                                              &entered);
        // The helper reports the entered values through the pointer. Pinning their number makes a
        // field that drops out of the run fail here instead of going untested.
        QCOMPARE(entered.size(), 8);
        QVERIFY(declaration.first<Declarer_TeltEntrProject>().isComplete());
    }

    // Each level's list comes from the level above before its own stored
    // value is set.
    void aStoredClassificationIsRestoredLevelByLevel()
    {
        Declaration declaration;
        QStringList levels;
        QStringList lowerItems;
        {
            // This first page only finds a valid path through the three lists. The loop has to run
            // from the top level down, as a choice on one level fills the list of the next, and
            // the count check makes sure there is an entry at index 1 to choose.
            auto page = shownPage<TeltEntrProjectPage>();
            for (const char *name : {"projTechFieldsClassify1", "projTechFieldsClassify2",
                                     "projTechFieldsClassify3"}) {
                QComboBox *level = box(page.get(), name);
                QVERIFY2(level->count() > 1, name);
                level->setCurrentIndex(1);
                levels << level->currentText();
            }
            // Read after all three choices, because a choice on an upper level replaces the lists
            // below it.
            lowerItems << itemsOf(box(page.get(), "projTechFieldsClassify2"))
                       << itemsOf(box(page.get(), "projTechFieldsClassify3"));
        }
        // The row is filled by hand and not by saving the first page, so what follows depends on
        // loading alone.
        Declarer_TeltEntrProject row;
        row.projTechFieldsClassify1 = levels.at(0);
        row.projTechFieldsClassify2 = levels.at(1);
        row.projTechFieldsClassify3 = levels.at(2);
        declaration.storeFirst(row);

        auto page = shownPage<TeltEntrProjectPage>();
        QCOMPARE(QStringList({textOf(page.get(), QStringLiteral("projTechFieldsClassify1")),
                              textOf(page.get(), QStringLiteral("projTechFieldsClassify2")),
                              textOf(page.get(), QStringLiteral("projTechFieldsClassify3"))}),
                 levels);
        // The texts alone are not enough: an editable box can show the right text over the wrong
        // list.
        QCOMPARE(QStringList() << itemsOf(box(page.get(), "projTechFieldsClassify2"))
                               << itemsOf(box(page.get(), "projTechFieldsClassify3")),
                 lowerItems);
        QVERIFY(box(page.get(), "projTechFieldsClassify3")->isEnabled());
    }

    void theFrontierFieldsAreTheOptionListLessTheTrimmedOnes()
    {
        Declaration declaration;
        auto page = shownPage<TeltEntrProjectPage>();
        const QStringList options = KEPBaseData::getData()->getOptions(OptionAreasDevelopment);
        QVERIFY(options.contains(QStringLiteral("先进制造")));
        QStringList expected = options;
        for (const QString &trimmed : TeltEntrProjectPage::trimmedFrontierFields()) {
            // removeAll does nothing for a name that is not in the list, so a trimmed name missing
            // from the options goes unnoticed here.
            expected.removeAll(trimmed);
        }
        // At least one trimmed name has to occur in the options. Otherwise both lists would be
        // equal and the comparison with the box would pass without any trimming.
        QVERIFY(expected.size() < options.size());
        // The empty entry has to survive the trimming. Qt treats a null and an empty string as
        // equal here.
        QCOMPARE(expected.first(), QString());
        QCOMPARE(itemsOf(box(page.get(), "frontierField")), expected);
    }

    void aFrontierFieldNoLongerOfferedIsShownAndSavedAsItWas()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        Declarer_TeltEntrProject row;
        row.frontierField = QStringLiteral("先进制造");
        row.techSource = QStringLiteral("购买");
        declaration.storeFirst(row);
        auto page = shownPage<TeltEntrProjectPage>();
        QCOMPARE(textOf(page.get(), QStringLiteral("frontierField")), QStringLiteral("先进制造"));
        QCOMPARE(textOf(page.get(), QStringLiteral("techSource")), QStringLiteral("购买"));
        // Nothing is edited between opening and saving, so the text written back is the one the
        // page took from the row.
        clickSave(page.get());
        QCOMPARE(declaration.first<Declarer_TeltEntrProject>().frontierField,
                 QStringLiteral("先进制造"));
    }

    // Return in the frontier field, whichever widget it reaches (the box, or
    // its editor as the list of matches hands it on), keeps the typed text
    // and adds no item to the list.
    void returnInTheFrontierFieldInsertsNoItem_data()
    {
        QTest::addColumn<bool>("toEditor");
        QTest::newRow("to the box") << false;
        QTest::newRow("to the editor") << true;
    }
    void returnInTheFrontierFieldInsertsNoItem()
    {
        QFETCH(bool, toEditor);
        Declaration declaration;
        auto page = shownPage<TeltEntrProjectPage>();
        QComboBox *frontier = box(page.get(), "frontierField");
        const QStringList before = itemsOf(frontier);
        frontier->setFocus();
        // Sets the text only and selects no item. The text has to be one the list does not hold,
        // since an existing one would not show whether Return inserts.
        frontier->lineEdit()->setText(QStringLiteral("自拟的领域"));
        if (toEditor) {
            // A direct call to event, the way QCompleter passes keys on, skips the event filters
            // that normal delivery would run. A guard placed only on the box or in a filter would
            // therefore miss this key.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            static_cast<QObject *>(frontier->lineEdit())->event(&press);
        } else {
            // Normal delivery to the box, which hands the key to its editor. With Qt's default
            // insert policy an editable box would now append the typed text as a new item.
            QTest::keyClick(frontier, Qt::Key_Return);
        }
        QCOMPARE(itemsOf(frontier), before);
        QCOMPARE(frontier->currentText(), QStringLiteral("自拟的领域"));
    }

    void theTechnologySourceStartsWithNoChoice()
    {
        Declaration declaration;
        auto page = shownPage<TeltEntrProjectPage>();
        QComboBox *source = box(page.get(), "techSource");
        // No choice is index -1, not index 0, although the list itself begins with an empty entry.
        QCOMPARE(source->currentIndex(), -1);
        QCOMPARE(itemsOf(source), (QStringList{"", "自有", "购买", "合作"}));
    }
};
KEP_REGISTER_PAGE_TEST(TeltEntrProjectTest)

class TeltFuturePlanTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    void theChoiceIsStoredAndReopened_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("avoidance");
        QTest::addColumn<QString>("storedList");
        QTest::addColumn<bool>("listEnabled");
        // Nothing is typed into the list in this case, yet 无 is expected in the store: the
        // negative choice supplies that text itself.
        QTest::newRow("none") << "avoidance_proxy"
                              << ""
                              << "否"
                              << "无" << false;
        QTest::newRow("some") << "avoidance"
                              << "张三；某某研究所"
                              << "是"
                              << "张三；某某研究所" << true;
        // Saving without a choice is allowed and leaves both columns empty; 无 must not be filled
        // in here.
        QTest::newRow("no choice") << ""
                                   << ""
                                   << ""
                                   << "" << false;
    }
    void theChoiceIsStoredAndReopened()
    {
        QFETCH(QString, button);
        QFETCH(QString, list);
        QFETCH(QString, avoidance);
        QFETCH(QString, storedList);
        QFETCH(bool, listEnabled);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        {
            auto page = shownPage<TeltSituationAndFuturePlanPage>();
            // The list is locked until the choice is 是, so the button has to be clicked before the
            // list is typed.
            QVERIFY(!child(page.get(), QStringLiteral("avoidancePersonnel"))->isEnabled());
            setText(page.get(), QStringLiteral("aimAndPlan"), QStringLiteral("三年内量产"));
            // An empty string in the data row means that the user skips this step.
            if (!button.isEmpty()) {
                child<QRadioButton>(page.get(), button)->click();
            }
            if (!list.isEmpty()) {
                setText(page.get(), QStringLiteral("avoidancePersonnel"), list);
            }
            clickSave(page.get());
        }
        const Declarer_TeltBasicInfo stored = declaration.first<Declarer_TeltBasicInfo>();
        QCOMPARE(stored.aimAndPlan, QStringLiteral("三年内量产"));
        QCOMPARE(stored.avoidance, avoidance);
        QCOMPARE(stored.avoidancePersonnel, storedList);

        auto page = shownPage<TeltSituationAndFuturePlanPage>();
        // In the row without a choice both comparisons expect false, so neither button may come up
        // preselected.
        QCOMPARE(child<QRadioButton>(page.get(), QStringLiteral("avoidance"))->isChecked(),
                 avoidance == QStringLiteral("是"));
        QCOMPARE(child<QRadioButton>(page.get(), QStringLiteral("avoidance_proxy"))->isChecked(),
                 avoidance == QStringLiteral("否"));
        QCOMPARE(textOf(page.get(), QStringLiteral("avoidancePersonnel")), storedList);
        // With 否 the field shows 无 but stays locked; only 是 opens it.
        QCOMPARE(child(page.get(), QStringLiteral("avoidancePersonnel"))->isEnabled(), listEnabled);
    }

    void theCheckAsksForTheStatementAChoiceAndTheListAfterYes_data()
    {
        QTest::addColumn<QString>("aimAndPlan");
        QTest::addColumn<QString>("avoidance");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("invalid");
        QTest::newRow("complete, none") << "规划"
                                        << "否"
                                        << "无" << QStringList();
        QTest::newRow("complete, some") << "规划"
                                        << "是"
                                        << "张三" << QStringList();
        QTest::newRow("yes without a list") << "规划"
                                            << "是"
                                            << "" << QStringList{"avoidancePersonnel"};
        // The list is empty here as well, but only the choice is reported: the list is demanded
        // after 是 and not before.
        QTest::newRow("no choice") << "规划"
                                   << ""
                                   << "" << QStringList{"avoidance"};
        QTest::newRow("no statement") << ""
                                      << "否"
                                      << "无" << QStringList{"aimAndPlan"};
    }
    void theCheckAsksForTheStatementAChoiceAndTheListAfterYes()
    {
        QFETCH(QString, aimAndPlan);
        QFETCH(QString, avoidance);
        QFETCH(QString, list);
        QFETCH(QStringList, invalid);
        Declaration declaration;
        // The page is opened on an empty declaration and never filled in. The complete cases still
        // expect no invalid widget, so the verdict has to come from the row, while the page
        // supplies the widgets to report.
        auto page = shownPage<TeltSituationAndFuturePlanPage>();
        Declarer_TeltBasicInfo row;
        row.aimAndPlan = aimAndPlan;
        row.avoidance = avoidance;
        row.avoidancePersonnel = list;
        QStringList names;
        for (const QWidget *widget : KEPFieldCheckService::collectInvalidWidgets(page.get(), row)) {
            names << widget->objectName();
        }
        // The comparison covers order and number too, so a second widget reported for the same gap
        // would fail.
        QCOMPARE(names, invalid);
    }

    // Both pages of the one row write their own columns onto the stored row:
    // what the other page holds unsaved is not written.
    void theBasicInformationAndThisPageShareTheRow()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(4, 0x3000, QStringLiteral("王芳"), 0x1000);
        Declarer_TeltBasicInfo row;
        // Repeats the second argument of registerItem above; change the two together.
        row.type_Id = 0x3000;
        row.mobileNumber = QStringLiteral("13800000000");
        row.aimAndPlan = QStringLiteral("旧的规划");
        declaration.storeFirst(row);
        // Both pages load the same row before either is edited, so each one holds the other's
        // columns as they were at this moment.
        auto basic = shownPage<TeltBasicInfoPage>();
        auto plan = shownPage<TeltSituationAndFuturePlanPage>();

        // Stays unsaved while the other page is saved, which must leave the stored number at
        // 13800000000.
        setText(basic.get(), QStringLiteral("mobileNumber"), QStringLiteral("13911111111"));
        setText(plan.get(), QStringLiteral("aimAndPlan"), QStringLiteral("新的规划"));
        child<QRadioButton>(plan.get(), QStringLiteral("avoidance_proxy"))->click();
        clickSave(plan.get());
        Declarer_TeltBasicInfo stored = declaration.first<Declarer_TeltBasicInfo>();
        QCOMPARE(stored.aimAndPlan, QStringLiteral("新的规划"));
        QCOMPARE(stored.avoidance, QStringLiteral("否"));
        QCOMPARE(stored.mobileNumber, QStringLiteral("13800000000"));

        setText(plan.get(), QStringLiteral("aimAndPlan"), QStringLiteral("未保存"));
        // Now the roles are swapped. The basic page loaded 旧的规划 and the plan page shows 未保存, but
        // the store must keep 新的规划: saving may write neither its own outdated copy nor the other
        // page's open edit.
        clickSave(basic.get());
        stored = declaration.first<Declarer_TeltBasicInfo>();
        QCOMPARE(stored.mobileNumber, QStringLiteral("13911111111"));
        QCOMPARE(stored.aimAndPlan, QStringLiteral("新的规划"));
        QCOMPARE(stored.avoidance, QStringLiteral("否"));
        // This text was never typed; it came from the click on avoidance_proxy and outlived the
        // save of the other page.
        QCOMPARE(stored.avoidancePersonnel, QStringLiteral("无"));
    }
};
KEP_REGISTER_PAGE_TEST(TeltFuturePlanTest)

#include "test_project.moc"
