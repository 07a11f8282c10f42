/*
 * Decides whether a text is a value of a year, month or day field and words the reason when it is
 * not. judge turns the text into the first day of the period it names, and isTooLate compares that
 * with the first day of the period holding each bound, so one comparison serves all three kinds.
 * problem and latestText build their messages on the same bounds.
 */
#include "KEPDateRule.h"

#include "KEPClock.h"

namespace {

const QString nowText = QStringLiteral("至今");
const QChar yearMark(0x5E74); // 年

// The number of the ASCII digits text[from, from + count), or -1.
int digitsAt(const QString &text, int from, int count)
{
    // The caller must have checked the length, as at() needs a valid index. A -1 passed on as
    // month or day fails QDate::isValid.
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const ushort c = text.at(i).unicode();
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The first day of what the text names in the kind's fixed shape; invalid
// for any other text. Parsed by hand: a check judges thousands of stored
// dates, and a parse by format costs many times this.
QDate firstDayOf(KEPDateRule::Kind kind, const QString &text)
{
    const int length = kind == KEPDateRule::Kind::Day     ? 10
                       : kind == KEPDateRule::Kind::Month ? 7
                                                          : 5;
    // "2024-05-17", "2024-05" and "2024年" have exactly these lengths, so "2024-5-17" is refused
    // here and the fixed positions read below exist.
    if (text.size() != length)
        return QDate();
    const int year = digitsAt(text, 0, 4);
    if (year < KEPDateRule::earliestYear)
        return QDate();
    if (kind == KEPDateRule::Kind::Year)
        return text.at(4) == yearMark ? QDate(year, 1, 1) : QDate();
    if (text.at(4) != QLatin1Char('-'))
        return QDate();
    const int month = digitsAt(text, 5, 2);
    if (kind == KEPDateRule::Kind::Month)
        return QDate::isValid(year, month, 1) ? QDate(year, month, 1) : QDate();
    if (text.at(7) != QLatin1Char('-'))
        return QDate();
    const int day = digitsAt(text, 8, 2);
    // Refuses days the month does not have, such as "2023-02-29".
    return QDate::isValid(year, month, day) ? QDate(year, month, day) : QDate();
}

// The first day of the period of the kind that holds the day.
QDate periodStart(KEPDateRule::Kind kind, const QDate &day)
{
    switch (kind) {
    case KEPDateRule::Kind::Year:
        return QDate(day.year(), 1, 1);
    case KEPDateRule::Kind::Month:
        return QDate(day.year(), day.month(), 1);
    case KEPDateRule::Kind::Day:
        break;
    }
    return day;
}

} // namespace

QString KEPDateRule::format() const
{
    switch (kind) {
    case Kind::Year:
        return QStringLiteral("yyyy年");
    case Kind::Month:
        return QStringLiteral("yyyy-MM");
    case Kind::Day:
        break;
    }
    return QStringLiteral("yyyy-MM-dd");
}

KEPDateEntry KEPDateRule::judge(const QString &text) const
{
    if (text.isEmpty())
        return KEPDateEntry::Empty;
    // Tested before parsing, which would find it malformed, as it is for a field that does not
    // take it. No bound applies to it.
    if (acceptsNow && text == nowText)
        return KEPDateEntry::Value;
    const QDate first = firstDayOf(kind, text);
    if (!first.isValid())
        return KEPDateEntry::Malformed;
    return isTooLate(first) ? KEPDateEntry::TooLate : KEPDateEntry::Value;
}

bool KEPDateRule::isTooLate(const QDate &first) const
{
    // With latest 2024-05-17 a month field compares with 2024-05-01: "2024-05" passes, "2024-06"
    // is too late.
    if (latest.isValid() && first > periodStart(kind, latest))
        return true;
    return untilToday && first > periodStart(kind, KEPClock::today());
}

QDate KEPDateRule::date(const QString &text) const
{
    // A month gives its first day, a year field never a date. The bounds are not applied here.
    return kind == Kind::Year ? QDate() : firstDayOf(kind, text);
}

QString KEPDateRule::latestText() const
{
    QDate last = latest;
    // The earlier of the two bounds is the one that holds; with neither, the text is empty.
    if (untilToday) {
        const QDate today = KEPClock::today();
        if (!last.isValid() || today < last)
            last = today;
    }
    if (!last.isValid())
        return QString();
    return kind == Kind::Year ? QString::number(last.year()) + yearMark : last.toString(format());
}

QString KEPDateRule::problem(const QString &text) const
{
    switch (judge(text)) {
    case KEPDateEntry::Malformed:
        return QStringLiteral("格式不正确，请按 %1 填写完整%2。")
            .arg(format(), kind == Kind::Year ? QStringLiteral("年份") : QStringLiteral("日期"));
    case KEPDateEntry::TooLate:
        // TooLate comes only from a bound that is set, so latestText has a date to name.
        return QStringLiteral("不能晚于 %1。").arg(latestText());
    case KEPDateEntry::Empty:
    case KEPDateEntry::Value:
        break;
    }
    return QString();
}
