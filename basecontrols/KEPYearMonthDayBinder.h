#pragma once

#include <QObject>
#include <QPointer>

class KEPYearMonthDayComboBox;

// Ties the start and the end date of a period: a new start date becomes the
// earliest day the end calendar offers, a new end date the latest day of the
// start field (a later typed start date is then emptied).
class KEPYearMonthDayBinder : public QObject
{
    Q_OBJECT

public:
    KEPYearMonthDayBinder(QObject *parent, KEPYearMonthDayComboBox *start,
                          KEPYearMonthDayComboBox *end);

    // Binds two fields of a form; the binder lives as long as the start
    // field's parent (or the start field itself when it has none). False
    // without a start field.
    static bool bind(KEPYearMonthDayComboBox *start, KEPYearMonthDayComboBox *end);

private slots:
    void onDateChanged();

private:
    void onStartDateChanged();
    void onEndDateChanged();

    QPointer<KEPYearMonthDayComboBox> m_start;
    QPointer<KEPYearMonthDayComboBox> m_end;
};
