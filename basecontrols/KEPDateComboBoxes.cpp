#include "KEPDateComboBoxes.h"

#include "KEPClock.h"
#include "KEPDateLineEdits.h"
#include "KEPDatePickers.h"
#include "KEPEntryMark.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSignalBlocker>

namespace {

const QString yearMark = QStringLiteral("年");

// Keeps the picker, the popup list's one item and the list as large as the
// picker asks to be. The picker takes the field's font with the popup window,
// also when the field's font changes after it was built (a page's font or
// style sheet applies once it is shown): an item sized once would cut the
// picker off. The item's size comes from this delegate, never from the item's
// data: the box copies every change of its current item into its text, so a
// size hint set on the item would empty the field whenever a change of
// parent, style, font or screen reaches the picker after a value was loaded.
class PickerItemSizer : public KEPNoFocusFrameDelegate
{
public:
    using SizeHint = QSize (QWidget::*)() const;

    PickerItemSizer(QListWidget *list, QWidget *picker, SizeHint hint, QObject *parent)
        : KEPNoFocusFrameDelegate(parent), m_list(list), m_picker(picker), m_hint(hint)
    {
        picker->installEventFilter(this);
        fit();
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return (m_picker->*m_hint)();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The picker is no editor of the list: its keys and focus stay its own.
        if (watched != m_picker) {
            return KEPNoFocusFrameDelegate::eventFilter(watched, event);
        }
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
            fit();
        }
        return false;
    }

private:
    void fit()
    {
        const QSize size = (m_picker->*m_hint)();
        m_picker->setMinimumSize(size);
        m_list->setMinimumSize(size);
        // The list lays its item out again; the model hears nothing.
        emit sizeHintChanged(m_list->model()->index(0, 0));
    }

    QListWidget *m_list;
    QWidget *m_picker;
    SizeHint m_hint;
};

void setTextSilently(QLineEdit *editor, const QString &text)
{
    const QSignalBlocker blocker(editor);
    editor->setText(text);
}

// Until a column says otherwise, a year is never after the current one.
const KEPDateRule yearRule{KEPDateRule::Kind::Year, false, QDate(), true};

} // namespace

// The drop-down of a date field: a list of one item whose widget is the
// picker. The box gets its editor, the list and its model when it is built,
// while it holds no text: a model given later would copy its item's text
// into the field. The picker is built when it is first asked for.
class KEPDatePopup : public QObject
{
public:
    using Factory = std::function<QWidget *(QListWidgetItem *)>;

    KEPDatePopup(QComboBox *box, QLineEdit *editor, PickerItemSizer::SizeHint hint, Factory make)
        : QObject(box), m_box(box), m_list(new QListWidget(box)),
          m_item(new QListWidgetItem(m_list)), m_hint(hint), m_make(std::move(make))
    {
        // The box never adds typed texts as items: its one item is the picker.
        box->setLineEdit(editor);
        box->setCompleter(nullptr);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setModel(m_list->model());
        box->setView(m_list);
    }

    QWidget *picker()
    {
        if (m_picker != nullptr) {
            return m_picker;
        }
        m_picker = m_make(m_item);
        // A click the picker leaves (on a disabled year, between buttons)
        // must not reach the list, which would take it as choosing its item.
        m_picker->setAttribute(Qt::WA_NoMousePropagation);
        // The picker covers its item: neither the item's text nor its
        // selection shows through.
        m_picker->setAutoFillBackground(true);
        m_list->setItemWidget(m_item, m_picker);
        m_list->setItemDelegate(new PickerItemSizer(m_list, m_picker, m_hint, m_box));
        return m_picker;
    }

private:
    QComboBox *m_box;
    QListWidget *m_list;
    QListWidgetItem *m_item;
    PickerItemSizer::SizeHint m_hint;
    Factory m_make;
    QWidget *m_picker = nullptr;
};

KEPYearComboBox::KEPYearComboBox(QWidget *parent)
    : KEPBaseComboBox(parent), m_editor(new QLineEdit(this)), m_rule(yearRule)
{
    // The box asks for the room of a whole date.
    setLeastText(QStringLiteral("0000"));
    connect(m_editor, &QLineEdit::editingFinished, this, &KEPYearComboBox::onYearEditingFinished);
    m_popup =
        new KEPDatePopup(this, m_editor, &QWidget::minimumSizeHint, [this](QListWidgetItem *item) {
            return new KEPYearPickerWidget(item, this);
        });
}

void KEPYearComboBox::showPopup()
{
    m_popup->picker();
    KEPBaseComboBox::showPopup();
}

void KEPYearComboBox::setCustomKEPText(const QString &text)
{
    KEPBaseComboBox::setCustomKEPText(text);
    showValidity();
}

KEPDateRule KEPYearComboBox::dateRule() const
{
    return m_rule;
}

void KEPYearComboBox::setColumnRule(const KEPDateRule &rule)
{
    m_rule.acceptsNow = rule.acceptsNow;
    m_rule.untilToday = rule.untilToday;
    showValidity();
}

bool KEPYearComboBox::isCustomKEPFieldValid() const
{
    return isDateValue(m_rule.judge(currentText()));
}

QString KEPYearComboBox::getCustomKEPEntryProblem() const
{
    return m_rule.problem(currentText());
}

void KEPYearComboBox::onYearEditingFinished()
{
    const QString text = m_editor->text();
    static const QRegularExpression digits(
        QRegularExpression::anchoredPattern(QStringLiteral("\\d+")));
    if (digits.match(text).hasMatch())
        setTextSilently(m_editor, text + yearMark);
    showValidity();
}

void KEPYearComboBox::showValidity()
{
    KEPEntryMark::mark(m_editor, KEPEntryMark::ownRule,
                       !isDateValue(m_rule.judge(m_editor->text())));
}

KEPYearMonthComboBox::KEPYearMonthComboBox(QWidget *parent)
    : KEPBaseComboBox(parent), m_editor(new KEPYearMonthLineEdit(this))
{
    // The box asks for the room of a whole date.
    setLeastText(QStringLiteral("0000-00"));
    m_popup =
        new KEPDatePopup(this, m_editor, &QWidget::minimumSizeHint, [this](QListWidgetItem *item) {
            item->listWidget()->setStyleSheet(
                QStringLiteral("QListWidget{background-color:rgb(255,255,255);}"));
            return new KEPYearMonthPickerWidget(item, this);
        });
}

void KEPYearMonthComboBox::showPopup()
{
    m_popup->picker();
    KEPBaseComboBox::showPopup();
}

KEPDateRule KEPYearMonthComboBox::dateRule() const
{
    return m_editor->rule();
}

void KEPYearMonthComboBox::setColumnRule(const KEPDateRule &rule)
{
    m_editor->setColumnRule(rule);
    m_editor->showValidity();
}

QString KEPYearMonthComboBox::getCustomKEPText() const
{
    return currentText();
}

void KEPYearMonthComboBox::setCustomKEPText(const QString &text)
{
    setCurrentText(text);
    m_editor->showValidity();
}

bool KEPYearMonthComboBox::isCustomKEPTextAvailable() const
{
    return true;
}

bool KEPYearMonthComboBox::isCustomKEPFieldValid() const
{
    return isDateValue(m_editor->entry());
}

QString KEPYearMonthComboBox::getCustomKEPEntryProblem() const
{
    return m_editor->rule().problem(currentText());
}

KEPYearMonthDayComboBox::KEPYearMonthDayComboBox(QWidget *parent)
    : KEPYearMonthDayComboBox(false, parent)
{
}

KEPYearMonthDayComboBox::KEPYearMonthDayComboBox(bool allowNow, QWidget *parent)
    : KEPBaseComboBox(parent), m_editor(new KEPYearMonthDayLineEdit(allowNow, this))
{
    // The box asks for the room of a whole date.
    setLeastText(QStringLiteral("0000-00-00"));
    connect(m_editor, &QLineEdit::editingFinished, this,
            &KEPYearMonthDayComboBox::onDateEditFinished);
    m_popup = new KEPDatePopup(this, m_editor, &QWidget::sizeHint,
                               [this, allowNow](QListWidgetItem *item) {
                                   m_calendar = new KEPCalendarWidget(allowNow, item, this);
                                   for (const auto &setting : qAsConst(m_calendarSettings)) {
                                       setting.second(m_calendar->calendar());
                                   }
                                   m_calendarSettings.clear();
                                   return m_calendar;
                               });
}

void KEPYearMonthDayComboBox::setUpCalendar(CalendarSetting kind,
                                            const std::function<void(QCalendarWidget *)> &setting)
{
    if (m_calendar != nullptr) {
        setting(m_calendar->calendar());
        return;
    }
    for (int i = 0; i < m_calendarSettings.size(); ++i) {
        if (m_calendarSettings.at(i).first == kind) {
            m_calendarSettings.removeAt(i);
            break;
        }
    }
    m_calendarSettings.append({kind, setting});
}

QDate KEPYearMonthDayComboBox::currentDate() const
{
    return m_editor->rule().date(currentText());
}

KEPDateRule KEPYearMonthDayComboBox::dateRule() const
{
    return m_editor->rule();
}

void KEPYearMonthDayComboBox::setColumnRule(const KEPDateRule &rule)
{
    m_editor->setColumnRule(rule);
    applyLatest();
    m_editor->showValidity();
}

void KEPYearMonthDayComboBox::setMaxDate(const QDate &date)
{
    setUpCalendar(CalendarSetting::Selected, [date](QCalendarWidget *calendar) {
        calendar->setSelectedDate(date.addYears(-1));
    });
    m_editor->setLatest(date);
    applyLatest();
    m_editor->showValidity();
}

void KEPYearMonthDayComboBox::setMiniDate(const QDate &date)
{
    setUpCalendar(CalendarSetting::Minimum,
                  [date](QCalendarWidget *calendar) { calendar->setMinimumDate(date); });
}

void KEPYearMonthDayComboBox::setLatestOffered(const QDate &date)
{
    m_latestOffered = date;
    applyLatest();
}

void KEPYearMonthDayComboBox::showPopup()
{
    m_popup->picker();
    KEPBaseComboBox::showPopup();
}

void KEPYearMonthDayComboBox::hidePopup()
{
    KEPBaseComboBox::hidePopup();
    // A pick in the calendar ends the edit as typing does.
    onDateEditFinished();
}

QString KEPYearMonthDayComboBox::getCustomKEPText() const
{
    return currentText();
}

void KEPYearMonthDayComboBox::setCustomKEPText(const QString &text)
{
    setCurrentText(text);
    onDateEditFinished();
}

bool KEPYearMonthDayComboBox::isCustomKEPTextAvailable() const
{
    return true;
}

bool KEPYearMonthDayComboBox::isCustomKEPFieldValid() const
{
    return isDateValue(m_editor->entry());
}

QString KEPYearMonthDayComboBox::getCustomKEPEntryProblem() const
{
    return m_editor->rule().problem(currentText());
}

void KEPYearMonthDayComboBox::onDateEditFinished()
{
    m_editor->showValidity();
    if (currentText() != m_announcedText) {
        m_announcedText = currentText();
        emit dateChanged();
    }
}

void KEPYearMonthDayComboBox::applyLatest()
{
    const auto earlier = [](const QDate &a, const QDate &b) {
        return b.isValid() && (!a.isValid() || b < a) ? b : a;
    };
    const QDate latest = earlier(m_editor->latest(), m_latestOffered);
    // The bound by today only keeps later days out of the calendar; the hint
    // names a field's or a period's own limit.
    const QDate pickable =
        m_editor->rule().untilToday ? earlier(latest, KEPClock::today()) : latest;
    if (pickable.isValid())
        setUpCalendar(CalendarSetting::Maximum, [pickable](QCalendarWidget *calendar) {
            calendar->setMaximumDate(pickable);
        });
    if (!latest.isValid())
        return;
    const QString hint = QStringLiteral("仅允许%1年%2月%3号之前的日期！格式:2022-01-01")
                             .arg(latest.year())
                             .arg(latest.month())
                             .arg(latest.day());
    m_editor->setPlaceholderText(hint);
    m_editor->setToolTip(hint);
}

KEPYearMonthDayNowComboBox::KEPYearMonthDayNowComboBox(QWidget *parent)
    : KEPYearMonthDayComboBox(true, parent)
{
}

bool dateRuleOf(const QWidget *field, KEPDateRule *rule)
{
    if (const auto *year = qobject_cast<const KEPYearComboBox *>(field)) {
        *rule = year->dateRule();
    } else if (const auto *month = qobject_cast<const KEPYearMonthComboBox *>(field)) {
        *rule = month->dateRule();
    } else if (const auto *day = qobject_cast<const KEPYearMonthDayComboBox *>(field)) {
        *rule = day->dateRule();
    } else {
        return false;
    }
    return true;
}

bool setColumnRuleOf(QWidget *field, const KEPDateRule &rule)
{
    KEPDateRule own;
    if (!dateRuleOf(field, &own) || own.kind != rule.kind)
        return false;
    if (auto *year = qobject_cast<KEPYearComboBox *>(field))
        year->setColumnRule(rule);
    else if (auto *month = qobject_cast<KEPYearMonthComboBox *>(field))
        month->setColumnRule(rule);
    else
        qobject_cast<KEPYearMonthDayComboBox *>(field)->setColumnRule(rule);
    return true;
}
