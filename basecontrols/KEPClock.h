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
};
