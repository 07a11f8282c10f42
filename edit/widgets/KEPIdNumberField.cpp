/*
 * Fits a number's line edit to its identity type. No state is kept here: each call looks the type
 * up again and leaves its outcome in the line edit, as text, tool tip, validator or style sheet. A
 * type change tidies the text first, then hands over to the input rule step, which can also run
 * alone.
 */
#include "KEPIdNumberField.h"

#include "KEPFieldRules.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

const QString kMark = QStringLiteral("background-color: lightpink;");

} // namespace

namespace KEPIdNumberField {

QString hint(const QString &idType)
{
    const KEPIdNumberInputRule *rule = KEPFieldRules::idNumberInputRule(idType);
    return QStringLiteral("请输入正确的%1位证件号码").arg(rule == nullptr ? 0 : rule->longest);
}

void applyTypeChange(QLineEdit *field, const QString &idType, const QString &toolTip)
{
    const KEPIdNumberInputRule *rule = KEPFieldRules::idNumberInputRule(idType);
    if (rule == nullptr) {
        applyInputRule(field, idType, toolTip);
        return;
    }
    QString text = field->text();
    bool removed = false;
    // The index stands still after a removal because the next character slides into its place:
    // with a letterFreeLength of 3, 1AB23X becomes 123X, and the X, now at index 3, stays.
    for (int i = 0; i < text.length() && i < rule->letterFreeLength;) {
        if (text.at(i).isLetter()) {
            text.remove(i, 1);
            removed = true;
        } else {
            ++i;
        }
    }
    if (text.length() > rule->longest) {
        text.truncate(rule->longest);
        removed = true;
    }
    // Set in full: a validator judges typed input only.
    if (removed) {
        field->setText(text);
    }
    applyInputRule(field, idType, toolTip);
}

void applyInputRule(QLineEdit *field, const QString &idType, const QString &toolTip)
{
    const KEPIdNumberInputRule *rule = KEPFieldRules::idNumberInputRule(idType);
    // Read before setValidator changes it: a line edit does not delete a validator it drops, and
    // one with another parent is left to its owner.
    QValidator *replaced = const_cast<QValidator *>(field->validator());
    if (rule == nullptr) {
        field->setValidator(nullptr);
    } else {
        field->setToolTip(toolTip);
        field->setValidator(
            new QRegularExpressionValidator(QRegularExpression(rule->pattern), field));
    }
    // Only the newest rule is in force; the field owns the ones it held.
    if (replaced != nullptr && replaced->parent() == field) {
        delete replaced;
    }
}

void markByLength(QLineEdit *field, const QString &idType)
{
    if (KEPFieldRules::isIdNumberAccepted(idType, field->text())) {
        field->setStyleSheet(QString());
    } else if (!field->styleSheet().contains(kMark)) {
        field->setStyleSheet(field->styleSheet() + kMark);
    }
}

} // namespace KEPIdNumberField
