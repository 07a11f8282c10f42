/*
 * Types texts into date fields, clicks the save button and checks four results: what was stored or
 * handed back, which message was shown, which fields are marked and whether the form stays open.
 * Page tests read the result back from the main model, dialog tests from the entity the dialog
 * hands over. Qt Test runs init and cleanup around each test and each data row, so each starts
 * with a new declaration, new dialog answering and today fixed at 2025-06-18. The expected bounds
 * in the tables, such as 2025-06 for a month, are written against that day.
 */
#include "BindingFixtures.h"
#include "KEPClock.h"
#include "KEPDateColumns.h"
#include "KEPDateComboBoxes.h"
#include "KEPDialogs.h"
#include "KEPFieldCheckService.h"
#include "KEPMainModel.h"
#include "KEPResultReads.h"
#include "KEPTestSupport.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace {

using KEPPageTest::isMarked;
using KEPPageTest::shownTexts;

// The birth date in the row before a page test types anything. No birth date typed in that test
// equals it, so a refused save that wrote its text all the same would be noticed.
const QString kStoredBirthdate = QStringLiteral("1980-01-01");
// The tail of a refusal message; tests put the field's label and a space before it. The same tail
// serves a missing part, a day that is not in the calendar and the year 0019.
const QString kDayFormat = QStringLiteral("格式不正确，请按 yyyy-MM-dd 填写完整日期。");
const QString kMonthFormat = QStringLiteral("格式不正确，请按 yyyy-MM 填写完整日期。");

// click() runs directly connected slots before it returns, so callers can check the outcome on the
// next line.
void clickSave(QWidget *form)
{
    child<QPushButton>(form, QStringLiteral("saveButton"))->click();
}

// Reads the row from the main model, not from the page, so it tells what a save stored and not
// what a box shows. Callers have a first row in place by then, either stored beforehand or by the
// save under test.
QString storedValue(const QString &column)
{
    return KEP_FOUND(KEPMainModel::getModel()->getFirstRecord<Declarer_ImBasicInfo>())
        .getStringOrEmpty(column);
}

} // namespace

// Each private slot is run as a test, except init, cleanup and the slots ending in _data, which
// fill the table for the slot of the same name without that ending. Q_OBJECT in a source file
// needs the include of DateEntryTest.moc at the end.
class DateEntryTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void pageStoresCompleteDatesAndRefusesTheRest_data();
    void pageStoresCompleteDatesAndRefusesTheRest();
    void rowDialogHandsBackCompleteDatesAndStaysOpenOtherwise_data();
    void rowDialogHandsBackCompleteDatesAndStaysOpenOtherwise();
    void startAfterEndIsRefusedNamingBoth();
    void mendedEntryIsSavedAndLosesItsMark();
    void correctedPairLosesBothMarksBeforeItIsSaved();
    void refusedSaveScrollsTheRefusedFieldIntoViewAndFocusesIt();
    void returnInADateFieldEndsTheEditAndSavesNothing();
    void storedIncompleteDateIsShownAndFailsTheCheck_data();
    void storedIncompleteDateIsShownAndFailsTheCheck();
    void hiddenOrDisabledFieldsDoNotStopASave();
    void aDateFieldOfAnotherKindThanItsColumnIsNamed_data();
    void aDateFieldOfAnotherKindThanItsColumnIsNamed();

private:
    // Made before m_file in init and released after it in cleanup, so it is in place for as long
    // as the declaration is open.
    std::unique_ptr<KEPTest::DialogAnswering> m_answering;
    std::unique_ptr<Declaration> m_file;
};

void DateEntryTest::init()
{
    // Set before any form exists, so a bound taken from today is 2025-06-18 whether it is read
    // when a field is built or when it is judged.
    KEPClock::setToday(QDate(2025, 6, 18));
    m_answering = std::make_unique<KEPTest::DialogAnswering>();
    m_file = std::make_unique<Declaration>();
    // When this fails, Qt Test does not go on to the test function.
    QVERIFY(m_file->isOpen());
}

void DateEntryTest::cleanup()
{
    // The service is shared by the tests, so marks left by a refused save are taken away before
    // the next one starts.
    KEPFieldCheckService::getService()->clearInvalidMarks();
    m_file.reset();
    m_answering.reset();
    // A null date replaces the fixed day, which would otherwise reach beyond this test.
    KEPClock::setToday(QDate());
}

// The bounds are tested on both sides: 2023-01-01 is saved and 2023-01-02 refused for the birth
// date, 2025-06 is saved and 2025-07 refused for the month. The first bound is a fixed day, the
// second follows the day set in init.
void DateEntryTest::pageStoresCompleteDatesAndRefusesTheRest_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    // Empty when the save goes through.
    QTest::addColumn<QString>("message");

    // The label as the message shows it, with the space that separates it from the tail.
    const QString birthdate = QStringLiteral("出生日期 ");
    const QString month = QStringLiteral("参加工作时间（年月） ");
    QTest::newRow("day") << "birthdate"
                         << "1985-06-01"
                         << "";
    QTest::newRow("day left empty") << "birthdate"
                                    << ""
                                    << "";
    QTest::newRow("day without its day") << "birthdate"
                                         << "1985-06" << birthdate + kDayFormat;
    QTest::newRow("day with one digit") << "birthdate"
                                        << "2020-09-3" << birthdate + kDayFormat;
    // 2021 is no leap year: the text has the right shape and still names no day.
    QTest::newRow("day that does not exist") << "birthdate"
                                             << "2021-02-29" << birthdate + kDayFormat;
    // The same text is accepted in the month field further down; whether it counts as a date
    // depends on the field.
    QTest::newRow("until now in a day field") << "birthdate"
                                              << "至今" << birthdate + kDayFormat;
    QTest::newRow("day after the latest allowed")
        << "birthdate"
        << "2023-01-02" << birthdate + QStringLiteral("不能晚于 2023-01-01。");
    QTest::newRow("the latest day allowed") << "birthdate"
                                            << "2023-01-01"
                                            << "";
    QTest::newRow("month") << "dateOfStartingToWork"
                           << "2020-03"
                           << "";
    QTest::newRow("month until now") << "dateOfStartingToWork"
                                     << "至今"
                                     << "";
    QTest::newRow("month without its month") << "dateOfStartingToWork"
                                             << "2020-" << month + kMonthFormat;
    QTest::newRow("month 13") << "dateOfStartingToWork"
                              << "2020-13" << month + kMonthFormat;
    // A proper calendar day in the right shape. It is refused for its year, and with the format
    // message, not with one about a bound.
    QTest::newRow("day before the earliest year") << "birthdate"
                                                  << "0019-01-01" << birthdate + kDayFormat;
    QTest::newRow("this month") << "dateOfStartingToWork"
                                << "2025-06"
                                << "";
    QTest::newRow("a month to come") << "dateOfStartingToWork"
                                     << "2025-07" << month + QStringLiteral("不能晚于 2025-06。");
}

// Starts from a stored row with both dates filled, types one text and saves. An accepted text must
// reach the row; a refused one must leave the row as it was and stay in the box for the user to
// mend.
void DateEntryTest::pageStoresCompleteDatesAndRefusesTheRest()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);

    Declarer_ImBasicInfo stored;
    stored.birthdate = kStoredBirthdate;
    stored.dateOfStartingToWork = QStringLiteral("2000-09");
    m_file->storeFirst(stored);
    FixtureDatePage page;
    page.show();
    // Read before typing: 1980-01-01 for the birth date rows and 2000-09 for the month rows. A
    // refused save must leave exactly this.
    const QString before = storedValue(field);
    setText(&page, field, text);
    clickSave(&page);

    QWidget *box = child(&page, field);
    // Holds for both outcomes: neither a save nor a refusal rewrites what was typed.
    QCOMPARE(textOf(&page, field), text);
    if (message.isEmpty()) {
        QCOMPARE(storedValue(field), text);
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("保存成功")});
        QVERIFY(!isMarked(box));
        return;
    }
    QCOMPARE(storedValue(field), before);
    QCOMPARE(shownTexts(), QStringList{message});
    QCOMPARE(KEPMessageBox::last().title, QStringLiteral("提示"));
    QCOMPARE(KEPMessageBox::last().button, QStringLiteral("确定"));
    QVERIFY(isMarked(box));
}

// An end may be empty, "至今" or a day up to and including today, 2025-06-18. A start given as
// 2019-03 is refused even though its year and month are complete, because the column wants a full
// date.
void DateEntryTest::rowDialogHandsBackCompleteDatesAndStaysOpenOtherwise_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("message");

    const QString start = QStringLiteral("开始时间 ");
    const QString end = QStringLiteral("结束时间 ");
    QTest::newRow("two days") << "2019-03-01"
                              << "2021-06-30"
                              << "";
    QTest::newRow("until now") << "2019-03-01"
                               << "至今"
                               << "";
    QTest::newRow("no end yet") << "2019-03-01"
                                << ""
                                << "";
    QTest::newRow("start without its day") << "2019-03"
                                           << "至今" << start + kDayFormat;
    QTest::newRow("end unfinished") << "2019-03-01"
                                    << "2021-0" << end + kDayFormat;
    QTest::newRow("ends today") << "2019-03-01"
                                << "2025-06-18"
                                << "";
    QTest::newRow("ends in years to come")
        << "2019-03-01"
        << "2099-01-01" << end + QStringLiteral("不能晚于 2025-06-18。");
    QTest::newRow("start before the earliest year") << "0019-01-01"
                                                    << "至今" << start + kDayFormat;
    // Two bad fields give one message with a line for each, the start before the end.
    QTest::newRow("both unfinished")
        << "2019"
        << "2021-06-3" << start + kDayFormat + QLatin1Char('\n') + end + kDayFormat;
}

// Works without a stored row: an accepted dialog hands its entity to the caller, a refused one
// stays open and hands over nothing.
void DateEntryTest::rowDialogHandsBackCompleteDatesAndStaysOpenOtherwise()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, message);

    FixtureWorkDialog dialog(nullptr);
    dialog.show();
    setText(&dialog, QStringLiteral("startTime"), start);
    setText(&dialog, QStringLiteral("endTime"), end);
    clickSave(&dialog);

    QCOMPARE(textOf(&dialog, QStringLiteral("startTime")), start);
    QCOMPARE(textOf(&dialog, QStringLiteral("endTime")), end);
    if (message.isEmpty()) {
        // A dialog's result starts as Rejected, so Accepted shows that the click closed it through
        // the accepting path.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        Declarer_WorkExperience handed;
        QVERIFY(takeDialogEntity(&handed, &dialog));
        QCOMPARE(handed.startTime, start);
        QCOMPARE(handed.endTime, end);
        QVERIFY(shownTexts().isEmpty());
        return;
    }
    QVERIFY(dialog.isVisible());
    // The entity travels in this property. While it is invalid, a caller has nothing to take.
    QVERIFY(!dialog.property("KEPEntity").isValid());
    QCOMPARE(shownTexts(), QStringList{message});
    QCOMPARE(KEPMessageBox::last().title, QStringLiteral("提示"));
    // A field must be marked exactly when the message names it. For "end unfinished" the start's
    // label is absent and the end's present, so the first comparison expects false and the second
    // true.
    QCOMPARE(isMarked(child(&dialog, QStringLiteral("startTime"))),
             message.contains(QStringLiteral("开始时间")));
    QCOMPARE(isMarked(child(&dialog, QStringLiteral("endTime"))),
             message.contains(QStringLiteral("结束时间")));
}

// Each date is valid by itself; only the pair fails, since 2022-07-01 is one day after 2022-06-30.
// That is why the message names both fields and both are marked.
void DateEntryTest::startAfterEndIsRefusedNamingBoth()
{
    FixtureWorkDialog dialog(nullptr);
    dialog.show();
    setText(&dialog, QStringLiteral("startTime"), QStringLiteral("2022-07-01"));
    setText(&dialog, QStringLiteral("endTime"), QStringLiteral("2022-06-30"));
    clickSave(&dialog);

    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.property("KEPEntity").isValid());
    QCOMPARE(shownTexts(), QStringList{QStringLiteral("开始时间 不能晚于 结束时间。")});
    QCOMPARE(textOf(&dialog, QStringLiteral("startTime")), QStringLiteral("2022-07-01"));
    QCOMPARE(textOf(&dialog, QStringLiteral("endTime")), QStringLiteral("2022-06-30"));
    QVERIFY(isMarked(child(&dialog, QStringLiteral("startTime"))));
    QVERIFY(isMarked(child(&dialog, QStringLiteral("endTime"))));

    // The end was shortened by mistake: put right, the pair is saved.
    setText(&dialog, QStringLiteral("endTime"), QStringLiteral("2023-06-30"));
    // The same dialog takes a second save, so the refusal must have left it usable as well as
    // visible.
    clickSave(&dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    Declarer_WorkExperience handed;
    QVERIFY(takeDialogEntity(&handed, &dialog));
    QCOMPARE(handed.startTime, QStringLiteral("2022-07-01"));
    QCOMPARE(handed.endTime, QStringLiteral("2023-06-30"));
}

// Nothing is stored beforehand, so a row count of 0 proves that a save was refused as a whole,
// including the field that was already right.
void DateEntryTest::mendedEntryIsSavedAndLosesItsMark()
{
    FixtureDatePage page;
    page.show();
    setText(&page, QStringLiteral("birthdate"), QStringLiteral("1985-06"));
    setText(&page, QStringLiteral("dateOfStartingToWork"), QStringLiteral("2020-"));
    clickSave(&page);
    QCOMPARE(m_file->count<Declarer_ImBasicInfo>(), 0);
    // Two wrong fields, yet one message box.
    QCOMPARE(KEPMessageBox::shown().size(), 1);
    QVERIFY(isMarked(child(&page, QStringLiteral("birthdate"))));
    QVERIFY(isMarked(child(&page, QStringLiteral("dateOfStartingToWork"))));

    // One mended: only the other is named and marked.
    setText(&page, QStringLiteral("birthdate"), QStringLiteral("1985-06-12"));
    clickSave(&page);
    QCOMPARE(m_file->count<Declarer_ImBasicInfo>(), 0);
    // last() is needed from here on, because the box of the first refusal is still in the record.
    QCOMPARE(KEPMessageBox::last().text, QStringLiteral("参加工作时间（年月） ") + kMonthFormat);
    QVERIFY(!isMarked(child(&page, QStringLiteral("birthdate"))));
    QVERIFY(isMarked(child(&page, QStringLiteral("dateOfStartingToWork"))));

    setText(&page, QStringLiteral("dateOfStartingToWork"), QStringLiteral("2020-09"));
    clickSave(&page);
    // The row exists only after this third save, so storedValue can be used for the first time
    // here.
    QCOMPARE(storedValue(QStringLiteral("birthdate")), QStringLiteral("1985-06-12"));
    QCOMPARE(storedValue(QStringLiteral("dateOfStartingToWork")), QStringLiteral("2020-09"));
    QCOMPARE(KEPMessageBox::last().text, QStringLiteral("保存成功"));
    QVERIFY(!isMarked(child(&page, QStringLiteral("dateOfStartingToWork"))));
}

// Marks follow the edit, not only the save. As the rule concerns the pair, changing the end alone
// must free the start too.
void DateEntryTest::correctedPairLosesBothMarksBeforeItIsSaved()
{
    FixtureWorkDialog dialog(nullptr);
    dialog.show();
    QWidget *start = child(&dialog, QStringLiteral("startTime"));
    QWidget *end = child(&dialog, QStringLiteral("endTime"));
    setText(&dialog, QStringLiteral("startTime"), QStringLiteral("2022-07-01"));
    setText(&dialog, QStringLiteral("endTime"), QStringLiteral("2022-06-30"));
    clickSave(&dialog);
    QVERIFY(isMarked(start));
    QVERIFY(isMarked(end));

    // Still before the start: both stay marked.
    setText(&dialog, QStringLiteral("endTime"), QStringLiteral("2022-06-15"));
    // Lets a check queued by the edit run now. Without it the marks could look kept merely because
    // nothing had judged the new text yet.
    QCoreApplication::processEvents();
    QVERIFY(isMarked(start));
    QVERIFY(isMarked(end));

    // Mending the end takes the marks from both, without a save.
    setText(&dialog, QStringLiteral("endTime"), QStringLiteral("2023-06-30"));
    // Waits, since the mark may go only once the event loop runs. Both marks go together, so the
    // start is checked without a wait of its own.
    QTRY_VERIFY(!isMarked(end));
    QVERIFY(!isMarked(start));
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.property("KEPEntity").isValid());
    // The one box comes from the refused save; judging the fields again while typing shows no
    // further message.
    QCOMPARE(KEPMessageBox::shown().size(), 1);
}

// Puts the page into an area too low to show it whole and scrolls the wrong field out of sight, so
// that only the refused save can bring it back.
void DateEntryTest::refusedSaveScrollsTheRefusedFieldIntoViewAndFocusesIt()
{
    QScrollArea area;
    auto *page = new FixtureDatePage;
    // The scroll area takes ownership of the page, which is why the page is made with new and not
    // deleted here.
    area.setWidget(page);
    area.setWidgetResizable(true);
    // 60 pixels are too low for the page, while the 40 added to its width leave room for the
    // scroll bar, so only vertical scrolling matters.
    area.resize(page->sizeHint().width() + 40, 60);
    area.show();
    // A widget gets keyboard focus only in an active window, so the focus check at the end depends
    // on this.
    QVERIFY(QTest::qWaitForWindowActive(&area));
    QWidget *birthdate = child(page, QStringLiteral("birthdate"));
    // Maps the field's rectangle into the viewport and wants all of it inside; a field cut off at
    // the edge does not count as in view.
    const auto inView = [&area, birthdate] {
        const QRect shown(birthdate->mapTo(area.viewport(), QPoint()), birthdate->size());
        return area.viewport()->rect().contains(shown);
    };
    setText(page, QStringLiteral("birthdate"), QStringLiteral("1985-06"));
    // Puts the focus on another field first, so that finding it on the birth date later shows that
    // the save moved it.
    child(page, QStringLiteral("name"))->setFocus();
    area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
    // Guards the setup: if the field were visible already, the check after the save would prove
    // nothing.
    QVERIFY(!inView());

    clickSave(page);
    QCOMPARE(m_file->count<Declarer_ImBasicInfo>(), 0);
    QVERIFY(isMarked(birthdate));
    QVERIFY(inView());
    QTRY_VERIFY(birthdate->hasFocus());
}

// Push buttons in a QDialog are auto-default, so a Return that the field let through would click
// one and start a save. The field must end the edit itself and keep the key.
void DateEntryTest::returnInADateFieldEndsTheEditAndSavesNothing()
{
    FixtureWorkDialog dialog(nullptr);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *start = child<QComboBox>(&dialog, QStringLiteral("startTime"));
    start->setFocus();
    QTRY_VERIFY(start->hasFocus());
    // Only digits are typed. The field puts in the hyphens, so 198506 becomes "1985-06-", which
    // still lacks its day.
    QTest::keyClicks(start, QStringLiteral("198506"));
    QTest::keyClick(start, Qt::Key_Return);

    // Return pressed no button; the unfinished date stays as typed, and the
    // save a click asks for judges it.
    QCOMPARE(shownTexts(), QStringList());
    QVERIFY(dialog.isVisible());
    QCOMPARE(start->currentText(), QStringLiteral("1985-06-"));
    child<QPushButton>(&dialog, QStringLiteral("saveButton"))->click();
    QCOMPARE(shownTexts(), QStringList{QStringLiteral("开始时间 ") + kDayFormat});
    QVERIFY(dialog.isVisible());
}

// The flag says whether the stored text passes the check. It has no bearing on display: each
// stored text must be shown as it is, even 1985-06 in a full-date field.
void DateEntryTest::storedIncompleteDateIsShownAndFailsTheCheck_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("valid");
    QTest::newRow("day") << "birthdate"
                         << "1985-06-01" << true;
    QTest::newRow("day without its day") << "birthdate"
                                         << "1985-06" << false;
    QTest::newRow("day after the latest allowed") << "birthdate"
                                                  << "2024-01-01" << false;
    QTest::newRow("month") << "dateOfStartingToWork"
                           << "2020-03" << true;
    QTest::newRow("month without its month") << "dateOfStartingToWork"
                                             << "2020" << false;
}

void DateEntryTest::storedIncompleteDateIsShownAndFailsTheCheck()
{
    QFETCH(QString, field);
    QFETCH(QString, stored);
    QFETCH(bool, valid);

    Declarer_ImBasicInfo row;
    row.setValue(field, stored);
    m_file->storeFirst(row);
    FixtureDatePage page;
    page.show();
    QCOMPARE(textOf(&page, field), stored);

    // A later refill shows the stored text over whatever the box held.
    setText(&page, field, QStringLiteral("19"));
    EntityToPage(&page, m_file->first<Declarer_ImBasicInfo>());
    QCOMPARE(textOf(&page, field), stored);

    // Starts as a copy of the stored row. PageToEntity writes the page's fields into it and lists
    // the widgets whose text fails.
    Declarer_ImBasicInfo judged = m_file->first<Declarer_ImBasicInfo>();
    QList<QWidget *> invalid;
    PageToEntity(&page, &judged, &invalid);
    QCOMPARE(invalid.contains(child(&page, field)), !valid);
    // Holds for the failing rows too: the incomplete text stays in the entity unchanged, so the
    // caller must consult the list to learn that it is wrong.
    QCOMPARE(judged.getStringOrEmpty(field), stored);
}

// Both texts are refused in other tests while their fields can be used. Here one field is hidden
// and the other disabled, one case for each way a field can be out of the user's reach.
void DateEntryTest::hiddenOrDisabledFieldsDoNotStopASave()
{
    FixtureDatePage page;
    page.show();
    setText(&page, QStringLiteral("birthdate"), QStringLiteral("1985-06"));
    setText(&page, QStringLiteral("dateOfStartingToWork"), QStringLiteral("2020-"));
    child(&page, QStringLiteral("birthdate"))->hide();
    child(&page, QStringLiteral("dateOfStartingToWork"))->setEnabled(false);
    clickSave(&page);
    QCOMPARE(shownTexts(), QStringList{QStringLiteral("保存成功")});
    QCOMPARE(m_file->count<Declarer_ImBasicInfo>(), 1);
}

// An empty list means that field and column agree and the column's rule is taken over. Otherwise
// one warning names the column, the class of the form, here a plain QWidget, and both kinds.
void DateEntryTest::aDateFieldOfAnotherKindThanItsColumnIsNamed_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("warnings");

    QTest::newRow("year field, full-date column")
        << "birthdate"
        << "year"
        << QStringList{"date field birthdate of QWidget takes a year, its column a full date"};
    QTest::newRow("full-date field, month column")
        << "dateOfStartingToWork"
        << "day"
        << QStringList{"date field dateOfStartingToWork of QWidget takes a full date, its column "
                       "a year and month"};
    QTest::newRow("full-date field, full-date column") << "birthdate"
                                                       << "day" << QStringList();
    QTest::newRow("month field, month column") << "dateOfStartingToWork"
                                               << "month" << QStringList();
}

// A field of another kind keeps its own rule: the column's "至今" and bound
// would be lost without a word.
void DateEntryTest::aDateFieldOfAnotherKindThanItsColumnIsNamed()
{
    QFETCH(QString, column);
    QFETCH(QString, field);
    QFETCH(QStringList, warnings);

    QWidget form;
    // Any text other than "year" or "month" gives the full-date box. The cast gives the branches a
    // common type, without which the expression would not compile.
    QWidget *date = field == QLatin1String("year") ? new KEPYearComboBox(&form)
                    : field == QLatin1String("month")
                        ? static_cast<QWidget *>(new KEPYearMonthComboBox(&form))
                        : new KEPYearMonthDayComboBox(&form);
    // The object name is what ties a field to its column.
    date->setObjectName(column);
    KEPDateRule before;
    // Keeps the field's own rule, to compare with after the column rules have been applied.
    QVERIFY(dateRuleOf(date, &before));
    // Static because a message handler is a plain function pointer and its lambda can capture
    // nothing. It outlives a data row and so is emptied for each.
    static QStringList seen;
    seen.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtWarningMsg) {
                seen << text;
            }
        });
    const KEPDateRules &rules = tableDateRules<Declarer_ImBasicInfo>();
    applyColumnDateRules(&form, rules);
    // Put back before the first comparison, since a failing QCOMPARE returns at once and would
    // leave the handler installed.
    qInstallMessageHandler(previous);
    QCOMPARE(seen, warnings);

    KEPDateRule own;
    QVERIFY(dateRuleOf(date, &own));
    // With no warning the field must now carry the column's rule, with a warning the one it had
    // before.
    const KEPDateRule &expected = warnings.isEmpty() ? rules.value(column) : before;
    QCOMPARE(own.kind, expected.kind);
    QCOMPARE(own.untilToday, expected.untilToday);
    QCOMPARE(own.acceptsNow, expected.acceptsNow);
}

// Returns the test as a QObject, so a caller needs no declaration of the class, which exists only
// in this source file.
QObject *makeDateEntryTest()
{
    return new DateEntryTest;
}

#include "DateEntryTest.moc"
