#pragma once

#include <QString>
#include <QVector>

// What every record type says about its table: the column names in column
// order, the kind of value each column holds and how the completeness test
// treats it. The storage layer builds the table statements and the value
// bindings from it, the records build their by-name interface from it.

// Whether a text is no answer: empty, or made only of the ASCII blanks and
// line ends (space, tab, line feed, vertical tab, form feed, carriage
// return), the characters a text edit's length rule leaves free. A
// full-width space is a character like any other. Completeness, the row
// dialogs and the check of stored rows all judge emptiness by it; what is
// stored stays as it was typed.
namespace KEPBlankText {

constexpr bool isBlankCharacter(ushort code)
{
    return code == ' ' || (code >= '\t' && code <= '\r');
}

inline bool isBlank(const QString &text)
{
    for (const QChar ch : text) {
        if (!isBlankCharacter(ch.unicode()))
            return false;
    }
    return true;
}

// The same judgement of UTF-8 bytes: a blank is one byte, and every byte of
// any other character is none.
inline bool isBlankUtf8(const char *bytes, int size)
{
    for (int i = 0; i < size; ++i) {
        if (!isBlankCharacter(static_cast<unsigned char>(bytes[i])))
            return false;
    }
    return true;
}

} // namespace KEPBlankText

// The value type of a column: QString, qint64 or QByteArray.
enum class KEPColumnKind { Text, Integer, Bytes };

// Required columns are always checked, never-checked columns never; an
// optional column is checked only while the record's required-field set
// (its `_USE_FOR_CHECK` column) names it.
enum class KEPCheckClass { Optional, Required, Never };

// The date a text column holds, for the fields that edit it and for the
// check of stored rows: a year "yyyy年", a month "yyyy-MM" or a day
// "yyyy-MM-dd"; None for a column that holds no date.
enum class KEPDateKind { None, Year, Month, Day };

// The latest date a column takes. Past: no later than today, the current
// month or the current year, as the column's kind goes (the declarer's own
// history: education, posts, honours, birth). Open: any date (a project's
// planned end).
enum class KEPDateBound { Open, Past };

struct KEPDateColumnDef
{
    KEPDateKind kind = KEPDateKind::None;
    // "至今" is a value, for the end of a period that still goes on.
    bool acceptsNow = false;
    KEPDateBound bound = KEPDateBound::Open;
};

// The ranking a text column holds, "place/total" or "无": Plain, or Starred
// where the place may carry an asterisk ("2*/5"); None for any other column.
// The fields that edit the column and the check of stored rows judge it by
// one rule.
enum class KEPRankingKind { None, Plain, Starred };

struct KEPColumnDef
{
    QString name;
    KEPColumnKind kind;
    KEPCheckClass check;
    KEPDateColumnDef date;
    // A share of a whole in percent, from 0 to 100, as the fields that edit
    // the column take it; the check judges stored rows by the same bound.
    bool percent = false;
    KEPRankingKind ranking = KEPRankingKind::None;
    // A text column that holds a decimal number or nothing, as the decimal
    // fields that edit it take it; the check judges stored rows by the same
    // rule.
    bool decimal = false;
};

// `columns` excludes `id` and ends with "_USE_FOR_CHECK" (Text, Optional).
struct KEPTableDef
{
    QString tableName;
    QVector<KEPColumnDef> columns;
};
