/*
 * Checks the date entry controls from single keystrokes up to pairs of fields. The lowest layer
 * plays keys on the masked line edits; above it, year, month and day fields are filled by typing,
 * by the program or through their drop-down pickers, and their text, verdict, message and mark are
 * compared. The last tests bind a start field to an end field and watch how each limits the other.
 * The expected limits rest on a day that is fixed for the whole class before the first test and
 * released after the last. The pickers are found through the widget tree, so a drop-down must have
 * been opened once before its contents can be searched.
 */
#include "KEPClock.h"
#include "KEPControlAdapter.h"
#include "KEPDateComboBoxes.h"
#include "KEPDateLineEdits.h"
#include "KEPTestRegistry.h"
#include "KEPTestSupport.h"
#include "KEPYearMonthDayBinder.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

using FieldFactory = std::function<KEPBaseComboBox *()>;
// The factory builds a field without a parent, so the test that calls it owns the result and keeps
// it in a unique_ptr. The declaration lets a std::function travel through the columns of a test
// table.
Q_DECLARE_METATYPE(FieldFactory)
// A field built on a page, as a form builds it.
using FieldOnPage = std::function<QComboBox *(QWidget *)>;
Q_DECLARE_METATYPE(FieldOnPage)

namespace {

// Many expected values hang on this day: the messages that name 2025年, 2025-06 and 2025-06-18, the
// year page from 2021 to 2029 and the month 06 that is checked in the picker. They have to change
// together with it.
const QDate fixedToday(2025, 6, 18);
const QString nowText = QStringLiteral("至今");

// Selects the line edit under test. The value goes through the test tables as an int, because the
// enum is not declared as a metatype. Date and DateNow are one class built with a different flag:
// only the second takes 至今.
enum class Editor { Date, DateNow, YearMonth };

// The final return is reached only by a number cast to Editor that names none of its values; the
// callers use the result without a check, so a new kind needs its own case.
std::unique_ptr<QLineEdit> makeEditor(Editor kind)
{
    switch (kind) {
    case Editor::Date:
        return std::make_unique<KEPYearMonthDayLineEdit>(false, nullptr);
    case Editor::DateNow:
        return std::make_unique<KEPYearMonthDayLineEdit>(true, nullptr);
    case Editor::YearMonth:
        return std::make_unique<KEPYearMonthLineEdit>(nullptr);
    }
    return nullptr;
}

// Keys of a keystroke script: digits and "-" as typed, B Backspace,
// D Delete, L Left, R Right, a a letter, h Home, e End, n Enter, u Up.
void press(QWidget *widget, const QString &keys)
{
    // These letters are commands, so a script cannot type them as text, apart from the a that
    // stands for a letter key. Whatever is not in the table goes out as a Latin-1 character, so a
    // script may hold digits and the minus sign but no Chinese text.
    static const QHash<QChar, Qt::Key> named{
        {'B', Qt::Key_Backspace}, {'D', Qt::Key_Delete}, {'L', Qt::Key_Left},
        {'R', Qt::Key_Right},     {'a', Qt::Key_A},      {'h', Qt::Key_Home},
        {'e', Qt::Key_End},       {'n', Qt::Key_Enter},  {'u', Qt::Key_Up}};
    for (const QChar key : keys) {
        if (named.contains(key))
            QTest::keyClick(widget, named.value(key));
        else
            QTest::keyClick(widget, key.toLatin1());
    }
}

using KEPTest::focusOut;

// Sends the focus event straight to the widget. The widget reacts as if it were entered, though no
// window has to be shown or active for it; hasFocus() is not changed by this.
void enter(QWidget *widget)
{
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(widget, &in);
}

using KEPTest::isMarked;

// The calendar of a day field, built when its drop-down first opens.
QCalendarWidget *calendarOf(QComboBox *box)
{
    // Opening and closing the drop-down makes a day field build its calendar, which a test may
    // want before it has opened the field. A year or month field is not opened here and has no
    // calendar, so the result is null for it.
    if (qobject_cast<KEPYearMonthDayComboBox *>(box) != nullptr &&
        box->findChild<QCalendarWidget *>() == nullptr) {
        box->showPopup();
        box->hidePopup();
    }
    return box->findChild<QCalendarWidget *>();
}

// Buttons that are hidden are skipped. isHidden() asks whether the button itself was hidden, not
// whether it can be seen, so a button is also found while its drop-down is closed. The result is
// null if nothing matches.
QToolButton *buttonWithText(QWidget *root, const QString &text)
{
    const QList<QToolButton *> buttons = root->findChildren<QToolButton *>();
    for (QToolButton *button : buttons) {
        if (button->text() == text && !button->isHidden())
            return button;
    }
    return nullptr;
}

QPushButton *pushButtonWithText(QWidget *root, const QString &text)
{
    const QList<QPushButton *> buttons = root->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Reads the texts of the year buttons in the order of the widget tree and adds those of the
// enabled ones to the second list. That list is added to and not emptied, so a caller that uses it
// again has to clear it first.
QStringList yearPage(QWidget *root, QStringList *enabled)
{
    QStringList shown;
    QGroupBox *group = nullptr;
    const QList<QPushButton *> pushButtons = root->findChildren<QPushButton *>();
    for (QPushButton *button : pushButtons) {
        // The year page is recognised by its title button: the group box that is the parent of
        // this button also holds the years. The picker must have been built by then, since the
        // group is used without a check.
        if (button->text() == QStringLiteral("选择年份"))
            group = qobject_cast<QGroupBox *>(button->parentWidget());
    }
    const QList<QToolButton *> buttons = group->findChildren<QToolButton *>();
    for (QToolButton *button : buttons) {
        if (button->isHidden())
            continue;
        shown << button->text();
        if (button->isEnabled())
            *enabled << button->text();
    }
    return shown;
}

// Joins the checked buttons in the order of the widget tree, so a picker with a year and a month
// checked gives for example 2021,03, and one with nothing checked gives an empty text.
QString checkedText(QWidget *root)
{
    const QList<QToolButton *> buttons = root->findChildren<QToolButton *>();
    QStringList checked;
    for (QToolButton *button : buttons) {
        if (button->isChecked() && !button->isHidden())
            checked << button->text();
    }
    return checked.join(',');
}

// Builds the texts expected on a page of years. A year up to 1000 is shown as an empty button, so
// years(999, 1007) begins with two empty texts, followed by 1001 to 1007.
QStringList years(int from, int to)
{
    QStringList list;
    for (int year = from; year <= to; ++year)
        list << (year > 1000 ? QString::number(year) : QString());
    return list;
}

bool popupVisible(QComboBox *box)
{
    return box->view()->isVisible();
}

// Clicks a day of the month the calendar shows, as a user does.
void clickDay(QCalendarWidget *calendar, int day)
{
    auto *view = calendar->findChild<QTableView *>();
    QAbstractItemModel *model = view->model();
    QModelIndex first;
    // Row 0 holds the names of the weekdays, so the search starts at row 1. The cells before the
    // first of the month belong to the end of the month before, so the first cell that reads 1 is
    // the first day of the month shown.
    for (int row = 1; row < model->rowCount() && !first.isValid(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            if (model->index(row, column).data().toString() == QStringLiteral("1")) {
                first = model->index(row, column);
                break;
            }
        }
    }
    // Ends only this helper if the day is not found; the test that called it goes on and fails at
    // its next comparison.
    QVERIFY(first.isValid());
    // Counts cells from the start of the row that holds the first day, then splits the count into
    // rows and columns. If the first stands in row 1, column 2, day 20 gives 2 + 19 = 21, which is
    // row 1 + 3 = 4 and column 0.
    const int offset = first.column() + day - 1;
    const QModelIndex target =
        model->index(first.row() + offset / model->columnCount(), offset % model->columnCount());
    // visualRect is given in the coordinates of the viewport, and the viewport is the widget that
    // receives the mouse, so the click goes there and not to the view.
    const QPoint centre = view->visualRect(target).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
}

// Replaces the entry by typed keys and ends the edit twice, by Return and by losing the focus, as
// when a user presses Return and then moves on. The second ending must bring nothing new:
// dateChangedFollowsRealChanges expects one dateChanged for the whole call.
void typeAndFinish(QComboBox *box, const QString &keys)
{
    box->lineEdit()->clear();
    press(box, keys);
    QTest::keyClick(box, Qt::Key_Return);
    focusOut(box);
}

enum class DateKind { Year, Month, Day };

// The field comes without a parent; the caller has to give it one or delete it. Day is handled
// after the switch, so the function returns a field on every path.
KEPBaseComboBox *makeDateField(DateKind kind)
{
    switch (kind) {
    case DateKind::Year:
        return new KEPYearComboBox;
    case DateKind::Month:
        return new KEPYearMonthComboBox;
    case DateKind::Day:
        break;
    }
    return new KEPYearMonthDayComboBox;
}

// Plays a key script on a line edit, one step a word: "^A" (Ctrl+A),
// "Home", "End", "S-Home", "S-End" (with Shift), "BS" (Backspace),
// "sel:from,length" (a selection as a mouse drag leaves it), and anything
// else typed character by character.
void playKeys(QLineEdit *edit, const QString &script)
{
    static const QHash<QString, QPair<Qt::Key, Qt::KeyboardModifiers>> chords{
        {QStringLiteral("^A"), {Qt::Key_A, Qt::ControlModifier}},
        {QStringLiteral("Home"), {Qt::Key_Home, Qt::NoModifier}},
        {QStringLiteral("End"), {Qt::Key_End, Qt::NoModifier}},
        {QStringLiteral("S-Home"), {Qt::Key_Home, Qt::ShiftModifier}},
        {QStringLiteral("S-End"), {Qt::Key_End, Qt::ShiftModifier}},
        {QStringLiteral("BS"), {Qt::Key_Backspace, Qt::NoModifier}}};
    const QStringList steps = script.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Spaces separate the steps, so a script cannot type a blank.
    for (const QString &step : steps) {
        if (chords.contains(step)) {
            QTest::keyClick(edit, chords.value(step).first, chords.value(step).second);
        } else if (step.startsWith(QLatin1String("sel:"))) {
            // For sel:5,2 the first four characters are cut off and the rest is split at the
            // comma, which selects two characters from position 5: the 03 in 2010-03.
            const QStringList range = step.mid(4).split(QLatin1Char(','));
            edit->setSelection(range.value(0).toInt(), range.value(1).toInt());
        } else {
            QTest::keyClicks(edit, step);
        }
    }
}
} // namespace

// The tests go from the line edits through the single fields and their pickers to the bound pairs.
// The two slots with the names initTestCase and cleanupTestCase are called by Qt Test before the
// first and after the last test.
class DatesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void maskedKeystrokes_data();
    void maskedKeystrokes();
    void keysOutsideTheMaskArePassedOn();
    void keyboardOverwritesAStoredDate_data();
    void keyboardOverwritesAStoredDate();
    void redOnBlur_data();
    void redOnBlur();
    void pastedTextIsOnlyCutToLength();

    void fieldJudgesItsEntry_data();
    void fieldJudgesItsEntry();
    void yearEditIsFinished_data();
    void yearEditIsFinished();
    void returnNeverAddsItems_data();
    void returnNeverAddsItems();
    void returnEndsADateEditAsLeavingDoes_data();
    void returnEndsADateEditAsLeavingDoes();

    void calendarOpensOnTheFieldsDate_data();
    void calendarOpensOnTheFieldsDate();
    void calendarPickWritesTheDate();
    void calendarRefusesDaysOutsideItsLimits();
    void nowButtonOfTheCalendar();
    void pickerIsBuiltWhenFirstOpened_data();
    void pickerIsBuiltWhenFirstOpened();
    void popupShowsThePickerWhole_data();
    void popupShowsThePickerWhole();
    void calendarNamesAreChineseUnderAnyLocale();
    void yearPageAroundToday();
    void yearPaging();
    void yearPageOfEarlyYears();
    void yearPickWritesTheYear();
    void clickOnADisabledYearChangesNothing();
    void returnInAPopupKeepsTheText_data();
    void returnInAPopupKeepsTheText();
    void yearMonthOpensOnTheFieldsMonth_data();
    void yearMonthOpensOnTheFieldsMonth();
    void yearThenMonthPick();
    void monthPickWithoutAYearClick();
    void nowButtonOfTheYearMonthPicker();

    void maxDateLimitsTheField();
    void miniDateLimitsOnlyTheCalendar();
    void dateChangedFollowsRealChanges();

    void binderLimitsTheStartByTheEnd();
    void binderJudgesTheOrder_data();
    void binderJudgesTheOrder();
    void binderLimitsTheEndByTheStart();
    void binderIgnoresAnOpenEnd();
    void binderSurvivesAClosedEndField();
};

void DatesTest::initTestCase()
{
    // Without a fixed day the rows about this year, next month or tomorrow would change their
    // result as time goes by.
    KEPClock::setToday(fixedToday);
}

void DatesTest::cleanupTestCase()
{
    // The day set at the start is shared by the whole process, and other test classes may run
    // after this one. The invalid date takes the fixed day back, so that they do not inherit it.
    KEPClock::setToday(QDate());
}

void DatesTest::maskedKeystrokes_data()
{
    QTest::addColumn<int>("editor");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<int>("expectedCursor");

    const int date = int(Editor::Date);
    const int month = int(Editor::YearMonth);
    // Each case gives the text, the cursor and the selection before the keys, then the text and
    // the cursor after them. A selection length of 0 means that there is no selection and its
    // start is not used.
    struct Case
    {
        const char *name;
        int editor;
        const char *text;
        int cursor;
        int selectionStart;
        int selectionLength;
        const char *keys;
        const char *expectedText;
        int expectedCursor;
    };
    // No month begins with 5, so 5 after 2020- becomes 05 and brings the next separator: 2020-05-.
    // A 3 may still become 30 or 31, so as a day it waits. Digits typed at the end are otherwise
    // taken unchecked, which lets 2020-19-39 through until the field is left. Digits typed inside
    // an entry are checked: 3 after the 1 of 2020-1-15 would make month 13 and is refused, while 0
    // completes the month 10's rival 01 only when the rows say so.
    const Case cases[] = {
        {"a year brings its separator", date, "", 0, 0, 0, "2020", "2020-", 5},
        {"a month brings its separator", date, "2020-", 5, 0, 0, "01", "2020-01-", 8},
        {"a full date", date, "2020-01-", 8, 0, 0, "15", "2020-01-15", 10},
        {"month 5 gets its zero", date, "2020-", 5, 0, 0, "5", "2020-05-", 8},
        {"day 4 gets its zero", date, "2020-01-", 8, 0, 0, "4", "2020-01-04", 10},
        {"day 3 waits", date, "2020-01-", 8, 0, 0, "3", "2020-01-3", 9},
        {"typed digits are not checked", date, "", 0, 0, 0, "20201939", "2020-19-39", 10},
        {"a leap day that is none", date, "", 0, 0, 0, "20210229", "2021-02-29", 10},
        {"minus adds a missing separator", date, "2020", 4, 0, 0, "-", "2020-", 5},
        {"minus adds nothing else", date, "2020-", 5, 0, 0, "-", "2020-", 5},
        {"backspace takes the separator before", date, "2020-01-1", 9, 0, 0, "B", "2020-01", 7},
        {"backspace on a separator", date, "2020-01-15", 5, 0, 0, "B", "2020-01-15", 5},
        {"delete on a separator", date, "2020-01-15", 4, 0, 0, "D", "2020-01-15", 4},
        {"backspace inside keeps the cursor", date, "2020-01-15", 6, 0, 0, "B", "2020-1-15", 6},
        {"delete inside", date, "2020-01-15", 5, 0, 0, "D", "2020-1-15", 5},
        {"a full field takes no digit", date, "2020-01-15", 10, 0, 0, "5", "2020-01-15", 10},
        {"a digit over a selection replaces it", date, "2020-01-15", 10, 0, 10, "5", "5", 1},
        {"a zero completes the month", date, "2020-1-15", 5, 0, 0, "0", "2020-01-15", 7},
        {"13 is no month", date, "2020-1-15", 5, 0, 0, "3", "2020-1-15", 5},
        {"before a separator of a full year", date, "2020-01-15", 4, 0, 0, "5", "2020-01-15", 5},
        {"a digit inside a full year", date, "2020-01-15", 2, 0, 0, "1", "2020-01-15", 3},
        {"a year typed at the end is not checked", date, "", 0, 0, 0, "3", "3", 1},
        {"a year typed inside is checked", date, "020-01", 0, 0, 0, "3", "020-01", 0},
        {"typing over the month", date, "2020-01-15", 7, 5, 2, "12", "2020-12-15", 8},
        {"typing over everything", date, "2020-01-15", 0, 0, 10, "1999", "1999-", 5},
        {"deleting a selection", date, "2020-01-15", 10, 7, 3, "B", "2020-01", 7},
        {"deleting the month keeps the day in place", date, "2020-01-15", 7, 5, 2, "D", "2020--15",
         5},
        {"letters are ignored", date, "2020-01", 3, 0, 0, "a", "2020-01", 3},
        {"home and end move the cursor", date, "2020-01", 3, 0, 0, "he", "2020-01", 7},
        {"enter and up are ignored", date, "2020-01", 3, 0, 0, "nu", "2020-01", 3},
        {"arrows move the cursor", date, "2020-01", 3, 0, 0, "LLR", "2020-01", 2},
        {"a year-month", month, "", 0, 0, 0, "202003", "2020-03", 7},
        {"past a full year-month", month, "2020-01", 7, 0, 0, "5", "2020-01", 7},
        {"backspace in a year-month", month, "2020-01", 7, 0, 0, "B", "2020-0", 6},
    };
    // The names serve as row names, so they must differ for a failing row to be recognised. The
    // texts are converted from UTF-8, the keys are plain ASCII.
    for (const Case &c : cases) {
        QTest::newRow(c.name) << c.editor << QString::fromUtf8(c.text) << c.cursor
                              << c.selectionStart << c.selectionLength << QString(c.keys)
                              << QString::fromUtf8(c.expectedText) << c.expectedCursor;
    }
}

void DatesTest::maskedKeystrokes()
{
    QFETCH(int, editor);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, keys);
    QFETCH(QString, expectedText);
    QFETCH(int, expectedCursor);

    std::unique_ptr<QLineEdit> edit = makeEditor(Editor(editor));
    edit->setText(text);
    // A negative length selects backwards and leaves the cursor at the start. The row that types
    // over the month has cursor 5 and selection 5,2 only where the cursor is meant to stand in
    // front; then setSelection(7, -2) is called. With cursor 7 it is setSelection(5, 2).
    if (selectionLength > 0) {
        // The cursor ends where the selection was made towards.
        if (cursor == selectionStart)
            edit->setSelection(selectionStart + selectionLength, -selectionLength);
        else
            edit->setSelection(selectionStart, selectionLength);
    } else {
        edit->setCursorPosition(cursor);
    }
    // Checks the set-up before a key is pressed, so that a row with a cursor that does not fit its
    // text or selection fails here and not as a wrong result of the keys.
    QCOMPARE(edit->cursorPosition(), cursor);

    press(edit.get(), keys);
    QCOMPARE(edit->text(), expectedText);
    QCOMPARE(edit->cursorPosition(), expectedCursor);
}

void DatesTest::keysOutsideTheMaskArePassedOn()
{
    KEPYearMonthDayLineEdit edit(false, nullptr);
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_Return, Qt::Key_Up}) {
        // Qt passes a key press that a widget ignores on to its parent. That is how Return or Up,
        // pressed in the editor, can reach the combo box around it, so the edit must leave these
        // keys unaccepted.
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&edit, &event);
        QVERIFY(!event.isAccepted());
    }
    // A letter is not typed; the box may take its key.
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&edit, &letter);
    QVERIFY(!letter.isAccepted());
    QVERIFY(edit.text().isEmpty());
    // The counterpart: a digit belongs to the mask, so the edit takes the key and does not pass it
    // on.
    QKeyEvent digit(QEvent::KeyPress, Qt::Key_2, Qt::NoModifier, QStringLiteral("2"));
    QApplication::sendEvent(&edit, &digit);
    QVERIFY(digit.isAccepted());
    QCOMPARE(edit.text(), QStringLiteral("2"));
}

void DatesTest::keyboardOverwritesAStoredDate_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("accepted");

    const int year = int(DateKind::Year);
    const int month = int(DateKind::Month);
    const int day = int(DateKind::Day);
    struct Case
    {
        const char *name;
        int kind;
        const char *stored;
        const char *keys;
        const char *shown;
        bool accepted;
    };
    // One row needs tracing: in 2013-07 the selection 2,5 covers everything after 20. Typing
    // 2014-09 over it gives 202, then 2020- with its separator, then 2020-1 and 2020-14. The minus
    // adds nothing, and 0 and 9 find the seven characters used up. What remains is no month, so
    // the field keeps it and refuses it.
    const Case cases[] = {
        {"month: Ctrl+A, then typed over", month, "2010-03", "^A 2013-07", "2013-07", true},
        {"month: Home, Shift+End, then typed over", month, "2010-03", "Home S-End 2013-07",
         "2013-07", true},
        {"month: End, Shift+Home, then digits only", month, "2010-03", "End S-Home 201307",
         "2013-07", true},
        {"month: a selected month typed over", month, "2010-03", "sel:5,2 07", "2010-07", true},
        {"month: a selected year typed over", month, "2010-03", "sel:0,4 2013", "2013-03", true},
        {"month: typed past a selection's room", month, "2013-07", "sel:2,5 2014-09", "2020-14",
         false},
        {"month: Ctrl+A, Backspace empties", month, "2010-03", "^A BS", "", true},
        {"month: Ctrl+A, then an unfinished month", month, "2010-03", "^A 2013", "2013-", false},
        {"day: Ctrl+A, then typed over", day, "2010-03-15", "^A 2013-07-20", "2013-07-20", true},
        {"day: End, Shift+Home, then digits only", day, "2010-03-15", "End S-Home 20130720",
         "2013-07-20", true},
        {"day: a selected day typed over", day, "2010-03-15", "sel:8,2 28", "2010-03-28", true},
        {"day: a selected month typed over", day, "2010-03-15", "sel:5,2 11", "2010-11-15", true},
        {"day: Ctrl+A, then a day that is none", day, "2010-03-15", "^A 2013-02-30", "2013-02-30",
         false},
        {"year: Ctrl+A, then typed over", year, "2010年", "^A 2013", "2013年", true},
        {"year: Home, Shift+End, then typed over", year, "2010年", "Home S-End 2013", "2013年",
         true},
        {"year: Ctrl+A, then not a year", year, "2010年", "^A 20a3", "20a3", false},
    };
    for (const Case &c : cases) {
        QTest::newRow(c.name) << c.kind << QString::fromUtf8(c.stored) << QString(c.keys)
                              << QString::fromUtf8(c.shown) << c.accepted;
    }
}

// A stored date in a field on a form: the keys a line edit answers select
// and overwrite it, and the field's verdict is what a save reads.
void DatesTest::keyboardOverwritesAStoredDate()
{
    QFETCH(int, kind);
    QFETCH(QString, stored);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(bool, accepted);

    QWidget form;
    KEPBaseComboBox *field = makeDateField(DateKind(kind));
    // The form takes over the ownership and deletes the field at the end of the test.
    field->setParent(&form);
    field->setObjectName(QStringLiteral("endDate"));
    KEPControlAdapter adapter(field);
    QLineEdit *editor = field->lineEdit();
    QSignalSpy edits(editor, &QLineEdit::textEdited);
    adapter.setKEPData(stored);
    QCOMPARE(field->currentText(), stored);
    // Filling in a stored value must not look like the user's work, so textEdited has to stay
    // silent until the keys are played.
    QCOMPARE(edits.count(), 0);

    enter(editor);
    editor->setCursorPosition(editor->text().size());
    playKeys(editor, keys);
    // Leaving is part of the case: a year gets its 年 only when its edit ends, so 2013 is shown as
    // 2013年 after this step, while 20a3 stays as typed.
    focusOut(editor);

    QCOMPARE(field->currentText(), shown);
    // The shown text, the value handed out for saving, the verdict, the message and the mark have
    // to agree. A refused entry is still handed out as it stands, so nothing the user typed is
    // lost.
    QCOMPARE(adapter.getKEPData().toString(), shown);
    QCOMPARE(adapter.isKEPFieldValid(), accepted);
    QCOMPARE(field->property("KEPEntryProblem").toString().isEmpty(), accepted);
    QCOMPARE(isMarked(field), !accepted);
    // Every change the keys made is announced as the user's edit.
    QVERIFY(edits.count() > 0);
}

// The texts are set directly and not typed, so the mask does not shape them and impossible values
// such as 2020-19-39 reach the check. An empty entry is no error. The month edit takes 至今 without
// a flag, the day edit only with allowNow.
void DatesTest::redOnBlur_data()
{
    QTest::addColumn<int>("editor");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("red");

    const int date = int(Editor::Date);
    const int dateNow = int(Editor::DateNow);
    const int month = int(Editor::YearMonth);
    QTest::newRow("a date") << date << "2020-01-15" << false;
    QTest::newRow("empty") << date << "" << false;
    QTest::newRow("month 19") << date << "2020-19-39" << true;
    QTest::newRow("no leap day") << date << "2021-02-29" << true;
    QTest::newRow("a leap day") << date << "2020-02-29" << false;
    QTest::newRow("unfinished") << date << "2020-01" << true;
    QTest::newRow("until now without allowNow") << date << nowText << true;
    QTest::newRow("until now with allowNow") << dateNow << nowText << false;
    QTest::newRow("a month") << month << "2020-12" << false;
    QTest::newRow("month 13") << month << "2020-13" << true;
    QTest::newRow("until now in a month field") << month << nowText << false;
}

void DatesTest::redOnBlur()
{
    QFETCH(int, editor);
    QFETCH(QString, text);
    QFETCH(bool, red);

    std::unique_ptr<QLineEdit> edit = makeEditor(Editor(editor));
    // The length is that of a full entry: 2020-12 has seven characters and 2020-01-15 has ten.
    QCOMPARE(edit->maxLength(), Editor(editor) == Editor::YearMonth ? 7 : 10);
    edit->setText(text);
    focusOut(edit.get());
    QCOMPARE(isMarked(edit.get()), red);
    // Entering the edit again takes the mark away, even though the text is as wrong as before; the
    // next leaving judges it anew.
    enter(edit.get());
    QVERIFY(!isMarked(edit.get()));
}

void DatesTest::pastedTextIsOnlyCutToLength()
{
    KEPYearMonthDayLineEdit edit(false, nullptr);
    // Pasting goes past the key mask, and only the maximum length applies: the first ten
    // characters stay, slashes included. Leaving the edit then marks the text, since slashes do
    // not make a date.
    QGuiApplication::clipboard()->setText(QStringLiteral("2020/01/15 and more"));
    edit.paste();
    QCOMPARE(edit.text(), QStringLiteral("2020/01/15"));
    focusOut(&edit);
    QVERIFY(isMarked(&edit));
}

void DatesTest::fieldJudgesItsEntry_data()
{
    QTest::addColumn<FieldFactory>("factory");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("problem");

    // These four fields carry no column rule. A year field refuses a year after this one even so,
    // while month and day fields take 2099 until a rule bounds them.
    const FieldFactory year = [] { return new KEPYearComboBox; };
    const FieldFactory month = [] { return new KEPYearMonthComboBox; };
    const FieldFactory date = [] { return new KEPYearMonthDayComboBox; };
    const FieldFactory dateNow = [] { return new KEPYearMonthDayNowComboBox; };
    const QString yearFormat = QStringLiteral("格式不正确，请按 yyyy年 填写完整年份。");
    const QString monthFormat = QStringLiteral("格式不正确，请按 yyyy-MM 填写完整日期。");
    const QString dateFormat = QStringLiteral("格式不正确，请按 yyyy-MM-dd 填写完整日期。");
    QTest::newRow("year") << year << "2020年"
                          << "";
    QTest::newRow("empty year") << year << ""
                                << "";
    QTest::newRow("year of letters") << year << "abc年" << yearFormat;
    QTest::newRow("year without its mark") << year << "2020" << yearFormat;
    QTest::newRow("year before 1000") << year << "999年" << yearFormat;
    QTest::newRow("year after this one") << year << "2026年"
                                         << "不能晚于 2025年。";
    QTest::newRow("empty month") << month << ""
                                 << "";
    QTest::newRow("month") << month << "2020-03"
                           << "";
    QTest::newRow("month 13") << month << "2020-13" << monthFormat;
    QTest::newRow("unfinished month") << month << "2020-" << monthFormat;
    QTest::newRow("month until now") << month << nowText << "";
    QTest::newRow("empty date") << date << ""
                                << "";
    QTest::newRow("date") << date << "2020-01-15"
                          << "";
    QTest::newRow("year and month only") << date << "1985-06" << dateFormat;
    QTest::newRow("one-digit day") << date << "2020-09-3" << dateFormat;
    QTest::newRow("no leap day") << date << "2021-02-29" << dateFormat;
    QTest::newRow("until now refused") << date << nowText << dateFormat;
    QTest::newRow("until now allowed") << dateNow << nowText << "";
    QTest::newRow("date in an until-now field") << dateNow << "2020-01-15"
                                                << "";
    QTest::newRow("broken date in an until-now field") << dateNow << "2020-1" << dateFormat;

    // One earliest year for every kind.
    QTest::newRow("date before the earliest year") << date << "0019-01-01" << dateFormat;
    QTest::newRow("date of the earliest year") << date << "1000-01-01"
                                               << "";
    QTest::newRow("month before the earliest year") << month << "0999-12" << monthFormat;
    QTest::newRow("year 0019") << year << "0019年" << yearFormat;
    QTest::newRow("full-width digits") << date << "２０２０-01-15" << dateFormat;
    QTest::newRow("blank inside a month") << month << "2020 03" << monthFormat;

    // The column's rule: a period of the declarer's past ends no later than
    // this month or today; without the bound any date is a value.
    const auto ruled = [](FieldFactory make, KEPDateRule::Kind kind, bool now) -> FieldFactory {
        // The inner function runs after this data slot has returned, so it holds copies of the
        // factory, the kind and the flag; references would point to variables that are gone by
        // then.
        return [make, kind, now] {
            KEPBaseComboBox *field = make();
            // The rule is set on the new field before an entry is put in. The pairs of rows show
            // its effect: with it 2025-07 is refused with a message that names 2025-06, without it
            // 2099-01 is a valid month.
            setColumnRuleOf(field, KEPDateRule{kind, now, QDate(), true});
            return field;
        };
    };
    const FieldFactory pastMonth = ruled(month, KEPDateRule::Kind::Month, true);
    const FieldFactory pastDate = ruled(date, KEPDateRule::Kind::Day, false);
    const FieldFactory pastDateNow = ruled(dateNow, KEPDateRule::Kind::Day, true);
    QTest::newRow("past month, this month") << pastMonth << "2025-06"
                                            << "";
    QTest::newRow("past month, next month") << pastMonth << "2025-07"
                                            << "不能晚于 2025-06。";
    QTest::newRow("past month, 2099") << pastMonth << "2099-01"
                                      << "不能晚于 2025-06。";
    QTest::newRow("past month, until now") << pastMonth << nowText << "";
    QTest::newRow("open month, 2099") << month << "2099-01"
                                      << "";
    QTest::newRow("past date, today") << pastDate << "2025-06-18"
                                      << "";
    QTest::newRow("past date, tomorrow") << pastDate << "2025-06-19"
                                         << "不能晚于 2025-06-18。";
    QTest::newRow("past date, until now where refused") << pastDate << nowText << dateFormat;
    QTest::newRow("past end, until now") << pastDateNow << nowText << "";
    QTest::newRow("open date, 2099") << date << "2099-01-01"
                                     << "";
}

// Puts each entry in by two roads, into the editor as typing does and through the adapter as
// loading does, and expects the same verdict. An empty problem text means that the entry is valid.
void DatesTest::fieldJudgesItsEntry()
{
    QFETCH(FieldFactory, factory);
    QFETCH(QString, entry);
    QFETCH(QString, problem);

    // Typed, the entry is offered as it stands and judged.
    std::unique_ptr<KEPBaseComboBox> field(factory());
    field->lineEdit()->setText(entry);
    // The properties are read by name, as code can do that knows the field only as a QObject.
    QCOMPARE(field->property("KEPText").toString(), entry);
    QVERIFY(field->property("KEPTextAvailable").toBool());
    QCOMPARE(field->property("KEPFieldValid").toBool(), problem.isEmpty());
    QCOMPARE(field->property("KEPEntryProblem").toString(), problem);

    // Written by the program (a stored row, older files included), the
    // field shows the text and judges it the same.
    std::unique_ptr<KEPBaseComboBox> loaded(factory());
    KEPControlAdapter(loaded.get()).setKEPData(entry);
    QCOMPARE(loaded->currentText(), entry);
    QCOMPARE(KEPControlAdapter(loaded.get()).getKEPData().toString(), entry);
    QCOMPARE(KEPControlAdapter(loaded.get()).isKEPFieldValid(), problem.isEmpty());
    // A value written by the program is marked at once, without waiting for a focus change, so a
    // stored row with a broken date shows it as soon as it is loaded.
    QCOMPARE(isMarked(loaded.get()), !problem.isEmpty());
}

// Digits alone get the 年 even if the year is out of range: 999 becomes 999年 and 2026 becomes
// 2026年, and both stay invalid. Letters, or a 年 between digits, are left as they are, and a text
// that already ends in 年 does not get a second one.
void DatesTest::yearEditIsFinished_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a year gets its mark") << "2020"
                                          << "2020年";
    QTest::newRow("this year") << "2025"
                               << "2025年";
    QTest::newRow("too early") << "999"
                               << "999年";
    QTest::newRow("after this year") << "2026"
                                     << "2026年";
    QTest::newRow("letters") << "abc"
                             << "abc";
    QTest::newRow("already marked") << "2020年"
                                    << "2020年";
    QTest::newRow("mark inside the digits") << "20年20"
                                            << "20年20";
    QTest::newRow("marked, too early") << "999年"
                                       << "999年";
}

void DatesTest::yearEditIsFinished()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    KEPYearComboBox field;
    field.lineEdit()->setText(typed);
    // The spy starts after the text is set, so it sees what Return causes. The 年 has to be added
    // without a textChanged, so that whoever follows the text does not take it for another edit.
    QSignalSpy edits(field.lineEdit(), &QLineEdit::textChanged);
    QTest::keyClick(&field, Qt::Key_Return);
    // Nothing typed is emptied: a year that is no value stays, marked.
    QCOMPARE(field.getKEPText(), shown);
    QCOMPARE(edits.count(), 0);
    QCOMPARE(isMarked(&field), !field.isKEPFieldValid());
}

void DatesTest::returnNeverAddsItems_data()
{
    QTest::addColumn<FieldFactory>("factory");
    QTest::addColumn<QString>("keys");
    QTest::newRow("year") << FieldFactory([] { return new KEPYearComboBox; }) << "2020";
    QTest::newRow("month") << FieldFactory([] { return new KEPYearMonthComboBox; }) << "202003";
    QTest::newRow("date") << FieldFactory([] { return new KEPYearMonthDayComboBox; }) << "20200115";
}

// Plays the keys and then Return, which in a plain editable combo box would add the text to the
// list.
void DatesTest::returnNeverAddsItems()
{
    QFETCH(FieldFactory, factory);
    QFETCH(QString, keys);

    std::unique_ptr<KEPBaseComboBox> field(factory());
    press(field.get(), keys);
    QTest::keyClick(field.get(), Qt::Key_Return);
    QVERIFY(!field->currentText().isEmpty());
    // The one item is the place in the list that carries the picker. A second item would show up
    // as a line of text beside it.
    QCOMPARE(field->count(), 1);
}

// The keys hold digits alone and the expected texts include what the mask adds: 198506 becomes
// 1985-06- because a full month brings its separator.
void DatesTest::returnEndsADateEditAsLeavingDoes_data()
{
    QTest::addColumn<FieldFactory>("factory");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::newRow("unfinished date")
        << FieldFactory([] { return new KEPYearMonthDayComboBox; }) << "198506"
        << "1985-06-";
    QTest::newRow("date") << FieldFactory([] { return new KEPYearMonthDayNowComboBox; })
                          << "20200115"
                          << "2020-01-15";
    QTest::newRow("unfinished month")
        << FieldFactory([] { return new KEPYearMonthComboBox; }) << "2020"
        << "2020-";
    QTest::newRow("year after this one")
        << FieldFactory([] { return new KEPYearComboBox; }) << "2026"
        << "2026年";
}

void DatesTest::returnEndsADateEditAsLeavingDoes()
{
    QFETCH(FieldFactory, factory);
    QFETCH(QString, keys);
    QFETCH(QString, text);

    std::unique_ptr<KEPBaseComboBox> returned(factory());
    std::unique_ptr<KEPBaseComboBox> left(factory());
    // The signal is named by a string because the fields are known here only as KEPBaseComboBox;
    // the string is looked up at run time in the class the factory really built.
    QSignalSpy returnedChanges(returned.get(), SIGNAL(dateChanged()));
    QSignalSpy leftChanges(left.get(), SIGNAL(dateChanged()));
    // One field ends its edit by Return alone and the other by losing the focus alone, so a
    // difference between the two roads shows up in the comparisons that follow.
    press(returned.get(), keys);
    QTest::keyClick(returned.get(), Qt::Key_Return);
    press(left.get(), keys);
    focusOut(left.get());

    QCOMPARE(returned->currentText(), text);
    QCOMPARE(left->currentText(), text);
    // A style sheet that reaches the field later keeps the mark.
    left->setStyleSheet(QStringLiteral("QComboBox { font-size: 15px; }"));
    QCOMPARE(returned->count(), 1);
    QCOMPARE(isMarked(returned.get()), isMarked(left.get()));
    QCOMPARE(returned->isKEPFieldValid(), left->isKEPFieldValid());
    // The two counts are compared with each other and not with a fixed number: what matters is
    // that Return announces a change exactly as often as leaving does.
    QCOMPARE(returnedChanges.count(), leftChanges.count());
}

// Without a usable date the calendar falls back to today, the fixed 2025-06-18. That goes for an
// empty field, for 2020-02-30, which is no date, and for 2030-01-01, which lies after today.
void DatesTest::calendarOpensOnTheFieldsDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("selected");
    QTest::newRow("empty") << "" << fixedToday;
    QTest::newRow("no date") << "2020-02-30" << fixedToday;
    QTest::newRow("after today") << "2030-01-01" << fixedToday;
    QTest::newRow("a date") << "2020-01-15" << QDate(2020, 1, 15);
}

void DatesTest::calendarOpensOnTheFieldsDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, selected);

    KEPYearMonthDayComboBox field;
    field.lineEdit()->setText(text);
    field.showPopup();
    QCalendarWidget *calendar = calendarOf(&field);
    QVERIFY(calendar->isVisible());
    QCOMPARE(calendar->selectedDate(), selected);
    QCOMPARE(calendar->yearShown(), selected.year());
    QCOMPARE(calendar->monthShown(), selected.month());
    field.hidePopup();
    // Opening and closing without a pick must leave the text alone, even where the calendar showed
    // a different day, as for 2030-01-01.
    QCOMPARE(field.currentText(), text);
}

void DatesTest::calendarPickWritesTheDate()
{
    KEPYearMonthDayComboBox field;
    field.setKEPText(QStringLiteral("2020-01-15"));
    // QLineEdit sends textEdited for typing but not for setText, so a picker that writes its date
    // has to announce it itself. Code that waits for the user's edits would otherwise miss a pick.
    QSignalSpy edits(field.lineEdit(), &QLineEdit::textEdited);
    field.showPopup();
    clickDay(calendarOf(&field), 20);
    QCOMPARE(field.getKEPText(), QStringLiteral("2020-01-20"));
    // A pick is the user's edit, as typing is.
    QCOMPARE(edits.count(), 1);
    QVERIFY(!popupVisible(&field));
}

void DatesTest::calendarRefusesDaysOutsideItsLimits()
{
    KEPYearMonthDayComboBox field;
    field.setMaxDate(QDate(2023, 1, 1));
    field.setMiniDate(QDate(2022, 12, 30));
    field.setKEPText(QStringLiteral("2022-12-31"));
    field.showPopup();
    QCalendarWidget *calendar = calendarOf(&field);
    // December 2022 is shown. Day 29 lies one day before the lower limit: the click changes
    // nothing and leaves the drop-down open. Day 30 is the limit itself and is accepted, so the
    // limits are inclusive.
    clickDay(calendar, 29);
    QVERIFY(popupVisible(&field));
    QCOMPARE(field.getKEPText(), QStringLiteral("2022-12-31"));
    clickDay(calendar, 30);
    QCOMPARE(field.getKEPText(), QStringLiteral("2022-12-30"));

    field.setKEPText(QStringLiteral("2023-01-01"));
    // The calendar found at the first opening is used again, as the picker is kept once it is
    // built. It now shows January 2023, where day 2 lies just past the upper limit.
    field.showPopup();
    clickDay(calendar, 2);
    QVERIFY(popupVisible(&field));
    QCOMPARE(field.getKEPText(), QStringLiteral("2023-01-01"));
    field.hidePopup();
}

void DatesTest::nowButtonOfTheCalendar()
{
    KEPYearMonthDayComboBox plain;
    plain.showPopup();
    QVERIFY(!buttonWithText(&plain, nowText));
    plain.hidePopup();

    KEPYearMonthDayNowComboBox field;
    field.showPopup();
    QToolButton *now = buttonWithText(&field, nowText);
    QVERIFY(now);
    QVERIFY(!now->isChecked());
    QTest::mouseClick(now, Qt::LeftButton);
    QVERIFY(!popupVisible(&field));
    QCOMPARE(field.getKEPText(), nowText);
    QVERIFY(field.isKEPTextAvailable());
    // 至今 counts as a usable text but stands for no day, so code that needs a date has to check
    // currentDate() for validity.
    QVERIFY(!field.currentDate().isValid());

    // On the second opening the button shows the state of the field, and closing without a click
    // leaves 至今 in place.
    field.showPopup();
    QVERIFY(now->isChecked());
    field.hidePopup();
    QCOMPARE(field.getKEPText(), nowText);
}

void DatesTest::pickerIsBuiltWhenFirstOpened_data()
{
    QTest::addColumn<FieldOnPage>("make");
    QTest::newRow("calendar") << FieldOnPage(
        [](QWidget *page) { return new KEPYearMonthDayComboBox(page); });
    QTest::newRow("calendar with 至今")
        << FieldOnPage([](QWidget *page) { return new KEPYearMonthDayComboBox(true, page); });
    QTest::newRow("years") << FieldOnPage([](QWidget *page) { return new KEPYearComboBox(page); });
    QTest::newRow("months") << FieldOnPage(
        [](QWidget *page) { return new KEPYearMonthComboBox(page); });
}

// A window holds dozens of date fields and most are never opened: each
// builds its picker when its drop-down first opens, and a field filled
// before keeps its text.
void DatesTest::pickerIsBuiltWhenFirstOpened()
{
    QFETCH(FieldOnPage, make);
    QWidget page;
    QComboBox *field = make(&page);
    // Counts the child widgets before the first opening; a larger number afterwards shows that the
    // picker was really built by it.
    const int widgetsBefore = field->findChildren<QWidget *>().size();
    auto *list = qobject_cast<QListWidget *>(field->view());
    QVERIFY(list != nullptr);
    // The list item that will carry the picker exists from the start, but it holds no widget yet.
    QVERIFY(list->itemWidget(list->item(0)) == nullptr);
    field->setCurrentText(QStringLiteral("2020"));

    field->showPopup();
    QVERIFY(list->itemWidget(list->item(0)) != nullptr);
    QVERIFY(field->findChildren<QWidget *>().size() > widgetsBefore);
    field->hidePopup();
    // Only the beginning is compared, which leaves room for what a field adds to an entry when it
    // finishes it, such as the 年 of a year field.
    QVERIFY(field->currentText().startsWith(QStringLiteral("2020")));
}

void DatesTest::popupShowsThePickerWhole_data()
{
    // The popup window takes the field's font, which may change after the
    // field was built: a page's style or font applies once it is shown.
    QTest::addColumn<FieldOnPage>("make");
    QTest::addColumn<double>("pageFontScale");
    const QList<QPair<const char *, FieldOnPage>> kinds = {
        {"calendar", [](QWidget *page) { return new KEPYearMonthDayComboBox(page); }},
        {"calendar with 至今",
         [](QWidget *page) { return new KEPYearMonthDayComboBox(true, page); }},
        {"years", [](QWidget *page) { return new KEPYearComboBox(page); }},
        {"months", [](QWidget *page) { return new KEPYearMonthComboBox(page); }},
    };
    // Four pickers at three font sizes give twelve rows. A font both smaller and larger than the
    // application's is tried, since sizes worked out for one font do not fit the other.
    for (const auto &kind : kinds) {
        for (double scale : {1.0, 0.6, 1.6}) {
            QTest::addRow("%s, page font x%.1f", kind.first, scale) << kind.second << scale;
        }
    }
}

void DatesTest::popupShowsThePickerWhole()
{
    QFETCH(FieldOnPage, make);
    QFETCH(double, pageFontScale);
    QWidget page;
    QComboBox *field = make(&page);
    // The page gets its font after the field was built, so a picker size that was measured in the
    // constructor would be wrong by the time the drop-down opens.
    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() * pageFontScale);
    page.setFont(font);
    page.resize(200, 60);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    field->showPopup();
    auto *list = qobject_cast<QListWidget *>(field->view());
    QVERIFY(list && list->isVisible());
    QWidget *picker = list->itemWidget(list->item(0));
    QVERIFY(picker);
    // The picker gets the room it asks for, and the popup shows all of it.
    const QSize wanted = picker->minimumSizeHint().expandedTo(picker->minimumSize());
    // The room wanted is the larger of the layout's minimum hint and the minimum size set on the
    // widget, taken separately for width and height.
    QVERIFY2(picker->width() >= wanted.width() && picker->height() >= wanted.height(),
             qPrintable(QStringLiteral("%1x%2 < %3x%4")
                            .arg(picker->width())
                            .arg(picker->height())
                            .arg(wanted.width())
                            .arg(wanted.height())));
    const QRect shown = list->viewport()->rect();
    // The picker's rectangle is moved into the viewport's coordinates, so that one contains()
    // shows whether any edge is cut off.
    const QRect placed(picker->mapTo(list->viewport(), QPoint(0, 0)), picker->size());
    QVERIFY(shown.contains(placed));
    // calendarOf gives null for the year and month fields, so the check of the table applies to
    // the day fields alone.
    if (QCalendarWidget *calendar = calendarOf(field)) {
        auto *days = calendar->findChild<QTableView *>();
        const QAbstractItemModel *model = days->model();
        // The last row and last column meet in the corner that is cut off first when the calendar
        // gets too little room.
        const QModelIndex lastDay = model->index(model->rowCount() - 1, model->columnCount() - 1);
        // Seven columns mean that no column of week numbers is shown; clickDay relies on that too
        // when it counts days through the cells.
        QCOMPARE(model->columnCount(), 7);
        const QRect lastCell(
            days->viewport()->mapTo(list->viewport(), days->visualRect(lastDay).topLeft()),
            days->visualRect(lastDay).size());
        QVERIFY(shown.contains(lastCell));
    }
    field->hidePopup();
}

void DatesTest::calendarNamesAreChineseUnderAnyLocale()
{
    // A default-made QLocale copies the present default, which is put back at the end because it
    // holds for the whole process.
    const QLocale before;
    // The default is set before the field is built, so names in Chinese can come only from a
    // locale that the calendar is given itself.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    KEPYearMonthDayComboBox field;
    field.setKEPText(QStringLiteral("2020-03-15"));
    field.showPopup();
    QCalendarWidget *calendar = calendarOf(&field);
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QCOMPARE(calendar->locale().language(), QLocale::Chinese);
    // This is the object name that Qt gives to the month button inside QCalendarWidget; the button
    // has no public accessor.
    auto *monthButton =
        calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    QVERIFY(monthButton);
    QCOMPARE(monthButton->text(), chinese.standaloneMonthName(3, QLocale::LongFormat));
    const QAbstractItemModel *model = calendar->findChild<QTableView *>()->model();
    // Row 0 is the line of weekday names, and its first cell belongs to whatever day the calendar
    // starts its week with, so the expected name is asked for that day.
    QCOMPARE(model->index(0, 0).data().toString(),
             chinese.standaloneDayName(calendar->firstDayOfWeek(), QLocale::ShortFormat));
    field.hidePopup();
    // The field itself, like every number edit, keeps the process's locale.
    QCOMPARE(field.lineEdit()->locale(), QLocale());
    QLocale::setDefault(before);
}

// A page holds nine years with the field's year in the middle: 2025 gives 2021 to 2029, and 2030
// gives 2026 to 2034. An empty field starts from this year and shows it checked. Years after 2025
// are shown but disabled, and paging forward stops once the next page would hold only such years.
void DatesTest::yearPageAroundToday()
{
    KEPYearComboBox field;
    field.showPopup();
    QStringList enabled;
    QCOMPARE(yearPage(&field, &enabled), years(2021, 2029));
    QCOMPARE(enabled, years(2021, 2025));
    QCOMPARE(checkedText(&field), QStringLiteral("2025"));
    QVERIFY(!pushButtonWithText(&field, ">>")->isEnabled());
    QVERIFY(pushButtonWithText(&field, "<<")->isEnabled());
    field.hidePopup();

    field.lineEdit()->setText(QStringLiteral("2030年"));
    field.showPopup();
    // yearPage adds to the list, so the years of the first page have to go before the second is
    // read.
    enabled.clear();
    QCOMPARE(yearPage(&field, &enabled), years(2026, 2034));
    QVERIFY(enabled.isEmpty());
    field.hidePopup();
}

// One step back moves by nine years, from 2021-2029 to 2012-2020, where nothing is checked because
// 2025 is not on the page. The step forward returns to the first page with its check intact.
void DatesTest::yearPaging()
{
    KEPYearComboBox field;
    field.lineEdit()->setText(QStringLiteral("2025年"));
    field.showPopup();
    QStringList enabled;
    QTest::mouseClick(pushButtonWithText(&field, "<<"), Qt::LeftButton);
    QCOMPARE(yearPage(&field, &enabled), years(2012, 2020));
    QCOMPARE(enabled, years(2012, 2020));
    QVERIFY(pushButtonWithText(&field, ">>")->isEnabled());
    QVERIFY(checkedText(&field).isEmpty());

    QTest::mouseClick(pushButtonWithText(&field, ">>"), Qt::LeftButton);
    enabled.clear();
    QCOMPARE(yearPage(&field, &enabled), years(2021, 2029));
    QCOMPARE(checkedText(&field), QStringLiteral("2025"));
    field.hidePopup();
}

// 1003 stands in the middle of 999 to 1007. The buttons for 999 and 1000 are empty and disabled,
// so the first year that can be clicked is 1001. Paging back is still possible from there and
// leads to a page on which nothing can be chosen.
void DatesTest::yearPageOfEarlyYears()
{
    KEPYearComboBox field;
    field.lineEdit()->setText(QStringLiteral("1003年"));
    field.showPopup();
    QStringList enabled;
    QCOMPARE(yearPage(&field, &enabled), years(999, 1007));
    QCOMPARE(enabled, years(1001, 1007));
    QVERIFY(pushButtonWithText(&field, "<<")->isEnabled());

    QTest::mouseClick(pushButtonWithText(&field, "<<"), Qt::LeftButton);
    enabled.clear();
    QCOMPARE(yearPage(&field, &enabled), years(990, 998));
    QVERIFY(enabled.isEmpty());
    field.hidePopup();
}

void DatesTest::yearPickWritesTheYear()
{
    KEPYearComboBox field;
    QSignalSpy edits(field.lineEdit(), &QLineEdit::textEdited);
    field.showPopup();
    // The year 2019 is not on the first page, which starts at 2021, so the test pages back once
    // before it looks for the button.
    QTest::mouseClick(pushButtonWithText(&field, "<<"), Qt::LeftButton);
    QTest::mouseClick(buttonWithText(&field, "2019"), Qt::LeftButton);
    QVERIFY(!popupVisible(&field));
    QCOMPARE(field.getKEPText(), QStringLiteral("2019年"));
    // Paging is no edit: of the two clicks only the one on a year may send textEdited.
    QCOMPARE(edits.count(), 1);
}

void DatesTest::clickOnADisabledYearChangesNothing()
{
    KEPYearComboBox field;
    field.lineEdit()->setText(QStringLiteral("2024年"));
    field.showPopup();
    // For 2024 the page runs from 2020 to 2028, so 2027 is on it but lies after this year.
    QToolButton *later = buttonWithText(&field, "2027");
    QVERIFY(!later->isEnabled());
    QTest::mouseClick(later, Qt::LeftButton);
    QCOMPARE(field.getKEPText(), QStringLiteral("2024年"));
    QVERIFY(popupVisible(&field));
    field.hidePopup();
}

void DatesTest::returnInAPopupKeepsTheText_data()
{
    QTest::addColumn<FieldFactory>("factory");
    QTest::addColumn<QString>("text");
    QTest::newRow("year") << FieldFactory([] { return new KEPYearComboBox; }) << "2024年";
    QTest::newRow("month") << FieldFactory([] { return new KEPYearMonthComboBox; }) << "2024-02";
    QTest::newRow("date") << FieldFactory([] { return new KEPYearMonthDayComboBox; })
                          << "2024-02-03";
}

// Return in the open list of a combo box normally takes the current item. Here that item only
// carries the picker and is no value, so the key may close the drop-down but must not write into
// the field.
void DatesTest::returnInAPopupKeepsTheText()
{
    QFETCH(FieldFactory, factory);
    QFETCH(QString, text);

    std::unique_ptr<KEPBaseComboBox> field(factory());
    field->lineEdit()->setText(text);
    field->showPopup();
    QTest::keyClick(field->view(), Qt::Key_Return);
    QVERIFY(!popupVisible(field.get()));
    QCOMPARE(field->currentText(), text);
}

// The checked buttons are given as year and month. A month after this one, 至今 and an empty field
// have no month that the picker could show, so they open on 2025-06.
void DatesTest::yearMonthOpensOnTheFieldsMonth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("checked");
    QTest::newRow("a month") << "2021-03"
                             << "2021,03";
    QTest::newRow("after this month") << "2025-07"
                                      << "2025,06";
    QTest::newRow("this month") << "2025-06"
                                << "2025,06";
    QTest::newRow("until now") << nowText << "2025,06";
    QTest::newRow("empty") << ""
                           << "2025,06";
}

void DatesTest::yearMonthOpensOnTheFieldsMonth()
{
    QFETCH(QString, text);
    QFETCH(QString, checked);

    KEPYearMonthComboBox field;
    field.lineEdit()->setText(text);
    field.showPopup();
    QCOMPARE(checkedText(&field), checked);
    field.hidePopup();
    QCOMPARE(field.currentText(), text);
}

// A click on a year is only half of the choice: the drop-down stays open, 2021 is checked and the
// month 05 loses its check. The click on 03 then completes the pick, writes 2021-03 and closes.
void DatesTest::yearThenMonthPick()
{
    KEPYearMonthComboBox field;
    field.lineEdit()->setText(QStringLiteral("2023-05"));
    field.showPopup();
    QTest::mouseClick(buttonWithText(&field, "2021"), Qt::LeftButton);
    QVERIFY(popupVisible(&field));
    QCOMPARE(checkedText(&field), QStringLiteral("2021"));
    // The spy starts after the click on the year, so the one signal it counts belongs to the click
    // on the month.
    QSignalSpy edits(field.lineEdit(), &QLineEdit::textEdited);
    QTest::mouseClick(buttonWithText(&field, "03"), Qt::LeftButton);
    QVERIFY(!popupVisible(&field));
    QCOMPARE(field.getKEPText(), QStringLiteral("2021-03"));
    QCOMPARE(edits.count(), 1);
}

// Without a click on a year, the year that the picker took from the field holds, so 11 makes
// 2022-11 out of 2022-05.
void DatesTest::monthPickWithoutAYearClick()
{
    KEPYearMonthComboBox field;
    field.lineEdit()->setText(QStringLiteral("2022-05"));
    field.showPopup();
    QCOMPARE(checkedText(&field), QStringLiteral("2022,05"));
    QTest::mouseClick(buttonWithText(&field, "11"), Qt::LeftButton);
    QCOMPARE(field.getKEPText(), QStringLiteral("2022-11"));
}

void DatesTest::nowButtonOfTheYearMonthPicker()
{
    KEPYearMonthComboBox field;
    field.lineEdit()->setText(QStringLiteral("2022-05"));
    field.showPopup();
    // 至今 is a whole choice by itself, so a single click writes it and closes the drop-down,
    // without a year or month being picked.
    QTest::mouseClick(buttonWithText(&field, nowText), Qt::LeftButton);
    QVERIFY(!popupVisible(&field));
    QCOMPARE(field.getKEPText(), nowText);
    QVERIFY(field.isKEPTextAvailable());
}

void DatesTest::maxDateLimitsTheField()
{
    KEPYearMonthDayComboBox field;
    QCOMPARE(field.lineEdit()->placeholderText(), QStringLiteral("格式:2023-01-01"));
    // The limit shows in three places: in the hint of the empty field and its tool tip, in the
    // calendar's last day, and in the verdict on an entry.
    field.setMaxDate(QDate(2023, 1, 1));
    const QString hint = QStringLiteral("仅允许2023年1月1号之前的日期！格式:2022-01-01");
    QCOMPARE(field.lineEdit()->placeholderText(), hint);
    QCOMPARE(field.lineEdit()->toolTip(), hint);
    QCOMPARE(calendarOf(&field)->maximumDate(), QDate(2023, 1, 1));

    // A later date stays as typed, marked and refused.
    const QString tooLate = QStringLiteral("不能晚于 2023-01-01。");
    typeAndFinish(&field, QStringLiteral("20230501"));
    QCOMPARE(field.getKEPText(), QStringLiteral("2023-05-01"));
    QVERIFY(!field.isKEPFieldValid());
    QCOMPARE(field.getKEPEntryProblem(), tooLate);
    QVERIFY(isMarked(&field));
    typeAndFinish(&field, QStringLiteral("20221231"));
    QCOMPARE(field.getKEPText(), QStringLiteral("2022-12-31"));
    QVERIFY(field.isKEPFieldValid());
    // The limit itself is allowed: 2023-01-01 brings no message, although the hint speaks of dates
    // before it.
    typeAndFinish(&field, QStringLiteral("20230101"));
    QCOMPARE(field.getKEPText(), QStringLiteral("2023-01-01"));
    QVERIFY(field.getKEPEntryProblem().isEmpty());
    field.setKEPText(QStringLiteral("2024-01-01"));
    QCOMPARE(field.currentText(), QStringLiteral("2024-01-01"));
    QCOMPARE(field.getKEPEntryProblem(), tooLate);
    // The format is judged before the limit. 2024-13-01 is no date at all, so the message is the
    // one about the format and not the one about the latest day.
    field.setKEPText(QStringLiteral("2024-13-01"));
    QCOMPARE(field.currentText(), QStringLiteral("2024-13-01"));
    QCOMPARE(field.getKEPEntryProblem(),
             QStringLiteral("格式不正确，请按 yyyy-MM-dd 填写完整日期。"));

    // A limit set after the entry judges it as well.
    KEPYearMonthDayComboBox stored;
    stored.setKEPText(QStringLiteral("2023-05-01"));
    QVERIFY(stored.isKEPFieldValid());
    // setMaxDate judges the text that is already there: 2023-05-01 was valid before the call and
    // is refused after it, while the text itself stays.
    stored.setMaxDate(QDate(2023, 1, 1));
    QCOMPARE(stored.currentText(), QStringLiteral("2023-05-01"));
    QCOMPARE(stored.getKEPEntryProblem(), tooLate);
}

// Unlike the upper limit, the lower one does not judge what is typed: the calendar starts at
// 2020-01-01, but 2019-05-01 stays in the field after the edit has ended.
void DatesTest::miniDateLimitsOnlyTheCalendar()
{
    KEPYearMonthDayComboBox field;
    field.setMiniDate(QDate(2020, 1, 1));
    QCOMPARE(calendarOf(&field)->minimumDate(), QDate(2020, 1, 1));
    typeAndFinish(&field, QStringLiteral("20190501"));
    QCOMPARE(field.getKEPText(), QStringLiteral("2019-05-01"));
}

// Counts the signal through one field's life. The first date gives 1 and writing the same date
// again adds nothing. A typed date adds one, although clearing and each key change the text in
// between. Opening and closing adds nothing, and a picked day and 至今 add one each, which makes 4.
void DatesTest::dateChangedFollowsRealChanges()
{
    KEPYearMonthDayNowComboBox field;
    QSignalSpy changes(&field, &KEPYearMonthDayComboBox::dateChanged);

    field.setKEPText(QStringLiteral("2020-01-15"));
    QCOMPARE(changes.count(), 1);
    field.setKEPText(QStringLiteral("2020-01-15"));
    QCOMPARE(changes.count(), 1);

    typeAndFinish(&field, QStringLiteral("20210301"));
    QCOMPARE(changes.count(), 2);
    QCOMPARE(field.getKEPText(), QStringLiteral("2021-03-01"));

    field.showPopup();
    field.hidePopup();
    QCOMPARE(changes.count(), 2);

    field.showPopup();
    clickDay(calendarOf(&field), 9);
    QCOMPARE(changes.count(), 3);
    QCOMPARE(field.getKEPText(), QStringLiteral("2021-03-09"));

    field.showPopup();
    QTest::mouseClick(buttonWithText(&field, nowText), Qt::LeftButton);
    QCOMPARE(changes.count(), 4);
}

void DatesTest::binderLimitsTheStartByTheEnd()
{
    QWidget dialog;
    auto *start = new KEPYearMonthDayComboBox(&dialog);
    auto *end = new KEPYearMonthDayNowComboBox(&dialog);
    QVERIFY(KEPYearMonthDayBinder::bind(start, end));
    // The binder hangs on the dialog that holds the two fields and is deleted with it; one call to
    // bind must leave exactly one binder there.
    QCOMPARE(
        dialog.findChildren<KEPYearMonthDayBinder *>(QString(), Qt::FindDirectChildrenOnly).size(),
        1);

    // Setting the end passes its date on as the last day of the start's calendar and into the
    // start's hint.
    end->setKEPText(QStringLiteral("2022-06-30"));
    QCOMPARE(calendarOf(start)->maximumDate(), QDate(2022, 6, 30));
    const QString hint = QStringLiteral("仅允许2022年6月30号之前的日期！格式:2022-01-01");
    QCOMPARE(start->lineEdit()->placeholderText(), hint);
    QCOMPARE(start->lineEdit()->toolTip(), hint);
    // A later start stays as typed: it is a date, only the pair is out of
    // order.
    typeAndFinish(start, QStringLiteral("20220701"));
    QCOMPARE(start->currentText(), QStringLiteral("2022-07-01"));
    // A date past a limit given by setMaxDate is refused, but a start past the end's date is not:
    // the field's own verdict stays valid, and the order of the pair is a question for the binder.
    QVERIFY(start->isKEPFieldValid());
    typeAndFinish(start, QStringLiteral("20220629"));
    QCOMPARE(start->getKEPText(), QStringLiteral("2022-06-29"));

    // A typed end date moves the limit too; an end shortened by mistake
    // leaves the start alone.
    typeAndFinish(end, QStringLiteral("20210101"));
    QCOMPARE(calendarOf(start)->maximumDate(), QDate(2021, 1, 1));
    QCOMPARE(start->getKEPText(), QStringLiteral("2022-06-29"));
    QVERIFY(start->isKEPFieldValid());
}

// Two full dates are needed for a verdict. As long as one side is empty, unfinished or 至今, the
// pair counts as in order, so 2022-07 against 2022-06-30 is no error in a period of days. Equal
// dates are in order as well.
void DatesTest::binderJudgesTheOrder_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("inOrder");
    QTest::addColumn<bool>("months");
    QTest::newRow("start first") << "2020-01-01"
                                 << "2021-01-01" << true << false;
    QTest::newRow("one day") << "2020-01-01"
                             << "2020-01-01" << true << false;
    QTest::newRow("start after the end") << "2022-07-01"
                                         << "2022-06-30" << false << false;
    QTest::newRow("open end") << "2022-07-01" << nowText << true << false;
    QTest::newRow("unfinished start") << "2022-07"
                                      << "2022-06-30" << true << false;
    QTest::newRow("no end yet") << "2022-07-01"
                                << "" << true << false;
    // A period of months is judged as one of days.
    QTest::newRow("months, start first") << "2020-01"
                                         << "2021-01" << true << true;
    QTest::newRow("months, one month") << "2020-01"
                                       << "2020-01" << true << true;
    QTest::newRow("months, start after the end") << "2022-07"
                                                 << "2022-06" << false << true;
    QTest::newRow("months, open end") << "2022-07" << nowText << true << true;
    QTest::newRow("months, unfinished end") << "2022-07"
                                            << "2022-0" << true << true;
}

void DatesTest::binderJudgesTheOrder()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, inOrder);
    QFETCH(bool, months);

    QWidget dialog;
    KEPBaseComboBox *startField = nullptr;
    KEPBaseComboBox *endField = nullptr;
    // The fields are created and bound under their own types, since bind is given a pair of months
    // or a pair of days, and are handled through the base class from there on.
    if (months) {
        auto *startMonth = new KEPYearMonthComboBox(&dialog);
        auto *endMonth = new KEPYearMonthComboBox(&dialog);
        KEPYearMonthDayBinder::bind(startMonth, endMonth);
        startField = startMonth;
        endField = endMonth;
    } else {
        auto *startDay = new KEPYearMonthDayComboBox(&dialog);
        auto *endDay = new KEPYearMonthDayNowComboBox(&dialog);
        KEPYearMonthDayBinder::bind(startDay, endDay);
        startField = startDay;
        endField = endDay;
    }
    auto *binder = dialog.findChild<KEPYearMonthDayBinder *>();
    // The end is written first, so the start arrives when its limit is already set. Both texts
    // must stay as written, even in the rows that are out of order.
    endField->setKEPText(end);
    startField->setKEPText(start);
    QCOMPARE(binder->isInOrder(), inOrder);
    QCOMPARE(startField->currentText(), start);
    QCOMPARE(endField->currentText(), end);
    QCOMPARE(binder->start(), startField);
    QCOMPARE(binder->end(), endField);
    // A field may be deleted before its binder. With one side gone there is nothing to compare, so
    // a pair that was out of order a moment ago now counts as in order.
    delete endField;
    QVERIFY(binder->isInOrder());
}

// The opposite direction: the start's date becomes the first day of the end's calendar. A typed
// end before it stays in the field, and its dateChanged comes once.
void DatesTest::binderLimitsTheEndByTheStart()
{
    QWidget dialog;
    auto *start = new KEPYearMonthDayComboBox(&dialog);
    auto *end = new KEPYearMonthDayComboBox(&dialog);
    KEPYearMonthDayBinder::bind(start, end);
    QSignalSpy endChanges(end, &KEPYearMonthDayComboBox::dateChanged);

    start->setKEPText(QStringLiteral("2020-01-01"));
    QCOMPARE(calendarOf(end)->minimumDate(), QDate(2020, 1, 1));
    typeAndFinish(end, QStringLiteral("20191231"));
    QCOMPARE(end->getKEPText(), QStringLiteral("2019-12-31"));
    QCOMPARE(endChanges.count(), 1);
}

void DatesTest::binderIgnoresAnOpenEnd()
{
    QWidget dialog;
    auto *start = new KEPYearMonthDayComboBox(&dialog);
    auto *end = new KEPYearMonthDayNowComboBox(&dialog);
    KEPYearMonthDayBinder::bind(start, end);
    end->setKEPText(QStringLiteral("2022-06-30"));
    // 至今 names no day, so the limit that the start got from the earlier end date stays at
    // 2022-06-30. The unfinished 2023-0 below leaves it alone in the same way.
    end->setKEPText(nowText);
    QCOMPARE(calendarOf(start)->maximumDate(), QDate(2022, 6, 30));
    end->lineEdit()->setText(QStringLiteral("2023-0"));
    focusOut(end);
    QCOMPARE(calendarOf(start)->maximumDate(), QDate(2022, 6, 30));

    // A missing field is answered with false and no pair is made.
    QVERIFY(!KEPYearMonthDayBinder::bind(nullptr, end));
}

void DatesTest::binderSurvivesAClosedEndField()
{
    QWidget dialog;
    auto *start = new KEPYearMonthDayComboBox(&dialog);
    auto *end = new KEPYearMonthDayComboBox(&dialog);
    KEPYearMonthDayBinder::bind(start, end);
    // With the end deleted, the next change of the start must not reach for it; the start goes on
    // working as a single field.
    delete end;
    start->setKEPText(QStringLiteral("2020-01-01"));
    QCOMPARE(start->getKEPText(), QStringLiteral("2020-01-01"));
}

// Adds the class to the shared list before main starts, so a new test file needs no change in
// main.
KEP_REGISTER_TEST(DatesTest)
#include "test_dates.moc"
