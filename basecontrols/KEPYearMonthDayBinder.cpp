#include "KEPYearMonthDayBinder.h"

#include "KEPDateComboBoxes.h"

#include <QSignalBlocker>

KEPYearMonthDayBinder::KEPYearMonthDayBinder(QObject *parent, KEPYearMonthDayComboBox *start,
                                             KEPYearMonthDayComboBox *end)
    : QObject(parent), m_start(start), m_end(end)
{
    if (!start)
        return;
    connect(start, &KEPYearMonthDayComboBox::dateChanged, this,
            &KEPYearMonthDayBinder::onDateChanged);
    if (end)
        connect(end, &KEPYearMonthDayComboBox::dateChanged, this,
                &KEPYearMonthDayBinder::onDateChanged);
}

bool KEPYearMonthDayBinder::bind(KEPYearMonthDayComboBox *start, KEPYearMonthDayComboBox *end)
{
    if (!start)
        return false;
    QObject *owner = start->parent() ? start->parent() : start;
    new KEPYearMonthDayBinder(owner, start, end);
    return true;
}

bool KEPYearMonthDayBinder::isInOrder() const
{
    if (!m_start || !m_end)
        return true;
    const QDate start = m_start->currentDate();
    const QDate end = m_end->currentDate();
    return !start.isValid() || !end.isValid() || start <= end;
}

void KEPYearMonthDayBinder::onDateChanged()
{
    if (qobject_cast<KEPYearMonthDayComboBox *>(sender()) == m_start)
        onStartDateChanged();
    else
        onEndDateChanged();
}

void KEPYearMonthDayBinder::onStartDateChanged()
{
    if (!m_start || !m_end)
        return;
    const QDate date = m_start->currentDate();
    if (!date.isValid())
        return;
    const QSignalBlocker blocker(m_end.data());
    m_end->setMiniDate(date);
}

void KEPYearMonthDayBinder::onEndDateChanged()
{
    if (!m_start || !m_end)
        return;
    const QDate date = m_end->currentDate();
    if (!date.isValid())
        return;
    const QSignalBlocker blocker(m_start.data());
    m_start->setLatestOffered(date);
}
