#include "KEPControlAdapter.h"
#include "KEPFieldRules.h"
#include "KEPIdNumberField.h"
#include "KEPRulesPromises.h"
#include "KEPTestRegistry.h"
#include "KEPTestSupport.h"
#include "KEPTyping.h"
#include "KEPValidatedLineEdits.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using Judge = std::function<bool(const QString &)>;
using EditFactory = std::function<KEPValidatedLineEdit *()>;
using LineFactory = std::function<QLineEdit *()>;

template <typename T> EditFactory make()
{
    return [] { return new T; };
}

Judge idNumberRule(const QString &idType)
{
    return [idType](const QString &number) {
        return KEPFieldRules::isIdNumberAccepted(idType, number);
    };
}

// What the check makes of a column, by the rule the fields of that kind
// share.
struct RuleCase
{
    const char *name;
    Judge judge;
    QString accepted;
};

const QVector<RuleCase> &ruleCases()
{
    static const QVector<RuleCase> cases = {
        {"email", &KEPFieldRules::isEmailAccepted, QStringLiteral("a@b.c")},
        {"mobile", &KEPFieldRules::isMobileNumberAccepted, QStringLiteral("13800138000")},
        {"postal code", &KEPFieldRules::isPostalCodeAccepted, QStringLiteral("100000")},
        {"resident 18", idNumberRule(QStringLiteral("居民身份证")),
         QStringLiteral("11010519491231002X")},
        {"resident 15", idNumberRule(QStringLiteral("居民身份证")),
         QStringLiteral("110105491231002")},
        {"permanent residence", idNumberRule(QStringLiteral("永居证")),
         QStringLiteral("ABC123456789012345")},
        {"Taiwan permit", idNumberRule(QStringLiteral("台胞证")), QStringLiteral("12345678")},
        {"home-return permit", idNumberRule(QStringLiteral("回乡证")), QStringLiteral("H12345678")},
        {"Hong Kong", idNumberRule(QStringLiteral("香港身份证")), QStringLiteral("A1234567")},
        {"Macao", idNumberRule(QStringLiteral("澳门身份证")), QStringLiteral("12345678")},
        {"percent", &KEPFieldRules::isPercentAccepted, QStringLiteral("99.5")},
        {"ranking", [](const QString &text) { return KEPFieldRules::isRankingAccepted(text); },
         QStringLiteral("1/3")},
    };
    return cases;
}

// What may follow or precede an accepted text and must make it refused.
struct Tail
{
    const char *name;
    QString before;
    QString after;
};

const Tail tails[] = {
    {"a trailing line feed", QString(), QStringLiteral("\n")},
    {"a trailing carriage return and line feed", QString(), QStringLiteral("\r\n")},
    {"a trailing blank", QString(), QStringLiteral(" ")},
    {"two trailing line feeds", QString(), QStringLiteral("\n\n")},
    {"a leading line feed", QStringLiteral("\n"), QString()},
};

// A number beyond the range of a double.
const QString beyondDouble = QString(309, QLatin1Char('9'));

// Shows the edit alone in the window and gives it the focus, as a user
// finds a field before typing into it; false where the window never
// becomes active.
bool showFocused(QWidget &window, QLineEdit *edit)
{
    edit->setParent(&window);
    window.show();
    const bool active = QTest::qWaitForWindowActive(&window);
    edit->setFocus();
    return active;
}

// Brings the text into the focused edit by the road `how` names: pasted
// from the clipboard, committed by an input method, or typed key by key (a
// line end is Return, which ends the edit). A stored text is left to
// `store`, since a field is filled from its row in more than one way.
void bringText(QLineEdit *edit, const QString &how, const QString &text,
               const std::function<void()> &store)
{
    if (how == QLatin1String("stored")) {
        store();
    } else if (how == QLatin1String("typed")) {
        for (const QChar ch : text) {
            if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r'))
                QTest::keyClick(edit, Qt::Key_Return);
            else
                typeText(edit, QString(ch));
        }
    } else if (how == QLatin1String("pasted")) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(edit, &commit);
    }
}

} // namespace

Q_DECLARE_METATYPE(Judge)
Q_DECLARE_METATYPE(EditFactory)
Q_DECLARE_METATYPE(LineFactory)

class FieldRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void aRuleJudgesTheWholeText_data();
    void aRuleJudgesTheWholeText();
    void aValidatorTakesOnlyTheWholeText_data();
    void aValidatorTakesOnlyTheWholeText();
    void aFieldJudgesTheWholeText_data();
    void aFieldJudgesTheWholeText();
    void aDecimalThatIsNoNumberIsKeptAndMarked_data();
    void aDecimalThatIsNoNumberIsKeptAndMarked();
    void aDecimalIsReadDigitForDigit_data();
    void aDecimalIsReadDigitForDigit();
    void anAddressHoldsPrintableCharactersOnly_data();
    void anAddressHoldsPrintableCharactersOnly();
    void aLineBreakAfterANumberOrAnAddressIsKeptMarkedAndNamed_data();
    void aLineBreakAfterANumberOrAnAddressIsKeptMarkedAndNamed();
    void anInputThatOnceBrokeARuleOrTheCutKeepsThemNow_data();
    void anInputThatOnceBrokeARuleOrTheCutKeepsThemNow();
};

void FieldRulesTest::aRuleJudgesTheWholeText_data()
{
    QTest::addColumn<Judge>("judge");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");

    for (const RuleCase &rule : ruleCases()) {
        QTest::addRow("%s, alone", rule.name) << rule.judge << rule.accepted << true;
        for (const Tail &tail : tails) {
            QTest::addRow("%s, %s", rule.name, tail.name)
                << rule.judge << tail.before + rule.accepted + tail.after << false;
        }
    }
}

// The rules the fields, their validators and the declaration check share
// take only the whole text: PCRE's $ alone would let a final line feed by.
void FieldRulesTest::aRuleJudgesTheWholeText()
{
    QFETCH(Judge, judge);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QCOMPARE(judge(text), accepted);
}

void FieldRulesTest::aValidatorTakesOnlyTheWholeText_data()
{
    QTest::addColumn<LineFactory>("factory");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("acceptable");

    const auto validated = [](KEPValidatedLineEdit::Kind kind) -> LineFactory {
        return [kind] { return new KEPValidatedLineEdit(kind, nullptr); };
    };
    const auto idNumber = [](const QString &idType) -> LineFactory {
        return [idType] {
            auto *edit = new QLineEdit;
            KEPIdNumberField::applyInputRule(edit, idType);
            return edit;
        };
    };
    using Kind = KEPValidatedLineEdit::Kind;
    const struct
    {
        const char *name;
        LineFactory factory;
        QString accepted;
    } fields[] = {
        {"chinese", validated(Kind::Chinese), QStringLiteral("李明")},
        {"chinese and number", validated(Kind::ChineseAndNumber), QStringLiteral("一号楼1")},
        {"english", validated(Kind::English), QStringLiteral("Li Ming")},
        {"number", validated(Kind::Number), QStringLiteral("123")},
        {"telephone", validated(Kind::Telephone), QStringLiteral("01012345678")},
        {"postal code", validated(Kind::PostalCode), QStringLiteral("100000")},
        {"email", validated(Kind::Email), QStringLiteral("a@b.c")},
        {"mobile", validated(Kind::MobilePhone), QStringLiteral("13800138000")},
        {"resident number", idNumber(QStringLiteral("居民身份证")),
         QStringLiteral("11010519491231002X")},
        {"Hong Kong number", idNumber(QStringLiteral("香港身份证")), QStringLiteral("A1234567")},
        {"Taiwan permit", idNumber(QStringLiteral("台胞证")), QStringLiteral("12345678")},
    };
    for (const auto &field : fields) {
        QTest::addRow("%s, alone", field.name) << field.factory << field.accepted << true;
        for (const Tail &tail : tails) {
            QTest::addRow("%s, %s", field.name, tail.name)
                << field.factory << tail.before + field.accepted + tail.after << false;
        }
    }
}

// What a field's validator takes as a finished text is whole: a line end
// or a blank around it leaves it unfinished or refused.
void FieldRulesTest::aValidatorTakesOnlyTheWholeText()
{
    QFETCH(LineFactory, factory);
    QFETCH(QString, text);
    QFETCH(bool, acceptable);

    const std::unique_ptr<QLineEdit> edit(factory());
    QVERIFY(edit->validator() != nullptr);
    int position = text.size();
    QCOMPARE(edit->validator()->validate(text, position) == QValidator::Acceptable, acceptable);
}

void FieldRulesTest::aFieldJudgesTheWholeText_data()
{
    QTest::addColumn<EditFactory>("factory");
    QTest::addColumn<Judge>("judge");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");

    const struct
    {
        const char *name;
        EditFactory factory;
        Judge judge;
        QString accepted;
    } fields[] = {
        {"email", make<KEPEmailLineEdit>(), &KEPFieldRules::isEmailAccepted,
         QStringLiteral("a@b.c")},
        {"mobile", make<KEPMobilePhoneLineEdit>(), &KEPFieldRules::isMobileNumberAccepted,
         QStringLiteral("13800138000")},
        {"postal code", make<KEPPostalCodeLineEdit>(), &KEPFieldRules::isPostalCodeAccepted,
         QStringLiteral("100000")},
        {"percent", make<KEPPercentNumberLineEdit>(), &KEPFieldRules::isPercentAccepted,
         QStringLiteral("50")},
    };
    const char *const roads[] = {"stored", "typed", "pasted", "committed"};
    for (const auto &field : fields) {
        for (const char *road : roads) {
            for (const Tail &tail : tails) {
                QTest::addRow("%s, %s, %s", field.name, road, tail.name)
                    << field.factory << field.judge << QString::fromLatin1(road)
                    << tail.before + field.accepted + tail.after;
            }
        }
    }
}

// Whatever road a text with a line end or a blank around it takes into a
// field, the field never holds it as valid: it is refused, made into a
// value the rule takes (a mobile number loses its blanks when the edit
// ends), or kept and marked. The field, its validator and the check agree.
void FieldRulesTest::aFieldJudgesTheWholeText()
{
    QFETCH(EditFactory, factory);
    QFETCH(Judge, judge);
    QFETCH(QString, how);
    QFETCH(QString, text);

    QWidget window;
    KEPValidatedLineEdit *edit = factory();
    QVERIFY(showFocused(window, edit));
    bringText(edit, how, text, [&] { edit->setKEPText(text); });
    KEPTest::focusOut(edit);

    const QString held = edit->getKEPText();
    const bool valid = KEPControlAdapter(edit).isKEPFieldValid();
    QVERIFY2(!(valid && held.contains(QRegularExpression(QStringLiteral("^\\s|\\s\\z")))),
             qPrintable(QStringLiteral("held as valid: \"%1\"").arg(held.toHtmlEscaped())));
    if (!held.isEmpty()) {
        QCOMPARE(valid, judge(held));
        QCOMPARE(KEPTest::isMarked(edit), !valid);
        QString validated = held;
        int position = validated.size();
        QCOMPARE(edit->validator()->validate(validated, position) == QValidator::Acceptable, valid);
    }
}

void FieldRulesTest::aDecimalThatIsNoNumberIsKeptAndMarked_data()
{
    QTest::addColumn<EditFactory>("factory");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("marked");

    const struct
    {
        const char *name;
        EditFactory factory;
    } fields[] = {
        {"decimal", make<KEPDoubleNumberLineEdit>()},
        {"one decimal", make<KEPDoubleNumberDot1LineEdit>()},
        {"two decimals", make<KEPDoubleNumberDot2LineEdit>()},
        {"positive", make<KEPPositiveDoubleNumberLineEdit>()},
        {"negative", make<KEPNegativeDoubleNumberLineEdit>()},
        {"percent without limits", make<KEPPercentNumberNoLimitLineEdit>()},
    };
    for (const auto &field : fields) {
        for (const char *how : {"typed", "stored"}) {
            QTest::addRow("%s, %s", field.name, how)
                << field.factory << QString::fromLatin1(how) << beyondDouble << true;
        }
        // What only a stored row brings is no number either.
        const struct
        {
            const char *name;
            QString text;
        } stored[] = {
            {"words", QStringLiteral("十二点五")},
            {"an exponent beyond the range", QStringLiteral("1e400")},
            {"NaN", QStringLiteral("NaN")},
            {"inf", QStringLiteral("inf")},
            {"minus inf", QStringLiteral("-inf")},
            {"a leading blank", QStringLiteral(" 1.5")},
            {"a trailing line feed", QStringLiteral("1.5\n")},
            {"a lone minus", QStringLiteral("-")},
            {"a lone point", QStringLiteral(".")},
        };
        for (const auto &text : stored) {
            QTest::addRow("%s, %s stored", field.name, text.name)
                << field.factory << "stored" << text.text << true;
        }
    }
    // Digits a double would change are refused as they stand; digits it
    // keeps, with more decimals than the field shows, are a number.
    for (const auto &field : fields) {
        QTest::addRow("%s, 9007199254740993 typed", field.name)
            << field.factory << "typed" << QStringLiteral("9007199254740993") << true;
        QTest::addRow("%s, twenty significant digits stored", field.name)
            << field.factory << "stored" << QStringLiteral("12345678901234567891") << true;
        QTest::addRow("%s, 1e-400 stored", field.name)
            << field.factory << "stored" << QStringLiteral("1e-400") << true;
        QTest::addRow("%s, 3.14159 stored", field.name)
            << field.factory << "stored" << QStringLiteral("3.14159") << false;
        QTest::addRow("%s, 1E-3 stored", field.name)
            << field.factory << "stored" << QStringLiteral("1E-3") << false;
    }
    QTest::newRow("negative, below the range") << make<KEPNegativeDoubleNumberLineEdit>() << "typed"
                                               << QLatin1Char('-') + beyondDouble << true;
    QTest::newRow("two decimals, a point in the nines")
        << make<KEPDoubleNumberDot2LineEdit>() << "typed" << beyondDouble + QStringLiteral(".5")
        << true;
}

// A text a decimal field cannot read as a number stays as the user typed
// it or the row brought it, marked, so that the user sees what to mend: it
// never becomes "0.0" or another value, also when the field is left.
void FieldRulesTest::aDecimalThatIsNoNumberIsKeptAndMarked()
{
    QFETCH(EditFactory, factory);
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(bool, marked);

    QWidget window;
    KEPValidatedLineEdit *edit = factory();
    QVERIFY(showFocused(window, edit));

    if (how == QLatin1String("typed"))
        typeText(edit, text);
    else
        edit->setKEPText(text);
    QCOMPARE(edit->getKEPText(), text);
    KEPTest::focusOut(edit);

    QCOMPARE(edit->getKEPText(), text);
    QCOMPARE(KEPTest::isMarked(edit), marked);
    QCOMPARE(KEPControlAdapter(edit).isKEPFieldValid(), !marked);
}

void FieldRulesTest::aDecimalIsReadDigitForDigit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::addColumn<QString>("same");
    QTest::addColumn<QString>("other");

    QTest::newRow("trailing zeros") << "3.10" << true << "3.1"
                                    << "3.11";
    QTest::newRow("more decimals than shown") << "3.14159" << true << "3.141590"
                                              << "3.1";
    QTest::newRow("an exponent") << "1E-3" << true << "0.001"
                                 << "0.0";
    QTest::newRow("a whole number with a point") << "12" << true << "12.0"
                                                 << "120";
    QTest::newRow("leading zeros") << "007.50" << true << "7.5"
                                   << "75";
    QTest::newRow("minus zero") << "-0.0" << true << "0"
                                << "-1";
    QTest::newRow("a sign") << "-2" << true << "-2.0"
                            << "2.0";
    QTest::newRow("seventeen digits a double keeps")
        << "0.30000000000000004" << true << "3.0000000000000004e-1"
        << "0.3";
    QTest::newRow("2^53 + 1") << "9007199254740993" << false << "9007199254740993.0"
                              << "9007199254740992.0";
    QTest::newRow("twenty significant digits")
        << "12345678901234567891" << false << "1.2345678901234567891e19"
        << "12345678901234567000";
    QTest::newRow("below the smallest double") << "1e-400" << false << "0.1e-399"
                                               << "0";
    QTest::newRow("a large power of ten") << "1e22" << true << "10000000000000000000000"
                                          << "1e21";
}

// A decimal field reads a number only where a double holds it digit for
// digit, and compares numbers by their digits: what it shows, saves and
// the check reads is the number written.
void FieldRulesTest::aDecimalIsReadDigitForDigit()
{
    QFETCH(QString, text);
    QFETCH(bool, number);
    QFETCH(QString, same);
    QFETCH(QString, other);
    QCOMPARE(KEPFieldRules::decimalNumber(text).has_value(), number);
    QCOMPARE(KEPFieldRules::isDecimalAccepted(text), number);
    QVERIFY(KEPFieldRules::isSameDecimal(text, same));
    QVERIFY(KEPFieldRules::isSameDecimal(same, text));
    QVERIFY(!KEPFieldRules::isSameDecimal(text, other));
    QVERIFY(!KEPFieldRules::isSameDecimal(text, QStringLiteral("no number")));
}

void FieldRulesTest::anAddressHoldsPrintableCharactersOnly_data()
{
    QTest::addColumn<QString>("address");
    const struct
    {
        const char *name;
        uint code;
    } characters[] = {
        {"NUL", 0x0000},
        {"U+001F", 0x001F},
        {"DEL", 0x007F},
        {"a C1 control", 0x0085},
        {"a soft hyphen", 0x00AD},
        {"a zero-width space", 0x200B},
        {"a left-to-right mark", 0x200E},
        {"a right-to-left override", 0x202E},
        {"a byte-order mark", 0xFEFF},
        {"a line separator", 0x2028},
        {"a private-use character", 0xE000},
        {"a language tag", 0xE0001},
    };
    for (const auto &character : characters) {
        // fromUcs4 would take a byte-order mark for one and drop it.
        const QString ch = character.code > 0xFFFF ? QString::fromUcs4(&character.code, 1)
                                                   : QString(QChar(ushort(character.code)));
        QTest::addRow("%s at the start", character.name) << ch + QStringLiteral("li@b.cn");
        QTest::addRow("%s in the name", character.name) << QStringLiteral("l") + ch + "i@b.cn";
        QTest::addRow("%s in the domain", character.name) << QStringLiteral("li@b") + ch + ".cn";
        QTest::addRow("%s at the end", character.name) << QStringLiteral("li@b.cn") + ch;
    }
    QTest::newRow("a lone surrogate") << QStringLiteral("li") + QChar(0xD800) + "@b.cn";
}

// An e-mail address holds printable characters only, as the rule judges
// it for the field, its typing and the check.
void FieldRulesTest::anAddressHoldsPrintableCharactersOnly()
{
    QFETCH(QString, address);
    QVERIFY(KEPFieldRules::isEmailAccepted(QStringLiteral("li@b.cn")));
    QVERIFY(!KEPFieldRules::isEmailAccepted(address));
    KEPEmailLineEdit edit;
    int position = address.size();
    QString typed = address;
    QVERIFY(edit.validator()->validate(typed, position) != QValidator::Acceptable);
    edit.setKEPText(address);
    QCOMPARE(edit.getKEPText(), address);
    QVERIFY(!KEPControlAdapter(&edit).isKEPFieldValid());
}

void FieldRulesTest::aLineBreakAfterANumberOrAnAddressIsKeptMarkedAndNamed_data()
{
    QTest::addColumn<LineFactory>("factory");
    QTest::addColumn<Judge>("judge");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");

    const auto idNumber = []() -> QLineEdit * {
        auto *edit = new KEPIdCodeLineEdit;
        KEPIdNumberField::applyTypeChange(edit, QStringLiteral("居民身份证"));
        return edit;
    };
    const struct
    {
        const char *name;
        LineFactory factory;
        Judge judge;
        QString accepted;
    } fields[] = {
        {"email", [] { return new KEPEmailLineEdit; }, &KEPFieldRules::isEmailAccepted,
         QStringLiteral("li@b.cn")},
        {"identity number", idNumber, idNumberRule(QStringLiteral("居民身份证")),
         QStringLiteral("11010519491231002X")},
        {"mobile", [] { return new KEPMobilePhoneLineEdit; },
         &KEPFieldRules::isMobileNumberAccepted, QStringLiteral("13800138000")},
        {"postal code", [] { return new KEPPostalCodeLineEdit; },
         &KEPFieldRules::isPostalCodeAccepted, QStringLiteral("100080")},
    };
    const char *const roads[] = {"pasted", "committed", "stored"};
    const struct
    {
        const char *name;
        QString text;
    } breaks[] = {{"LF", QStringLiteral("\n")},
                  {"CR LF", QStringLiteral("\r\n")},
                  {"CR", QStringLiteral("\r")}};
    for (const auto &field : fields) {
        for (const char *road : roads) {
            for (const auto &lineBreak : breaks) {
                QTest::addRow("%s, %s with a trailing %s", field.name, road, lineBreak.name)
                    << field.factory << field.judge << QString::fromLatin1(road)
                    << field.accepted + lineBreak.text;
            }
        }
    }
}

// A line break pasted, committed or stored after an e-mail address, an
// identity number, a mobile number or a postal code: each field keeps the
// text as it came, marks it when left, its rule and the check refuse it,
// and a save names the line break. Without it the text is taken.
void FieldRulesTest::aLineBreakAfterANumberOrAnAddressIsKeptMarkedAndNamed()
{
    QFETCH(LineFactory, factory);
    QFETCH(Judge, judge);
    QFETCH(QString, how);
    QFETCH(QString, text);

    QWidget window;
    QLineEdit *edit = factory();
    QVERIFY(showFocused(window, edit));
    bringText(edit, how, text, [&] { KEPControlAdapter(edit).setKEPData(text); });
    KEPTest::focusOut(edit);

    QCOMPARE(edit->text(), text);
    QVERIFY(!judge(text));
    QVERIFY(!KEPControlAdapter(edit).isKEPFieldValid());
    QVERIFY(KEPTest::isMarked(edit));
    QCOMPARE(edit->property("KEPEntryProblem").toString(), QStringLiteral("含有换行，请检查。"));

    const QString mended = text.left(KEPFieldRules::trailingLineBreakAt(text));
    KEPControlAdapter(edit).setKEPData(mended);
    QVERIFY(judge(mended));
    QVERIFY(KEPControlAdapter(edit).isKEPFieldValid());
    QVERIFY(edit->property("KEPEntryProblem").toString().isEmpty());
}

void FieldRulesTest::anInputThatOnceBrokeARuleOrTheCutKeepsThemNow_data()
{
    QTest::addColumn<QByteArray>("input");
    const auto found = KEPTest::foundFuzzInputs(QStringLiteral("fuzz_rules"));
    for (const auto &input : found)
        QTest::newRow(qPrintable(input.first)) << input.second;
    if (found.isEmpty())
        QTest::newRow("none found") << QByteArray();
}

// Each input the rules' fuzz target once found a fault with, judged by the
// target's own promises (the rules take only a whole text, the cut ends
// between whole characters within its limit).
void FieldRulesTest::anInputThatOnceBrokeARuleOrTheCutKeepsThemNow()
{
    QFETCH(QByteArray, input);
    QVERIFY2(input.size() >= 2,
             qPrintable(QStringLiteral("no found input of two bytes or more in ") +
                        KEPTest::fuzzCorpusFolder(QStringLiteral("fuzz_rules"))));
    const QString broken = KEPRulesPromises::broken(input);
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
}

KEP_REGISTER_TEST(FieldRulesTest)
#include "test_fieldrules.moc"
