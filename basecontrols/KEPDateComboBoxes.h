#pragma once

#include "KEPComboBoxes.h"
#include "KEPDateRule.h"

#include <QDate>

#include <functional>

class KEPCalendarWidget;
class KEPDatePopup;
class QCalendarWidget;
class KEPYearMonthDayLineEdit;
class KEPYearMonthLineEdit;
class QLineEdit;

// The date fields of the forms: editable combo boxes whose drop-down is a
// picker (a year page, a month page or a calendar) in place of a list. The
// value is KEPText, the text as shown, which a refill writes whatever it is.
// The picker is built when the drop-down first opens: most date fields of a
// window are never opened, and a picker is a large tree of widgets.
// A field holds a complete value, "至今" where it takes it, or nothing:
// anything else stays as typed, gets the refused-entry mark (KEPEntryMark)
// when the edit ends, makes KEPFieldValid false and KEPEntryProblem say why,
// so that a save refuses it and the whole-declaration check marks it.

// A year such as "2020年". A finished edit of digits gets its "年"; a year
// before 1000 or after the current one is no value.
class KEPYearComboBox : public KEPBaseComboBox
{
    Q_OBJECT

public:
    explicit KEPYearComboBox(QWidget *parent = nullptr);

    KEPDateRule dateRule() const;
    void setColumnRule(const KEPDateRule &rule);

    void showPopup() override;

protected:
    void setCustomKEPText(const QString &text) override;
    bool isCustomKEPFieldValid() const override;
    QString getCustomKEPEntryProblem() const override;

private:
    void onYearEditingFinished();
    void showValidity();

    QLineEdit *m_editor;
    KEPDateRule m_rule;
    KEPDatePopup *m_popup;
};

// A month "yyyy-MM", or "至今".
class KEPYearMonthComboBox : public KEPBaseComboBox
{
    Q_OBJECT

public:
    explicit KEPYearMonthComboBox(QWidget *parent = nullptr);

    KEPDateRule dateRule() const;
    void setColumnRule(const KEPDateRule &rule);

    void showPopup() override;

protected:
    QString getCustomKEPText() const override;
    void setCustomKEPText(const QString &text) override;
    bool isCustomKEPTextAvailable() const override;
    bool isCustomKEPFieldValid() const override;
    QString getCustomKEPEntryProblem() const override;

private:
    KEPYearMonthLineEdit *m_editor;
    KEPDatePopup *m_popup;
};

// A date "yyyy-MM-dd"; with allowNow also "至今". A date after the maximum
// date is no value. The field announces dateChanged whenever its text has
// changed after an edit, a pick in the calendar or a text set by the
// program.
class KEPYearMonthDayComboBox : public KEPBaseComboBox
{
    Q_OBJECT

public:
    explicit KEPYearMonthDayComboBox(QWidget *parent = nullptr);
    KEPYearMonthDayComboBox(bool allowNow, QWidget *parent);

    // The text as a date; invalid for anything else, "至今" included.
    QDate currentDate() const;
    KEPDateRule dateRule() const;
    // "至今" and the bound by today from the column's rule: with the bound
    // the calendar offers no day after today.
    void setColumnRule(const KEPDateRule &rule);
    // No later date is a value: the calendar offers no later day, a later
    // typed date is marked and refused, and the editor's hint names the
    // date.
    void setMaxDate(const QDate &date);
    // The calendar offers no earlier day; typed dates are left alone.
    void setMiniDate(const QDate &date);
    // The calendar offers no later day and the hint names it; typed dates
    // stay values. The other end of a period sets it.
    void setLatestOffered(const QDate &date);

    void showPopup() override;
    void hidePopup() override;

signals:
    void dateChanged();

protected:
    QString getCustomKEPText() const override;
    void setCustomKEPText(const QString &text) override;
    bool isCustomKEPTextAvailable() const override;
    bool isCustomKEPFieldValid() const override;
    QString getCustomKEPEntryProblem() const override;

private slots:
    void onDateEditFinished();

private:
    // The calendar's latest day and the hint follow the field's own maximum
    // and the day the other end offers, whichever is earlier.
    void applyLatest();
    // What a setting of the calendar sets: the last of each kind counts.
    enum class CalendarSetting { Selected, Minimum, Maximum };
    // Runs the setting on the calendar now, or once it is built, in the
    // order of the last setting of each kind.
    void setUpCalendar(CalendarSetting kind, const std::function<void(QCalendarWidget *)> &setting);

    KEPCalendarWidget *m_calendar = nullptr;
    QList<QPair<CalendarSetting, std::function<void(QCalendarWidget *)>>> m_calendarSettings;
    KEPYearMonthDayLineEdit *m_editor;
    KEPDatePopup *m_popup;
    QDate m_latestOffered;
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

// The rule of a date field of the kinds above; false for any other widget.
bool dateRuleOf(const QWidget *field, KEPDateRule *rule);
// Gives a date field of the rule's kind the rule of the column it edits
// ("至今", the bound by today); false for any other widget or kind.
bool setColumnRuleOf(QWidget *field, const KEPDateRule &rule);
