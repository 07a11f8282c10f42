#pragma once

#include <QString>
#include <QStringList>

class QLineEdit;

// What the identity-document type of the manufacturing plan's personal pages
// does to the number field. The input and length rules are those of the
// binding's identity table (KEPFieldRules), so the number field's input
// rule, its mark on focus-out and the declaration check judge a number
// alike; these pages add their types and hints.
namespace ImIdDocumentRules {

// The types these pages offer, the empty entry first (no type chosen).
const QStringList &offeredTypes();

// The longest number typing allows for a type; 0 where typing is free.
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
