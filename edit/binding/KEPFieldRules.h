#pragma once

#include <QString>
#include <QVector>

// The length rules of the identity-document number and of the mobile number.
// This table is the one place that knows them: the page-record transfer marks
// fields with it, and pages build their validators and focus-out marks on it.
struct KEPIdNumberRule
{
    // The text of the idType column the rule applies to (whole text, exact).
    QString idType;
    // The accepted lengths; when empty, every length from minLength up.
    QVector<int> exactLengths;
    int minLength = 0;

    // Lengths count UTF-16 units; the characters themselves are not examined.
    bool accepts(const QString &idNumber) const;
};

namespace KEPFieldRules {

extern const QString kIdTypeColumn;
extern const QString kIdNumberColumn;
extern const QString kMobileNumberColumn;
constexpr int kMobileNumberLength = 11;

const QVector<KEPIdNumberRule> &idNumberRules();
// The rule of a document type, or null where the type imposes no length.
const KEPIdNumberRule *idNumberRule(const QString &idType);
// True when the number fits the document type; any length fits a type
// without a rule (a passport, or no type chosen).
bool isIdNumberAccepted(const QString &idType, const QString &idNumber);
// Exactly eleven characters; an empty number fails.
bool isMobileNumberAccepted(const QString &mobileNumber);

} // namespace KEPFieldRules
