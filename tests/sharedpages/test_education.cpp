/*
 * Tests the education list page against a stored declaration: rows go in through the store or
 * through the page's own dialog, and are read back from the table and from the store. A handler
 * pushed to KEPModalRunner before the button click plays the user in the dialog that the click
 * opens; saving() sets the given fields and can also run a callback on the dialog. The tests
 * follow the order of the rows, the round trip of a university name that is not in the list, and
 * values that an edit must leave alone.
 */
#include "KEPAutoTableWidget.h"
#include "KEPPageTestSupport.h"
#include "SharedEduBackgroudPage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

using KEPPageTest::child;
using KEPPageTest::Declaration;
using KEPPageTest::tableOf;
using KEPPageTest::textOf;

namespace {

// Only the start date differs between rows made here. The end is overwritten with "至今" and the
// other columns keep what filledRecord gave them.
Declarer_EducationBackground educationRow(const QString &start)
{
    Declarer_EducationBackground row = KEPPageTest::filledRecord<Declarer_EducationBackground>();
    row.startTime = start;
    row.endTime = QStringLiteral("至今");
    return row;
}

// The start dates of the listed rows, top to bottom.
QStringList listedStarts(const KEPAutoTableWidget *table)
{
    QStringList starts;
    for (int row = 0; row < table->rowCount(); ++row) {
        // Column 0 holds the start date. A row without one still needs a cell with empty text,
        // since item() returns a null pointer for a cell that was never set.
        starts << table->item(row, 0)->text();
    }
    return starts;
}

// Gives -1 for an unknown name, and item() would then return a null pointer, so the name must be
// one of the table's columns.
int columnOf(const KEPAutoTableWidget *table, const QString &name)
{
    return table->columnNames().indexOf(name);
}

} // namespace

class EducationPageTest : public QObject
{
    Q_OBJECT

private slots:
    void rowsAreListedLatestStartFirst_data();
    void rowsAreListedLatestStartFirst();
    void aTypedUniversityComesBackAsOther();
    void aNameWithAColonIsShownAndSavedWhole();
    void columnsWithoutFieldsKeepTheirValues();
};

// None of the rows is stored in the order expected on screen, so a page that kept the storage
// order would fail. The dates are written year first, which makes text order the same as date
// order.
void EducationPageTest::rowsAreListedLatestStartFirst_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("three stages") << QStringList{"2012-09-01", "2019-09-01", "2015-09-01"}
                                  << QStringList{"2019-09-01", "2015-09-01", "2012-09-01"};
    QTest::newRow("no start last") << QStringList{"", "2012-09-01", "2019-09-01"}
                                   << QStringList{"2019-09-01", "2012-09-01", ""};
    QTest::newRow("equal starts") << QStringList{"2015-09-01", "2015-09-01", "2020-09-01"}
                                  << QStringList{"2020-09-01", "2015-09-01", "2015-09-01"};
}

void EducationPageTest::rowsAreListedLatestStartFirst()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, listed);
    KEPTest::DialogAnswering answering;
    Declaration declaration;
    // qAsConst keeps the range-for from detaching the list, which a non-const Qt container may do.
    for (const QString &start : qAsConst(stored)) {
        declaration.store(educationRow(start));
    }
    SharedEduBackgroudPage page;
    QCOMPARE(listedStarts(tableOf(&page)), listed);

    // A new row finds its place at once.
    KEPModalRunner::pushHandler(KEPPageTest::saving({{"startTime", "2017-09-01"}}));
    KEPPageTest::clickButton(&page, QStringLiteral("addButton"));
    QCOMPARE(tableOf(&page)->rowCount(), stored.size() + 1);
    // Needed besides the order check: the expected list is built from the listed rows themselves,
    // so a wrong value in place of the new date would otherwise go unnoticed.
    QVERIFY(listedStarts(tableOf(&page)).contains(QStringLiteral("2017-09-01")));
    QStringList expected = listedStarts(tableOf(&page));
    // Latest first and empty last. When just one side is empty, x goes first if y is the empty
    // one; otherwise the greater text goes first. Equal values give false both ways, as std::sort
    // requires. For "no start last" the result is 2019-09-01, 2017-09-01, 2012-09-01 and then the
    // empty one.
    std::sort(expected.begin(), expected.end(), [](const QString &x, const QString &y) {
        return x.isEmpty() != y.isEmpty() ? y.isEmpty() : y < x;
    });
    QCOMPARE(listedStarts(tableOf(&page)), expected);
}

// The record and the dialog hold the two values the other way round. In the dialog the first field
// says "其他" and the second has the typed name; in the record nameOfCollegeInChinese has the typed
// name and nameOfCollegeInChineseOther says "其他". Opening the row must swap them back, and saving
// must swap them again.
void EducationPageTest::aTypedUniversityComesBackAsOther()
{
    KEPTest::DialogAnswering answering;
    Declaration declaration;
    SharedEduBackgroudPage page;
    page.show();

    // In the user's order: the country opens the university list.
    KEPModalRunner::pushHandler(KEPPageTest::saving({}, [](QDialog *dialog) {
        dialog->show();
        KEPPageTest::setText(dialog, QStringLiteral("country"), QStringLiteral("中国"));
        KEPPageTest::setText(dialog, QStringLiteral("nameOfCollegeInChinese"),
                             QStringLiteral("其他"));
        KEPPageTest::setText(dialog, QStringLiteral("nameOfCollegeInChineseOther"),
                             QStringLiteral("某某职业技术学院"));
    }));
    KEPPageTest::clickButton(&page, QStringLiteral("addButton"));
    const Declarer_EducationBackground stored = declaration.first<Declarer_EducationBackground>();
    QCOMPARE(stored.nameOfCollegeInChinese, QStringLiteral("某某职业技术学院"));
    QCOMPARE(stored.nameOfCollegeInChineseOther, QStringLiteral("其他"));
    KEPAutoTableWidget *table = tableOf(&page);
    QCOMPARE(table->item(0, columnOf(table, QStringLiteral("nameOfCollegeInChinese")))->text(),
             QStringLiteral("某某职业技术学院"));

    // The saveButton edits the selected row, so the selection has to come before the click.
    table->selectRow(0);
    QString shownCollege;
    QString shownName;
    // Starts as false so that a handler that never ran can't pass the check below. The handler
    // writes these locals by reference during clickButton, while they are still alive.
    bool nameVisible = false;
    KEPModalRunner::pushHandler(KEPPageTest::saving({}, [&](QDialog *dialog) {
        // isVisible() is false for a child of a dialog that is not shown, whatever the state of
        // the field itself.
        dialog->show();
        shownCollege = textOf(dialog, QStringLiteral("nameOfCollegeInChinese"));
        shownName = textOf(dialog, QStringLiteral("nameOfCollegeInChineseOther"));
        nameVisible = child(dialog, QStringLiteral("nameOfCollegeInChineseOther"))->isVisible();
    }));
    KEPPageTest::clickButton(&page, QStringLiteral("saveButton"));
    QCOMPARE(shownCollege, QStringLiteral("其他"));
    QCOMPARE(shownName, QStringLiteral("某某职业技术学院"));
    QVERIFY(nameVisible);
    QCOMPARE(KEPPageTest::shownTexts(), QStringList({QStringLiteral("修改成功")}));
    // The whole record is compared, so saving an untouched dialog may not alter a single column,
    // including the swapped pair.
    QCOMPARE(KEPPageTest::columnValues(declaration.first<Declarer_EducationBackground>()),
             KEPPageTest::columnValues(stored));
}

// The name contains a colon, and the part after it must survive in the table, in the dialog and in
// the store. Code that splits a choice at a colon would leave only "某某大学".
void EducationPageTest::aNameWithAColonIsShownAndSavedWhole()
{
    KEPTest::DialogAnswering answering;
    Declaration declaration;
    Declarer_EducationBackground row = educationRow(QStringLiteral("2012-09-01"));
    row.country = QStringLiteral("中国");
    row.nameOfCollegeInChinese = QStringLiteral("某某大学:研究生院");
    // filledRecord may leave text here, and a value in this column is what marks a typed name in
    // the test above.
    row.nameOfCollegeInChineseOther.clear();
    declaration.store(row);
    SharedEduBackgroudPage page;
    page.show();
    KEPAutoTableWidget *table = tableOf(&page);
    QCOMPARE(table->item(0, columnOf(table, QStringLiteral("nameOfCollegeInChinese")))->text(),
             QStringLiteral("某某大学:研究生院"));

    table->selectRow(0);
    QString shown;
    KEPModalRunner::pushHandler(KEPPageTest::saving({}, [&](QDialog *dialog) {
        dialog->show();
        shown = textOf(dialog, QStringLiteral("nameOfCollegeInChinese"));
    }));
    KEPPageTest::clickButton(&page, QStringLiteral("saveButton"));
    QCOMPARE(shown, QStringLiteral("某某大学:研究生院"));
    QCOMPARE(declaration.first<Declarer_EducationBackground>().nameOfCollegeInChinese,
             QStringLiteral("某某大学:研究生院"));
}

// eduLevel and college are not asked for in this page's dialog. An edit must start from the stored
// row and change only what the dialog shows; building a new record from the fields would blank
// both columns.
void EducationPageTest::columnsWithoutFieldsKeepTheirValues()
{
    KEPTest::DialogAnswering answering;
    Declaration declaration;
    // A row of the special-support page, which asks for the education level.
    Declarer_EducationBackground row = educationRow(QStringLiteral("2012-09-01"));
    row.eduLevel = QStringLiteral("本科");
    row.college = QStringLiteral("机械学院");
    declaration.store(row);
    SharedEduBackgroudPage page;
    tableOf(&page)->selectRow(0);
    KEPModalRunner::pushHandler(KEPPageTest::saving({{"mentor", "王五"}}));
    KEPPageTest::clickButton(&page, QStringLiteral("saveButton"));

    const Declarer_EducationBackground edited = declaration.first<Declarer_EducationBackground>();
    // Shows that the edit was really saved; otherwise the two unchanged values below would prove
    // nothing.
    QCOMPARE(edited.mentor, QStringLiteral("王五"));
    QCOMPARE(edited.eduLevel, QStringLiteral("本科"));
    QCOMPARE(edited.college, QStringLiteral("机械学院"));
}

KEP_REGISTER_PAGE_TEST(EducationPageTest)

#include "test_education.moc"
