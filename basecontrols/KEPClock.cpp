#include "KEPClock.h"

namespace {
QDate &fixedToday()
{
    static QDate date;
    return date;
}
} // namespace

QDate KEPClock::today()
{
    const QDate fixed = fixedToday();
    return fixed.isValid() ? fixed : QDate::currentDate();
}

void KEPClock::setToday(const QDate &date)
{
    fixedToday() = date;
}
