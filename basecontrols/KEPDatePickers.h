#pragma once

#include <QDate>
#include <QList>
#include <QStyledItemDelegate>
#include <QWidget>

class QButtonGroup;
class QCalendarWidget;
class QComboBox;
class QGroupBox;
class QListWidgetItem;
class QPushButton;
class QToolButton;

// The popups of the date field combo boxes. Each is the widget of the single
// item of its combo box's popup list: at every show it reads the combo box's
// text and gives it to the item as well (a combo box that selects its item,
// on Return for instance, then keeps its text), and a pick writes the value
// back and closes the popup. Used only inside this library.

// A month calendar, with the button "至今" when asked for.
class KEPCalendarWidget : public QWidget
{
    Q_OBJECT

public:
    KEPCalendarWidget(bool allowNow, QListWidgetItem *item, QComboBox *comboBox);

    QCalendarWidget *calendar() const { return m_calendar; }

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void onDateSelected(QDate date);

private:
    QListWidgetItem *m_item;
    QComboBox *m_comboBox;
    QCalendarWidget *m_calendar;
    QToolButton *m_nowButton = nullptr;
};

// A page of nine year buttons with paging, shared by both year pickers.
struct KEPYearPage
{
    QGroupBox *group = nullptr;
    QPushButton *header = nullptr;
    QPushButton *previous = nullptr;
    QPushButton *spacer = nullptr;
    QPushButton *next = nullptr;
    QToolButton *hiddenYear = nullptr;
    QList<QToolButton *> years;
    int centre = 0;

    explicit KEPYearPage(QWidget *picker);
    // Lays out the years around a centre; years after the current one are
    // disabled, and the selected year's button is checked.
    void update(int centreYear, int selectedYear);
};

class KEPYearPickerWidget : public QWidget
{
    Q_OBJECT

public:
    KEPYearPickerWidget(QListWidgetItem *item, QComboBox *comboBox);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void onPrevYearRange();
    void onNextYearRange();
    void onSelectYearComplete();

private:
    void updateYearButtons(int centre);

    QListWidgetItem *m_item;
    QComboBox *m_comboBox;
    int m_selectedYear = 0;
    KEPYearPage m_page;
};

class KEPYearMonthPickerWidget : public QWidget
{
    Q_OBJECT

public:
    KEPYearMonthPickerWidget(QListWidgetItem *item, QComboBox *comboBox);

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void onPrevYearRange();
    void onNextYearRange();
    void onSelectYearComplete();
    void onSelectMonthComplete();

private:
    void updateYearButtons(int centre);

    QListWidgetItem *m_item;
    QComboBox *m_comboBox;
    int m_selectedYear = 0;
    int m_selectedMonth = 0;
    KEPYearPage m_page;
    QGroupBox *m_monthGroup;
    QList<QToolButton *> m_monthButtons;
    QToolButton *m_hiddenMonth;
    QToolButton *m_nowButton;
};

// Paints the popup lists of the date fields without a focus frame.
class KEPNoFocusFrameDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit KEPNoFocusFrameDelegate(QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};
