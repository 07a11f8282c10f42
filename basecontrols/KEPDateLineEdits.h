#pragma once

#include "KEPDateRule.h"

#include <QDate>
#include <QLineEdit>
#include <QString>

// The typing rules of the masked date editors: of the characters only
// digits and the minus sign are typed, and the separators and leading zeros
// appear by themselves; a character typed over a selection replaces it.
// Every other key (moving, selecting, Ctrl+A, copy, cut, paste, undo) works
// as in any line edit. Every user edit, a pick in the drop-down included,
// announces textEdited; a text set by the program does not. Return and
// Enter end the edit as leaving the field does. A text that is no date in
// the field's format, or a date after the latest one allowed, gets the
// refused-entry mark (KEPEntryMark) when the edit ends. Used only by the
// date field combo boxes.
class KEPMaskedDateLineEdit : public QLineEdit
{
public:
    struct Shape
    {
        int maxLength;
        QString placeholder;
        KEPDateRule rule;
        // Digits are not taken while the cursor stands at the end of a full
        // field and nothing is selected.
        bool fullAtMaxLength;
    };

    KEPMaskedDateLineEdit(const Shape &shape, QWidget *parent);

    KEPDateEntry entry() const;
    const KEPDateRule &rule() const { return m_shape.rule; }
    // No date after this one is a value; an invalid date allows every date.
    void setLatest(const QDate &date);
    // Takes "至今" and the bound by today from the column's rule; the
    // field's format and its own latest date stay.
    void setColumnRule(const KEPDateRule &rule);
    QDate latest() const { return m_shape.rule.latest; }
    // The refused-entry mark under the field's own rule while the text is no
    // value, taken away otherwise.
    void showValidity();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Shows the composed text (cut to the maximum length) as the user's edit.
    void applyEdit(const QString &composed, int cursor);

    Shape m_shape;
};

// "yyyy-MM-dd"; "至今" passes only with allowNow.
class KEPYearMonthDayLineEdit : public KEPMaskedDateLineEdit
{
    Q_OBJECT

public:
    KEPYearMonthDayLineEdit(bool allowNow, QWidget *parent);
};

// "yyyy-MM"; "至今" always passes.
class KEPYearMonthLineEdit : public KEPMaskedDateLineEdit
{
    Q_OBJECT

public:
    explicit KEPYearMonthLineEdit(QWidget *parent);
};
