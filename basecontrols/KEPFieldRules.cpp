#include "KEPFieldRules.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace {

const QString kLettersOrDigits = QStringLiteral("^[a-zA-Z0-9]{%1}$");
const QString kResident = QStringLiteral("(^\\d{15}$)|(^\\d{18}$)|(^\\d{17}(\\d|X|x)$)");
const QString kHint = QStringLiteral("请输入正确的%1位证件号码");
// The rules that take or refuse any blank read Unicode properties: \s is
// then every blank, U+3000 and U+00A0 among them. The identity rules do not,
// so that their \d stays the ASCII digits.
const QRegularExpression::PatternOptions kUnicode = QRegularExpression::UseUnicodePropertiesOption;
// An address holds printable characters only: no blank of any kind and no
// control, format, private-use, unassigned or lone surrogate code point
// (\p{C}): a NUL, a soft hyphen, a zero-width space, a direction mark or
// override, a byte-order mark.
const QString kEmail = QStringLiteral("^[^@\\s\\p{C}]+@[^@\\s.\\p{C}]+(\\.[^@\\s.\\p{C}]+)+$");
const QString kMobileNumber = QStringLiteral("^1[0-9]{%1}$");
const QString kMobileNumberTyped = QStringLiteral("^[0-9\\x{FF10}-\\x{FF19}\\s+\\x{FF0B}\\-"
                                                  "\\x{2010}-\\x{2014}\\x{FF0D}]*$");
const QString kPostalCode = QStringLiteral("^[0-9]{6}$");
const QString kPostalCodeTyped = QStringLiteral("^[0-9]{0,6}$");

const QChar kRankingSlash = QLatin1Char('/');
const QChar kRankingStar = QLatin1Char('*');

bool isAsciiNumber(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    }
    return true;
}

// True when the pattern matches the text from its first character to its
// very last: PCRE's $ alone also matches before a final line feed, so the
// pattern is anchored at the end of the subject.
bool matchesWhole(const QString &pattern, const QString &text,
                  QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption)
{
    // A rule's pattern is compiled once per thread; the rules are few.
    thread_local QHash<QString, QRegularExpression> compiled;
    const QString key = QString::number(int(options)) + QLatin1Char(':') + pattern;
    auto found = compiled.find(key);
    if (found == compiled.end()) {
        found = compiled.insert(
            key, QRegularExpression(QRegularExpression::anchoredPattern(pattern), options));
    }
    return found->match(text).hasMatch();
}

// The hyphens and dashes people put between the groups of a number.
bool isNumberDash(QChar ch)
{
    const ushort code = ch.unicode();
    return ch == QLatin1Char('-') || (code >= 0x2010 && code <= 0x2014) || code == 0xFF0D;
}

// An ASCII digit for an ASCII or full-width one, else a null character.
QChar asciiDigit(QChar ch)
{
    if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
        return ch;
    }
    const ushort code = ch.unicode();
    if (code >= 0xFF10 && code <= 0xFF19) {
        return QChar(ushort('0' + (code - 0xFF10)));
    }
    return QChar();
}

// A decimal text as digits: its sign, its significant digits without
// leading or trailing zeros (none for zero) and the power of ten of the
// last of them.
struct DecimalDigits
{
    bool negative = false;
    QString digits;
    qint64 exponent = 0;
};

bool isDigit(QChar ch)
{
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

// Reads [+-]digits[.digits][(e|E)[+-]digits] with at least one digit
// before the exponent; false for any other text.
bool readDecimalDigits(const QString &text, DecimalDigits *read)
{
    int at = 0;
    const int size = text.size();
    if (at < size && (text.at(at) == QLatin1Char('+') || text.at(at) == QLatin1Char('-')))
        read->negative = text.at(at++) == QLatin1Char('-');
    QString digits;
    qint64 exponent = 0;
    while (at < size && isDigit(text.at(at)))
        digits += text.at(at++);
    if (at < size && text.at(at) == QLatin1Char('.')) {
        ++at;
        while (at < size && isDigit(text.at(at))) {
            digits += text.at(at++);
            --exponent;
        }
    }
    if (digits.isEmpty())
        return false;
    if (at < size && (text.at(at) == QLatin1Char('e') || text.at(at) == QLatin1Char('E'))) {
        ++at;
        bool negativeExponent = false;
        if (at < size && (text.at(at) == QLatin1Char('+') || text.at(at) == QLatin1Char('-')))
            negativeExponent = text.at(at++) == QLatin1Char('-');
        const int first = at;
        qint64 written = 0;
        // Past a billion the exponent is far beyond any double either way.
        while (at < size && isDigit(text.at(at))) {
            written = qMin<qint64>(written * 10 + (text.at(at++).unicode() - '0'), 1000000000);
        }
        if (at == first)
            return false;
        exponent += negativeExponent ? -written : written;
    }
    if (at != size)
        return false;
    int lead = 0;
    while (lead < digits.size() && digits.at(lead) == QLatin1Char('0'))
        ++lead;
    digits.remove(0, lead);
    while (!digits.isEmpty() && digits.back() == QLatin1Char('0')) {
        digits.chop(1);
        ++exponent;
    }
    read->digits = digits;
    read->exponent = digits.isEmpty() ? 0 : exponent;
    read->negative = read->negative && !digits.isEmpty();
    return true;
}

// No control, format, surrogate, private-use or unassigned code point, by
// Qt's own character table: PCRE2's table may be of a later Unicode
// version, and the rule is one for typing, the fields and the check.
bool isPrintable(const QString &text)
{
    for (int at = 0; at < text.size(); ++at) {
        uint codePoint = text.at(at).unicode();
        if (text.at(at).isHighSurrogate() && at + 1 < text.size() &&
            text.at(at + 1).isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text.at(at), text.at(at + 1));
            ++at;
        }
        switch (QChar::category(codePoint)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_PrivateUse:
        case QChar::Other_NotAssigned:
            return false;
        default:
            break;
        }
    }
    return true;
}

} // namespace

bool KEPIdNumberRule::accepts(const QString &idNumber) const
{
    return matchesWhole(accepted, idNumber);
}

namespace KEPFieldRules {

const QString kIdTypeColumn = QStringLiteral("idType");
const QString kIdNumberColumn = QStringLiteral("idNumber");
const QString kMobileNumberColumn = QStringLiteral("mobileNumber");

const QVector<KEPIdNumberRule> &idNumberRules()
{
    // The Taiwan and home-return permits take longer numbers of older
    // files; typing gives the length of today's permits.
    static const QVector<KEPIdNumberRule> rules = {
        {QStringLiteral("居民身份证"), kResident, kResident,
         kHint.arg(18) + QStringLiteral("(或15位)")},
        {QStringLiteral("永居证"), kLettersOrDigits.arg(18), kLettersOrDigits.arg(18),
         kHint.arg(18)},
        {QStringLiteral("台胞证"), kLettersOrDigits.arg(QStringLiteral("8,")),
         kLettersOrDigits.arg(8), kHint.arg(8)},
        {QStringLiteral("回乡证"), kLettersOrDigits.arg(QStringLiteral("9,")),
         kLettersOrDigits.arg(9), kHint.arg(9)},
        {QStringLiteral("香港身份证"), kLettersOrDigits.arg(8), kLettersOrDigits.arg(8),
         kHint.arg(8)},
        {QStringLiteral("澳门身份证"), kLettersOrDigits.arg(8), kLettersOrDigits.arg(8),
         kHint.arg(8)},
    };
    return rules;
}

const KEPIdNumberRule *idNumberRule(const QString &idType)
{
    for (const KEPIdNumberRule &rule : idNumberRules()) {
        if (rule.idType == idType) {
            return &rule;
        }
    }
    return nullptr;
}

bool isIdNumberAccepted(const QString &idType, const QString &idNumber)
{
    const KEPIdNumberRule *rule = idNumberRule(idType);
    return rule == nullptr ? !holdsLineBreak(idNumber) : rule->accepts(idNumber);
}

bool holdsLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

int trailingLineBreakAt(const QString &text)
{
    if (text.endsWith(QLatin1String("\r\n")))
        return text.size() - 2;
    if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        return text.size() - 1;
    return text.size();
}

QString lineBreakProblem(const QString &text)
{
    return holdsLineBreak(text) ? QStringLiteral("含有换行，请检查。") : QString();
}

bool isMobileNumberAccepted(const QString &mobileNumber)
{
    return matchesWhole(kMobileNumber.arg(kMobileNumberLength - 1), mobileNumber);
}

QRegularExpression mobileNumberTyped()
{
    return QRegularExpression(kMobileNumberTyped, kUnicode);
}

QString mobileNumberOf(const QString &typed)
{
    QString number;
    for (const QChar ch : typed) {
        const QChar digit = asciiDigit(ch);
        if (!digit.isNull()) {
            number += digit;
        } else if (ch == QLatin1Char('+') || ch.unicode() == 0xFF0B) {
            number += QLatin1Char('+');
        } else if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r') ||
                   (!ch.isSpace() && !isNumberDash(ch))) {
            return QString();
        }
    }
    for (const QLatin1String prefix : {QLatin1String("+86"), QLatin1String("0086")}) {
        if (number.startsWith(prefix)) {
            number.remove(0, prefix.size());
            break;
        }
    }
    return isMobileNumberAccepted(number) ? number : QString();
}

bool isEmailAccepted(const QString &email)
{
    return matchesWhole(kEmail, email, kUnicode) && isPrintable(email);
}

QRegularExpression emailTyped()
{
    return QRegularExpression(kEmail, kUnicode);
}

bool isPostalCodeAccepted(const QString &postalCode)
{
    return matchesWhole(kPostalCode, postalCode);
}

QRegularExpression postalCodeTyped()
{
    return QRegularExpression(kPostalCodeTyped);
}

std::optional<double> decimalNumber(const QString &text)
{
    // QLocale reads past blanks and line ends at either end; the rule does not.
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return std::nullopt;
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    // "nan" and "inf" read as values, but no share or figure is one.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    // The shortest text that reads back as the double writes the number the
    // text wrote only where the double kept every digit.
    if (!isSameDecimal(QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest), text))
        return std::nullopt;
    return value;
}

bool isSameDecimal(const QString &one, const QString &other)
{
    DecimalDigits first;
    DecimalDigits second;
    return readDecimalDigits(one, &first) && readDecimalDigits(other, &second) &&
           first.negative == second.negative && first.digits == second.digits &&
           first.exponent == second.exponent;
}

bool isDecimalAccepted(const QString &text)
{
    return text.isEmpty() || decimalNumber(text).has_value();
}

bool isNumberWithin(const QString &text, double bottom, double top)
{
    if (text.isEmpty())
        return true;
    const std::optional<double> value = decimalNumber(text);
    return value && *value >= bottom && *value <= top;
}

bool isPercentAccepted(const QString &text)
{
    return isNumberWithin(text, kPercentBottom, kPercentTop);
}

const QString kNoRanking = QStringLiteral("无");

KEPRankingVerdict judgeRanking(const QString &text, KEPRankingForm form)
{
    if (text == kNoRanking)
        return KEPRankingVerdict::Accepted;
    const QStringList parts = text.split(kRankingSlash);
    if (parts.size() != 2)
        return KEPRankingVerdict::Malformed;
    QString place = parts.at(0);
    const QString &total = parts.at(1);
    if (form == KEPRankingForm::StarredPlace && place.endsWith(kRankingStar))
        place.chop(1);
    if (place.size() > kRankingPartLength || total.size() > kRankingPartLength)
        return KEPRankingVerdict::TooLong;
    if (!isAsciiNumber(place) || !isAsciiNumber(total))
        return KEPRankingVerdict::NotDigits;
    const int placeNumber = place.toInt();
    const int totalNumber = total.toInt();
    if (placeNumber == 0 || totalNumber == 0)
        return KEPRankingVerdict::Zero;
    return placeNumber > totalNumber ? KEPRankingVerdict::Malformed : KEPRankingVerdict::Accepted;
}

bool isRankingAccepted(const QString &text, KEPRankingForm form)
{
    return judgeRanking(text, form) == KEPRankingVerdict::Accepted;
}

QString rankingProblem(KEPRankingVerdict verdict, const QString &malformed)
{
    switch (verdict) {
    case KEPRankingVerdict::Accepted:
        break;
    case KEPRankingVerdict::Malformed:
        return malformed;
    case KEPRankingVerdict::TooLong:
        return QStringLiteral("个人排序或总人数长度过大，请检查");
    case KEPRankingVerdict::NotDigits:
        return QStringLiteral("个人排序或总人数含非数字字符");
    case KEPRankingVerdict::Zero:
        return QStringLiteral("个人排序或总人数不能为0");
    }
    return QString();
}

} // namespace KEPFieldRules
