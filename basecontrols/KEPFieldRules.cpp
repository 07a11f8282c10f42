#include "KEPFieldRules.h"

#include <QRegularExpression>

namespace {

const QString kLettersOrDigits = QStringLiteral("^[a-zA-Z0-9]{%1}$");
const QString kResident = QStringLiteral("(^\\d{15}$)|(^\\d{18}$)|(^\\d{17}(\\d|X|x)$)");
const QString kHint = QStringLiteral("请输入正确的%1位证件号码");
const QString kEmail = QStringLiteral("^[^@\\s]+@[^@\\s.]+(\\.[^@\\s.]+)+$");

bool matchesWhole(const QString &pattern, const QString &text)
{
    return QRegularExpression(pattern).match(text).hasMatch();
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
    return rule == nullptr || rule->accepts(idNumber);
}

bool isMobileNumberAccepted(const QString &mobileNumber)
{
    return mobileNumber.length() == kMobileNumberLength;
}

QString mobileNumberTyped()
{
    return QStringLiteral("^\\d{%1}$").arg(kMobileNumberLength);
}

bool isEmailAccepted(const QString &email)
{
    return matchesWhole(kEmail, email);
}

QString emailTyped()
{
    return kEmail;
}

} // namespace KEPFieldRules
