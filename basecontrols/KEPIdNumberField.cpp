#include "KEPIdNumberField.h"

#include "KEPEntryMark.h"
#include "KEPFieldRules.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace {

// The type's typed shape; a line break that ends a number of that shape (a
// paste of a copied line) is let in unfinished, so that the field keeps it
// and marks it, as the fields of the other number kinds do.
class TypedNumberValidator : public QRegularExpressionValidator
{
public:
    using QRegularExpressionValidator::QRegularExpressionValidator;

    State validate(QString &input, int &position) const override
    {
        const int lineBreak = KEPFieldRules::trailingLineBreakAt(input);
        if (lineBreak == input.size())
            return QRegularExpressionValidator::validate(input, position);
        QString before = input.left(lineBreak);
        int at = qMin(position, lineBreak);
        const State state = QRegularExpressionValidator::validate(before, at);
        return state == Invalid || KEPFieldRules::holdsLineBreak(before) ? Invalid : Intermediate;
    }
};

// A line edit judges its text by a new validator only when the text next
// changes; until then it takes the kept text for valid and undoes every edit
// the new rule refuses, so a number that no longer fits could not even be
// shortened. Setting the text afresh (the same text, unseen by listeners)
// lets the user edit it down into shape.
void judgeTextAfresh(QLineEdit *field)
{
    const QString text = field->text();
    if (text.isEmpty()) {
        return;
    }
    const QSignalBlocker blocker(field);
    field->setText(QString());
    field->setText(text);
}

} // namespace

namespace KEPIdNumberField {

void applyTypeChange(QLineEdit *field, const QString &idType)
{
    applyInputRule(field, idType);
    if (!field->text().isEmpty()) {
        markByRule(field, idType);
    }
}

void applyInputRule(QLineEdit *field, const QString &idType)
{
    const KEPIdNumberRule *rule = KEPFieldRules::idNumberRule(idType);
    QValidator *replaced = const_cast<QValidator *>(field->validator());
    if (rule == nullptr) {
        field->setValidator(nullptr);
        field->setToolTip(QString());
    } else {
        field->setToolTip(rule->hint);
        field->setValidator(new TypedNumberValidator(QRegularExpression(rule->typed), field));
    }
    // Only the newest rule is in force; the field owns the ones it held.
    if (replaced != nullptr && replaced->parent() == field) {
        delete replaced;
    }
    judgeTextAfresh(field);
}

void markByRule(QLineEdit *field, const QString &idType)
{
    KEPEntryMark::mark(field, KEPEntryMark::idRule,
                       !KEPFieldRules::isIdNumberAccepted(idType, field->text()));
}

} // namespace KEPIdNumberField
