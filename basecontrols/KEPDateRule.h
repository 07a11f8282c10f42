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
// and the whole-declaration check judges stored list rows with the rule of
// each date column of the table, which the row dialog's fields take too, so
// a text is a value in both or in neither.
struct KEPDateRule
{
    enum class Kind { Year, Month, Day };

    // No value lies before this year, whatever the kind.
    static constexpr int earliestYear = 1000;

    Kind kind = Kind::Day;
    // "至今" is a value.
    bool acceptsNow = false;
    // No later day is a value; invalid: any day is.
    QDate latest;
    // Nothing after today is a value: no later day, month or year than the
    // current one.
    bool untilToday = false;

    // "yyyy年", "yyyy-MM" or "yyyy-MM-dd".
    QString format() const;
    KEPDateEntry judge(const QString &text) const;
    // A month or day as the date it begins on; invalid for anything else,
    // "至今" and years included. Only the field's own format, with ASCII
    // digits, from the earliest year on.
    QDate date(const QString &text) const;
    // Why the text cannot be stored, in words that follow the field's
    // caption; empty for a value.
    QString problem(const QString &text) const;

private:
    // The latest value as text of the field's format; empty when there is
    // no latest.
    QString latestText() const;
    // Whether the value beginning on the day lies after the latest one.
    bool isTooLate(const QDate &first) const;
};

// The rules of a form's date fields by column.
using KEPDateRules = QHash<QString, KEPDateRule>;
