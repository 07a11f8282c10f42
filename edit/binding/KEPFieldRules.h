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

// What typing may make of a number of a document type, and how a number
// entered before is tidied when that type is chosen. Every number it lets
// through is one that the length rule of the same type accepts.
struct KEPIdNumberInputRule
{
    // The text of the idType column the rule applies to (whole text, exact).
    QString idType;
    // Letters are removed from this many leading characters when the type
    // is chosen: a resident number carries a letter in its last place only.
    int letterFreeLength;
    // A longer number is cut to this many characters when the type is chosen.
    int longest;
    // The shape typed input must be able to grow into.
    QString pattern;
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

const QVector<KEPIdNumberInputRule> &idNumberInputRules();
// The input rule of a document type, or null where typing is free (a
// passport, or no type chosen).
const KEPIdNumberInputRule *idNumberInputRule(const QString &idType);
// Exactly eleven characters; an empty number fails.
bool isMobileNumberAccepted(const QString &mobileNumber);

} // namespace KEPFieldRules
