#pragma once

#include <QObject>
#include <QPointer>

class KEPBaseComboBox;
class KEPYearMonthComboBox;
class KEPYearMonthDayComboBox;

// Ties the start and the end of a period, two days or two months. Of days, a
// new start date becomes the earliest day the end calendar offers, a new end
// date the latest day the start calendar offers. Typed dates are never
// changed: a start after its end stays as typed, and a save refuses the pair
// (isInOrder).
class KEPYearMonthDayBinder : public QObject
{
    Q_OBJECT

public:
    KEPYearMonthDayBinder(QObject *parent, KEPYearMonthDayComboBox *start,
                          KEPYearMonthDayComboBox *end);
    KEPYearMonthDayBinder(QObject *parent, KEPYearMonthComboBox *start, KEPYearMonthComboBox *end);

    // Binds two fields of a form; the binder lives as long as the start
    // field's parent (or the start field itself when it has none). False
    // without a start field.
    static bool bind(KEPYearMonthDayComboBox *start, KEPYearMonthDayComboBox *end);
    static bool bind(KEPYearMonthComboBox *start, KEPYearMonthComboBox *end);

    // Null once the field is gone.
    KEPBaseComboBox *start() const { return m_start; }
    KEPBaseComboBox *end() const { return m_end; }
    // False only when both fields hold dates and the start is the later one
    // ("至今" and unfinished texts are no dates).
    bool isInOrder() const;

private slots:
    void onDateChanged();

private:
    void onStartDateChanged();
    void onEndDateChanged();

    static QObject *ownerOf(QObject *start);

    QPointer<KEPBaseComboBox> m_start;
    QPointer<KEPBaseComboBox> m_end;
};
