/*
 * Picks today's date from a fixed date, else a held one, else the system clock; an invalid QDate
 * means unset.
 */
#include "KEPClock.h"

namespace {
QDate &fixedToday()
{
    static QDate date;
    return date;
}

QDate &heldToday()
{
    static QDate date;
    return date;
}
} // namespace

QDate KEPClock::today()
{
    const QDate fixed = fixedToday();
    if (fixed.isValid())
        return fixed;
    const QDate held = heldToday();
    return held.isValid() ? held : QDate::currentDate();
}

void KEPClock::setToday(const QDate &date)
{
    fixedToday() = date;
}

// A Held built while another holds the date neither sets nor clears it.
KEPClock::Held::Held() : m_holds(!heldToday().isValid())
{
    if (m_holds)
        heldToday() = QDate::currentDate();
}

KEPClock::Held::~Held()
{
    if (m_holds)
        heldToday() = QDate();
}
