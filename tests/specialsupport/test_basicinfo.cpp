/*
 * Checks the basic-information page: what it offers, how its inputs govern one another, and what a
 * save writes into a row it shares with registration and another page. Most tests prepare a
 * Declaration, by registering an item, storing a row or both, and only then open the page, since
 * it loads its values when built. They then act on the widgets and read back either the widgets or
 * the stored row. The read-only mode is shared beyond a single test, so init resets it. The
 * category codes and the photo size are checked without a page.
 */
#include "TeltPageTests.h"

#include "KEPBaseData.h"
#include "KEPEdit.h"
#include "KEPEntityTransfer.h"
#include "KEPPersonalFields.h"
#include "KEPRecords.h"
#include "TeltBasicInfoPage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QValidator>
#include <QtTest>

using namespace KEPPageTest;
using KEPTest::itemsOf;
using TeltPageTests::clickSave;

namespace {

// The same texts serve as entries of the idType list and as the stored idType value, so a change
// here touches both uses.
const QString kResident = QStringLiteral("居民身份证");
const QString kTaiwan = QStringLiteral("台胞证");
const QString kHomeReturn = QStringLiteral("回乡证");
const QString kPermanent = QStringLiteral("永居证");

// The columns that the situation and future-plan page and the registration
// own, on a row that registration filled.
Declarer_TeltBasicInfo rowOfOthers()
{
    // The name, sub-item, enterprise and department differ from what
    // aStampedRowKeepsItsRegistrationColumns registers or gets by registration, so that test can
    // tell a kept column from a restamped one.
    Declarer_TeltBasicInfo row;
    row.plan = QStringLiteral("国家高层次人才特殊支持计划");
    row.plan_Id = 4;
    row.type = QStringLiteral("科技创业领军人才");
    row.type_Id = 0x3000;
    row.subType = QStringLiteral("集成电路人才");
    row.subType_Id = 0x1000;
    row.name = QStringLiteral("王芳");
    row.time = QStringLiteral("2025-01-01 08:00:00");
    row.enterpriseName = QStringLiteral("某某微电子有限公司");
    row.departmentName = QStringLiteral("北京市科学技术委员会");
    row.aimAndPlan = QStringLiteral("未来三年的规划");
    row.avoidance = QStringLiteral("无");
    return row;
}

// Fixes the page type so the tests can call it without a template argument. The caller owns the
// page, which is destroyed at the end of the test.
std::unique_ptr<TeltBasicInfoPage> shownPage()
{
    return TeltPageTests::shownPage<TeltBasicInfoPage>();
}

} // namespace

class TeltBasicInfoTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and data row. The read-only row of
    // buildingThePageWritesNothing turns the mode on and does not turn it off itself, so later
    // tests depend on this reset.
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    void savingKeepsTheOtherColumnsAndReopensWithTheSavedValues()
    {
        Declaration declaration;
        declaration.registerItem(4, 0x3000, QStringLiteral("王芳"), 0x1000);
        QHash<QString, QVariant> entered;
        // ZhengJianZhao is left out only when the reopened page is compared; the stored row is
        // still checked for it.
        TeltPageTests::verifySavingEveryField<Declarer_TeltBasicInfo, TeltBasicInfoPage>(
            declaration, rowOfOthers(), &entered, {}, {QStringLiteral("ZhengJianZhao")});
        // These two inputs must really have been filled. Had the filling skipped one, its column
        // would merely be compared with the old row and the test would pass without covering it.
        QVERIFY(entered.contains(QStringLiteral("baseResume")));
        QVERIFY(entered.contains(QStringLiteral("ZhengJianZhao")));
    }

    void thePageOffersItsOwnLists()
    {
        Declaration declaration;
        auto page = shownPage();
        // The lists are compared in order, and each of these two starts with an empty entry that
        // stands for no choice.
        QCOMPARE(itemsOf(child<QComboBox>(page.get(), QStringLiteral("idType"))),
                 (QStringList{"", kResident, kTaiwan, kHomeReturn, kPermanent}));
        QCOMPARE(itemsOf(child<QComboBox>(page.get(), QStringLiteral("hiEduLevel"))),
                 (QStringList{"", "研究生", "本科", "大专", "中专", "高中", "初中及以下"}));
        QCOMPARE(itemsOf(child<QComboBox>(page.get(), QStringLiteral("politicalOutlook"))),
                 KEPPersonalFields::politicalOutlookItems());
        // Only the number of nationalities is compared with the base data, not their texts or
        // order.
        QCOMPARE(child<QComboBox>(page.get(), QStringLiteral("nationalityArea"))->count(),
                 KEPBaseData::getData()->getOptions(OptionNationality).size());
        // This check means something only because the page has been shown: children of a hidden
        // page report themselves invisible anyway.
        QVERIFY(!child(page.get(), QStringLiteral("workYearsOfField"))->isVisible());
        QVERIFY(!child(page.get(), QStringLiteral("label_workYearsOfField"))->isVisible());
    }

    // Building the page shows the registered name on an empty row and writes
    // nothing, also where the row was never filled by registration.
    void buildingThePageWritesNothing_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("editable") << false;
        QTest::newRow("read-only") << true;
    }
    void buildingThePageWritesNothing()
    {
        QFETCH(bool, readOnly);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(4, 0x3000, QStringLiteral("李明"), 0x3000);
        // Both the declaration and the application mode are switched before the page is built, so
        // the page opens in read-only state.
        if (readOnly) {
            declaration.reopenReadOnly();
            KEPEdit::setReadOnlyModeForTesting(true);
        }
        // Starts after registration and reopening, so their writes are not counted.
        WriteCounter counter;
        auto page = shownPage();
        QCOMPARE(child<QLineEdit>(page.get(), QStringLiteral("idName"))->text(),
                 QStringLiteral("李明"));
        // Save is pressed only in the read-only case, where it must write nothing. In the editable
        // case a save would rightly store a row and spoil the count.
        if (readOnly) {
            clickSave(page.get());
        }
        QCOMPARE(counter.writes(), 0);
        // With no row in the table, the name shown above can only have come from the registration.
        QCOMPARE(declaration.count<Declarer_TeltBasicInfo>(), 0);
    }

    void theFirstSaveStampsARowThatRegistrationNeverFilled_data()
    {
        QTest::addColumn<qint64>("subItem");
        QTest::addColumn<bool>("rowStored");
        // The sub-item codes combine as bits: 0x1000 and 0x2000 together give 0x3000. The qint64
        // casts are needed because QtTest requires the streamed type to match the column's type
        // exactly, and a plain int would not.
        QTest::newRow("integrated circuits, no row") << qint64(0x1000) << false;
        QTest::newRow("artificial intelligence, no row") << qint64(0x2000) << false;
        QTest::newRow("both, no row") << qint64(0x3000) << false;
        QTest::newRow("none, no row") << qint64(0) << false;
        QTest::newRow("both, unstamped row") << qint64(0x3000) << true;
    }
    void theFirstSaveStampsARowThatRegistrationNeverFilled()
    {
        QFETCH(qint64, subItem);
        QFETCH(bool, rowStored);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(4, 0x3000, QStringLiteral("李明"), subItem);
        if (rowStored) {
            // Holds a future plan but none of the registration columns, as when another page saved
            // first. The save must fill in the missing columns and leave the plan alone.
            Declarer_TeltBasicInfo unstamped;
            unstamped.aimAndPlan = QStringLiteral("未来三年的规划");
            declaration.storeFirst(unstamped);
        }
        auto page = shownPage();
        clickSave(page.get());

        // One row in both cases: the save adds it where none exists and updates the one already
        // stored.
        QCOMPARE(declaration.count<Declarer_TeltBasicInfo>(), 1);
        const Declarer_TeltBasicInfo row = declaration.first<Declarer_TeltBasicInfo>();
        QCOMPARE(row.subType_Id, subItem);
        QCOMPARE(row.name, QStringLiteral("李明"));
        // The registered name lands in two columns: name, which belongs to registration, and
        // idName, which this page shows.
        QCOMPARE(row.idName, QStringLiteral("李明"));
        QCOMPARE(row.plan_Id, qint64(4));
        QCOMPARE(row.type_Id, qint64(0x3000));
        QCOMPARE(row.type, QStringLiteral("科技创业领军人才"));
        QCOMPARE(row.enterpriseName, QStringLiteral("某某机械有限公司"));
        QCOMPARE(row.departmentName, QStringLiteral("北京市工业和信息化局"));
        // The time is checked only for being filled, since the test sets no value to compare it
        // with.
        QVERIFY(!row.time.isEmpty());
        QCOMPARE(row.aimAndPlan, rowStored ? QStringLiteral("未来三年的规划") : QString());
    }

    void subItemNamesGiveTheCategory_data()
    {
        QTest::addColumn<QString>("names");
        QTest::addColumn<qint64>("code");
        // QtTest turns a plain string literal into a QString from UTF-8, so the Chinese texts can
        // be streamed without a wrapper.
        QTest::newRow("integrated circuits") << "集成电路人才" << qint64(0x1000);
        QTest::newRow("artificial intelligence") << "人工智能人才" << qint64(0x2000);
        // A comma separates the names, and the codes are combined: 0x2000 with 0x1000 gives
        // 0x3000. An unknown name adds nothing, so it ends at 0 like the empty text.
        QTest::newRow("both") << "人工智能人才,集成电路人才" << qint64(0x3000);
        QTest::newRow("none") << "" << qint64(0);
        QTest::newRow("another name") << "青年人才" << qint64(0);
    }
    void subItemNamesGiveTheCategory()
    {
        QFETCH(QString, names);
        QFETCH(qint64, code);
        QCOMPARE(TeltBasicInfoPage::subItemCode(names), code);
    }

    void aStampedRowKeepsItsRegistrationColumns()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        // Registration says 李明 and 0x2000 while the stored row says 王芳 and 0x1000. The row is
        // already stamped, so the save must leave 王芳 and 0x1000 in place.
        declaration.registerItem(4, 0x3000, QStringLiteral("李明"), 0x2000);
        const Declarer_TeltBasicInfo before = rowOfOthers();
        declaration.storeFirst(before);
        auto page = shownPage();
        clickSave(page.get());
        const Declarer_TeltBasicInfo row = declaration.first<Declarer_TeltBasicInfo>();
        QCOMPARE(row.name, before.name);
        QCOMPARE(row.time, before.time);
        QCOMPARE(row.subType_Id, before.subType_Id);
        QCOMPARE(row.enterpriseName, before.enterpriseName);
        QCOMPARE(row.departmentName, before.departmentName);
        QCOMPARE(declaration.count<Declarer_TeltBasicInfo>(), 1);
    }

    // One rule per document type: choosing the type keeps a number entered
    // before as it is; the hint, what the number field's validator says of
    // the number, whether leaving the field marks it, and whether the
    // declaration check accepts it.
    void theDocumentTypeRulesTheNumber_data()
    {
        // The start type is chosen before the number is entered, the other type after it. Only the
        // last row needs a start type, to show that going back to no type removes the rule and the
        // hint.
        QTest::addColumn<QString>("startType");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<int>("validation");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<bool>("checkAccepts");
        const QString residentHint = QStringLiteral("请输入正确的18位证件号码(或15位)");
        const QString hint18 = QStringLiteral("请输入正确的18位证件号码");
        const QString hint8 = QStringLiteral("请输入正确的8位证件号码");
        const QString hint9 = QStringLiteral("请输入正确的9位证件号码");
        // The validator states are kept as int because the validation column is declared as int.
        const int acceptable = QValidator::Acceptable;
        const int intermediate = QValidator::Intermediate;
        const int invalid = QValidator::Invalid;
        const QString digits20 = QStringLiteral("12345678901234567890");
        QTest::newRow("resident, 18 with final X")
            << ""
            << "11010119900307123X" << kResident << residentHint << acceptable << false << true;
        // The length of 18 is right, but X stands in place 17. Only the final place may hold it,
        // so the number is invalid, marked and refused.
        QTest::newRow("resident, an inner X stays")
            << ""
            << "1101011990030712X3" << kResident << residentHint << invalid << true << false;
        QTest::newRow("resident, 15 digits")
            << ""
            << "110101900307123" << kResident << residentHint << acceptable << false << true;
        QTest::newRow("resident, 20 digits stay")
            << "" << digits20 << kResident << residentHint << invalid << true << false;
        QTest::newRow("permanent, 20 stay")
            << ""
            << "ABC123456789012345XY" << kPermanent << hint18 << invalid << true << false;
        // Eight of 18 characters are intermediate, since more typing could complete them. Leaving
        // the field still marks them and the check refuses them.
        QTest::newRow("permanent, short")
            << ""
            << "ABC12345" << kPermanent << hint18 << intermediate << true << false;
        QTest::newRow("Taiwan, 8") << ""
                                   << "A1234567" << kTaiwan << hint8 << acceptable << false << true;
        // Longer permits of older files pass; typing gives today's length.
        QTest::newRow("Taiwan, 10 stay")
            << ""
            << "A123456789" << kTaiwan << hint8 << invalid << false << true;
        QTest::newRow("Taiwan, 6") << ""
                                   << "A12345" << kTaiwan << hint8 << intermediate << true << false;
        // The same split as for Taiwan: ten characters exceed the nine that typing admits, so the
        // validator says invalid, yet the number is neither marked nor refused. Eight are too few
        // and are.
        QTest::newRow("home return, 10 stay")
            << ""
            << "H123456789" << kHomeReturn << hint9 << invalid << false << true;
        QTest::newRow("home return, 8")
            << ""
            << "H1234567" << kHomeReturn << hint9 << intermediate << true << false;
        // No type: no rule and no hint.
        QTest::newRow("no type") << kTaiwan << "a-b/1"
                                 << ""
                                 << "" << acceptable << false << true;
    }
    void theDocumentTypeRulesTheNumber()
    {
        QFETCH(QString, startType);
        QFETCH(QString, number);
        QFETCH(QString, type);
        QFETCH(QString, toolTip);
        QFETCH(int, validation);
        QFETCH(bool, marked);
        QFETCH(bool, checkAccepts);
        Declaration declaration;
        auto page = shownPage();
        auto *idType = child<QComboBox>(page.get(), QStringLiteral("idType"));
        auto *idNumber = child<QLineEdit>(page.get(), QStringLiteral("idNumber"));
        idType->setCurrentText(startType);
        // QLineEdit::setText keeps text that a validator calls invalid, unlike typing, so numbers
        // of the wrong length can be put in place here.
        idNumber->setText(number);
        idType->setCurrentText(type);

        // Switching the type must neither cut nor empty the number, even when it breaks the new
        // rule.
        QCOMPARE(idNumber->text(), number);
        QCOMPARE(idNumber->toolTip(), toolTip);
        // validate takes its text and position by reference and may change them, so it gets local
        // copies. A field without a validator counts as acceptable, which is the case of no type.
        QString text = idNumber->text();
        int position = text.size();
        const int state = idNumber->validator() == nullptr
                              ? int(QValidator::Acceptable)
                              : int(idNumber->validator()->validate(text, position));
        QCOMPARE(state, validation);
        // The mark is judged on leaving the field, so the focus has to go before isMarked is
        // asked.
        focusOut(idNumber);
        QCOMPARE(isMarked(idNumber), marked);

        Declarer_TeltBasicInfo record;
        QList<QWidget *> invalidWidgets;
        // The transfer collects the inputs it refuses. Only the presence of idNumber is checked,
        // so whatever the other inputs of this nearly empty page yield does not matter.
        PageToEntity(page.get(), &record, &invalidWidgets);
        QCOMPARE(!invalidWidgets.contains(idNumber), checkAccepts);
    }

    void typingFollowsTheTypesShape_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // The rows show that a refused character is dropped and the rest is kept: a ninth for
        // Taiwan and a tenth for home return fall away, the sign in AB-12 is skipped, and the A in
        // 1A2 is refused because it comes before the last place.
        QTest::newRow("Taiwan, a 9th character") << kTaiwan << "A12345678"
                                                 << "A1234567";
        QTest::newRow("home return, a 10th character") << kHomeReturn << "H123456789"
                                                       << "H12345678";
        QTest::newRow("permanent, a sign") << kPermanent << "AB-12"
                                           << "AB12";
        QTest::newRow("resident, an early letter") << kResident << "1A2"
                                                   << "12";
    }
    void typingFollowsTheTypesShape()
    {
        QFETCH(QString, type);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Declaration declaration;
        auto page = shownPage();
        child<QComboBox>(page.get(), QStringLiteral("idType"))->setCurrentText(type);
        auto *idNumber = child<QLineEdit>(page.get(), QStringLiteral("idNumber"));
        // Keys arrive one at a time, so each passes through the validator by itself and later ones
        // are still taken after a refusal.
        QTest::keyClicks(idNumber, typed);
        QCOMPARE(idNumber->text(), kept);
    }

    // The stored number is shown as stored, under its type's rule.
    void aStoredNumberOpensUnderItsTypesRule()
    {
        Declaration declaration;
        Declarer_TeltBasicInfo row = rowOfOthers();
        row.idType = kTaiwan;
        // Nine characters are one more than typing allows for this type. Loading must not cut the
        // number to A1234567, or the next save would lose a digit.
        row.idNumber = QStringLiteral("A12345678");
        declaration.storeFirst(row);
        auto page = shownPage();
        auto *idNumber = child<QLineEdit>(page.get(), QStringLiteral("idNumber"));
        QCOMPARE(idNumber->text(), QStringLiteral("A12345678"));
        QCOMPARE(idNumber->toolTip(), QStringLiteral("请输入正确的8位证件号码"));
        QVERIFY(idNumber->validator() != nullptr);
        // Exactly one validator belongs to the field, so setting the rule while the page loads
        // must not leave a replaced one behind.
        QCOMPARE(idNumber->findChildren<QValidator *>().size(), 1);
    }

    void leavingTheNumberTwiceMarksItOnce()
    {
        Declaration declaration;
        auto page = shownPage();
        child<QComboBox>(page.get(), QStringLiteral("idType"))->setCurrentText(kResident);
        auto *idNumber = child<QLineEdit>(page.get(), QStringLiteral("idNumber"));
        // Four digits are too few for a resident card, so leaving the field marks it.
        idNumber->setText(QStringLiteral("1234"));
        focusOut(idNumber);
        const QString once = idNumber->styleSheet();
        focusOut(idNumber);
        QVERIFY(isMarked(idNumber));
        // An unchanged style sheet shows that the second marking adds nothing to the first.
        QCOMPARE(idNumber->styleSheet(), once);
        // Without a type there is no rule to break, so leaving the field now has to take the mark
        // away entirely.
        child<QComboBox>(page.get(), QStringLiteral("idType"))->setCurrentText(QString());
        focusOut(idNumber);
        QVERIFY(idNumber->styleSheet().isEmpty());
    }

    void theNationalityDecidesOriginPoliticalStatusAndNames_data()
    {
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<bool>("nationEnabled");
        QTest::addColumn<bool>("chineseNameEnabled");
        // The three flags are independent. 中国台湾 starts with 中国 but does not count as chinese here,
        // and it locks the ethnic group and the Chinese name as well. With no nationality, both of
        // those stay open while political status and origin are locked.
        QTest::newRow("China") << "中国" << true << true << false;
        QTest::newRow("Taiwan") << "中国台湾" << false << false << false;
        QTest::newRow("abroad") << "美国" << false << false << true;
        QTest::newRow("none") << "" << false << true << true;
    }
    void theNationalityDecidesOriginPoliticalStatusAndNames()
    {
        QFETCH(QString, to);
        QFETCH(bool, chinese);
        QFETCH(bool, nationEnabled);
        QFETCH(bool, chineseNameEnabled);
        Declaration declaration;
        Declarer_TeltBasicInfo row = rowOfOthers();
        row.nationalityArea = QStringLiteral("中国");
        row.politicalOutlook = QStringLiteral("群众");
        row.npProvince = someProvince();
        declaration.storeFirst(row);
        auto page = shownPage();
        // Confirms the starting state, so a disabled field below is the result of the choice and
        // not of the loading.
        QVERIFY(child(page.get(), QStringLiteral("politicalOutlook"))->isEnabled());
        QVERIFY(KEPTest::chooseEntry(
            child<QComboBox>(page.get(), QStringLiteral("nationalityArea")), to));

        QCOMPARE(child(page.get(), QStringLiteral("politicalOutlook"))->isEnabled(), chinese);
        QCOMPARE(child(page.get(), QStringLiteral("npProvince"))->isEnabled(), chinese);
        QCOMPARE(child(page.get(), QStringLiteral("npCity"))->isEnabled(), chinese);
        QCOMPARE(child(page.get(), QStringLiteral("nation"))->isEnabled(), nationEnabled);
        QCOMPARE(child(page.get(), QStringLiteral("chineseName"))->isEnabled(), chineseNameEnabled);
        // A nationality other than 中国 does not just lock political status and origin, it also
        // empties them. Choosing 中国 over 中国 keeps both.
        QCOMPARE(textOf(page.get(), QStringLiteral("politicalOutlook")),
                 chinese ? QStringLiteral("群众") : QString());
        QCOMPARE(textOf(page.get(), QStringLiteral("npProvince")),
                 chinese ? row.npProvince : QString());
    }

    // Selecting 中国 and typing "中", "国" passes through a text that is no
    // Chinese nationality; the ethnic group stays, since the nationality
    // committed is the one before. Only a different one empties it.
    void typingTheSameNationalityAgainKeepsTheEthnicGroup()
    {
        Declaration declaration;
        Declarer_TeltBasicInfo row = rowOfOthers();
        row.nationalityArea = QStringLiteral("中国");
        row.nation = QStringLiteral("汉族");
        declaration.storeFirst(row);
        auto page = shownPage();
        auto *nationality = child<QComboBox>(page.get(), QStringLiteral("nationalityArea"));
        QCOMPARE(textOf(page.get(), QStringLiteral("nation")), row.nation);

        // Choosing the entry that is already set must not empty the ethnic group either.
        QVERIFY(KEPTest::chooseEntry(nationality, QStringLiteral("中国")));
        KEPTest::typeInto(nationality, QStringLiteral("中国"));
        QCOMPARE(nationality->currentText(), QStringLiteral("中国"));
        QCOMPARE(textOf(page.get(), QStringLiteral("nation")), row.nation);
        QVERIFY(child(page.get(), QStringLiteral("nation"))->isEnabled());

        // The typed text passes through 中国, the nationality held so far, and ends as a different
        // one. Only then is the ethnic group emptied and locked.
        KEPTest::typeInto(nationality, QStringLiteral("中国香港"));
        QCOMPARE(textOf(page.get(), QStringLiteral("nation")), QString());
        QVERIFY(!child(page.get(), QStringLiteral("nation"))->isEnabled());
    }

    void aForeignNationalityOpensLockedWithWhatItsRowHolds()
    {
        Declaration declaration;
        Declarer_TeltBasicInfo row = rowOfOthers();
        row.nationalityArea = QStringLiteral("美国");
        row.politicalOutlook = QStringLiteral("群众");
        row.npProvince = someProvince();
        row.chineseName = QStringLiteral("约翰");
        declaration.storeFirst(row);
        auto page = shownPage();
        QVERIFY(!child(page.get(), QStringLiteral("politicalOutlook"))->isEnabled());
        QVERIFY(!child(page.get(), QStringLiteral("npProvince"))->isEnabled());
        // Loading locks these fields but keeps their contents, whereas choosing 美国 by hand empties
        // them. Emptying them on load would change stored data just by opening the page and
        // saving.
        QCOMPARE(textOf(page.get(), QStringLiteral("politicalOutlook")), QStringLiteral("群众"));
        QCOMPARE(textOf(page.get(), QStringLiteral("npProvince")), row.npProvince);
        QCOMPARE(textOf(page.get(), QStringLiteral("chineseName")), QStringLiteral("约翰"));
    }

    void thePhotoStaysWithinFiveRows_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<QSize>("capped");
        // A photo of 100 by 400 ends at 136 by 170, so the width is set anew along with the height
        // and the old proportion of 1 to 4 is not kept. At 150 the height is under the cap of 170
        // and the size stays as it was.
        QTest::newRow("taller") << 400 << QSize(136, 170);
        QTest::newRow("within") << 150 << QSize(100, 150);
    }
    void thePhotoStaysWithinFiveRows()
    {
        QFETCH(int, height);
        QFETCH(QSize, capped);
        // A bare widget is enough, because resize and size work without showing it or building a
        // page.
        QWidget photo;
        photo.resize(100, height);
        KEPPersonalFields::capPhotoHeight(&photo, 30);
        QCOMPARE(photo.size(), capped);
    }
};
KEP_REGISTER_PAGE_TEST(TeltBasicInfoTest)

#include "test_basicinfo.moc"
