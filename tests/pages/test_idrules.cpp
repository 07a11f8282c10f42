/*
 * Drives the declaration's personal pages as a user would, by choosing entries, typing, pasting
 * and leaving fields, and holds them to one set of rules for identity numbers, mobile numbers and
 * e-mail addresses. A value is judged in several places: the key-by-key validator, the mark set on
 * leaving a field, the check over a page or a stored row, and the save button. The tests demand
 * that these agree. Each test first sets up an empty or prepared Declaration, then opens the page
 * on it, acts, and compares text, hint, mark and the list of refused widgets. Most tests are table
 * driven: a slot ending in _data supplies the rows, and Qt Test runs the slot of the same name
 * once per row.
 */
#include "PageFixtures.h"

#include "KEPControlAdapter.h"
#include "KEPEntityTransfer.h"
#include "KEPFieldCheckService.h"
#include "KEPFieldRules.h"
#include "KEPResultReads.h"
#include "QMCX_JiBenXinXi_Page.h"
#include "TeltBasicInfoPage.h"
#include "TeltEntInfoPage.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QValidator>
#include <QtTest>

#include <functional>

using namespace PageFixture;

namespace {

// The type names must equal the entries of the idType box letter for letter, since the tests
// select and compare by text. Hong Kong and Macao share one hint because both expect 8 characters.
const QString kResident = QStringLiteral("居民身份证");
const QString kHongKong = QStringLiteral("香港身份证");
const QString kMacao = QStringLiteral("澳门身份证");
const QString kTaiwan = QStringLiteral("台胞证");
const QString kResidentHint = QStringLiteral("请输入正确的18位证件号码(或15位)");
const QString kShortHint = QStringLiteral("请输入正确的8位证件号码");
// Cut with left(n) to get a number of the wanted length: left(8) is 12345678, left(18) is
// 123456789012345678.
const QString kDigits20 = QStringLiteral("12345678901234567890");

// What the check makes of a stored row of T that holds the value in the
// column: the widgets it names.
template <typename T>
QList<QWidget *> judgeStored(QWidget *page, const QString &column, const QString &value)
{
    // Just this one column is set and the rest of the row keeps its defaults, so other widgets may
    // be named as well. Callers therefore ask whether one widget is in the list and do not compare
    // the whole list. The call also acts on the page: afterwards the field shows the row's value
    // and carries the mark.
    T row;
    row.setValue(column, value);
    return KEPFieldCheckService::collectInvalidWidgets(page, row);
}

// A page of item 64 on an empty declaration, its number field and type box.
struct IdPage
{
    // Member order matters. The declaration must exist before the page opens on it, and the page
    // before its children are looked up. Destruction runs the other way, so the page goes while
    // the declaration is still there.
    Declaration declaration;
    std::unique_ptr<QWidget> page = makeShownPage(QStringLiteral("ImBasicInfoAdvTechPage"));
    QComboBox *idType = child<QComboBox>(page.get(), QStringLiteral("idType"));
    QLineEdit *idNumber = child<QLineEdit>(page.get(), QStringLiteral("idNumber"));
};

// These class names serve as test data: openPage() picks the page and its record type by them, and
// storedText() the row to read.
const QString kManufacturing = QStringLiteral("ImBasicInfoAdvTechPage");
const QString kSpecialSupport = QStringLiteral("TeltBasicInfoPage");
const QString kQiMing = QStringLiteral("QMCX_JiBenXinXi_Page");

// A personal page, shown on an empty declaration: its nationality box,
// document pair and the widgets the check refuses.
struct PlanPage
{
    // Owns the widgets the raw pointers below refer to, so they are valid for as long as this
    // PlanPage keeps the page.
    std::unique_ptr<QWidget> page;
    QComboBox *nationality = nullptr;
    QComboBox *idType = nullptr;
    QLineEdit *idNumber = nullptr;
    // Reads the page anew on each call, so a test can call it before and after a change and get
    // the state of that moment.
    std::function<QList<QWidget *>()> invalid;
};

// Record is the entity the page fills. It is known at compile time here and hidden behind the
// invalid function afterwards, so the tests can treat pages with different records alike.
template <typename Record>
PlanPage planPage(std::unique_ptr<QWidget> page, const QString &nationalityName)
{
    page->show();
    // The QiMing pages bind their rows once the events run.
    QCoreApplication::processEvents();
    PlanPage plan;
    plan.nationality = child<QComboBox>(page.get(), nationalityName);
    plan.idType = child<QComboBox>(page.get(), QStringLiteral("idType"));
    plan.idNumber = child<QLineEdit>(page.get(), QStringLiteral("idNumber"));
    // The lambda keeps the plain pointer. Moving the unique_ptr into the plan below hands over
    // ownership but leaves the widget at its address, so the pointer stays good. The child lookups
    // and this line must come before that move, which leaves page null.
    QWidget *form = page.get();
    plan.invalid = [form] {
        // A fresh record per call keeps values of an earlier reading out of this one.
        Record record;
        QList<QWidget *> invalid;
        PageToEntity(form, &record, &invalid);
        return invalid;
    };
    plan.page = std::move(page);
    return plan;
}

// A personal page of any plan by its class name.
PlanPage openPage(const QString &pageClass)
{
    // The nationality box has a different object name on the QiMing page. A class name that
    // matches neither branch is opened through makeShownPage() and read as Declarer_ImBasicInfo,
    // which is how the ImBasicInfo pages get here.
    if (pageClass == kQiMing) {
        return planPage<Declarer_ChuangXin>(std::make_unique<QMCX_JiBenXinXi_Page>(nullptr),
                                            QStringLiteral("nationality"));
    }
    if (pageClass == kSpecialSupport) {
        return planPage<Declarer_TeltBasicInfo>(std::make_unique<TeltBasicInfoPage>(nullptr),
                                                QStringLiteral("nationalityArea"));
    }
    return planPage<Declarer_ImBasicInfo>(makeShownPage(pageClass),
                                          QStringLiteral("nationalityArea"));
}

// The column of the page's stored row, empty without a row.
QString storedText(const QString &pageClass, const QString &column)
{
    KEPMainModel *model = KEPMainModel::getModel();
    // The branches mirror those of openPage(). A page class with a record of its own needs a
    // branch in both, or its text would be looked up in the ImBasicInfo row.
    if (pageClass == kQiMing) {
        return KEP_ROW_OR_NONE(model->getFirstRecord<Declarer_ChuangXin>())
            .getStringOrEmpty(column);
    }
    if (pageClass == kSpecialSupport) {
        return KEP_ROW_OR_NONE(model->getFirstRecord<Declarer_TeltBasicInfo>())
            .getStringOrEmpty(column);
    }
    return KEP_ROW_OR_NONE(model->getFirstRecord<Declarer_ImBasicInfo>()).getStringOrEmpty(column);
}

// "nationality=..." or "idType=...", as a user chooses it.
void choose(const PlanPage &plan, const QString &step)
{
    // The text after the equals sign is the entry. In "idType=" the sign is at 6 and mid(7) is
    // empty, which chooses the blank entry, that is, no type. A step that does not begin with
    // "nationality" goes to the type box. QVERIFY2 returns from this helper alone, so after a
    // failed choice the calling test carries on with its next statement.
    const int equals = step.indexOf(QLatin1Char('='));
    QComboBox *box = step.startsWith(QLatin1String("nationality")) ? plan.nationality : plan.idType;
    QVERIFY2(KEPTest::chooseEntry(box, step.mid(equals + 1)), qPrintable(step));
}

} // namespace

class IdDocumentRulesTest : public QObject
{
    Q_OBJECT

private slots:
    // The four entries include the blank one, which stands first, and the comparison covers their
    // order too. The Taiwan document is not offered here; the special support page has it.
    void thePagesOfferFourTypesAndPresetTheResidentCard()
    {
        IdPage p;
        QStringList items;
        for (int i = 0; i < p.idType->count(); ++i) {
            items << p.idType->itemText(i);
        }
        QCOMPARE(items, (QStringList{QString(), kResident, kHongKong, kMacao}));
        QCOMPARE(p.idType->currentText(), kResident);
    }

    // Nothing typed is cut or tidied away: the number stays and is marked
    // when the new type refuses it.
    void changingTheTypeKeepsTheNumberAndMarksAMisfit_data()
    {
        // startType is in force while the number is put in, type is the one changed to, and hint
        // and marked describe the field after that change.
        QTest::addColumn<QString>("startType");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("marked");
        QTest::newRow("letters among the first 17 stay")
            << QString() << QStringLiteral("AB12") << kResident << kResidentHint << true;
        QTest::newRow("Chinese characters stay")
            << QString() << QStringLiteral("1中2文3") << kResident << kResidentHint << true;
        QTest::newRow("an X in the 18th place fits")
            << QString() << QStringLiteral("11010119900307123X") << kResident << kResidentHint
            << false;
        // Twenty digits must survive a type that takes 18. A limit set with setMaxLength() would
        // fail here, because QLineEdit cuts a longer text down to the limit.
        QTest::newRow("a long number stays whole")
            << QString() << kDigits20 << kResident << kResidentHint << true;
        QTest::newRow("Hong Kong keeps all 18")
            << kResident << kDigits20.left(18) << kHongKong << kShortHint << true;
        // AB123456 has 8 letters and digits, which is the shape Macao asks for, so it stays
        // unmarked although the resident type before it would refuse the letters.
        QTest::newRow("Macao keeps letters")
            << kResident << QStringLiteral("AB123456") << kMacao << kShortHint << false;
        QTest::newRow("no type: no hint, no mark")
            << kHongKong << QStringLiteral("AB1") << QString() << QString() << false;
    }
    void changingTheTypeKeepsTheNumberAndMarksAMisfit()
    {
        QFETCH(QString, startType);
        QFETCH(QString, number);
        QFETCH(QString, type);
        QFETCH(QString, hint);
        QFETCH(bool, marked);
        IdPage p;
        // The page opens with the resident card, so a row with a blank startType first has to take
        // that rule away. setText() puts the number in even where a validator would refuse it as
        // typing.
        p.idType->setCurrentText(startType);
        p.idNumber->setText(number);
        p.idType->setCurrentText(type);
        QCOMPARE(p.idNumber->text(), number);
        QCOMPARE(p.idNumber->toolTip(), hint);
        // No focus-out is sent in this test, so the mark has to come from the type change itself.
        QCOMPARE(isMarked(p.idNumber), marked);
    }

    // The new rule lets the user shorten a number it refuses, key by key.
    void aKeptMisfitCanBeEditedIntoShape()
    {
        IdPage p;
        // setText() leaves the cursor at the end, so each Backspace takes the last digit. The
        // first nine keys lead from 18 characters through 17 down to 9, all still too long for
        // Hong Kong, and must be let through nevertheless. The tenth leaves 12345678, which fits.
        p.idNumber->setText(kDigits20.left(18));
        p.idType->setCurrentText(kHongKong);
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(p.idNumber, Qt::Key_Backspace);
        }
        QCOMPARE(p.idNumber->text(), kDigits20.left(8));
        focusOut(p.idNumber);
        QVERIFY(!isMarked(p.idNumber));
        // In shape again, the rule refuses a 9th character.
        QTest::keyClick(p.idNumber, Qt::Key_9);
        QCOMPARE(p.idNumber->text(), kDigits20.left(8));
    }

    void typingFollowsTheTypesShape_data()
    {
        // A refused key is dropped and the keys after it still count: 1A2 loses the A and becomes
        // 12. The final x stays lower case as typed.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("resident, 18 digits") << kResident << QStringLiteral("110101199003071234")
                                             << QStringLiteral("110101199003071234");
        QTest::newRow("resident, final x") << kResident << QStringLiteral("11010119900307123x")
                                           << QStringLiteral("11010119900307123x");
        QTest::newRow("resident, 15 digits")
            << kResident << QStringLiteral("110101900307123") << QStringLiteral("110101900307123");
        QTest::newRow("resident, a 19th character")
            << kResident << kDigits20.left(19) << kDigits20.left(18);
        QTest::newRow("resident, an early letter")
            << kResident << QStringLiteral("1A2") << QStringLiteral("12");
        QTest::newRow("resident, another final letter")
            << kResident << QStringLiteral("11010119900307123Y")
            << QStringLiteral("11010119900307123");
        QTest::newRow("Hong Kong, a 9th character")
            << kHongKong << QStringLiteral("A12345678") << QStringLiteral("A1234567");
        QTest::newRow("Macao, a sign") << kMacao << QStringLiteral("1-2") << QStringLiteral("12");
        // No type removes every rule, the field's own letters-and-digits too.
        QTest::newRow("no type, anything")
            << QString() << QStringLiteral("a-b/1") << QStringLiteral("a-b/1");
    }
    void typingFollowsTheTypesShape()
    {
        QFETCH(QString, type);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        IdPage p;
        // Going through Hong Kong first makes the resident rows a real change of type, since the
        // page already opens with the resident card and choosing it again would change nothing.
        p.idType->setCurrentText(kHongKong);
        p.idType->setCurrentText(type);
        p.idNumber->clear();
        QTest::keyClicks(p.idNumber, typed);
        QCOMPARE(p.idNumber->text(), kept);
    }

    void aNewValidatorReplacesTheOldOne()
    {
        // The four types are four changes from the preset. The validator is looked for among the
        // field's children, so one left behind by an earlier change would raise the count above 1.
        // No event loop runs before the count, so an old validator waiting for deferred deletion
        // would be counted too.
        IdPage p;
        for (const QString &type : {kHongKong, kResident, kMacao, kResident}) {
            p.idType->setCurrentText(type);
        }
        QCOMPARE(p.idNumber->findChildren<QValidator *>().size(), 1);
        p.idType->setCurrentText(QString());
        QVERIFY(p.idNumber->validator() == nullptr);
        QVERIFY(p.idNumber->findChildren<QValidator *>().isEmpty());
    }

    void theStoredTypesRuleIsInForceAfterOpening_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("hint");
        // Equal to the preset: loading changes no type.
        QTest::newRow("resident") << kResident << QStringLiteral("110101900307123")
                                  << kResidentHint;
        // A stored number is shown as stored, even where it breaks the type.
        QTest::newRow("Hong Kong, too long") << kHongKong << kDigits20.left(18) << kShortHint;
    }
    void theStoredTypesRuleIsInForceAfterOpening()
    {
        QFETCH(QString, type);
        QFETCH(QString, number);
        QFETCH(QString, hint);
        // The row has to be stored before the page is made, because the page takes its type and
        // number from it on opening.
        Declaration declaration;
        Declarer_ImBasicInfo row;
        row.idType = type;
        row.idNumber = number;
        declaration.storeFirst(row);
        auto page = makeShownPage(QStringLiteral("ImBasicInfoManufPage"));
        auto *idNumber = child<QLineEdit>(page.get(), QStringLiteral("idNumber"));
        QCOMPARE(idNumber->text(), number);
        QCOMPARE(idNumber->toolTip(), hint);
        // The hint alone does not prove that the validator is in place, so a letter is typed into
        // the emptied field. The resident rule refuses A as a first character and the field stays
        // empty, while Hong Kong takes it.
        idNumber->clear();
        QTest::keyClicks(idNumber, QStringLiteral("A"));
        QCOMPARE(idNumber->text(), type == kResident ? QString() : QStringLiteral("A"));
    }

    // One rule per type: the mark on leaving the field and the declaration
    // check judge alike, 15-digit resident numbers included.
    void focusOutMarksWhatTheCheckRefuses_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("marked");
        // The rule looks at the shape. In 123456789012345678 the places 7 to 14 read 78901234,
        // which is no date, and the number still fits.
        QTest::newRow("resident, 18") << kResident << kDigits20.left(18) << false;
        QTest::newRow("resident, 15") << kResident << kDigits20.left(15) << false;
        QTest::newRow("resident, 17") << kResident << kDigits20.left(17) << true;
        // Eighteen characters long, but the X stands in place 17, where a digit is required.
        QTest::newRow("resident, a letter inside")
            << kResident << QStringLiteral("1101011990030712X3") << true;
        // With a type chosen an empty number is refused, here as for Macao below. Without a type
        // even the three digits of the last row pass.
        QTest::newRow("resident, empty") << kResident << QString() << true;
        QTest::newRow("Hong Kong, 8") << kHongKong << QStringLiteral("A1234567") << false;
        QTest::newRow("Hong Kong, 7") << kHongKong << QStringLiteral("A123456") << true;
        QTest::newRow("Hong Kong, a sign") << kHongKong << QStringLiteral("A123456-") << true;
        QTest::newRow("Macao, empty") << kMacao << QString() << true;
        QTest::newRow("no type") << QString() << QStringLiteral("123") << false;
    }
    void focusOutMarksWhatTheCheckRefuses()
    {
        QFETCH(QString, type);
        QFETCH(QString, number);
        QFETCH(bool, marked);
        IdPage p;
        p.idType->setCurrentText(type);
        p.idNumber->setText(number);
        focusOut(p.idNumber);
        QCOMPARE(isMarked(p.idNumber), marked);

        // The same type and number now go to the check as a row built by hand, and the one
        // expected value serves both judgements.
        Declarer_ImBasicInfo row;
        row.idType = type;
        row.idNumber = number;
        const QList<QWidget *> invalid =
            KEPFieldCheckService::collectInvalidWidgets(p.page.get(), row);
        QCOMPARE(invalid.contains(p.idNumber), marked);
    }

    void aSecondFocusOutMarksOnceAndAFitTakesOnlyTheMarkAway()
    {
        // The field gets a style of its own before it is marked. Comparing whole style sheets then
        // catches a mark added twice by the second focus-out, and one whose removal takes the
        // field's own color along or leaves a remainder behind. 123 is a misfit because the
        // resident card is preset.
        IdPage p;
        const QString own = QStringLiteral("color: black;");
        p.idNumber->setStyleSheet(own);
        p.idNumber->setText(QStringLiteral("123"));
        focusOut(p.idNumber);
        const QString once = p.idNumber->styleSheet();
        focusOut(p.idNumber);
        QVERIFY(isMarked(p.idNumber));
        QCOMPARE(p.idNumber->styleSheet(), once);
        p.idNumber->setText(kDigits20.left(18));
        focusOut(p.idNumber);
        QVERIFY(!isMarked(p.idNumber));
        QCOMPARE(p.idNumber->styleSheet(), own);
    }

    // The one identity table on a personal page of each plan: the number
    // typed, then the nationality or the type changed; what the field shows,
    // whether leaving it marks it, and whether the check takes it.
    void everyPlanJudgesTheNumberByTheOneTable_data()
    {
        // before holds the steps taken ahead of typing, in order, and change the single step after
        // it. Where change repeats the step before, nothing changes and the row judges the typed
        // number as it stands.
        QTest::addColumn<QString>("pageClass");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<bool>("checkAccepts");
        const QString resident18 = QStringLiteral("11010119900307123X");
        const QString resident15 = QStringLiteral("110101900307123");
        // Also 18 characters long, so it is the two letters and not the length that the resident
        // rule refuses. It can be typed only while no rule is in force, hence the blank type in
        // the rows that use it.
        const QString lettered = QStringLiteral("AB0101199003071234");
        const QString toResident = QStringLiteral("idType=") + kResident;
        const QString toNoType = QStringLiteral("idType=");
        const QString toHongKong = QStringLiteral("idType=") + kHongKong;
        const QString toTaiwan = QStringLiteral("idType=") + kTaiwan;
        const QString china = QStringLiteral("nationality=中国");
        const QString taiwan = QStringLiteral("nationality=中国台湾");
        const QString eightCharacters = QStringLiteral("A1234567");
        // Names for the two flags, so that a row reads as words. In each row one is the opposite
        // of the other: what the field marks, the check does not accept.
        const bool marked = true;
        const bool accepted = true;
        QTest::newRow("manufacturing: to Hong Kong, 18 kept")
            << kManufacturing << QStringList{toResident} << resident18 << toHongKong << marked
            << !accepted;
        QTest::newRow("manufacturing: 15 digits")
            << kManufacturing << QStringList{toResident} << resident15 << toResident << !marked
            << accepted;
        QTest::newRow("manufacturing: letters kept, refused")
            << kManufacturing << QStringList{toNoType} << lettered << toResident << marked
            << !accepted;
        QTest::newRow("manufacturing: no type takes any")
            << kManufacturing << QStringList{toResident} << resident18 << toNoType << !marked
            << accepted;
        // The Taiwan document takes this 18-character number as well as the 8 characters of
        // A1234567 further down, so the switch leaves no mark. The same number is refused after a
        // switch to Hong Kong.
        QTest::newRow("special support: to Taiwan, 18 kept")
            << kSpecialSupport << QStringList{toResident} << resident18 << toTaiwan << !marked
            << accepted;
        QTest::newRow("special support: 15 digits")
            << kSpecialSupport << QStringList{toResident} << resident15 << toResident << !marked
            << accepted;
        QTest::newRow("special support: letters kept, refused")
            << kSpecialSupport << QStringList{toNoType} << lettered << toResident << marked
            << !accepted;
        QTest::newRow("special support: Taiwan, 8")
            << kSpecialSupport << QStringList{toTaiwan} << eightCharacters << toTaiwan << !marked
            << accepted;
        // On the QiMing page the nationality decides the document type, so these rows change the
        // nationality and expect the rule for the number to follow.
        QTest::newRow("QiMing: 中国 to 中国香港, 18 kept")
            << kQiMing << QStringList{china} << resident18 << QStringLiteral("nationality=中国香港")
            << marked << !accepted;
        QTest::newRow("QiMing: 15 digits")
            << kQiMing << QStringList{china} << resident15 << china << !marked << accepted;
        QTest::newRow("QiMing: 中国台湾, 8")
            << kQiMing << QStringList{taiwan} << eightCharacters << taiwan << !marked << accepted;
        QTest::newRow("QiMing: to a passport, kept")
            << kQiMing << QStringList{china} << resident18 << QStringLiteral("nationality=美国")
            << !marked << accepted;
        // The order of the two steps counts. Choosing a nationality sets a type, so the type has
        // to be blanked after it. Starting from 美国 makes the later choice of 中国 a real change that
        // brings the resident rule in.
        QTest::newRow("QiMing: letters kept, refused")
            << kQiMing << QStringList{QStringLiteral("nationality=美国"), toNoType} << lettered
            << china << marked << !accepted;
    }
    void everyPlanJudgesTheNumberByTheOneTable()
    {
        QFETCH(QString, pageClass);
        QFETCH(QStringList, before);
        QFETCH(QString, typed);
        QFETCH(QString, change);
        QFETCH(bool, marked);
        QFETCH(bool, checkAccepts);
        Declaration declaration;
        const PlanPage page = openPage(pageClass);
        for (const QString &step : before) {
            choose(page, step);
        }
        QTest::keyClicks(page.idNumber, typed);
        // Makes sure the rule in force let every key through. Otherwise a number shortened while
        // typing could be taken for one cut by the change below.
        QCOMPARE(page.idNumber->text(), typed);
        choose(page, change);

        // Compared before the focus-out, so the text is seen as the change alone left it.
        QCOMPARE(page.idNumber->text(), typed);
        focusOut(page.idNumber);
        QCOMPARE(isMarked(page.idNumber), marked);
        QCOMPARE(!page.invalid().contains(page.idNumber), checkAccepts);
    }

    // A nationality typed outside the list is kept, gives no document type,
    // is marked, and the check names the box.
    void anUnlistedNationalityIsKeptAndNamedByTheCheck_data()
    {
        QTest::addColumn<QString>("pageClass");
        QTest::newRow("special support") << kSpecialSupport;
        QTest::newRow("QiMing") << kQiMing;
    }
    void anUnlistedNationalityIsKeptAndNamedByTheCheck()
    {
        QFETCH(QString, pageClass);
        Declaration declaration;
        const PlanPage page = openPage(pageClass);
        // A listed nationality comes first, so that the unlisted one is a change away from a known
        // state. On the QiMing page the document type set by 中国 must then become empty again.
        page.nationality->setCurrentText(QStringLiteral("中国"));
        page.nationality->setCurrentText(QStringLiteral("火星"));
        focusOut(page.nationality);

        QCOMPARE(page.nationality->currentText(), QStringLiteral("火星"));
        QVERIFY(isMarked(page.nationality));
        QVERIFY(page.invalid().contains(page.nationality));
        if (pageClass == kQiMing) {
            QVERIFY(page.idType->currentText().isEmpty());
        }
        // No focus-out follows this time: choosing a listed nationality has to take the mark away
        // at once.
        page.nationality->setCurrentText(QStringLiteral("中国"));
        QVERIFY(!isMarked(page.nationality));
        QVERIFY(!page.invalid().contains(page.nationality));
    }

    // Without a type, typing is free, on a new page as after a type.
    void withoutATypeTypingIsTheSameWhateverCameBefore_data()
    {
        QTest::addColumn<QString>("pageClass");
        QTest::newRow("manufacturing") << kManufacturing;
        QTest::newRow("special support") << kSpecialSupport;
        QTest::newRow("QiMing") << kQiMing;
    }
    void withoutATypeTypingIsTheSameWhateverCameBefore()
    {
        QFETCH(QString, pageClass);
        Declaration declaration;
        const PlanPage page = openPage(pageClass);
        // Blanks the type a page may open with, so the first typing happens without one on all
        // three pages.
        page.idType->setCurrentText(QString());
        QTest::keyClicks(page.idNumber, QStringLiteral("a-b/1"));
        const QString first = page.idNumber->text();
        page.idType->setCurrentText(kResident);
        page.idType->setCurrentText(QString());
        page.idNumber->clear();
        QTest::keyClicks(page.idNumber, QStringLiteral("a-b/1"));
        // Equality alone would also hold if both texts had been cut to ab1 in the same way, so the
        // next line asks for the full text, hyphen and slash included.
        QCOMPARE(page.idNumber->text(), first);
        QCOMPARE(first, QStringLiteral("a-b/1"));
        QVERIFY(page.idNumber->toolTip().isEmpty());
    }
};

// The mobile and e-mail fields of every personal page share one rule each:
// the check refuses what the field marks.
class MobileAndEmailRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void everyMobileAndEmailFieldHasTheOneRule_data()
    {
        QTest::addColumn<QString>("pageClass");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("checkAccepts");
        // A plain aggregate keeps the table below short: a row may leave out its last member, and
        // the null default then means that the field keeps the text as typed.
        struct Row
        {
            QString pageClass;
            const char *field;
            const char *text;
            bool checkAccepts;
            // What the field holds once it is left; the text itself when null.
            const char *shown = nullptr;
        };
        const QString manuf = QStringLiteral("ImBasicInfoManufPage");
        const QString ent = QStringLiteral("ImBasicInfoEntPage");
        const Row rows[] = {
            {manuf, "defenseMobile", "1380013800", false},
            {manuf, "defenseMobile", "13800138000", true},
            {kManufacturing, "defenseMobile", "1380013800", false},
            {ent, "mobileNumber", "1380013800", false},
            {kSpecialSupport, "mobileNumber", "1380013800", false},
            {kQiMing, "mobileNumber", "13800138000", true},
            {manuf, "email", "abc", false},
            {manuf, "email", "li@b", false},
            {manuf, "email", "li.ming@my-site.com.cn", true},
            {kSpecialSupport, "email", "abc", false},
            {kSpecialSupport, "email", "li@b.cn", true},
            {kQiMing, "email", "abc", false},
            // Blanks, hyphens and +86 / 0086 go; a digit too many stays.
            {kSpecialSupport, "mobileNumber", "+86 138-0013-8000", true, "13800138000"},
            {kQiMing, "mobileNumber", "0086 13800138000", true, "13800138000"},
            {ent, "mobileNumber", "138 0013 8000", true, "13800138000"},
            {ent, "mobileNumber", "138001380001", false},
            {manuf, "defenseMobile", "138 0013 80", false},
            {kManufacturing, "defenseMobile", "23800138000", false},
        };
        for (const Row &row : rows) {
            const QString text = QString::fromUtf8(row.text);
            // Page, field and text together form the tag, so two rows that agree in all three
            // could not be told apart in the results.
            QTest::newRow(
                qPrintable(row.pageClass + QLatin1Char(' ') + row.field + QLatin1Char(' ') + text))
                << row.pageClass << QString::fromLatin1(row.field) << text
                << (row.shown ? QString::fromUtf8(row.shown) : text) << row.checkAccepts;
        }
    }
    void everyMobileAndEmailFieldHasTheOneRule()
    {
        QFETCH(QString, pageClass);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(bool, checkAccepts);
        Declaration declaration;
        const PlanPage page = openPage(pageClass);
        auto *edit = child<QLineEdit>(page.page.get(), field);
        QTest::keyClicks(edit, text);
        // Unlike the identity number, these fields let every key of the rows in; tidying and
        // judging come when the field is left.
        QCOMPARE(edit->text(), text);
        focusOut(edit);
        QCOMPARE(edit->text(), shown);

        // Three judgements of one value must agree: the check reading the page, the adapter asked
        // directly, and the mark on the field.
        QCOMPARE(!page.invalid().contains(edit), checkAccepts);
        QCOMPARE(KEPControlAdapter(edit).isKEPFieldValid(), checkAccepts);
        QCOMPARE(isMarked(edit), !checkAccepts);
    }

    // A page save refuses a value its field refuses, as a row dialog does:
    // the page stays as typed with the field marked and named, and nothing
    // is written; a value the rule takes is saved.
    void aPageSaveRefusesAValueItsFieldRefuses_data()
    {
        QTest::addColumn<QString>("pageClass");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        const QString manuf = QStringLiteral("ImBasicInfoManufPage");
        const QString ent = QStringLiteral("ImBasicInfoEntPage");
        QTest::newRow("16 mobile, ten digits") << ent << "mobileNumber"
                                               << "1380013800" << true;
        QTest::newRow("64 defense mobile, ten digits") << kManufacturing << "defenseMobile"
                                                       << "1380013800" << true;
        QTest::newRow("32 e-mail without a dot in the domain") << manuf << "email"
                                                               << "li@b" << true;
        QTest::newRow("special support identity number, five digits")
            << kSpecialSupport << "idNumber"
            << "12345" << true;
        QTest::newRow("1 e-mail without a domain") << kQiMing << "email"
                                                   << "abc" << true;
        QTest::newRow("special support e-mail") << kSpecialSupport << "email"
                                                << "li@b.cn" << false;
        QTest::newRow("16 mobile") << ent << "mobileNumber"
                                   << "13800138000" << false;
        // Pasted with the line break a copied line ends in: kept, marked
        // and named for what it is.
        QTest::newRow("16 mobile, a trailing line feed pasted") << ent << "mobileNumber"
                                                                << "13800138000\n"
                                                                << true;
        QTest::newRow("32 e-mail, a trailing line feed pasted") << manuf << "email"
                                                                << "li@b.cn\n"
                                                                << true;
        QTest::newRow("1 e-mail, a trailing CR LF pasted") << kQiMing << "email"
                                                           << "li@b.cn\r\n"
                                                           << true;
        QTest::newRow("special support identity number, a trailing line feed pasted")
            << kSpecialSupport << "idNumber"
            << "11010519491231002X\n"
            << true;
    }
    void aPageSaveRefusesAValueItsFieldRefuses()
    {
        QFETCH(QString, pageClass);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, refused);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        const PlanPage page = openPage(pageClass);
        // Chosen explicitly so that the number is judged as a resident card: 12345 is too short,
        // and 11010519491231002X followed by a line feed has one character too many.
        if (field == QLatin1String("idNumber")) {
            choose(page, QStringLiteral("idType=") + kResident);
        }
        auto *edit = child<QLineEdit>(page.page.get(), field);
        edit->setFocus();
        // A line break comes in by a paste; typed, Return would end the edit.
        const bool lineBreak = KEPFieldRules::holdsLineBreak(text);
        if (lineBreak) {
            QApplication::clipboard()->setText(text);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(edit, text);
        }
        // Drops whatever was shown while the page opened and the text went in, so the messages
        // counted below come from the save.
        KEPMessageBox::clear();

        // click() moves no focus, so the field is still being edited when the save runs. The save
        // has to judge and mark it without a focus-out before it.
        child<QAbstractButton>(page.page.get(), QStringLiteral("saveButton"))->click();

        QCOMPARE(edit->text(), text);
        if (!refused) {
            // An accepted value gives exactly one message, and the stored column holds the text
            // unchanged.
            QCOMPARE(shownTexts(), QStringList{QStringLiteral("保存成功")});
            QCOMPARE(storedText(pageClass, field), text);
            return;
        }
        // The registration's columns a first save puts into the row may be
        // written; the refused value never is.
        QCOMPARE(storedText(pageClass, field), QString());
        QCOMPARE(KEPMessageBox::shown().size(), 1);
        QCOMPARE(KEPMessageBox::last().title, QStringLiteral("提示"));
        QCOMPARE(KEPMessageBox::last().button, QStringLiteral("确定"));
        const QString problem = lineBreak ? QStringLiteral(" 含有换行，请检查。")
                                          : QStringLiteral(" 不符合要求，请检查。");
        // Only the ending is compared. A line break gets a wording of its own, because the user
        // cannot see it in the field and a general refusal would not explain it.
        QVERIFY2(KEPMessageBox::last().text.endsWith(problem),
                 qPrintable(KEPMessageBox::last().text));
        QVERIFY(isMarked(edit));
        QCOMPARE(page.page->focusWidget(), static_cast<QWidget *>(edit));
    }

    // A stored row (an older file, another client) is shown as stored; the
    // check names a value the field rule refuses.
    void theCheckNamesAStoredValueTheRuleRefuses_data()
    {
        QTest::addColumn<QString>("pageClass");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("named");
        const QString ent = QStringLiteral("ImBasicInfoEntPage");
        const QString manuf = QStringLiteral("ImBasicInfoManufPage");
        const QString enterprise = QStringLiteral("TeltEntInfoPage");
        struct Row
        {
            QString pageClass;
            const char *field;
            const char *stored;
            bool named;
        };
        // The refused mobile numbers without a line break are all 11 characters long, as a real
        // one is, so a rule that merely counted would take them: +8613800138 and "138 0013 80" are
        // examples. The e-mail rows hide a wide space, a zero-width space or a direction mark,
        // which are hard or impossible to see. For the share ratio, 100.1 lies just above 100 and
        // is refused, and 51.0 passes with its decimal.
        const Row rows[] = {
            {ent, "mobileNumber", "abcdefghijk", true},
            {ent, "mobileNumber", "+8613800138", true},
            {ent, "mobileNumber", "138 0013 80", true},
            {ent, "mobileNumber", "13800138000", false},
            {kSpecialSupport, "mobileNumber", "abcdefghijk", true},
            {kQiMing, "mobileNumber", "1380013800x", true},
            {kManufacturing, "defenseMobile", "abcdefghijk", true},
            {kManufacturing, "defenseMobile", "13800138000", false},
            {manuf, "email", "li\u3000@b.cn", true},
            {manuf, "email", "li @b.cn", true},
            {kSpecialSupport, "email", "li@b.cn\u3000", true},
            {kSpecialSupport, "email", "li@b.cn", false},
            {kSpecialSupport, "email", "li@b.cn\n", true},
            {manuf, "email", "li\u200b@b.cn", true},
            {manuf, "email", "li@b.cn\u202e", true},
            {ent, "mobileNumber", "13800138000\n", true},
            {kQiMing, "mobileNumber", "13800138000\r\n", true},
            {enterprise, "shareholdRatio", "150", true},
            {enterprise, "shareholdRatio", "100.1", true},
            {enterprise, "shareholdRatio", "51.0", false},
        };
        for (const Row &row : rows) {
            const QString stored = QString::fromUtf8(row.stored);
            QTest::newRow(qPrintable(row.pageClass + QLatin1Char(' ') + row.field +
                                     QLatin1Char(' ') + stored))
                << row.pageClass << QString::fromLatin1(row.field) << stored << row.named;
        }
    }
    void theCheckNamesAStoredValueTheRuleRefuses()
    {
        QFETCH(QString, pageClass);
        QFETCH(QString, field);
        QFETCH(QString, stored);
        QFETCH(bool, named);
        Declaration declaration;
        std::unique_ptr<QWidget> page;
        // judgeStored() needs its record type at compile time, while the page is chosen at run
        // time. All its instances have the same signature, so the branch that makes the page can
        // also pick the matching instance.
        QList<QWidget *> (*judge)(QWidget *, const QString &, const QString &) = nullptr;
        if (pageClass == kQiMing) {
            page = std::make_unique<QMCX_JiBenXinXi_Page>(nullptr);
            judge = &judgeStored<Declarer_ChuangXin>;
        } else if (pageClass == kSpecialSupport) {
            page = std::make_unique<TeltBasicInfoPage>(nullptr);
            judge = &judgeStored<Declarer_TeltBasicInfo>;
        } else if (pageClass == QLatin1String("TeltEntInfoPage")) {
            page = std::make_unique<TeltEntInfoPage>(nullptr);
            judge = &judgeStored<Declarer_TeltEntInfo>;
        } else {
            page = makeShownPage(pageClass);
            judge = &judgeStored<Declarer_ImBasicInfo>;
        }
        page->show();
        QCoreApplication::processEvents();
        auto *edit = child<QLineEdit>(page.get(), field);
        // Makes sure the judgement below concerns a field that the user can see and edit.
        QVERIFY(edit->isVisible() && edit->isEnabled());

        // This call must come first: it puts the stored value into the field and marks it, and the
        // two lines after it read the result. The text must be shown unchanged, even with a
        // trailing line feed, and the mark appears without a focus-out.
        QCOMPARE(judge(page.get(), field, stored).contains(edit), named);
        QCOMPARE(edit->text(), stored);
        QCOMPARE(isMarked(edit), named);
    }
};

// Both test classes use Q_OBJECT inside a .cpp file, so the moc output has to be included at the
// end, after their definitions. Without it their meta-object code would be missing when linking.
KEP_REGISTER_PAGE_TEST(IdDocumentRulesTest)
KEP_REGISTER_PAGE_TEST(MobileAndEmailRulesTest)
#include "test_idrules.moc"
