#pragma once

#include <QString>

class QLineEdit;

// What the identity-document type of a personal page does to its number
// field, over the identity table of KEPFieldRules: the type's input rule
// (tidying, validator, hint) while the number is typed, and the length rule
// of the declaration check when the field is left. A page gives the hint it
// shows; every page judges a number alike.
namespace KEPIdNumberField {

// "请输入正确的N位证件号码" for the longest number of a type with an input
// rule.
QString hint(const QString &idType);

// The type was changed to idType: tidies the number already entered (the
// letters that cannot stand in it, the characters beyond its longest form)
// and installs the type's input rule with the tool tip.
void applyTypeChange(QLineEdit *field, const QString &idType, const QString &toolTip);
// Installs the type's input rule and tool tip, leaving the text as it is. A
// type without a rule removes every input rule and keeps the tool tip. A
// validator installed here replaces, and releases, the one the field held.
void applyInputRule(QLineEdit *field, const QString &idType, const QString &toolTip);
// Marks the field lightpink (once) when the check would refuse its number
// for the type, and clears its style sheet when it would not.
void markByLength(QLineEdit *field, const QString &idType);

} // namespace KEPIdNumberField
