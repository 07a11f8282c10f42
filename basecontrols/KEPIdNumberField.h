#pragma once

#include <QString>

class QLineEdit;

// What the identity-document type of a personal form does to its number
// field, over the identity table of KEPFieldRules: the type's input rule and
// tool tip while the number is typed, and the table's verdict, which the
// declaration check gives as well, as the field's mark. A number already
// entered is never cut or tidied: it stays as the user wrote it and is
// marked when it does not fit.
namespace KEPIdNumberField {

// The type was changed to idType: installs the type's input rule and marks
// the number already entered by the new type's verdict.
void applyTypeChange(QLineEdit *field, const QString &idType);
// Installs the type's input rule and tool tip, leaving the text as it is. A
// type without a rule leaves any text to be typed and shows no tool tip, so
// that without a type the field behaves alike whatever was chosen before. A
// validator installed here replaces, and releases, the one the field held.
void applyInputRule(QLineEdit *field, const QString &idType);
// Marks the field when the check refuses its number for the type, and takes
// that mark away when it does not.
void markByRule(QLineEdit *field, const QString &idType);

} // namespace KEPIdNumberField
