#pragma once

#include <QDate>

// The one source of today's date for the date fields and their pickers, so
// that their limits and pages follow a date a test can fix.
class KEPClock
{
public:
    KEPClock() = delete;

    static QDate today();
    // For tests: fixes today's date; an invalid date returns to the system
    // clock.
    static void setToday(const QDate &date);

    // While one lives, today's date is read once and kept: a whole check
    // judges every date by one day, and asks the system (which reads the
    // time-zone file where TZ is unset) once instead of once per date.
    class Held
    {
    public:
        Held();
        ~Held();
        Held(const Held &) = delete;
        Held &operator=(const Held &) = delete;

    private:
        bool m_holds;
    };
};
