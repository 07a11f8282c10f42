#include "ImIdDocumentRules.h"

#include "KEPFieldRules.h"
#include "KEPIdNumberField.h"

namespace ImIdDocumentRules {

const QStringList &offeredTypes()
{
    static const QStringList types = {QString(), QStringLiteral("居民身份证"),
                                      QStringLiteral("香港身份证"), QStringLiteral("澳门身份证")};
    return types;
}

int longestNumber(const QString &idType)
{
    const KEPIdNumberInputRule *rule = KEPFieldRules::idNumberInputRule(idType);
    return rule == nullptr ? 0 : rule->longest;
}

QString hint(const QString &idType)
{
    return KEPIdNumberField::hint(idType);
}

bool isAccepted(const QString &idType, const QString &idNumber)
{
    return KEPFieldRules::isIdNumberAccepted(idType, idNumber);
}

void applyTypeChange(QLineEdit *field, const QString &idType)
{
    KEPIdNumberField::applyTypeChange(field, idType, hint(idType));
}

void applyInputRule(QLineEdit *field, const QString &idType)
{
    KEPIdNumberField::applyInputRule(field, idType, hint(idType));
}

void markByLength(QLineEdit *field, const QString &idType)
{
    KEPIdNumberField::markByLength(field, idType);
}

} // namespace ImIdDocumentRules
