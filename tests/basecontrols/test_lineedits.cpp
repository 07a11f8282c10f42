/*
 * Tests a family of line edits that check their own input: what each validator takes, what leaving
 * a field rewrites, when a field is marked, and how text is cut at a length limit. Most tests are
 * a pair of slots, where the _data slot fills a table and its partner runs once per row. Rows that
 * vary the class carry a factory instead of a widget, so each run builds its own edit. Text goes
 * in by key, paste, input method commit or a fill by code, and is read back from the edit, its
 * validator and KEPControlAdapter. The clipboard and the default QLocale are shared by the whole
 * process, so a test that changes the locale has to put it back before it can fail.
 */
#include "KEPControlAdapter.h"
#include "KEPFieldRules.h"
#include "KEPLengthCut.h"
#include "KEPTestRegistry.h"
#include "KEPTestSupport.h"
#include "KEPTyping.h"
#include "KEPValidatedLineEdits.h"

#include <QClipboard>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtTest>

#include <functional>
#include <memory>

using EditFactory = std::function<KEPBaseLineEdit *()>;
// QFETCH reads columns back through the meta-type system, so a type that Qt does not know has to
// be declared. The macro specialises a Qt template and must stand at global scope, which is why
// the alias is outside the unnamed namespace.
Q_DECLARE_METATYPE(EditFactory)
// A field rule as the check runs it on a column; null where the check reads
// the field's verdict alone.
using FieldRule = bool (*)(const QString &);
// A function pointer is stored by value like other column types, so a row can hold a null one and
// the test can compare it with nullptr.
Q_DECLARE_METATYPE(FieldRule)
Q_DECLARE_METATYPE(QValidator::State)

namespace {

// Builds nothing itself: it returns a callable, and each call of that news a separate T which the
// caller must own or give a parent. T has to derive from KEPBaseLineEdit, or the lambda does not
// convert to EditFactory.
template <typename T> EditFactory make()
{
    return [] { return new T; };
}

using KEPTest::focusOut;

// The factory's edit alone in a shown window, with the focus, so that
// leaving it is a real change of focus.
struct FocusedEdit
{
    // The factory runs in the initialiser list, when window already exists because it is declared
    // first. The edit has no parent until the body gives it one.
    explicit FocusedEdit(const EditFactory &factory) : edit(factory())
    {
        // Has to come before show(): a child is shown along with its parent, whereas a widget
        // given to a parent that is already visible stays hidden and could not take the focus.
        edit->setParent(&window);
        window.show();
        // The wait can time out, and the result is kept because a QVERIFY here would return from
        // the constructor alone and let the test run on. Tests ask hasFocus() first instead.
        active = QTest::qWaitForWindowActive(&window);
        edit->setFocus();
    }
    // False as well when the window never became active, so a desktop that withholds activation
    // fails at this precondition and not at a later comparison that looks like a fault in the
    // edit.
    bool hasFocus() const { return active && edit->hasFocus(); }

    QWidget window;
    // Owned by window as its child and deleted with it; nothing may delete it through this pointer
    // as well.
    KEPBaseLineEdit *edit;
    bool active = false;
};

using KEPTest::isMarked;

// Watches a line edit for the focus-out that ~QWidget sends it once the
// destructors of its own classes have run (it no longer reports itself a
// line edit), and then hands it an input method's commit that does not fit
// its limit, as the events a dying widget still gets may be: what the
// edit's filters left of the commit.
class DyingEditProbe : public QObject
{
public:
    // A filter installed later is asked earlier, so the probe has to be made after the edit got
    // its own filters and its limit. It must also still exist while the edit is deleted, or the
    // focus-out it waits for reaches nobody.
    DyingEditProbe(QLineEdit *edit, const QString &commit) : m_edit(edit), m_commit(commit)
    {
        edit->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // qobject_cast asks the virtual metaObject(), which answers for the class whose destructor
        // is running. During ~QWidget that is QWidget, so the cast gives null; an ordinary
        // focus-out still finds a QLineEdit and is passed over.
        if (watched == m_edit && event->type() == QEvent::FocusOut &&
            qobject_cast<QLineEdit *>(watched) == nullptr) {
            ++focusOutsWhileDying;
            QInputMethodEvent commit;
            commit.setCommitString(m_commit);
            // Sent at once, through the filters installed on the edit, this one included. The
            // nested call falls through the condition above because its type is not FocusOut, so
            // it does not recurse further.
            QCoreApplication::sendEvent(watched, &commit);
            // Read after sendEvent returns, so it holds the commit string as the filters left it:
            // whole if none touched it, shorter if one cut it.
            committed = commit.commitString();
        }
        // False lets the focus-out go on to the other filters and the widget; the probe watches
        // and holds nothing back.
        return false;
    }

    // Tells a run in which the moment never came from one in which the commit was altered. At 0
    // the string below was never filled, and comparing it would say nothing about the cut.
    int focusOutsWhileDying = 0;
    QString committed;

private:
    // Used for comparing addresses and not dereferenced, since the object behind it is half
    // destroyed when the interesting event arrives.
    const QObject *m_edit;
    QString m_commit;
};

} // namespace

// Qt Test finds the private slots by name and runs them in the order declared. A slot ending in
// _data is tied to its partner by name alone, so the two must be renamed together, or the partner
// runs without its table and QFETCH finds no column. One object serves the whole run, and it has
// no members, so nothing is carried over in it.
class LineEditsTest : public QObject
{
    Q_OBJECT

private slots:
    void classNamesAndInputMethod_data();
    void classNamesAndInputMethod();
    void validatorStates_data();
    void validatorStates();
    void typing_data();
    void typing();
    void focusOutRewritesDecimals_data();
    void focusOutRewritesDecimals();
    void percentIsCorrectedWhileTyped_data();
    void percentIsCorrectedWhileTyped();
    void fieldRulesKeepTheTextAndMarkWhatTheCheckRefuses_data();
    void fieldRulesKeepTheTextAndMarkWhatTheCheckRefuses();
    void aCutAtTheLimitNeverSplitsACharacter_data();
    void aCutAtTheLimitNeverSplitsACharacter();
    void intermediateValuesAreSavedAsTyped();
    void numbersIgnoreAGermanDefaultLocale_data();
    void numbersIgnoreAGermanDefaultLocale();
    void idCodeValidityFollowsMaximumLength_data();
    void idCodeValidityFollowsMaximumLength();
    void mobileAndEmailAreJudgedWholeAndMarkedWhenLeft_data();
    void mobileAndEmailAreJudgedWholeAndMarkedWhenLeft();
    void postalCodeOfWrongLengthIsKept_data();
    void postalCodeOfWrongLengthIsKept();
    void disabledEditHidesItsHint();
    void aLeastCharacterCountHoldsInEveryFont_data();
    void aLeastCharacterCountHoldsInEveryFont();
    void theCutLeavesALineEditInItsDestructorAlone_data();
    void theCutLeavesALineEditInItsDestructorAlone();
};

// Values are streamed into a row in the order of the addColumn calls, and a type that does not
// match is caught at run time, not by the compiler.
void LineEditsTest::classNamesAndInputMethod_data()
{
    QTest::addColumn<EditFactory>("factory");
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("inputMethod");
    QTest::addColumn<bool>("hasHint");

    // className() gives the nearest class that has a meta-object of its own. The rows with this
    // value expect a derived edit to report its base, so adding Q_OBJECT to one of those classes
    // changes its row.
    const QString base = QStringLiteral("KEPBaseLineEdit");
    // A string literal can be streamed into a QString column because Qt Test turns const char *
    // into QString.
    QTest::newRow("chinese") << make<KEPChineseLineEdit>() << "KEPChineseLineEdit" << true << true;
    QTest::newRow("chinese and number")
        << make<KEPChineseAndNumberLineEdit>() << "KEPChineseAndNumberLineEdit" << true << true;
    QTest::newRow("chinese tip") << make<KEPOnlyChineseTipLineEdit>() << "KEPOnlyChineseTipLineEdit"
                                 << true << true;
    QTest::newRow("english") << make<KEPEnglishLineEdit>() << "KEPEnglishLineEdit" << false << true;
    // Differs from the row above in two ways: the tip-only edit expects the input method on, and
    // it reports the base class name.
    QTest::newRow("english tip") << make<KEPOnlyEnglishTipLineEdit>() << base << true << true;
    QTest::newRow("email") << make<KEPEmailLineEdit>() << base << false << true;
    QTest::newRow("number and letter") << make<KEPNumberAndEnglishLetterLineEdit>()
                                       << "KEPNumberAndEnglishLetterLineEdit" << false << true;
    QTest::newRow("id code") << make<KEPIdCodeLineEdit>() << "KEPIdCodeLineEdit" << false << true;
    QTest::newRow("number") << make<KEPNumberLineEdit>() << base << false << false;
    QTest::newRow("number and dot") << make<KEPNumberAndDotLineEdit>() << base << false << false;
    QTest::newRow("0 to 100") << make<KEP0To100NumberLineEdit>() << "KEP0To100NumberLineEdit"
                              << false << true;
    QTest::newRow("mobile") << make<KEPMobilePhoneLineEdit>() << base << false << true;
    QTest::newRow("telephone") << make<KEPTelephoneLineEdit>() << "KEPTelephoneLineEdit" << false
                               << true;
    QTest::newRow("postal code") << make<KEPPostalCodeLineEdit>() << base << false << true;
    // From here on the decimal and percent rows expect the input method enabled, while the digit
    // fields above expect it off.
    QTest::newRow("double") << make<KEPDoubleNumberLineEdit>() << "KEPDoubleNumberLineEdit" << true
                            << false;
    QTest::newRow("double dot 1") << make<KEPDoubleNumberDot1LineEdit>()
                                  << "KEPDoubleNumberDot1LineEdit" << true << false;
    QTest::newRow("double dot 2") << make<KEPDoubleNumberDot2LineEdit>()
                                  << "KEPDoubleNumberDot2LineEdit" << true << false;
    QTest::newRow("positive") << make<KEPPositiveDoubleNumberLineEdit>() << base << true << false;
    QTest::newRow("negative") << make<KEPNegativeDoubleNumberLineEdit>() << base << true << false;
    // Of the percent fields, the two with an upper limit expect a hint and the two without expect
    // none.
    QTest::newRow("percent") << make<KEPPercentNumberLineEdit>() << base << true << true;
    QTest::newRow("percent dot 1") << make<KEPPercentNumberDot1LineEdit>() << base << true << true;
    QTest::newRow("percent no limit")
        << make<KEPPercentNumberNoLimitLineEdit>() << base << true << false;
    QTest::newRow("percent no top")
        << make<KEPPercentNumberNoTopLimitLineEdit>() << base << true << false;
}

void LineEditsTest::classNamesAndInputMethod()
{
    QFETCH(EditFactory, factory);
    QFETCH(QString, className);
    QFETCH(bool, inputMethod);
    QFETCH(bool, hasHint);

    // The edit has no parent, so the unique_ptr owns it. A failing QCOMPARE returns from the
    // function, and the edit is still deleted.
    std::unique_ptr<KEPBaseLineEdit> edit(factory());
    QCOMPARE(QString(edit->metaObject()->className()), className);
    QCOMPARE(edit->testAttribute(Qt::WA_InputMethodEnabled), inputMethod);
    QCOMPARE(!edit->placeholderText().isEmpty(), hasHint);
    // Every one of them is a text field to the adapter, never a fallback.
    KEPControlAdapter adapter(edit.get());
    // A fill by code is not held to the validator: "1" has to come back even from the Chinese name
    // field, whose validator refuses a digit.
    adapter.setKEPData(QStringLiteral("1"));
    QCOMPARE(adapter.getKEPData(), QVariant(QStringLiteral("1")));
}

void LineEditsTest::validatorStates_data()
{
    QTest::addColumn<EditFactory>("factory");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QValidator::State>("state");

    // Acceptable is a finished value. Intermediate may stand while typing goes on but is not
    // finished. Invalid makes QLineEdit refuse the change that led to it, so these states decide
    // which keys a field drops.
    const auto ok = QValidator::Acceptable;
    const auto partial = QValidator::Intermediate;
    const auto refused = QValidator::Invalid;
    struct Case
    {
        const char *name;
        EditFactory factory;
        // Raw bytes that are decoded as UTF-8 when the row is added. The compiler therefore has to
        // write literals in UTF-8, or the Chinese and full-width cases would test other characters
        // than they show.
        const char *input;
        QValidator::State state;
    };
    // The line between Intermediate and Invalid decides what a user can still mend. In the 0 to
    // 100 field "101" is Invalid, so its last digit never appears, while "150" in a percent field
    // is Intermediate and stays. Twelve digits of a mobile number are Intermediate too, as
    // deleting one may put it right. "0" in a decimal field must not be Invalid, or "0.5" could
    // not be typed.
    const Case cases[] = {
        {"chinese name", make<KEPChineseLineEdit>(), "张三", ok},
        {"latin name", make<KEPChineseLineEdit>(), "ZhangSan", ok},
        {"full stop", make<KEPChineseLineEdit>(), "A.B", ok},
        {"blank in a chinese name", make<KEPChineseLineEdit>(), "张 三", refused},
        {"digit in a chinese name", make<KEPChineseLineEdit>(), "张3", refused},
        {"chinese with bullet and digits", make<KEPChineseAndNumberLineEdit>(), "一•2", ok},
        {"latin in chinese and number", make<KEPChineseAndNumberLineEdit>(), "一a", refused},
        {"english words", make<KEPEnglishLineEdit>(), "Zhang San", ok},
        {"english trailing blank", make<KEPEnglishLineEdit>(), "Zhang ", partial},
        {"english two blanks", make<KEPEnglishLineEdit>(), "Zhang  San", refused},
        {"english digit", make<KEPEnglishLineEdit>(), "San2", refused},
        {"email", make<KEPEmailLineEdit>(), "a@b.cn", ok},
        {"unfinished email", make<KEPEmailLineEdit>(), "a@b", partial},
        {"email without an at sign yet", make<KEPEmailLineEdit>(), "abc", partial},
        {"hyphen in the domain", make<KEPEmailLineEdit>(), "li.ming@my-site.com.cn", ok},
        {"blank in an email", make<KEPEmailLineEdit>(), "a b@c.cn", refused},
        {"second at sign", make<KEPEmailLineEdit>(), "a@b@c.cn", refused},
        {"letters and digits", make<KEPNumberAndEnglishLetterLineEdit>(), "91A2", ok},
        {"dash in letters and digits", make<KEPNumberAndEnglishLetterLineEdit>(), "9-1", refused},
        {"id code letters", make<KEPIdCodeLineEdit>(), "11010519491231002X", ok},
        {"digits", make<KEPNumberLineEdit>(), "0123", ok},
        {"no digits yet", make<KEPNumberLineEdit>(), "", partial},
        {"dot in digits", make<KEPNumberLineEdit>(), "1.5", refused},
        {"digits and dots", make<KEPNumberAndDotLineEdit>(), "1.2.3", ok},
        {"zero", make<KEP0To100NumberLineEdit>(), "0", ok},
        {"seven", make<KEP0To100NumberLineEdit>(), "7", ok},
        {"hundred", make<KEP0To100NumberLineEdit>(), "100", ok},
        {"leading zero", make<KEP0To100NumberLineEdit>(), "07", refused},
        {"over hundred", make<KEP0To100NumberLineEdit>(), "101", refused},
        {"minus", make<KEP0To100NumberLineEdit>(), "-", refused},
        {"letter in 0 to 100", make<KEP0To100NumberLineEdit>(), "5a", refused},
        {"empty 0 to 100", make<KEP0To100NumberLineEdit>(), "", partial},
        {"eleven digits", make<KEPMobilePhoneLineEdit>(), "13800138000", ok},
        {"ten digits", make<KEPMobilePhoneLineEdit>(), "1380013800", partial},
        {"twelve digits", make<KEPMobilePhoneLineEdit>(), "138001380001", partial},
        {"eleven digits not beginning with 1", make<KEPMobilePhoneLineEdit>(), "23800138000",
         partial},
        {"mobile with blanks and hyphens", make<KEPMobilePhoneLineEdit>(), "+86 138-0013-8000",
         partial},
        {"full-width digits", make<KEPMobilePhoneLineEdit>(), "１３８", partial},
        {"letter in a mobile number", make<KEPMobilePhoneLineEdit>(), "138a", refused},
        {"full-width blank in an email", make<KEPEmailLineEdit>(), "a\u3000b@c.cn", refused},
        {"no-break space in an email", make<KEPEmailLineEdit>(), "a@b.cn\u00a0", refused},
        {"postal code, five digits", make<KEPPostalCodeLineEdit>(), "10008", partial},
        {"postal code, six digits", make<KEPPostalCodeLineEdit>(), "100080", ok},
        {"postal code, a letter", make<KEPPostalCodeLineEdit>(), "1000a", refused},
        {"letter in phone", make<KEPTelephoneLineEdit>(), "1380a", refused},
        {"one decimal", make<KEPDoubleNumberLineEdit>(), "3.5", ok},
        {"two decimals refused", make<KEPDoubleNumberDot1LineEdit>(), "3.55", refused},
        {"two decimals", make<KEPDoubleNumberDot2LineEdit>(), "3.55", ok},
        {"zero is only intermediate", make<KEPDoubleNumberLineEdit>(), "0", partial},
        {"minus refused", make<KEPDoubleNumberLineEdit>(), "-1", refused},
        {"group separator refused", make<KEPDoubleNumberLineEdit>(), "1,000", refused},
        {"exponent refused", make<KEPDoubleNumberLineEdit>(), "1e5", refused},
        {"comma as decimal point refused", make<KEPDoubleNumberDot2LineEdit>(), "3,5", refused},
        {"below the positive bottom", make<KEPPositiveDoubleNumberLineEdit>(), "0", partial},
        {"negative", make<KEPNegativeDoubleNumberLineEdit>(), "-2.5", ok},
        {"percent", make<KEPPercentNumberLineEdit>(), "99.99", ok},
        {"percent over top", make<KEPPercentNumberLineEdit>(), "150", partial},
        {"percent four digits", make<KEPPercentNumberLineEdit>(), "1000", refused},
        {"percent three decimals", make<KEPPercentNumberLineEdit>(), "1.234", refused},
        {"percent minus", make<KEPPercentNumberLineEdit>(), "-1", refused},
        {"percent dot 1 two decimals", make<KEPPercentNumberDot1LineEdit>(), "1.25", refused},
        {"no limit large", make<KEPPercentNumberNoLimitLineEdit>(), "123456.78", ok},
        {"no limit negative", make<KEPPercentNumberNoLimitLineEdit>(), "-5", ok},
        {"no top large", make<KEPPercentNumberNoTopLimitLineEdit>(), "123456.78", ok},
        {"no top negative", make<KEPPercentNumberNoTopLimitLineEdit>(), "-5", refused},
    };
    // The case name becomes the row name, which is what a failure prints and what the command line
    // selects a single row by.
    for (const Case &c : cases)
        QTest::newRow(c.name) << c.factory << QString::fromUtf8(c.input) << c.state;
}

void LineEditsTest::validatorStates()
{
    QFETCH(EditFactory, factory);
    QFETCH(QString, input);
    QFETCH(QValidator::State, state);

    std::unique_ptr<KEPBaseLineEdit> edit(factory());
    // Ends the row here if the edit has no validator, before the calls below use the pointer.
    QVERIFY(edit->validator());
    // validate() takes both arguments by non-const reference and may change them, so they have to
    // be variables. The position is the end of the text, where the cursor stands after typing.
    int position = input.size();
    QCOMPARE(edit->validator()->validate(input, position), state);
}

// The shown column is what remains after refused characters have dropped out. Characters are
// judged one by one against the text so far, so a refused one is lost without taking the rest with
// it.
void LineEditsTest::typing_data()
{
    QTest::addColumn<EditFactory>("factory");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("chinese keeps chinese") << make<KEPChineseLineEdit>() << "张三"
                                           << "张三";
    QTest::newRow("chinese drops a blank") << make<KEPChineseLineEdit>() << "张 三"
                                           << "张三";
    // "Li " is Intermediate and stays, a second blank would make the text Invalid and is dropped,
    // and "S" then follows the single blank.
    QTest::newRow("english drops the second blank") << make<KEPEnglishLineEdit>() << "Li  Si"
                                                    << "Li Si";
    // A digit too many stays, to be seen and mended: dropping it would leave
    // another number.
    QTest::newRow("mobile keeps a digit too many")
        << make<KEPMobilePhoneLineEdit>() << "1380013800099"
        << "1380013800099";
    // "13" is taken, "a" is refused, and "8" is appended to what is there, which gives "138".
    QTest::newRow("mobile drops letters") << make<KEPMobilePhoneLineEdit>() << "13a8"
                                          << "138";
    // "0" is a whole value by itself, but "07" is Invalid, so the 7 is dropped.
    QTest::newRow("0 to 100 refuses a leading zero") << make<KEP0To100NumberLineEdit>() << "07"
                                                     << "0";
    // "1" and "10" are taken; the last key would make 101, over the limit, and is dropped.
    QTest::newRow("0 to 100 refuses 101") << make<KEP0To100NumberLineEdit>() << "101"
                                          << "10";
    // The seventh digit alone is lost when typed. The same seven digits pasted are one change and
    // are refused whole, as a row further down expects.
    QTest::newRow("postal code stops at six") << make<KEPPostalCodeLineEdit>() << "1000801"
                                              << "100080";
    // This edit gives a hint and refuses nothing: Latin letters, a blank and a digit all stay.
    QTest::newRow("tip edits take anything") << make<KEPOnlyChineseTipLineEdit>() << "abc 1"
                                             << "abc 1";
}

void LineEditsTest::typing()
{
    QFETCH(EditFactory, factory);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    std::unique_ptr<KEPBaseLineEdit> edit(factory());
    typeText(edit.get(), typed);
    // Read without leaving the field, so what is compared is the result of typing alone, before
    // any rewriting on focus-out.
    QCOMPARE(edit->getKEPText(), shown);
}

// Leaving a field pads a number the user typed to the decimals of that field, and leaves alone
// whatever was filled in by code. The last column picks between the two.
void LineEditsTest::focusOutRewritesDecimals_data()
{
    QTest::addColumn<EditFactory>("factory");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // Typed by the user rather than filled.
    QTest::addColumn<bool>("typed");

    QTest::newRow("two decimals") << make<KEPDoubleNumberDot2LineEdit>() << "3.1"
                                  << "3.10" << true;
    // A lone point holds no digits but is on the way to a number, so it is read as zero and
    // written with two decimals.
    QTest::newRow("lone point typed") << make<KEPDoubleNumberDot2LineEdit>() << "."
                                      << "0.00" << true;
    QTest::newRow("one decimal") << make<KEPDoubleNumberLineEdit>() << "12"
                                 << "12.0" << true;
    QTest::newRow("dot 1") << make<KEPDoubleNumberDot1LineEdit>() << "7."
                           << "7.0" << true;
    QTest::newRow("positive") << make<KEPPositiveDoubleNumberLineEdit>() << "0.5"
                              << "0.5" << true;
    QTest::newRow("negative") << make<KEPNegativeDoubleNumberLineEdit>() << "-2"
                              << "-2.0" << true;
    // As with the lone point, but the sign goes too: the result is "0.0" and not "-0.0".
    QTest::newRow("lone minus typed") << make<KEPNegativeDoubleNumberLineEdit>() << "-"
                                      << "0.0" << true;
    QTest::newRow("percent") << make<KEPPercentNumberLineEdit>() << "5"
                             << "5.00" << true;
    QTest::newRow("percent dot 1") << make<KEPPercentNumberDot1LineEdit>() << "99.9"
                                   << "99.9" << true;
    QTest::newRow("no limit") << make<KEPPercentNumberNoLimitLineEdit>() << "-1.5"
                              << "-1.50" << true;
    QTest::newRow("no top") << make<KEPPercentNumberNoTopLimitLineEdit>() << "250"
                            << "250.00" << true;
    // Empty means no value was given and must not turn into a zero.
    QTest::newRow("empty stays empty") << make<KEPPercentNumberDot1LineEdit>() << ""
                                       << "" << false;
    // Guards against writing the number with the usual six significant digits, which would give
    // 1.23457e+07.
    QTest::newRow("large value keeps its digits") << make<KEPDoubleNumberLineEdit>() << "12345678.5"
                                                  << "12345678.5" << true;
    QTest::newRow("whole numbers are left alone") << make<KEPNumberLineEdit>() << "12"
                                                  << "12" << true;
    // A value a row put in, which the user only tabs through, stays as it
    // stands, whatever the field's decimals.
    QTest::newRow("stored, fewer decimals") << make<KEPDoubleNumberDot2LineEdit>() << "3.1"
                                            << "3.1" << false;
    // Padding or rounding to one decimal would turn this into 3.1 and lose stored digits merely
    // because someone tabbed past.
    QTest::newRow("stored, more decimals than one")
        << make<KEPDoubleNumberDot1LineEdit>() << "3.14159"
        << "3.14159" << false;
    // 1E-3 is 0.001, which two decimals would write as 0.00, so a rewrite would wipe out the
    // value.
    QTest::newRow("stored, an exponent in two decimals")
        << make<KEPDoubleNumberDot2LineEdit>() << "1E-3"
        << "1E-3" << false;
    QTest::newRow("stored, an exponent in one decimal")
        << make<KEPDoubleNumberDot1LineEdit>() << "1E-3"
        << "1E-3" << false;
    QTest::newRow("stored, a percent of three decimals")
        << make<KEPPercentNumberLineEdit>() << "12.345"
        << "12.345" << false;
    // Typed digits a double cannot keep are never rewritten into others.
    QTest::newRow("typed, 9007199254740993")
        << make<KEPDoubleNumberLineEdit>() << "9007199254740993"
        << "9007199254740993" << true;
    // A double tells about 17 significant digits apart, so the end of this number would change on
    // the way through one. The number in the row before is 2^53 + 1, the first whole number a
    // double cannot hold; it would come back as 9007199254740992.
    QTest::newRow("typed, twenty significant digits")
        << make<KEPDoubleNumberDot2LineEdit>() << "12345678901234567891"
        << "12345678901234567891" << true;
}

void LineEditsTest::focusOutRewritesDecimals()
{
    QFETCH(EditFactory, factory);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(bool, typed);

    std::unique_ptr<KEPBaseLineEdit> edit(factory());
    // The edit has to know how its text came in: "3.1" typed becomes "3.10" on leaving, while
    // "3.1" filled stays. Using setKEPText for the typed rows would therefore test the opposite
    // rule.
    if (typed)
        typeText(edit.get(), text);
    else
        edit->setKEPText(text);
    focusOut(edit.get());
    QCOMPARE(edit->getKEPText(), shown);
    // What was rewritten is still a value the field takes.
    if (typed && !shown.isEmpty() && edit->validator()) {
        // Asks for anything but Invalid and not for Acceptable, because a lone point becomes
        // "0.00", and a zero may lie below the range of the field and be no more than
        // Intermediate.
        int position = 0;
        QVERIFY(edit->validator()->validate(shown, position) != QValidator::Invalid);
    }
}

// No row expects one value to be replaced by another, whatever the name suggests. A key is either
// taken or refused, and a value over the top is left for the mark.
void LineEditsTest::percentIsCorrectedWhileTyped_data()
{
    QTest::addColumn<EditFactory>("factory");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    // A value over the top stays as typed; the field marks it instead.
    QTest::newRow("over the top") << make<KEPPercentNumberLineEdit>() << "150"
                                  << "150";
    QTest::newRow("over the top, one decimal") << make<KEPPercentNumberDot1LineEdit>() << "250"
                                               << "250";
    // The first three digits make 100. A fourth is Invalid in this field whatever its value, so
    // "100" stays.
    QTest::newRow("a fourth digit is refused") << make<KEPPercentNumberLineEdit>() << "1000"
                                               << "100";
    QTest::newRow("within the range") << make<KEPPercentNumberLineEdit>() << "99.5"
                                      << "99.5";
    // Neither the sign nor the size matters to this field, so -150 stands as typed.
    QTest::newRow("no limit is never corrected")
        << make<KEPPercentNumberNoLimitLineEdit>() << "-150"
        << "-150";
    QTest::newRow("no top is never corrected")
        << make<KEPPercentNumberNoTopLimitLineEdit>() << "1500"
        << "1500";
}

void LineEditsTest::percentIsCorrectedWhileTyped()
{
    QFETCH(EditFactory, factory);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    std::unique_ptr<KEPBaseLineEdit> edit(factory());
    QTest::keyClicks(edit.get(), typed);
    // Read before the field is left, so "99.5" is still "99.5"; leaving it would make that
    // "99.50".
    QCOMPARE(edit->getKEPText(), shown);
}

// An unfinished number or address is kept as typed; the field reports it
// invalid, so the check refuses it.
void LineEditsTest::intermediateValuesAreSavedAsTyped()
{
    KEPMobilePhoneLineEdit phone;
    QTest::keyClicks(&phone, QStringLiteral("1380013800"));
    KEPControlAdapter adapter(&phone);
    // Ten digits are one short. The verdict is asked without leaving the field first, so it must
    // not depend on the mark, which comes later.
    QVERIFY(!adapter.isKEPFieldValid());
    QCOMPARE(adapter.getKEPData(), QVariant(QStringLiteral("1380013800")));

    KEPEmailLineEdit email;
    QTest::keyClicks(&email, QStringLiteral("name@host"));
    // The adapter is a temporary around an edit that outlives it; the text is read from the edit
    // itself on the next line.
    QVERIFY(!KEPControlAdapter(&email).isKEPFieldValid());
    QCOMPARE(email.getKEPText(), QStringLiteral("name@host"));
}

// The fields must not take their number format from the default locale of the process, so the rows
// repeat cases that a German reading would turn into other numbers.
void LineEditsTest::numbersIgnoreAGermanDefaultLocale_data()
{
    // Under a German locale "," is the decimal point and "." groups digits;
    // the fields read and write numbers as stored, with a full stop.
    QTest::addColumn<EditFactory>("factory");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("a full stop is the decimal point")
        << make<KEPDoubleNumberDot2LineEdit>() << "3.1"
        << "3.10";
    // The comma is refused as it is typed and the digits close up to 35, which is then padded.
    // Taken as a decimal point it would have given 3.50.
    QTest::newRow("a comma is no decimal point") << make<KEPDoubleNumberDot2LineEdit>() << "3,5"
                                                 << "35.00";
    // Read the German way this is one thousand and would come out as 1000.0. The expected 1.0
    // shows the full stop taken as the decimal point.
    QTest::newRow("a full stop does not group digits") << make<KEPDoubleNumberLineEdit>() << "1.000"
                                                       << "1.0";
    // A value over the top is not padded on leaving: 150 stays 150, while 15 in the next row
    // becomes 15.00.
    QTest::newRow("a percent over the top") << make<KEPPercentNumberLineEdit>() << "150"
                                            << "150";
    QTest::newRow("a percent within the range") << make<KEPPercentNumberLineEdit>() << "15"
                                                << "15.00";
    QTest::newRow("a negative number") << make<KEPNegativeDoubleNumberLineEdit>() << "-2"
                                       << "-2.0";
    // A whole number field has no use for a full stop in any locale; it is dropped and the digits
    // join.
    QTest::newRow("whole numbers") << make<KEPNumberLineEdit>() << "1.234"
                                   << "1234";
}

void LineEditsTest::numbersIgnoreAGermanDefaultLocale()
{
    QFETCH(EditFactory, factory);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    // A copy of the default locale as it is now, taken before the switch so that it can be put
    // back.
    const QLocale before;
    // Set before the edit is built, because a QValidator takes the default locale at the time it
    // is constructed. Switching afterwards would miss a field that relies on that.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    std::unique_ptr<KEPBaseLineEdit> edit(factory());
    typeText(edit.get(), typed);
    focusOut(edit.get());
    const QString text = edit->getKEPText();
    // Put back before the comparison: a failing QCOMPARE returns at once, and the German locale
    // would then stay in force for the tests that follow.
    QLocale::setDefault(before);
    QCOMPARE(text, shown);
}

// A maximum set on the field is read as the exact length a finished code has, with empty allowed.
// A 0 in the first column means that the test leaves the default maximum alone.
void LineEditsTest::idCodeValidityFollowsMaximumLength_data()
{
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("valid");
    QTest::newRow("default maximum, any text") << 0 << 5 << true;
    QTest::newRow("18, empty") << 18 << 0 << true;
    QTest::newRow("18, 17 characters") << 18 << 17 << false;
    QTest::newRow("18, 18 characters") << 18 << 18 << true;
    // The rule goes by whichever maximum was set and not by 18 alone: 3 characters fall short of
    // 8.
    QTest::newRow("8, 3 characters") << 8 << 3 << false;
}

void LineEditsTest::idCodeValidityFollowsMaximumLength()
{
    QFETCH(int, maxLength);
    QFETCH(int, length);
    QFETCH(bool, valid);

    KEPIdCodeLineEdit edit;
    // The row with maxLength 0 rests on this default; five characters are valid there although
    // they are far below it.
    QCOMPARE(edit.maxLength(), 9999);
    if (maxLength > 0)
        edit.setMaxLength(maxLength);
    QTest::keyClicks(&edit, QString(length, '1'));
    // Puts the same text back as a fill, which is judged at once, so the mark can be compared
    // below without the field having the focus or being left.
    edit.setKEPText(edit.text());
    // The name is looked up at run time. An unknown property gives an invalid QVariant, whose
    // toBool() is false, so a renamed property shows up in the rows that expect true.
    QCOMPARE(edit.property("KEPFieldValid").toBool(), valid);
    QCOMPARE(KEPControlAdapter(&edit).isKEPFieldValid(), valid);
    QCOMPARE(isMarked(&edit), !valid);
}

// A mobile number and an e-mail address are judged by the field rules as a
// whole: the field reports a text of the wrong form invalid, as the check
// does, and shows the mark when it is left, not while the text is typed.
void LineEditsTest::mobileAndEmailAreJudgedWholeAndMarkedWhenLeft_data()
{
    QTest::addColumn<EditFactory>("factory");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");
    QTest::newRow("mobile, 11 digits") << make<KEPMobilePhoneLineEdit>() << "13800138000" << true;
    QTest::newRow("mobile, 10 digits") << make<KEPMobilePhoneLineEdit>() << "1380013800" << false;
    // Empty counts as valid, since a field that must be filled is a different matter from one
    // filled wrongly.
    QTest::newRow("mobile, empty") << make<KEPMobilePhoneLineEdit>() << "" << true;
    QTest::newRow("email") << make<KEPEmailLineEdit>() << "li@b.cn" << true;
    QTest::newRow("email, no at sign") << make<KEPEmailLineEdit>() << "abc" << false;
    QTest::newRow("email, no dot in the domain") << make<KEPEmailLineEdit>() << "li@b" << false;
    QTest::newRow("email, nothing after the dot") << make<KEPEmailLineEdit>() << "li@b." << false;
    QTest::newRow("email, empty") << make<KEPEmailLineEdit>() << "" << true;
}

void LineEditsTest::mobileAndEmailAreJudgedWholeAndMarkedWhenLeft()
{
    QFETCH(EditFactory, factory);
    QFETCH(QString, typed);
    QFETCH(bool, valid);
    // A shown window with the focus in the edit is needed here, because the test turns on the
    // difference between typing in a field and leaving it.
    const FocusedEdit focused(factory);
    QVERIFY(focused.hasFocus());
    KEPBaseLineEdit *edit = focused.edit;

    QTest::keyClicks(edit, typed);
    // Each row types text that its validator takes in full, so an unfinished number or address is
    // still there to be judged.
    QCOMPARE(edit->text(), typed);
    QVERIFY(!isMarked(edit));
    QCOMPARE(KEPControlAdapter(edit).isKEPFieldValid(), valid);

    // The verdict was already settled above; what leaving adds is the mark. For "abc" as an
    // address the field is invalid before this line and unmarked, and marked after it.
    focusOut(edit);
    QCOMPARE(isMarked(edit), !valid);
    // Loaded from a row, a text is judged at once.
    edit->setKEPText(typed);
    QCOMPARE(isMarked(edit), !valid);
}

void LineEditsTest::postalCodeOfWrongLengthIsKept_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byReturn");
    QTest::addColumn<bool>("valid");
    QTest::newRow("five digits, leaving") << "10008" << false << false;
    QTest::newRow("five digits, Return") << "10008" << true << false;
    QTest::newRow("six digits") << "100080" << false << true;
    QTest::newRow("empty") << "" << false << true;
}

// With a validator set, QLineEdit reports an edit as finished on Return only when the text is
// Acceptable, and five digits are Intermediate. Both ways of ending the edit must leave the short
// code in place, neither emptied nor padded.
void LineEditsTest::postalCodeOfWrongLengthIsKept()
{
    QFETCH(QString, typed);
    QFETCH(bool, byReturn);
    QFETCH(bool, valid);

    KEPPostalCodeLineEdit edit;
    QTest::keyClicks(&edit, typed);
    if (byReturn)
        QTest::keyClick(&edit, Qt::Key_Return);
    else
        focusOut(&edit);
    QCOMPARE(edit.getKEPText(), typed);
    QCOMPARE(KEPControlAdapter(&edit).isKEPFieldValid(), valid);
    // A seventh digit cannot be typed.
    QTest::keyClicks(&edit, QStringLiteral("1234567"));
    // Six in each row, whatever was there before: after "10008" one more key is taken, after
    // "100080" none, and after an empty text the first six.
    QCOMPARE(edit.getKEPText().size(), 6);
}

// Typed, pasted or filled from a row: what the field shows once the edit
// ended, whether it is marked, and whether the field rule the check runs
// takes it. The mark and the rule agree on every row.
void LineEditsTest::fieldRulesKeepTheTextAndMarkWhatTheCheckRefuses_data()
{
    QTest::addColumn<EditFactory>("factory");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<FieldRule>("rule");

    // Many rows share one factory. Copying it copies the recipe and not a widget, so each row
    // still gets a new edit.
    const auto mobile = make<KEPMobilePhoneLineEdit>();
    const auto email = make<KEPEmailLineEdit>();
    const auto postal = make<KEPPostalCodeLineEdit>();
    const auto percent = make<KEPPercentNumberLineEdit>();
    const auto percent1 = make<KEPPercentNumberDot1LineEdit>();
    const auto noTop = make<KEPPercentNumberNoTopLimitLineEdit>();
    // The plain form that accepted spellings of the mobile number are brought to: blanks, hyphens,
    // full-width digits and a leading +86 or 0086 go.
    const QString number = QStringLiteral("13800138000");
    struct Case
    {
        const char *name;
        EditFactory factory;
        // One of "typed", "pasted" or "stored". The test treats any other word as typed, so a slip
        // in spelling would go unnoticed.
        const char *how;
        const char *input;
        QString shown;
        bool marked;
    };
    const Case cases[] = {
        {"mobile, typed", mobile, "typed", "13800138000", number, false},
        {"mobile, +86 with blanks and hyphens typed", mobile, "typed", "+86 138-0013-8000", number,
         false},
        {"mobile, +86 with blanks pasted", mobile, "pasted", "+86 138 0013 8000", number, false},
        {"mobile, 0086 pasted", mobile, "pasted", "0086 13800138000", number, false},
        {"mobile, +86 without blanks pasted", mobile, "pasted", "+8613800138000", number, false},
        {"mobile, full-width digits pasted", mobile, "pasted", "１３８００１３８０００", number,
         false},
        {"mobile, full-width blanks pasted", mobile, "pasted", "138\u30000013\u30008000", number,
         false},
        {"mobile, groups typed", mobile, "typed", "138 0013 8000", number, false},
        {"mobile, twelve digits pasted", mobile, "pasted", "138001380001",
         QStringLiteral("138001380001"), true},
        {"mobile, ten digits in groups typed", mobile, "typed", "138 0013 800",
         QStringLiteral("138 0013 800"), true},
        {"mobile, +86 and ten digits", mobile, "typed", "+8613800138",
         QStringLiteral("+8613800138"), true},
        {"mobile, not beginning with 1", mobile, "typed", "23800138000",
         QStringLiteral("23800138000"), true},
        {"mobile, 86 without plus", mobile, "typed", "8613800138000",
         QStringLiteral("8613800138000"), true},
        {"mobile, a plus inside", mobile, "typed", "138+00138000", QStringLiteral("138+00138000"),
         true},
        {"mobile, letters stored", mobile, "stored", "abcdefghijk", QStringLiteral("abcdefghijk"),
         true},
        {"mobile, blanks stored", mobile, "stored", "138 0013 80", QStringLiteral("138 0013 80"),
         true},
        {"mobile, empty", mobile, "typed", "", QString(), false},
        {"email, typed", email, "typed", "li@b.cn", QStringLiteral("li@b.cn"), false},
        {"email, a blank typed is refused", email, "typed", "li @b.cn", QStringLiteral("li@b.cn"),
         false},
        {"email, full-width blank pasted is refused", email, "pasted", "li\u3000@b.cn", QString(),
         false},
        {"email, full-width blank stored", email, "stored", "li\u3000@b.cn",
         QStringLiteral("li\u3000@b.cn"), true},
        {"email, trailing no-break space stored", email, "stored", "li@b.cn\u00a0",
         QStringLiteral("li@b.cn\u00a0"), true},
        {"email, unfinished", email, "typed", "li@b", QStringLiteral("li@b"), true},
        {"postal code, six digits", postal, "typed", "100080", QStringLiteral("100080"), false},
        {"postal code, five digits", postal, "typed", "10008", QStringLiteral("10008"), true},
        {"postal code, letters stored", postal, "stored", "abc", QStringLiteral("abc"), true},
        {"percent, 150", percent, "typed", "150", QStringLiteral("150"), true},
        {"percent, 100", percent, "typed", "100", QStringLiteral("100.00"), false},
        {"percent, 99.5", percent, "typed", "99.5", QStringLiteral("99.50"), false},
        {"percent, 100.01", percent, "typed", "100.01", QStringLiteral("100.01"), true},
        {"percent, 150 stored", percent, "stored", "150", QStringLiteral("150"), true},
        {"percent, words stored", percent, "stored", "百分之十", QStringLiteral("百分之十"), true},
        {"percent, a lone point typed", percent, "typed", ".", QStringLiteral("0.00"), false},
        {"percent one decimal, 250", percent1, "typed", "250", QStringLiteral("250"), true},
        {"percent one decimal, 0", percent1, "typed", "0", QStringLiteral("0.0"), false},
        {"percent without top, 250", noTop, "typed", "250", QStringLiteral("250.00"), false},
        // A line break pasted or stored after a number or an address is kept,
        // marked and refused, alike for every kind.
        {"mobile, a trailing line feed pasted", mobile, "pasted", "13800138000\n",
         QStringLiteral("13800138000\n"), true},
        {"mobile, groups and a trailing CR LF pasted", mobile, "pasted", "138 0013 8000\r\n",
         QStringLiteral("138 0013 8000\r\n"), true},
        {"mobile, a trailing line feed stored", mobile, "stored", "13800138000\n",
         QStringLiteral("13800138000\n"), true},
        {"email, a trailing line feed pasted", email, "pasted", "li@b.cn\n",
         QStringLiteral("li@b.cn\n"), true},
        {"email, a trailing CR LF pasted", email, "pasted", "li@b.cn\r\n",
         QStringLiteral("li@b.cn\r\n"), true},
        {"email, a line feed inside pasted is refused", email, "pasted", "li@b\n.cn", QString(),
         false},
        {"postal code, a trailing line feed pasted", postal, "pasted", "100080\n",
         QStringLiteral("100080\n"), true},
        {"postal code, a trailing CR LF pasted", postal, "pasted", "100080\r\n",
         QStringLiteral("100080\r\n"), true},
        {"postal code, a trailing carriage return stored", postal, "stored", "100080\r",
         QStringLiteral("100080\r"), true},
        {"postal code, seven digits pasted are refused", postal, "pasted", "1000801", QString(),
         false},
    };
    for (const Case &c : cases) {
        const QByteArray name(c.name);
        // The rule is chosen by how the row name begins, so renaming a row can change or drop its
        // check. The percent field without a top begins with neither "percent," nor "percent one"
        // and gets null: it takes 250, which the percent rule refuses.
        const FieldRule rule = name.startsWith("mobile")   ? &KEPFieldRules::isMobileNumberAccepted
                               : name.startsWith("email")  ? &KEPFieldRules::isEmailAccepted
                               : name.startsWith("postal") ? &KEPFieldRules::isPostalCodeAccepted
                               : name.startsWith("percent,") || name.startsWith("percent one")
                                   ? &KEPFieldRules::isPercentAccepted
                                   : nullptr;
        QTest::newRow(c.name) << c.factory << QString::fromLatin1(c.how)
                              << QString::fromUtf8(c.input) << c.shown << c.marked << rule;
    }
    // An address holds printable characters only: a control or format
    // character typed or pasted is refused, one a row brought is kept and
    // marked.
    const struct
    {
        const char *name;
        // Each of these code points fits in 16 bits, so one QChar holds it without a surrogate
        // pair.
        ushort code;
    } unprintable[] = {
        {"NUL", 0x0000},
        {"U+001F", 0x001F},
        {"DEL", 0x007F},
        {"a soft hyphen", 0x00AD},
        {"a zero-width space", 0x200B},
        {"a left-to-right mark", 0x200E},
        {"a right-to-left override", 0x202E},
        {"a byte-order mark", 0xFEFF},
    };
    for (const auto &character : unprintable) {
        // Put together from a QChar because a NUL would end a const char * early. QString counts
        // its length and keeps the NUL inside the text. In each case the character stands between
        // "li" and "@b.cn".
        const QString inside =
            QStringLiteral("li") + QChar(character.code) + QStringLiteral("@b.cn");
        // A control character has no key of its own to type.
        if (character.code >= 0x80) {
            // Added for the five codes from 0x80 up; the first three are pasted and stored only.
            // Typed, the character alone is refused and the rest makes a valid address.
            QTest::addRow("email, %s typed", character.name)
                << email << QStringLiteral("typed") << inside << QStringLiteral("li@b.cn") << false
                << FieldRule(&KEPFieldRules::isEmailAccepted);
        }
        // A paste is one change, so a single unprintable character refuses the whole address, and
        // the field stays empty and unmarked.
        QTest::addRow("email, %s pasted", character.name)
            << email << QStringLiteral("pasted") << inside << QString() << false
            << FieldRule(&KEPFieldRules::isEmailAccepted);
        // What came from a row must not be altered behind the user's back, so the character stays
        // and the mark shows that something is wrong.
        QTest::addRow("email, %s stored", character.name)
            << email << QStringLiteral("stored") << inside << inside << true
            << FieldRule(&KEPFieldRules::isEmailAccepted);
    }
}

void LineEditsTest::fieldRulesKeepTheTextAndMarkWhatTheCheckRefuses()
{
    QFETCH(EditFactory, factory);
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, shown);
    QFETCH(bool, marked);
    QFETCH(FieldRule, rule);
    const FocusedEdit focused(factory);
    // Without the focus the mark on leaving would not be tested, so the row stops here if the
    // window could not be activated.
    QVERIFY(focused.hasFocus());
    KEPBaseLineEdit *edit = focused.edit;

    if (how == QLatin1String("stored")) {
        edit->setKEPText(input);
    } else if (how == QLatin1String("pasted")) {
        // Goes through the real clipboard and the paste key, so the text takes the same path as a
        // user's paste and meets the validator as a whole.
        QApplication::clipboard()->setText(input);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else {
        typeText(edit, input);
    }
    // Stored rows are left as well: a filled text has to survive that unchanged, and its mark with
    // it.
    focusOut(edit);

    QCOMPARE(edit->getKEPText(), shown);
    QCOMPARE(isMarked(edit), marked);
    // The check reads the field's verdict, and the rule's own where a
    // column has one.
    QCOMPARE(KEPControlAdapter(edit).isKEPFieldValid(), !marked);
    // An empty text is not put to the rule, because the field already counts it as valid and this
    // test settles nothing about what the rule says to it.
    if (rule != nullptr && !shown.isEmpty())
        QCOMPARE(rule(shown), !marked);
    // A save names a line break for what it is.
    if (rule != nullptr)
        QCOMPARE(edit->property("KEPEntryProblem").toString(),
                 KEPFieldRules::lineBreakProblem(shown));
}

void LineEditsTest::aCutAtTheLimitNeverSplitsACharacter_data()
{
    QTest::addColumn<bool>("plain");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("kept");
    // One code point but two UTF-16 units, and maxLength counts units. After 9,998 characters a
    // limit of 9,999 leaves room for half of it.
    const QString emoji = QStringLiteral("\U0001F600");
    // Qt's own cut keeps whole code points, but not what a user sees as
    // one character: a flag is two of them, a family five, a letter with
    // its accent two.
    const QString flag = QStringLiteral("\U0001F1E8\U0001F1F3");
    // Eight units: three people of two units each and two joiners. After 15 characters a limit of
    // 18 has room for three units, which would leave one person and a dangling joiner.
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    const QString accented = QStringLiteral("e\u0301");
    // The lengths are picked so that a limit of 18 falls inside what is inserted. It leaves 3
    // units for the eight of the family, 2 for the four of the flag, and 1 for the two of the
    // emoji or the accented letter.
    const QString a15 = QString(15, QLatin1Char('9'));
    const QString a16 = QString(16, QLatin1Char('9'));
    const QString a17 = QString(17, QLatin1Char('9'));
    const QString a9998 = QString(9998, QLatin1Char('a'));
    // A field of the project and a plain line edit of a form, which the
    // form's binding gives the cut.
    for (const bool plain : {false, true}) {
        // Keeps the row names of the two passes apart: the same twelve rows are added for each
        // kind of edit, 24 in all.
        const QString field =
            plain ? QStringLiteral("plain line edit, ") : QStringLiteral("field, ");
        // qPrintable points into a temporary that is gone after this statement; that is enough
        // because newRow copies the name.
        QTest::newRow(qPrintable(field + QStringLiteral("9,999: an emoji pasted at the end")))
            << plain << 9999 << "pasted" << a9998 << emoji << a9998;
        QTest::newRow(qPrintable(field + QStringLiteral("9,999: an emoji typed at the end")))
            << plain << 9999 << "typed" << a9998 << emoji << a9998;
        QTest::newRow(qPrintable(field + QStringLiteral("9,999: an emoji stored at the end")))
            << plain << 9999 << "stored" << a9998 << emoji << a9998;
        QTest::newRow(qPrintable(field + QStringLiteral("18: an emoji stored at the end")))
            << plain << 18 << "stored" << a17 << emoji << a17;
        // One unit is free, and the emoji needs two. It has to be dropped whole, and the
        // characters behind the cursor must not be pushed out to make room.
        QTest::newRow(qPrintable(field + QStringLiteral("18: an emoji pasted in the middle")))
            << plain << 18 << "pasted at 5" << a17 << emoji << a17;
        // 17 and 2 make 19, exactly the limit, so nothing may be cut.
        QTest::newRow(qPrintable(field + QStringLiteral("19: an emoji that fits stays")))
            << plain << 19 << "pasted" << a17 << emoji << a17 + emoji;
        QTest::newRow(qPrintable(field + QStringLiteral("18: a flag pasted at the end")))
            << plain << 18 << "pasted" << a16 << flag << a16;
        QTest::newRow(qPrintable(field + QStringLiteral("18: a flag typed at the end")))
            << plain << 18 << "typed" << a16 << flag << a16;
        QTest::newRow(qPrintable(field + QStringLiteral("18: a family pasted in the middle")))
            << plain << 18 << "pasted at 5" << a15 << family << a15;
        QTest::newRow(qPrintable(field + QStringLiteral("18: a family typed at the end")))
            << plain << 18 << "typed" << a15 << family << a15;
        QTest::newRow(
            qPrintable(field + QStringLiteral("18: an accented letter pasted at the end")))
            << plain << 18 << "pasted" << a17 << accented << a17;
        // The flag takes four units: 16 and 4 make 20, which fits to the last unit.
        QTest::newRow(qPrintable(field + QStringLiteral("20: a flag that fits stays")))
            << plain << 20 << "typed" << a16 << flag << a16 + flag;
    }
}

void LineEditsTest::aCutAtTheLimitNeverSplitsACharacter()
{
    QFETCH(bool, plain);
    QFETCH(int, limit);
    QFETCH(QString, how);
    QFETCH(QString, before);
    QFETCH(QString, inserted);
    QFETCH(QString, kept);
    QWidget form;
    // Either edit belongs to form, which deletes it at the end of the test.
    QLineEdit *edit = plain ? new QLineEdit(&form) : new KEPBaseLineEdit(&form);
    if (plain) {
        // A plain QLineEdit gets the cut through this call, made once the edit is a child of form.
        // KEPBaseLineEdit is expected to cut the same way without it.
        KEPLengthCut::installBelow(&form);
    }
    // Set after the cut was installed, so the cut has to go by a limit given later and not by one
    // noted at installation.
    edit->setMaxLength(limit);
    // Stored values come in as a page's fill puts them in.
    KEPControlAdapter field(edit);
    if (how == QLatin1String("stored")) {
        // The whole text comes in one fill, so the cut falls in the value itself and not in
        // something added to it.
        field.setKEPData(before + inserted);
    } else {
        field.setKEPData(before);
        // "pasted at 5" puts the cursor inside the text; the other ways insert at its end. The
        // position has to be set after the fill, which moves the cursor.
        edit->setCursorPosition(how.endsWith(QLatin1String("at 5")) ? 5 : before.size());
        if (how == QLatin1String("typed")) {
            // Emoji and flags have no key of their own, so typing them means a commit from an
            // input method. It brings the whole character in a single event.
            QInputMethodEvent event;
            event.setCommitString(inserted);
            QApplication::sendEvent(edit, &event);
        } else {
            QApplication::clipboard()->setText(inserted);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        }
    }
    QCOMPARE(edit->text(), kept);
    QCOMPARE(field.getKEPData().toString(), kept);
    const QString text = edit->text();
    // Looks for half a surrogate pair without relying on the kept column: a low half must follow a
    // high one, and a high half must be followed by a low one. The index checks come first, so
    // neither end of the text is overrun.
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        QVERIFY(!ch.isLowSurrogate() || (i > 0 && text.at(i - 1).isHighSurrogate()));
        QVERIFY(!ch.isHighSurrogate() || (i + 1 < text.size() && text.at(i + 1).isLowSurrogate()));
    }
    // Typing goes on at the end of what is left.
    QTest::keyClick(edit, Qt::Key_End);
    QCOMPARE(edit->cursorPosition(), text.size());
}

void LineEditsTest::disabledEditHidesItsHint()
{
    KEPMobilePhoneLineEdit edit;
    QCOMPARE(edit.placeholderText(), QStringLiteral("输入手机号码"));
    // Takes effect within the call, with no event loop needed. The edit has to keep the hint
    // somewhere while it is hidden, since enabling must bring the same words back.
    edit.setEnabled(false);
    QVERIFY(edit.placeholderText().isEmpty());
    edit.setEnabled(true);
    QCOMPARE(edit.placeholderText(), QStringLiteral("输入手机号码"));
}

// An empty family keeps the font family of the page, and the scale is applied to its point size.
// If the named serif font is not installed, Qt picks another, and the test still holds because it
// measures the font in use.
void LineEditsTest::aLeastCharacterCountHoldsInEveryFont_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QString>("family");
    QTest::newRow("the page's font") << 1.0 << QString();
    QTest::newRow("twice as large") << 2.0 << QString();
    QTest::newRow("serif, smaller") << 0.75 << QStringLiteral("Noto Serif CJK SC");
}

// An edit a form gives a least count of characters lays itself out, in a
// layout with no room, wide enough to draw that many whole in the font it
// has now, a font set after the form was built included; one without the
// count shrinks below them.
void LineEditsTest::aLeastCharacterCountHoldsInEveryFont()
{
    QFETCH(qreal, scale);
    QFETCH(QString, family);
    QWidget page;
    auto *layout = new QHBoxLayout(&page);
    // The edits get their parent from addWidget below and are deleted with page.
    auto *counted = new KEPBaseLineEdit;
    auto *plain = new KEPBaseLineEdit;
    // Six is the number of characters in the keyword below, so the least width asked for is just
    // what the keyword needs.
    counted->setLeastCharacters(6);
    layout->addWidget(counted);
    layout->addWidget(plain);
    const QString keyword = QStringLiteral("精密数控加工");
    for (KEPBaseLineEdit *edit : {counted, plain}) {
        edit->setText(keyword);
    }
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QFont font = page.font();
    if (!family.isEmpty()) {
        font.setFamily(family);
    }
    // Needs a page font given in points; one set in pixels reports a point size of -1, and scaling
    // that makes no sense.
    font.setPointSizeF(font.pointSizeF() * scale);
    // Set after the page is shown and passed on to the children, so a width worked out once when
    // the edit was built would be too small at twice the size.
    page.setFont(font);
    // Lets the font change and the new layout request be handled first. The minimum size asked for
    // next would otherwise still belong to the old font.
    QCoreApplication::processEvents();
    // Squeezes the page to the least its layout allows, so each edit gets its own minimum and no
    // spare width that would hide one that is too narrow.
    page.resize(page.minimumSizeHint());
    QCoreApplication::processEvents();

    // Works out the width left for text from the style, by filling the frame option by hand, since
    // initStyleOption is protected and cannot be called from here. The result is four pixels less
    // than the contents rectangle of the style.
    const auto room = [](const QLineEdit *edit) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
        const QRect text =
            edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        return text.width() - 2 * 2;
    };
    // Measured in the font the edit has after the change, so the need grows with the scale.
    const int needs = counted->fontMetrics().horizontalAdvance(keyword);
    QVERIFY2(room(counted) >= needs,
             qPrintable(QStringLiteral("%1 px of %2").arg(room(counted)).arg(needs)));
    // The counterpart that gives the check above its meaning: if the edit without a count had room
    // too, the page was not tight and the first result would prove nothing.
    QVERIFY(room(plain) < needs);
}

void LineEditsTest::theCutLeavesALineEditInItsDestructorAlone_data()
{
    QTest::addColumn<bool>("plain");
    QTest::newRow("the project's line edit") << false;
    QTest::newRow("a plain line edit with the cut") << true;
}

// A line edit deleted while it has the focus in its active window, as a
// form page that goes with the focus in one of its fields: the cut no
// longer treats it as a line edit, whatever it is sent from its destructor.
void LineEditsTest::theCutLeavesALineEditInItsDestructorAlone()
{
    QFETCH(bool, plain);
    QWidget window;
    QLineEdit *edit = nullptr;
    if (plain) {
        edit = new QLineEdit(&window);
        // The plain edit gets its limit together with the cut in this one call, while the edit of
        // the project just needs its maximum length.
        KEPLengthCut::limit(edit, 2);
    } else {
        edit = new KEPBaseLineEdit(&window);
        edit->setMaxLength(2);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    // Without the focus ~QWidget has no focus-out to send, and the probe would wait for nothing.
    QVERIFY(edit->hasFocus());
    // Four characters against a limit of two. A cut that still took the widget for a line edit
    // would shorten the commit, so the full text shows it was left alone.
    const QString commit = QStringLiteral("一二三四");
    // Made last, after the limit is in place, and on the stack, so that it is still there during
    // the delete below.
    DyingEditProbe probe(edit, commit);

    // Deleted by hand although window is its parent: a child takes itself off its parent's list in
    // its destructor, so it is not deleted a second time. No code below may use edit.
    delete edit;

    // Checked first, because the comparison after it means something only if the commit was really
    // sent.
    QVERIFY(probe.focusOutsWhileDying > 0);
    QCOMPARE(probe.committed, commit);
}

// The class has Q_OBJECT but is defined in a .cpp file, so its moc output is included right after
// this, once the class is complete. Without that include the meta-object would be missing at link
// time.
KEP_REGISTER_TEST(LineEditsTest)
#include "test_lineedits.moc"
