#pragma once

#include "KEPComboBoxes.h"

#include <QDate>

class KEPCalendarWidget;
class QLineEdit;

// The date fields of the forms: editable combo boxes whose drop-down is a
// picker (a year page, a month page or a calendar) in place of a list. The
// value is KEPText; KEPTextAvailable tells whether a non-empty entry is a
// complete value.

// A year such as "2020年". A finished edit gets its "年", and a year before
// 1000 or after the current one is emptied.
class KEPYearComboBox : public KEPBaseComboBox
{
    Q_OBJECT

public:
    explicit KEPYearComboBox(QWidget *parent = nullptr);

private:
    void onYearEditingFinished();

    QLineEdit *m_editor;
};

// A month "yyyy-MM", or "至今".
class KEPYearMonthComboBox : public KEPBaseComboBox
{
    Q_OBJECT

public:
    explicit KEPYearMonthComboBox(QWidget *parent = nullptr);

protected:
    QString getCustomKEPText() const override;
    void setCustomKEPText(const QString &text) override;
    bool isCustomKEPTextAvailable() const override;

private:
    QLineEdit *m_editor;
};

// A date "yyyy-MM-dd"; with allowNow also "至今". A date after the maximum
// date is emptied when an edit is finished or a text is set. The field
// announces dateChanged whenever its text has changed after an edit, a pick
// in the calendar or a text set by the program.
class KEPYearMonthDayComboBox : public KEPBaseComboBox
{
    Q_OBJECT

public:
    explicit KEPYearMonthDayComboBox(QWidget *parent = nullptr);
    KEPYearMonthDayComboBox(bool allowNow, QWidget *parent);

    // The text as a date; invalid for anything else, "至今" included.
    QDate currentDate() const;
    // The calendar offers no later day, a later typed date is emptied, and
    // the editor's hint names the date.
    void setMaxDate(const QDate &date);
    // The calendar offers no earlier day; typed dates are left alone.
    void setMiniDate(const QDate &date);

    void hidePopup() override;

signals:
    void dateChanged();

protected:
    QString getCustomKEPText() const override;
    void setCustomKEPText(const QString &text) override;
    bool isCustomKEPTextAvailable() const override;

private slots:
    void onDateEditFinished();

private:
    bool m_allowNow;
    KEPCalendarWidget *m_calendar;
    QLineEdit *m_editor;
    QString m_announcedText;
};

// The date field that also takes "至今", for the end of a period still going
// on.
class KEPYearMonthDayNowComboBox : public KEPYearMonthDayComboBox
{
    Q_OBJECT

public:
    explicit KEPYearMonthDayNowComboBox(QWidget *parent = nullptr);
};
