#include "KEPDateRule.h"

#include "KEPClock.h"

#include <QRegularExpression>

namespace {

const QString nowText = QStringLiteral("至今");
const QString yearMark = QStringLiteral("年");

KEPDateEntry judgeYear(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral("^(\\d{4})年$"));
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch() || match.captured(1).toInt() < 1000)
        return KEPDateEntry::Malformed;
    if (match.captured(1).toInt() > KEPClock::today().year())
        return KEPDateEntry::TooLate;
    return KEPDateEntry::Value;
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
    if (acceptsNow && text == nowText)
        return KEPDateEntry::Value;
    if (kind == Kind::Year)
        return judgeYear(text);
    const QDate day = date(text);
    if (!day.isValid())
        return KEPDateEntry::Malformed;
    if (latest.isValid() && day > latest)
        return KEPDateEntry::TooLate;
    return KEPDateEntry::Value;
}

QDate KEPDateRule::date(const QString &text) const
{
    return kind == Kind::Year ? QDate() : QDate::fromString(text, format());
}

QString KEPDateRule::problem(const QString &text) const
{
    switch (judge(text)) {
    case KEPDateEntry::Malformed:
        return QStringLiteral("格式不正确，请按 %1 填写完整%2。")
            .arg(format(), kind == Kind::Year ? QStringLiteral("年份") : QStringLiteral("日期"));
    case KEPDateEntry::TooLate:
        return QStringLiteral("不能晚于 %1。")
            .arg(kind == Kind::Year ? QString::number(KEPClock::today().year()) + yearMark
                                    : latest.toString(format()));
    case KEPDateEntry::Empty:
    case KEPDateEntry::Value:
        break;
    }
    return QString();
}
