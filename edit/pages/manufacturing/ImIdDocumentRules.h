#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class QLineEdit;

// What the identity-document type of the manufacturing plan's personal pages
// does to the number field. The accepted lengths are those of the binding's
// identity table (KEPFieldRules), so the number field's input rule, its mark
// on focus-out and the declaration check judge a number alike; this table
// only adds what typing needs.
struct ImIdDocumentInputRule
{
    // The text of idType the rule applies to (whole text, exact).
    QString idType;
    // Letters are removed from this many leading characters when the type
    // is chosen: a resident number carries a letter in its last place only.
    int letterFreeLength;
    // The shape typed input must be able to grow into.
    QString pattern;
};

namespace ImIdDocumentRules {

// The types these pages offer, the empty entry first (no type chosen).
const QStringList &offeredTypes();

const QVector<ImIdDocumentInputRule> &inputRules();
// The rule of a type, or null for a type without one (the empty entry).
const ImIdDocumentInputRule *inputRule(const QString &idType);

// The longest accepted number of a type; 0 where the type sets no length.
int longestNumber(const QString &idType);
// "请输入正确的N位证件号码" for the longest number of a type with a rule.
QString hint(const QString &idType);

// Whether the number fits the type: one judgement for the focus-out mark
// and the declaration check.
bool isAccepted(const QString &idType, const QString &idNumber);

// The type was changed to idType: tidies the number already entered (the
// letters that cannot stand in it, the characters beyond its longest form)
// and installs the type's input rule.
void applyTypeChange(QLineEdit *field, const QString &idType);
// Installs the type's hint and input rule, leaving the text as it is. A
// type without a rule removes every input rule. A validator installed here
// replaces, and releases, the one the field held.
void applyInputRule(QLineEdit *field, const QString &idType);
// Marks the field lightpink (once) when its number does not fit the type,
// and clears its style sheet when it does.
void markByLength(QLineEdit *field, const QString &idType);

} // namespace ImIdDocumentRules
