/*
 * Keeps two tables keyed by document type: one judges the length of a finished number, the other
 * guides typing and tidying. Both are searched by ruleOf, and a type found in neither is left
 * unrestricted.
 */
#include "KEPFieldRules.h"

namespace {

// The rule of the table for the document type, or null.
template <typename Rule> const Rule *ruleOf(const QVector<Rule> &rules, const QString &idType)
{
    // The returned pointer refers into the table passed in, so that table must outlive it; the
    // function-local static tables here do.
    for (const Rule &rule : rules) {
        if (rule.idType == idType) {
            return &rule;
        }
    }
    return nullptr;
}

} // namespace

bool KEPIdNumberRule::accepts(const QString &idNumber) const
{
    const int length = idNumber.length();
    // Exact lengths override minLength: with {18, 15}, 15 characters pass and 16 fail. With an
    // empty list and minLength 8, 7 fail and 12 pass.
    return exactLengths.isEmpty() ? length >= minLength : exactLengths.contains(length);
}

namespace KEPFieldRules {

// Initialisers of globals in other source files must not read these names, since the order of
// initialisation across files is not fixed.
const QString kIdTypeColumn = QStringLiteral("idType");
const QString kIdNumberColumn = QStringLiteral("idNumber");
const QString kMobileNumberColumn = QStringLiteral("mobileNumber");

const QVector<KEPIdNumberRule> &idNumberRules()
{
    static const QVector<KEPIdNumberRule> rules = {
        {QStringLiteral("居民身份证"), {18, 15}, 0},
        {QStringLiteral("永居证"), {18}, 0},
        {QStringLiteral("台胞证"), {}, 8},
        {QStringLiteral("回乡证"), {}, 9},
        {QStringLiteral("香港身份证"), {8}, 0},
        {QStringLiteral("澳门身份证"), {8}, 0},
    };
    return rules;
}

const KEPIdNumberRule *idNumberRule(const QString &idType)
{
    return ruleOf(idNumberRules(), idType);
}

bool isIdNumberAccepted(const QString &idType, const QString &idNumber)
{
    const KEPIdNumberRule *rule = idNumberRule(idType);
    return rule == nullptr || rule->accepts(idNumber);
}

const QVector<KEPIdNumberInputRule> &idNumberInputRules()
{
    // Declared before the table because its rows use it: arg(18) yields "^[a-zA-Z0-9]{18}$".
    static const QString lettersOrDigits = QStringLiteral("^[a-zA-Z0-9]{%1}$");
    static const QVector<KEPIdNumberInputRule> rules = {
        {QStringLiteral("居民身份证"), 17, 18,
         QStringLiteral("(^\\d{15}$)|(^\\d{18}$)|(^\\d{17}(\\d|X|x)$)")},
        {QStringLiteral("永居证"), 0, 18, lettersOrDigits.arg(18)},
        // Within the length rules: a Taiwan permit from 8 characters, a
        // home-return permit from 9.
        {QStringLiteral("台胞证"), 0, 8, lettersOrDigits.arg(8)},
        {QStringLiteral("回乡证"), 0, 9, lettersOrDigits.arg(9)},
        {QStringLiteral("香港身份证"), 0, 8, lettersOrDigits.arg(8)},
        {QStringLiteral("澳门身份证"), 0, 8, lettersOrDigits.arg(8)},
    };
    return rules;
}

const KEPIdNumberInputRule *idNumberInputRule(const QString &idType)
{
    return ruleOf(idNumberInputRules(), idType);
}

bool isMobileNumberAccepted(const QString &mobileNumber)
{
    // Counts UTF-16 units only, so eleven letters pass as well.
    return mobileNumber.length() == kMobileNumberLength;
}

} // namespace KEPFieldRules
