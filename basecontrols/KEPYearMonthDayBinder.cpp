/*
 * Passes the date of whichever day field changed to the other one as a bound on its calendar. One
 * slot serves both fields and tells them apart by the sender. The bound is set only from a valid
 * date, with the receiving field's signals blocked. isInOrder needs no signals: it reads both
 * texts when asked, so it also judges month pairs, which connect nothing.
 */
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

// Months have no calendar to tie: the pair is only judged.
KEPYearMonthDayBinder::KEPYearMonthDayBinder(QObject *parent, KEPYearMonthComboBox *start,
                                             KEPYearMonthComboBox *end)
    : QObject(parent), m_start(start), m_end(end)
{
}

QObject *KEPYearMonthDayBinder::ownerOf(QObject *start)
{
    return start->parent() ? start->parent() : start;
}

bool KEPYearMonthDayBinder::bind(KEPYearMonthDayComboBox *start, KEPYearMonthDayComboBox *end)
{
    if (!start)
        return false;
    new KEPYearMonthDayBinder(ownerOf(start), start, end);
    return true;
}

bool KEPYearMonthDayBinder::bind(KEPYearMonthComboBox *start, KEPYearMonthComboBox *end)
{
    if (!start)
        return false;
    new KEPYearMonthDayBinder(ownerOf(start), start, end);
    return true;
}

bool KEPYearMonthDayBinder::isInOrder() const
{
    KEPDateRule startRule;
    KEPDateRule endRule;
    // A missing field, or one without a date rule, leaves nothing to judge and counts as in order.
    if (!m_start || !m_end || !dateRuleOf(m_start, &startRule) || !dateRuleOf(m_end, &endRule))
        return true;
    const QDate start = startRule.date(m_start->currentText());
    const QDate end = endRule.date(m_end->currentText());
    // Equal dates pass: 2024-05-01 to 2024-05-01 is in order, 2024-05-02 to 2024-05-01 is not.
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
    auto *start = qobject_cast<KEPYearMonthDayComboBox *>(m_start);
    auto *end = qobject_cast<KEPYearMonthDayComboBox *>(m_end);
    if (!start || !end)
        return;
    const QDate date = start->currentDate();
    // A start that is no date leaves the end's previous bound in force.
    if (!date.isValid())
        return;
    // Unblocked, a dateChanged from the end field would run onEndDateChanged and move the start's
    // bound in turn.
    const QSignalBlocker blocker(end);
    end->setMiniDate(date);
}

void KEPYearMonthDayBinder::onEndDateChanged()
{
    auto *start = qobject_cast<KEPYearMonthDayComboBox *>(m_start);
    auto *end = qobject_cast<KEPYearMonthDayComboBox *>(m_end);
    if (!start || !end)
        return;
    const QDate date = end->currentDate();
    if (!date.isValid())
        return;
    const QSignalBlocker blocker(start);
    start->setLatestOffered(date);
}
