#pragma once

#include <QObject>
#include <QPointer>

class KEPYearMonthDayComboBox;

// Ties the start and the end date of a period: a new start date becomes the
// earliest day the end calendar offers, a new end date the latest day the
// start calendar offers. Typed dates are never changed: a start after its
// end stays as typed, and a save refuses the pair (isInOrder).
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

    // Null once the field is gone.
    KEPYearMonthDayComboBox *start() const { return m_start; }
    KEPYearMonthDayComboBox *end() const { return m_end; }
    // False only when both fields hold dates and the start is the later one
    // ("至今" and unfinished texts are no dates).
    bool isInOrder() const;

private slots:
    void onDateChanged();

private:
    void onStartDateChanged();
    void onEndDateChanged();

    QPointer<KEPYearMonthDayComboBox> m_start;
    QPointer<KEPYearMonthDayComboBox> m_end;
};
