#include "KEPValidatedLineEdits.h"

#include "KEPFieldRules.h"

#include <QDoubleValidator>
#include <QLocale>
#include <QRegExpValidator>
#include <QRegularExpressionValidator>

#include <limits>
#include <optional>

namespace {

using Kind = KEPValidatedLineEdit::Kind;

// FieldKind: the field rules' table gives the typing and judges the whole
// text (the field is invalid while that fails).
enum class Check { None, RegExp, Pcre, Decimal, Integer, FieldKind };

// What a rule does beyond its validator. JudgeRange: a number outside the
// validator's bounds is kept as typed and makes the field invalid.
enum Extra { NoExtra = 0, ReformatOnFocusOut = 1, JudgeRange = 2 };

const double smallestPositive = std::numeric_limits<double>::min();
const double largest = std::numeric_limits<double>::max();
const double infinity = std::numeric_limits<double>::infinity();

// The shared hints.
const char *const hintPercent = "输入0到100之间的数值";
const char *const hintChinese = "请输入中文";
const char *const hintEmail = "输入电子邮箱地址";
const char *const hintEnglish = "请输入英文";
const char *const hintIdCode = "输入证件号码";

struct Rule
{
    Kind kind;
    Check check;
    const char *pattern;
    bool inputMethod;
    const char *placeholder;
    double bottom;
    double top;
    int decimals;
    int extras;
    int maxLength; // 0 keeps the field's default
};

const Rule rules[] = {
    {Kind::Chinese, Check::Pcre, "^[\\x{4E00}-\\x{9FA5}A-Za-z.]+$", true, hintChinese, 0, 0, 0,
     NoExtra, 0},
    {Kind::ChineseAndNumber, Check::RegExp, "^[一-龥•0-9]+$", true, hintChinese, 0, 0, 0, NoExtra,
     0},
    {Kind::OnlyChineseTip, Check::None, nullptr, true, hintChinese, 0, 0, 0, NoExtra, 0},
    {Kind::English, Check::RegExp, "^[A-Za-z]+(?:\\s[A-Za-z]+)*$", false, hintEnglish, 0, 0, 0,
     NoExtra, 0},
    {Kind::OnlyEnglishTip, Check::None, nullptr, true, hintEnglish, 0, 0, 0, NoExtra, 0},
    {Kind::Email, Check::FieldKind, nullptr, false, hintEmail, 0, 0, 0, NoExtra, 0},
    {Kind::NumberAndEnglishLetter, Check::RegExp, "[A-Za-z0-9]*", false, "输入数字和英文字母", 0, 0,
     0, NoExtra, 0},
    {Kind::IdCode, Check::RegExp, "[A-Za-z0-9]*", false, hintIdCode, 0, 0, 0, NoExtra, 0},
    {Kind::Number, Check::RegExp, "^[0-9]+$", false, nullptr, 0, 0, 0, NoExtra, 0},
    {Kind::NumberAndDot, Check::RegExp, "[0-9.]+", false, nullptr, 0, 0, 0, NoExtra, 0},
    {Kind::Number0To100, Check::Integer, nullptr, false, hintPercent, 0, 100, 0, NoExtra, 0},
    {Kind::MobilePhone, Check::FieldKind, nullptr, false, "输入手机号码", 0, 0, 0, NoExtra, 0},
    {Kind::Telephone, Check::Pcre, "^\\d{11}$", false, "输入电话号码", 0, 0, 0, NoExtra, 0},
    // Its typing stops at six digits, and a pasted line break is kept.
    {Kind::PostalCode, Check::FieldKind, nullptr, false, "输入6位邮政编码", 0, 0, 0, NoExtra, 0},
    {Kind::DoubleNumber, Check::Decimal, nullptr, true, nullptr, smallestPositive, largest, 1,
     ReformatOnFocusOut, 0},
    {Kind::DoubleNumberDot1, Check::Decimal, nullptr, true, nullptr, smallestPositive, largest, 1,
     ReformatOnFocusOut, 0},
    {Kind::DoubleNumberDot2, Check::Decimal, nullptr, true, nullptr, smallestPositive, largest, 2,
     ReformatOnFocusOut, 0},
    {Kind::PositiveDoubleNumber, Check::Decimal, nullptr, true, nullptr, 0.0001, largest, 1,
     ReformatOnFocusOut, 0},
    {Kind::NegativeDoubleNumber, Check::Decimal, nullptr, true, nullptr, -largest, largest, 1,
     ReformatOnFocusOut, 0},
    {Kind::PercentNumber, Check::Decimal, nullptr, true, hintPercent, KEPFieldRules::kPercentBottom,
     KEPFieldRules::kPercentTop, 2, ReformatOnFocusOut | JudgeRange, 0},
    {Kind::PercentNumberDot1, Check::Decimal, nullptr, true, hintPercent,
     KEPFieldRules::kPercentBottom, KEPFieldRules::kPercentTop, 1, ReformatOnFocusOut | JudgeRange,
     0},
    {Kind::PercentNumberNoLimit, Check::Decimal, nullptr, true, nullptr, -infinity, infinity, 2,
     ReformatOnFocusOut | JudgeRange, 0},
    {Kind::PercentNumberNoTopLimit, Check::Decimal, nullptr, true, nullptr, 0, infinity, 2,
     ReformatOnFocusOut | JudgeRange, 0},
};

struct FieldKindRule
{
    Kind kind;
    QRegularExpression (*typed)();
    bool (*accepted)(const QString &);
    // What a finished edit becomes, or null where it stays as typed.
    QString (*finished)(const QString &);
};

const FieldKindRule fieldKindRules[] = {
    {Kind::Email, &KEPFieldRules::emailTyped, &KEPFieldRules::isEmailAccepted, nullptr},
    {Kind::MobilePhone, &KEPFieldRules::mobileNumberTyped, &KEPFieldRules::isMobileNumberAccepted,
     &KEPFieldRules::mobileNumberOf},
    {Kind::PostalCode, &KEPFieldRules::postalCodeTyped, &KEPFieldRules::isPostalCodeAccepted,
     nullptr},
};

// Lets typing make what the field kind's typed shape allows, and takes as
// final only what its rule accepts. A line break that ends a text of that
// shape (a paste of a copied line) is let in and stays unfinished, so that
// the field keeps and marks it. When an edit ends (Return, leaving the
// field) on a text the rule refuses, Qt asks fixup: the kind's finished form
// replaces the text only where that form is accepted, so a text that cannot
// become a value stays exactly as typed.
class FieldKindValidator : public QRegularExpressionValidator
{
public:
    FieldKindValidator(const FieldKindRule &rule, QObject *parent)
        : QRegularExpressionValidator(rule.typed(), parent), m_rule(rule)
    {
    }

    State validate(QString &input, int &position) const override
    {
        const int lineBreak = KEPFieldRules::trailingLineBreakAt(input);
        if (lineBreak < input.size()) {
            QString before = input.left(lineBreak);
            int at = qMin(position, lineBreak);
            const State state = QRegularExpressionValidator::validate(before, at);
            return state == Invalid || KEPFieldRules::holdsLineBreak(before) ? Invalid
                                                                             : Intermediate;
        }
        const State state = QRegularExpressionValidator::validate(input, position);
        if (state == Acceptable && !m_rule.accepted(input))
            return Intermediate;
        return state;
    }

    void fixup(QString &input) const override
    {
        if (m_rule.finished == nullptr)
            return;
        const QString finished = m_rule.finished(input);
        if (!finished.isNull())
            input = finished;
    }

private:
    const FieldKindRule &m_rule;
};

const FieldKindRule *fieldKindRuleFor(Kind kind)
{
    for (const FieldKindRule &rule : fieldKindRules) {
        if (rule.kind == kind)
            return &rule;
    }
    return nullptr;
}

const Rule &ruleFor(Kind kind)
{
    for (const Rule &rule : rules) {
        if (rule.kind == kind)
            return rule;
    }
    Q_UNREACHABLE();
}

// The one locale of typing and reading numbers: no group separators, a
// full stop as the decimal point.
QLocale numberLocale()
{
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

QValidator *makeValidator(const Rule &rule, QObject *parent)
{
    switch (rule.check) {
    case Check::None:
        return nullptr;
    case Check::RegExp:
        return new QRegExpValidator(QRegExp(QString::fromUtf8(rule.pattern)), parent);
    case Check::Pcre:
        return new QRegularExpressionValidator(QRegularExpression(QString::fromUtf8(rule.pattern)),
                                               parent);
    case Check::Integer:
        return new KEPIntValidator(int(rule.bottom), int(rule.top), parent);
    case Check::FieldKind:
        return new FieldKindValidator(*fieldKindRuleFor(rule.kind), parent);
    case Check::Decimal: {
        auto *validator = new QDoubleValidator(rule.bottom, rule.top, rule.decimals, parent);
        validator->setNotation(QDoubleValidator::StandardNotation);
        validator->setLocale(numberLocale());
        return validator;
    }
    }
    return nullptr;
}

// Reads an optional minus sign and digits only; anything else is no number.
bool readInteger(const QString &text, qlonglong *value)
{
    const int first = text.startsWith('-') ? 1 : 0;
    if (text.size() == first)
        return false;
    for (int i = first; i < text.size(); ++i) {
        if (text.at(i) < '0' || text.at(i) > '9')
            return false;
    }
    bool ok = false;
    *value = text.toLongLong(&ok, 10);
    return ok;
}

// A number's beginning that holds no digit yet: a point or a sign.
bool isNumberBegun(const QString &text)
{
    static const QRegularExpression begun(
        QRegularExpression::anchoredPattern(QStringLiteral("[+-]?\\.?")));
    return begun.match(text).hasMatch();
}

} // namespace

KEPIntValidator::KEPIntValidator(int bottom, int top, QObject *parent)
    : QIntValidator(bottom, top, parent)
{
}

QValidator::State KEPIntValidator::validate(QString &input, int &) const
{
    if (input.isEmpty())
        return Intermediate;
    if (input.startsWith('0') && input.size() > 1)
        return Invalid;
    qlonglong value = 0;
    if (!readInteger(input, &value))
        return Invalid;
    return value < bottom() || value > top() ? Invalid : Acceptable;
}

KEPValidatedLineEdit::KEPValidatedLineEdit(Kind kind, QWidget *parent) : KEPBaseLineEdit(parent)
{
    const Rule &rule = ruleFor(kind);
    setAttribute(Qt::WA_InputMethodEnabled, rule.inputMethod);
    if (QValidator *validator = makeValidator(rule, this))
        setValidator(validator);
    if (rule.placeholder)
        setPlaceholderText(QString::fromUtf8(rule.placeholder));
    if (rule.maxLength > 0)
        setMaxLength(rule.maxLength);
    if (rule.extras & ReformatOnFocusOut)
        m_decimals = rule.decimals;
    if (const FieldKindRule *kindRule = fieldKindRuleFor(kind))
        m_accepted = kindRule->accepted;
    if (rule.extras & JudgeRange) {
        m_judgesRange = true;
        m_bottom = rule.bottom;
        m_top = rule.top;
    }
    // The kinds whose rules refuse a line break say so when a save refuses
    // one, instead of only naming the field.
    switch (kind) {
    case Kind::Email:
    case Kind::MobilePhone:
    case Kind::PostalCode:
    case Kind::IdCode:
        connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
            setProperty("KEPEntryProblem", KEPFieldRules::lineBreakProblem(text));
        });
        break;
    default:
        break;
    }
}

void KEPValidatedLineEdit::focusOutEvent(QFocusEvent *event)
{
    // Only what the user edited is rewritten: a value a row put in stays as
    // it stands. A number out of range, or a text that is no number, stays
    // as well, so that the user sees what the mark is about; a lone point or
    // sign the user typed becomes 0. A number is shown with the field's
    // decimals only where that writes the same number: 3.14159 in a field
    // of one decimal is never made 3.1.
    if (m_decimals > 0 && !text().isEmpty() && isModified()) {
        if (isNumberBegun(text())) {
            setKEPText(numberLocale().toString(0.0, 'f', m_decimals));
        } else if (const std::optional<double> value = KEPFieldRules::decimalNumber(text());
                   value && isInRange()) {
            const QString shown = numberLocale().toString(*value, 'f', m_decimals);
            if (KEPFieldRules::isSameDecimal(shown, text()))
                setKEPText(shown);
        }
    }
    KEPBaseLineEdit::focusOutEvent(event);
    applyValidityColour();
}

bool KEPValidatedLineEdit::isCustomKEPFieldValid() const
{
    if (text().isEmpty())
        return true;
    if (m_judgesRange)
        return isInRange();
    // A decimal field holds a number or nothing: whatever it cannot read,
    // typed (one beyond the range of a double) or brought by a stored row
    // (words, blanks around a number), is refused and stays as it is. The
    // check judges a list row's decimal column by the same rule.
    if (m_decimals > 0)
        return KEPFieldRules::isDecimalAccepted(text());
    return m_accepted == nullptr || m_accepted(text());
}

bool KEPValidatedLineEdit::marksWhileTyping() const
{
    return m_accepted == nullptr && !m_judgesRange && m_decimals == 0;
}

bool KEPValidatedLineEdit::isInRange() const
{
    // The check judges stored rows of a list by the same rule.
    return !m_judgesRange || KEPFieldRules::isNumberWithin(text(), m_bottom, m_top);
}

KEPChineseLineEdit::KEPChineseLineEdit(QWidget *parent)
    : KEPValidatedLineEdit(Kind::Chinese, parent)
{
}

KEPChineseAndNumberLineEdit::KEPChineseAndNumberLineEdit(QWidget *parent)
    : KEPValidatedLineEdit(Kind::ChineseAndNumber, parent)
{
}

KEPOnlyChineseTipLineEdit::KEPOnlyChineseTipLineEdit(QWidget *parent)
    : KEPValidatedLineEdit(Kind::OnlyChineseTip, parent)
{
}

KEPEnglishLineEdit::KEPEnglishLineEdit(QWidget *parent)
    : KEPValidatedLineEdit(Kind::English, parent)
{
}

KEPOnlyEnglishTipLineEdit::KEPOnlyEnglishTipLineEdit(QWidget *parent)
    : KEPValidatedLineEdit(Kind::OnlyEnglishTip, parent)
{
}

KEPEmailLineEdit::KEPEmailLineEdit(QWidget *parent) : KEPValidatedLineEdit(Kind::Email, parent) {}

KEPNumberAndEnglishLetterLineEdit::KEPNumberAndEnglishLetterLineEdit(QWidget *parent)
    : KEPValidatedLineEdit(Kind::NumberAndEnglishLetter, parent)
{
}

KEPNumberAndEnglishLetterLineEdit::KEPNumberAndEnglishLetterLineEdit(Kind kind, QWidget *parent)
    : KEPValidatedLineEdit(kind, parent)
{
}

KEPIdCodeLineEdit::KEPIdCodeLineEdit(QWidget *parent)
    : KEPNumberAndEnglishLetterLineEdit(Kind::IdCode, parent)
{
}

bool KEPIdCodeLineEdit::isCustomKEPFieldValid() const
{
    if (KEPFieldRules::holdsLineBreak(text()))
        return false;
    if (maxLength() == 9999)
        return true;
    return text().isEmpty() || text().size() == maxLength();
}

KEPNumberLineEdit::KEPNumberLineEdit(QWidget *parent) : KEPValidatedLineEdit(Kind::Number, parent)
{
}

KEPNumberAndDotLineEdit::KEPNumberAndDotLineEdit(QWidget *parent)
    : KEPValidatedLineEdit(Kind::NumberAndDot, parent)
{
}

KEP0To100NumberLineEdit::KEP0To100NumberLineEdit(QWidget *parent)
    : KEPValidatedLineEdit(Kind::Number0To100, parent)
{
}

KEPMobilePhoneLineEdit::KEPMobilePhoneLineEdit(QWidget *parent)
    : KEPValidatedLineEdit(Kind::MobilePhone, parent)
{
}

KEPTelephoneLineEdit::KEPTelephoneLineEdit(QWidget *parent)
    : KEPValidatedLineEdit(Kind::Telephone, parent)
{
}

KEPPostalCodeLineEdit::KEPPostalCodeLineEdit(QWidget *parent)
    : KEPValidatedLineEdit(Kind::PostalCode, parent)
{
}

KEPDoubleNumberLineEdit::KEPDoubleNumberLineEdit(QWidget *parent)
    : KEPValidatedLineEdit(Kind::DoubleNumber, parent)
{
}

KEPDoubleNumberDot1LineEdit::KEPDoubleNumberDot1LineEdit(QWidget *parent)
    : KEPValidatedLineEdit(Kind::DoubleNumberDot1, parent)
{
}

KEPDoubleNumberDot2LineEdit::KEPDoubleNumberDot2LineEdit(QWidget *parent)
    : KEPValidatedLineEdit(Kind::DoubleNumberDot2, parent)
{
}

KEPPositiveDoubleNumberLineEdit::KEPPositiveDoubleNumberLineEdit(QWidget *parent)
    : KEPValidatedLineEdit(Kind::PositiveDoubleNumber, parent)
{
}

KEPNegativeDoubleNumberLineEdit::KEPNegativeDoubleNumberLineEdit(QWidget *parent)
    : KEPValidatedLineEdit(Kind::NegativeDoubleNumber, parent)
{
}

KEPPercentNumberLineEdit::KEPPercentNumberLineEdit(QWidget *parent)
    : KEPValidatedLineEdit(Kind::PercentNumber, parent)
{
}

KEPPercentNumberDot1LineEdit::KEPPercentNumberDot1LineEdit(QWidget *parent)
    : KEPValidatedLineEdit(Kind::PercentNumberDot1, parent)
{
}

KEPPercentNumberNoLimitLineEdit::KEPPercentNumberNoLimitLineEdit(QWidget *parent)
    : KEPValidatedLineEdit(Kind::PercentNumberNoLimit, parent)
{
}

KEPPercentNumberNoTopLimitLineEdit::KEPPercentNumberNoTopLimitLineEdit(QWidget *parent)
    : KEPValidatedLineEdit(Kind::PercentNumberNoTopLimit, parent)
{
}
