/*
 * Checks how the nationality of a person steers the document type, the rules for the document
 * number and three dependent fields. PersonForm attaches two binders to one nationality box, so a
 * single change runs through both: one presets the type and sets the number's hint and mark, the
 * other opens or closes the dependent fields. Nationalities typed with typeInto are the user's and
 * may preset or empty fields; those set with setCurrentText stand for a stored row and keep its
 * values.
 */
#include "KEPBaseData.h"
#include "KEPControlAdapter.h"
#include "KEPFieldRules.h"
#include "KEPNationalityBinders.h"
#include "KEPTestSupport.h"
#include "StyleControlsTests.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

namespace {

// Both hints are compared with the tool tip character by character, so a change of wording in the
// binder has to be made here too.
const QString residentHint = QStringLiteral("请输入正确的18位证件号码(或15位)");
const QString shortHint = QStringLiteral("请输入正确的8位证件号码");
// Eighteen characters: it can be typed in full under "中国" or a foreign nationality and fits a
// passport, but it is too long for the 8 characters of "香港身份证".
const QString resident18 = QStringLiteral("11010119900307123X");

using KEPTest::focusOut;
using KEPTest::isMarked;

// "nationality=..." or "idType=...", as a user chooses it.
struct PersonForm;
void choose(PersonForm &form, const QString &step);

struct PersonForm
{
    // The lists are filled before the binders are attached, so adding entries does not set off any
    // rule. The options come from KEPBaseData, and the tests count on finding the texts they
    // choose there.
    PersonForm()
    {
        nationality = new QComboBox(&page);
        nationality->setEditable(true);
        // Without NoInsert a typed nationality could join the list, and an unlisted one would then
        // pass as listed.
        nationality->setInsertPolicy(QComboBox::NoInsert);
        nationality->addItems(KEPBaseData::getData()->getOptions(OptionNationality));
        idType = new QComboBox(&page);
        idType->addItems(KEPBaseData::getData()->getOptions(OptionIdType));
        idNumber = new QLineEdit(&page);
        nation = new QComboBox(&page);
        nation->addItems(KEPBaseData::getData()->getOptions(OptionNation));
        ethniChinese = new QComboBox(&page);
        ethniChinese->addItems(KEPBaseData::getData()->getOptions(OptionYesOrNo));
        chineseName = new QLineEdit(&page);
        new KEPBindNationalityAndIdType(nationality, idType, idNumber);
        new KEPNationKeyFiledBind(nationality, nation, ethniChinese, chineseName);
    }

    // Fills the three fields by program, which also works while they are disabled. The two combo
    // boxes are not editable, so "汉族" and "是" have to be among their options.
    void fillDependants()
    {
        nation->setCurrentText(QStringLiteral("汉族"));
        ethniChinese->setCurrentText(QStringLiteral("是"));
        chineseName->setText(QStringLiteral("张三"));
    }

    QWidget page;
    QComboBox *nationality;
    QComboBox *idType;
    QLineEdit *idNumber;
    QComboBox *nation;
    QComboBox *ethniChinese;
    QLineEdit *chineseName;
};

void choose(PersonForm &form, const QString &step)
{
    // Splits at the first equals sign: in "idType=香港身份证" it is at index 6 and the text starts at
    // 7. Nothing after the sign gives an empty text, which selects the empty entry. The
    // nationality is typed because its box is editable, while the type is picked from its list.
    const int equals = step.indexOf(QLatin1Char('='));
    const QString text = step.mid(equals + 1);
    if (step.startsWith(QLatin1String("nationality"))) {
        KEPTest::typeInto(form.nationality, text);
    } else {
        QVERIFY(KEPTest::chooseEntry(form.idType, text));
    }
}

} // namespace

// Every test but missingDependantsAreSkipped works on a PersonForm, so both binders are active
// even where only one of them is being checked.
class TestNationality : public QObject
{
    Q_OBJECT

private slots:
    void nationalityPresetsTheDocument_data();
    void nationalityPresetsTheDocument();
    void nationalityDecidesTheDependentFields_data();
    void nationalityDecidesTheDependentFields();
    void aFilledNationalityKeepsTheDependentFields_data();
    void aFilledNationalityKeepsTheDependentFields();
    void typingTheNationalityAgainEmptiesNothing();
    void nothingRunsAtConstruction();
    void aChangeKeepsTheNumberAndMarksAMisfit_data();
    void aChangeKeepsTheNumberAndMarksAMisfit();
    void anUnlistedNationalityIsKeptMarkedAndRefused_data();
    void anUnlistedNationalityIsKeptMarkedAndRefused();
    void aDisabledNationalityPresetsNothing();
    void storedTypeSurvivesAfterThePreset();
    void missingDependantsAreSkipped();
};

void TestNationality::nationalityPresetsTheDocument_data()
{
    QTest::addColumn<QString>("nationality");
    QTest::addColumn<QString>("idType");
    QTest::addColumn<bool>("typeLocked");
    QTest::addColumn<QString>("hint");

    // Only "中国" locks the type box, on "居民身份证". The other listed nationalities preset a type that
    // the user may still change.
    QTest::newRow("中国") << "中国"
                          << "居民身份证" << true << residentHint;
    QTest::newRow("中国香港") << "中国香港"
                              << "香港身份证" << false << shortHint;
    QTest::newRow("中国澳门") << "中国澳门"
                              << "澳门身份证" << false << shortHint;
    QTest::newRow("中国台湾") << "中国台湾"
                              << "台胞证" << false << shortHint;
    QTest::newRow("a foreign nationality") << "美国"
                                           << "护照" << false << "";
    // The leading blank makes this text differ from the list entry "中国", so it presets no type and
    // locks nothing.
    QTest::newRow("not an item") << " 中国"
                                 << "" << false << "";
}

void TestNationality::nationalityPresetsTheDocument()
{
    QFETCH(QString, nationality);
    QFETCH(QString, idType);
    QFETCH(bool, typeLocked);
    QFETCH(QString, hint);
    PersonForm form;
    // Setting "英国" by program presets no type. Whatever type is found below therefore comes from
    // the typed nationality.
    form.nationality->setCurrentText(QStringLiteral("英国"));

    KEPTest::typeInto(form.nationality, nationality);

    QCOMPARE(form.idType->currentText(), idType);
    QCOMPARE(form.idType->isEnabled(), !typeLocked);
    QCOMPARE(form.idNumber->toolTip(), hint);
}

void TestNationality::nationalityDecidesTheDependentFields_data()
{
    QTest::addColumn<QString>("nationality");
    QTest::addColumn<bool>("nationOpen");
    QTest::addColumn<bool>("descentOpen");
    QTest::addColumn<bool>("chineseNameOpen");

    QTest::newRow("中国") << "中国" << true << false << false;
    // The dependent fields ignore blanks around the nationality, although the type preset treats "
    // 中国" as unlisted.
    QTest::newRow("中国 with blanks") << " 中国 " << true << false << false;
    // A text that merely begins with "中国" is a case of its own: it closes all three fields, while
    // "中国" itself leaves the nation open.
    QTest::newRow("中国香港") << "中国香港" << false << false << false;
    QTest::newRow("中国台湾") << "中国台湾" << false << false << false;
    QTest::newRow("a foreign nationality") << "美国" << false << true << true;
    QTest::newRow("empty") << "" << true << true << true;
}

void TestNationality::nationalityDecidesTheDependentFields()
{
    QFETCH(QString, nationality);
    QFETCH(bool, nationOpen);
    QFETCH(bool, descentOpen);
    QFETCH(bool, chineseNameOpen);
    PersonForm form;
    // "中国澳门" closes all three fields and "英国" opens two of them again, so the typed nationality
    // meets fields that have already been switched both ways.
    form.nationality->setCurrentText(QStringLiteral("中国澳门"));
    form.nationality->setCurrentText(QStringLiteral("英国"));
    // The nation is closed under "英国" but is filled all the same. A row that keeps it closed, such
    // as "美国", must still empty it.
    form.fillDependants();

    KEPTest::typeInto(form.nationality, nationality);

    QCOMPARE(form.nation->isEnabled(), nationOpen);
    QCOMPARE(form.ethniChinese->isEnabled(), descentOpen);
    QCOMPARE(form.chineseName->isEnabled(), chineseNameOpen);
    // Closed fields are emptied; open ones keep what they had.
    QCOMPARE(form.nation->currentText().isEmpty(), !nationOpen);
    QCOMPARE(form.ethniChinese->currentText().isEmpty(), !descentOpen);
    QCOMPARE(form.chineseName->text().isEmpty(), !chineseNameOpen);
}

void TestNationality::aFilledNationalityKeepsTheDependentFields_data()
{
    // Both tests use the same rows, so a typed nationality and a loaded one must open and close
    // the same fields; they differ only in what happens to the values.
    nationalityDecidesTheDependentFields_data();
}

// A row filled in sets the nationality by program: the fields follow it in
// what they allow, and keep the values of the row.
void TestNationality::aFilledNationalityKeepsTheDependentFields()
{
    QFETCH(QString, nationality);
    QFETCH(bool, nationOpen);
    QFETCH(bool, descentOpen);
    QFETCH(bool, chineseNameOpen);
    PersonForm form;
    form.nationality->setCurrentText(QStringLiteral("英国"));
    // A stored type that differs from the preset: typing "中国" would put "居民身份证" here, but loading
    // it has to leave "护照" in place.
    form.idType->setCurrentText(QStringLiteral("护照"));
    form.fillDependants();

    form.nationality->setCurrentText(nationality);

    QCOMPARE(form.nation->isEnabled(), nationOpen);
    QCOMPARE(form.ethniChinese->isEnabled(), descentOpen);
    QCOMPARE(form.chineseName->isEnabled(), chineseNameOpen);
    // The values are expected in every row, including those where the field is now closed.
    QCOMPARE(form.nation->currentText(), QStringLiteral("汉族"));
    QCOMPARE(form.ethniChinese->currentText(), QStringLiteral("是"));
    QCOMPARE(form.chineseName->text(), QStringLiteral("张三"));
    QCOMPARE(form.idType->currentText(), QStringLiteral("护照"));
}

// Typing the nationality the box holds letter by letter passes through
// other texts; only a committed different nationality empties anything.
void TestNationality::typingTheNationalityAgainEmptiesNothing()
{
    PersonForm form;
    KEPTest::typeInto(form.nationality, QStringLiteral("中国"));
    form.nation->setCurrentText(QStringLiteral("汉族"));

    // On the way to "中国" the box shows texts such as "中", which are other nationalities to a
    // binder that reacts to each letter. The nation has to survive them.
    KEPTest::typeInto(form.nationality, QStringLiteral("中国"));
    QCOMPARE(form.nation->currentText(), QStringLiteral("汉族"));
    QVERIFY(form.nation->isEnabled());

    KEPTest::typeInto(form.nationality, QStringLiteral("美国"));
    QVERIFY(form.nation->currentText().isEmpty());
    QVERIFY(!form.nation->isEnabled());
}

// Unlike KEPBindComboBoxKeyLineEnable, which applies its rule in the constructor, these binders
// wait for the first change. 32767 is the default maximum length of a QLineEdit, so that value
// shows that no limit has been set.
void TestNationality::nothingRunsAtConstruction()
{
    PersonForm form;
    QVERIFY(form.idType->isEnabled());
    QVERIFY(form.idType->currentText().isEmpty());
    QCOMPARE(form.idNumber->maxLength(), 32767);
    QVERIFY(form.nation->isEnabled());
}

// The number typed under the first choice, then the nationality or the
// type changed: the number is never cut, and it is marked, and refused by the
// identity table, when it no longer fits.
void TestNationality::aChangeKeepsTheNumberAndMarksAMisfit_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("misfit");

    // "中国" presets "居民身份证" and the 18 characters go in; "中国香港" then presets "香港身份证", which expects
    // 8, so the number stays whole and is marked.
    QTest::newRow("中国 to 中国香港")
        << "nationality=中国" << resident18 << "nationality=中国香港" << true;
    // The type becomes a passport, which accepts the same 18 characters, so no mark appears.
    QTest::newRow("中国 to a foreign nationality")
        << "nationality=中国" << resident18 << "nationality=美国" << false;
    QTest::newRow("passport to 香港身份证")
        << "nationality=美国" << resident18 << "idType=香港身份证" << true;
    // Both nationalities expect 8 characters, so the number still fits after the type has changed.
    QTest::newRow("中国台湾 to 中国澳门, 8 fit") << "nationality=中国台湾"
                                                 << "A1234567"
                                                 << "nationality=中国澳门" << false;
    QTest::newRow("中国香港 to 中国, 8 too short") << "nationality=中国香港"
                                                   << "A1234567"
                                                   << "nationality=中国" << true;
    // With no type chosen there is no rule to break, so even a short number passes.
    QTest::newRow("to no type") << "nationality=美国"
                                << "AB12"
                                << "idType=" << false;
}

void TestNationality::aChangeKeepsTheNumberAndMarksAMisfit()
{
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, change);
    QFETCH(bool, misfit);
    PersonForm form;
    choose(form, before);
    QTest::keyClicks(form.idNumber, typed);
    // The number is typed key by key, so a length limit or validator could drop characters. This
    // check makes sure it is complete before the change is made.
    QCOMPARE(form.idNumber->text(), typed);

    choose(form, change);

    QCOMPARE(form.idNumber->text(), typed);
    QCOMPARE(isMarked(form.idNumber), misfit);
    // The mark and the check by KEPFieldRules have to agree, or a field could look right and still
    // be refused.
    QCOMPARE(KEPFieldRules::isIdNumberAccepted(form.idType->currentText(), typed), !misfit);
    // The mark is set by the change itself, and leaving the field afterwards must neither add nor
    // remove it.
    focusOut(form.idNumber);
    QCOMPARE(isMarked(form.idNumber), misfit);
}

// A nationality typed outside the list is kept and gives no document type;
// the box reports itself invalid to the check and is marked.
void TestNationality::anUnlistedNationalityIsKeptMarkedAndRefused_data()
{
    QTest::addColumn<QString>("nationality");
    QTest::addColumn<bool>("listed");

    QTest::newRow("unlisted") << "火星" << false;
    // Validity needs an exact list entry, so the blank counts here, although the dependent fields
    // ignore it.
    QTest::newRow("with a blank") << " 中国" << false;
    QTest::newRow("listed") << "美国" << true;
    QTest::newRow("empty") << "" << true;
}

void TestNationality::anUnlistedNationalityIsKeptMarkedAndRefused()
{
    QFETCH(QString, nationality);
    QFETCH(bool, listed);
    PersonForm form;
    form.nationality->setCurrentText(QStringLiteral("中国"));

    // The box is editable, so setCurrentText puts in a text that is not in the list. The mark thus
    // follows a change by program as well, not only typing.
    form.nationality->setCurrentText(nationality);

    QCOMPARE(form.nationality->currentText(), nationality);
    QCOMPARE(KEPControlAdapter(form.nationality).isKEPFieldValid(), listed);
    QCOMPARE(isMarked(form.nationality), !listed);
    if (!listed) {
        QVERIFY(form.idType->currentText().isEmpty());
    }
    // Choosing from the list takes the mark away.
    form.nationality->setCurrentText(QStringLiteral("中国"));
    QVERIFY(KEPControlAdapter(form.nationality).isKEPFieldValid());
    QVERIFY(!isMarked(form.nationality));
}

void TestNationality::aDisabledNationalityPresetsNothing()
{
    PersonForm form;
    form.nationality->setCurrentText(QStringLiteral("美国"));
    // From here on the nationality box is disabled, and neither a change of type nor a change of
    // nationality may set rules on the number.
    form.nationality->setEnabled(false);

    form.idType->setCurrentText(QStringLiteral("居民身份证"));
    QVERIFY(form.idNumber->validator() == nullptr);
    QVERIFY(form.idNumber->toolTip().isEmpty());
    form.nationality->setCurrentText(QStringLiteral("中国"));
    // The type was already "居民身份证" and has to stay, and the number still has no validator although
    // "中国" is now the nationality.
    QCOMPARE(form.idType->currentText(), QStringLiteral("居民身份证"));
    QVERIFY(form.idNumber->validator() == nullptr);
}

void TestNationality::storedTypeSurvivesAfterThePreset()
{
    PersonForm form;
    // A record lists the nationality before the document type and number.
    form.nationality->setCurrentText(QStringLiteral("中国香港"));
    form.idType->setCurrentText(QStringLiteral("护照"));
    // Nine characters, one more than "香港身份证" takes. The type "护照" is set first, so the number is
    // not held to the rule of the nationality's usual document.
    form.idNumber->setText(QStringLiteral("E12345678"));

    QCOMPARE(form.idType->currentText(), QStringLiteral("护照"));
    QCOMPARE(form.idNumber->text(), QStringLiteral("E12345678"));
}

void TestNationality::missingDependantsAreSkipped()
{
    QWidget page;
    auto *nationality = new QComboBox(&page);
    nationality->addItems({QString(), QStringLiteral("中国"), QStringLiteral("美国")});
    auto *nation = new QComboBox(&page);
    // The last two dependants may be null, and a change of nationality must still handle the one
    // that is there. The nationality box is a plain list here, so the binder does not need an
    // editable one.
    new KEPNationKeyFiledBind(nationality, nation, nullptr, nullptr);

    nationality->setCurrentText(QStringLiteral("美国"));
    QVERIFY(!nation->isEnabled());
    nationality->setCurrentText(QStringLiteral("中国"));
    QVERIFY(nation->isEnabled());
}

// C++ leaves the order of static initialisation between source files open, so this class must not
// rely on another test class having been registered first.
static RegisterStyleControlsTest<TestNationality> registerTestNationality;
#include "test_nationality.moc"
