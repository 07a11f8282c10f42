#pragma once

#include <QDate>
#include <QHash>
#include <QString>

// What a date field's text is, judged as a value of the field.
enum class KEPDateEntry { Empty, Value, Malformed, TooLate };

// Whether an entry can be stored: empty, or a value.
inline bool isDateValue(KEPDateEntry entry)
{
    return entry == KEPDateEntry::Empty || entry == KEPDateEntry::Value;
}

// How a date field judges a text. The fields judge what is typed with it,
// and the whole-declaration check judges stored list rows with the rules of
// the row dialog's fields, so a text is a value in both or in neither.
struct KEPDateRule
{
    enum class Kind { Year, Month, Day };

    Kind kind = Kind::Day;
    // "至今" is a value.
    bool acceptsNow = false;
    // No later day is a value; invalid: any day is. A year is never after
    // the current one.
    QDate latest;

    // "yyyy年", "yyyy-MM" or "yyyy-MM-dd".
    QString format() const;
    KEPDateEntry judge(const QString &text) const;
    // A month or day as the date it begins on; invalid for anything else,
    // "至今" and years included.
    QDate date(const QString &text) const;
    // Why the text cannot be stored, in words that follow the field's
    // caption; empty for a value.
    QString problem(const QString &text) const;
};

// The rules of a form's date fields by column.
using KEPDateRules = QHash<QString, KEPDateRule>;
