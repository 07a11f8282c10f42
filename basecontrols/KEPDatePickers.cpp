/*
 * Fills the drop-downs of the date fields: a calendar, a page of years, and years with months. On
 * each show a picker reads the combo box's text, falls back to today's day, year or month when the
 * text names none, and sets its buttons to match. A pick goes into the field's line edit as a
 * user's edit, and then the popup closes. Today is asked from KEPClock at every show, so a picker
 * kept between openings follows the date. The exclusive button groups each hold a hidden button,
 * checked when no visible one is the choice.
 */
#include "KEPDatePickers.h"

#include "KEPClock.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidgetItem>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Writes a pick into the field as typing writes it: a user's edit, which
// the editor announces with textEdited.
void writePick(QComboBox *box, const QString &text)
{
    QLineEdit *editor = box->lineEdit();
    // The selection makes insert replace the old text instead of adding to it. setText would not
    // do: it announces no textEdited and drops the undo history.
    editor->selectAll();
    editor->insert(text);
}

// Both written by the buttons and compared with the field's text on show. KEPDateRule.cpp holds
// the same string for judging, so the two must stay equal.
const QString nowText = QStringLiteral("至今");

const QString pickerButtonStyle = QStringLiteral(
    "QToolButton{color:black;background-color:rgb(255,255,255);border: none;"
    "border-top-left-radius: 0px;border-top-right-radius: 0px;min-width: 15ex;padding: 5px;}"
    "QToolButton::hover{background-color:rgb(29,151,252);}"
    "QToolButton::checked{color:white;background-color:rgb(29,151,252);}"
    "QToolButton::default{color:white;background-color:rgb(29,151,252);}"
    "QToolButton::pressed{color:white;background-color:rgb(29,151,252);}"
    "QToolButton:disabled{color:#000000;background-color:rgb(204,204,204);}");

const QString navigationButtonStyle = QStringLiteral(
    "QPushButton{color:black;background-color:rgb(255,255,255);border: none;"
    "border-top-left-radius: 0px;border-top-right-radius: 0px;min-width: 15ex;padding: 5px;}"
    "QPushButton::hover, checked{color:white;background-color:rgb(29,151,252);}"
    "QPushButton::default{color:white;background-color:rgb(29,151,252);}"
    "QPushButton::pressed{color:white;background-color:rgb(29,151,252);}"
    "QPushButton:disabled{color:#000000;background-color:rgb(204,204,204);}");

const QString headerStyle =
    QStringLiteral("QPushButton{border:none;color:white;background-color:rgb(0,120,215);}");
const QString spacerStyle =
    QStringLiteral("QPushButton{border:none;color:white;background-color:rgb(255,255,255);}");

QToolButton *pickerButton(const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    // Needed for the exclusive groups and for showing the current choice in the checked colours.
    button->setCheckable(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setStyleSheet(pickerButtonStyle);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    return button;
}

QPushButton *styledPushButton(const QString &text, const QString &style, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setStyleSheet(style);
    return button;
}

QVBoxLayout *pickerLayout(QWidget *picker)
{
    auto *layout = new QVBoxLayout(picker);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    return layout;
}

QToolButton *senderButton(QObject *sender)
{
    // Null when the slot was not called by a tool button's signal; the slots then do nothing.
    return qobject_cast<QToolButton *>(sender);
}

} // namespace

KEPCalendarWidget::KEPCalendarWidget(bool allowNow, QListWidgetItem *item, QComboBox *comboBox)
    : QWidget(comboBox), m_item(item), m_comboBox(comboBox), m_calendar(new QCalendarWidget(this))
{
    setAttribute(Qt::WA_WindowPropagation);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Month and day names in Chinese whatever the system's locale, which the
    // number fields keep.
    m_calendar->setLocale(QLocale(QLocale::Chinese, QLocale::China));
    layout->addWidget(m_calendar);
    // Without allowNow m_nowButton stays null, which showEvent has to test for.
    if (allowNow) {
        m_nowButton = pickerButton(nowText, this);
        layout->addWidget(m_nowButton);
        connect(m_nowButton, &QToolButton::clicked, this, [this] {
            writePick(m_comboBox, nowText);
            m_comboBox->hidePopup();
        });
    }
    // The date field keeps the minimum size at the layout's size hint, also
    // when the font changes.
    setFocusProxy(m_calendar);
    // Bound to clicked and not to selectionChanged: showEvent moves the selection itself, and that
    // must not be written back as a pick.
    connect(m_calendar, &QCalendarWidget::clicked, this, &KEPCalendarWidget::onDateSelected);
}

void KEPCalendarWidget::showEvent(QShowEvent *event)
{
    const QString text = m_comboBox->currentText();
    // With "至今" in the field the calendar stays on the day it had. The button is in no group, so a
    // click toggles it; setting it at each show brings it back in line with the text.
    if (text == nowText && m_nowButton) {
        m_nowButton->setChecked(true);
    } else {
        if (m_nowButton)
            m_nowButton->setChecked(false);
        m_item->setData(Qt::EditRole, text);
        QDate date = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
        const QDate today = KEPClock::today();
        // An incomplete text, an empty one or a day still to come opens the calendar on today.
        if (!date.isValid() || date > today)
            date = today;
        m_calendar->setSelectedDate(date);
        // Read back because the calendar keeps its selection within its own minimum and maximum.
        // Setting the page also returns to the selected day's month if the user had paged away
        // before closing.
        const QDate selected = m_calendar->selectedDate();
        m_calendar->setCurrentPage(selected.year(), selected.month());
    }
    QWidget::showEvent(event);
}

void KEPCalendarWidget::onDateSelected(QDate date)
{
    writePick(m_comboBox, date.toString(QStringLiteral("yyyy-MM-dd")));
    m_comboBox->hidePopup();
}

KEPYearPage::KEPYearPage(QWidget *picker) : group(new QGroupBox(picker))
{
    auto *layout = pickerLayout(group);
    header = styledPushButton(QStringLiteral("选择年份"), headerStyle, group);
    header->setFixedHeight(25);
    layout->addWidget(header);

    auto *buttons = new QButtonGroup(picker);
    buttons->setExclusive(true);
    // Never shown. It gives the exclusive group something to check when the selected year is not
    // on the page.
    hiddenYear = pickerButton(QString(), group);
    hiddenYear->hide();
    buttons->addButton(hiddenYear);

    for (int row = 0; row < 3; ++row) {
        auto *line = new QHBoxLayout;
        for (int column = 0; column < 3; ++column) {
            // The captions 2000 to 2008 only fill the buttons until the first update, which both
            // pickers run before they are shown. The list is in reading order, and update relies
            // on that.
            QToolButton *year = pickerButton(QString::number(2000 + row * 3 + column), group);
            buttons->addButton(year);
            years.append(year);
            line->addWidget(year);
        }
        layout->addLayout(line);
    }

    auto *paging = new QHBoxLayout;
    previous = styledPushButton(QStringLiteral("<<"), navigationButtonStyle, group);
    spacer = styledPushButton(QString(), spacerStyle, group);
    next = styledPushButton(QStringLiteral(">>"), navigationButtonStyle, group);
    // Equal stretch gives the two paging buttons and the blank one between them a third of the row
    // each.
    paging->addWidget(previous, 1);
    paging->addWidget(spacer, 1);
    paging->addWidget(next, 1);
    layout->addLayout(paging);
    group->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
}

void KEPYearPage::update(int centreYear, int selectedYear)
{
    // In an exclusive group only checking another button unchecks one.
    hiddenYear->setChecked(true);
    // Kept for the paging slots, which count the next centre from it.
    centre = centreYear;
    const int currentYear = KEPClock::today().year();
    for (int k = 0; k < years.size(); ++k) {
        // The centre is the fifth button: centre 2020 gives 2016 for k = 0 and 2024 for k = 8.
        const int year = centreYear - 4 + k;
        QToolButton *button = years.at(k);
        // Each button is blanked and disabled first, so one whose year is not above 1000 keeps no
        // caption from the previous page and cannot be clicked.
        button->setText(QString());
        button->setEnabled(false);
        if (year > 1000) {
            button->setText(QString::number(year));
            button->setEnabled(year <= currentYear);
            if (year == selectedYear)
                button->setChecked(true);
        }
    }
    previous->setEnabled(centreYear - 4 > 0);
    // Paging on ends once the page reaches the current year: centre 2020 ends at 2024, so the
    // button is enabled in 2025 and disabled in 2024.
    next->setEnabled(centreYear + 4 < currentYear);
}

KEPYearPickerWidget::KEPYearPickerWidget(QListWidgetItem *item, QComboBox *comboBox)
    : QWidget(comboBox), m_item(item), m_comboBox(comboBox), m_page(this)
{
    pickerLayout(this)->addWidget(m_page.group);
    for (QToolButton *year : qAsConst(m_page.years))
        connect(year, &QToolButton::clicked, this, &KEPYearPickerWidget::onSelectYearComplete);
    connect(m_page.previous, &QPushButton::clicked, this, &KEPYearPickerWidget::onPrevYearRange);
    connect(m_page.next, &QPushButton::clicked, this, &KEPYearPickerWidget::onNextYearRange);
}

void KEPYearPickerWidget::showEvent(QShowEvent *event)
{
    const QString text = m_comboBox->currentText();
    m_item->setData(Qt::EditRole, text);
    bool ok = false;
    // "2020年" becomes 2020. The text is copied first because remove changes the string it is
    // called on. Empty or other text fails toInt and gives the current year.
    int year = QString(text).trimmed().remove(QStringLiteral("年")).toInt(&ok, 10);
    if (!ok || year < 1000)
        year = KEPClock::today().year();
    m_selectedYear = year;
    updateYearButtons(year);
    QWidget::showEvent(event);
}

void KEPYearPickerWidget::onPrevYearRange()
{
    // Nine is the number of years on a page, so pages meet without gap or overlap: from centre
    // 2020 (2016 to 2024) back to 2011 (2007 to 2015).
    updateYearButtons(m_page.centre - 9);
}

void KEPYearPickerWidget::onNextYearRange()
{
    updateYearButtons(m_page.centre + 9);
}

void KEPYearPickerWidget::onSelectYearComplete()
{
    QToolButton *button = senderButton(sender());
    if (!button)
        return;
    // The caption is the bare number, so the "年" that a year value needs is added here.
    writePick(m_comboBox, button->text() + QStringLiteral("年"));
    m_comboBox->hidePopup();
}

void KEPYearPickerWidget::updateYearButtons(int centre)
{
    // Passing the selected year along lets its button be checked again when paging returns to its
    // page.
    m_page.update(centre, m_selectedYear);
}

// Members are initialised in the order of their declaration, so m_monthGroup must stay declared
// before m_hiddenMonth, which takes it as parent.
KEPYearMonthPickerWidget::KEPYearMonthPickerWidget(QListWidgetItem *item, QComboBox *comboBox)
    : QWidget(comboBox), m_item(item), m_comboBox(comboBox), m_page(this),
      m_monthGroup(new QGroupBox(this)), m_hiddenMonth(pickerButton(QString(), m_monthGroup)),
      m_nowButton(pickerButton(nowText, this))
{
    auto *layout = pickerLayout(this);
    layout->addWidget(m_page.group);
    layout->addWidget(m_monthGroup);
    layout->addWidget(m_nowButton);

    auto *grid = new QGridLayout(m_monthGroup);
    grid->setContentsMargins(1, 1, 1, 1);
    grid->setSpacing(1);
    grid->setSizeConstraint(QLayout::SetMinimumSize);
    grid->addWidget(new QLabel(QStringLiteral("选择月份"), m_monthGroup), 0, 0, 1, 3,
                    Qt::AlignCenter);
    auto *months = new QButtonGroup(this);
    months->setExclusive(true);
    m_hiddenMonth->hide();
    months->addButton(m_hiddenMonth);
    for (int month = 1; month <= 12; ++month) {
        // Two digits, as the caption itself becomes the month part of the value: 5 is shown as
        // "05".
        QToolButton *button =
            pickerButton(QString::number(month).rightJustified(2, '0'), m_monthGroup);
        months->addButton(button);
        m_monthButtons.append(button);
        // Row 0 holds the heading. Month 5 goes to row 4 / 3 + 1 = 2 and column 4 % 3 = 1.
        grid->addWidget(button, (month - 1) / 3 + 1, (month - 1) % 3);
        connect(button, &QToolButton::clicked, this,
                &KEPYearMonthPickerWidget::onSelectMonthComplete);
    }
    m_monthGroup->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    for (QToolButton *year : qAsConst(m_page.years))
        connect(year, &QToolButton::clicked, this, &KEPYearMonthPickerWidget::onSelectYearComplete);
    connect(m_page.previous, &QPushButton::clicked, this,
            &KEPYearMonthPickerWidget::onPrevYearRange);
    connect(m_page.next, &QPushButton::clicked, this, &KEPYearMonthPickerWidget::onNextYearRange);
    connect(m_nowButton, &QToolButton::clicked, this, [this] {
        writePick(m_comboBox, nowText);
        m_comboBox->hidePopup();
    });
}

void KEPYearMonthPickerWidget::showEvent(QShowEvent *event)
{
    const QString text = m_comboBox->currentText();
    m_item->setData(Qt::EditRole, text);
    const QDate today = KEPClock::today();
    // A text "yyyy-MM" parses to the first of its month, so the current month is compared by its
    // first day as well. In May 2024 "2024-06" falls back to May, while "2024-05" stays.
    const QDate thisMonth(today.year(), today.month(), 1);
    QDate month = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM"));
    if (!month.isValid() || month > thisMonth)
        month = thisMonth;
    // Set before updateYearButtons, which reads it to check the right year. The month list counts
    // from 0, hence the - 1 below.
    m_selectedYear = month.year();
    m_selectedMonth = month.month();
    updateYearButtons(m_selectedYear);
    QToolButton *button = m_monthButtons.at(m_selectedMonth - 1);
    {
        const QSignalBlocker blocker(button);
        button->setChecked(true);
    }
    QWidget::showEvent(event);
}

void KEPYearMonthPickerWidget::onPrevYearRange()
{
    updateYearButtons(m_page.centre - 9);
}

void KEPYearMonthPickerWidget::onNextYearRange()
{
    updateYearButtons(m_page.centre + 9);
}

// Writes nothing and leaves the popup open: the value is complete only when a month is clicked,
// and the year is remembered until then.
void KEPYearMonthPickerWidget::onSelectYearComplete()
{
    QToolButton *button = senderButton(sender());
    if (!button)
        return;
    const int year = button->text().toInt();
    m_monthGroup->setEnabled(year != 0);
    // A month chosen for another year is no choice for this one.
    if (year != m_selectedYear)
        m_hiddenMonth->setChecked(true);
    // Stored only after the comparison above, which needs the former year.
    m_selectedYear = year;
}

void KEPYearMonthPickerWidget::onSelectMonthComplete()
{
    QToolButton *button = senderButton(sender());
    if (!button)
        return;
    // Year 2024 and the button "05" give "2024-05". The item gets the same text, so it agrees with
    // the field.
    const QString value = QString::number(m_selectedYear) + QLatin1Char('-') + button->text();
    m_item->setData(Qt::EditRole, value);
    writePick(m_comboBox, value);
    m_comboBox->hidePopup();
}

void KEPYearMonthPickerWidget::updateYearButtons(int centre)
{
    m_page.update(centre, m_selectedYear);
}

KEPNoFocusFrameDelegate::KEPNoFocusFrameDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

void KEPNoFocusFrameDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    QStyleOptionViewItem plain(option);
    // Only the focus flag is cleared, on a copy since the option is const; selection and hover are
    // still painted.
    plain.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, plain, index);
}
