/*
 * Checks the venture's overseas experience list: its add button, its table and its edit dialog.
 * The page and its record are registered as a pair with the shared list runner, while the test
 * class covers what is particular to this list, namely a row limit shared with the work experience
 * and the bounds on the dialog's fields. Rows are stored in the declaration first and the page is
 * built on top of them.
 */
#include "QiMingFixtures.h"

#include "KEPAutoTableWidget.h"
#include "KEPListPairRunner.h"
#include "QMCY_HaiWaiChuangYeJingLi_Page.h"
#include "SharedListPages.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QTextEdit>
#include <QtTest>

using KEPPageTest::listPair;
using KEPPageTest::RowLimit;
using namespace QiMingFixture;

namespace {

// Describes the page to the shared runner: its record type, the limit of 15 rows counted over both
// named tables together, the expected captions and a sample entry.
QVector<KEPPageTest::ListPair> venturePairs()
{
    return {
        listPair<QMCY_HaiWaiChuangYeJingLi_Page, QMCY_Table_HaiWaiChuangYeJingLi>(
            RowLimit{15,
                     {QStringLiteral("QMCY_Table_HaiWaiChuangYeJingLi"),
                      QStringLiteral("Declarer_WorkExperience")}},
            KEPPageTest::overseasVentureCaptions(), {}, KEPPageTest::overseasVentureSample()),
    };
}

// Adds count rows with the same filled content; a count of zero leaves the table empty.
template <typename T> void storeRows(Declaration &declaration, int count)
{
    for (int i = 0; i < count; ++i) {
        declaration.store(filledRecord<T>());
    }
}

} // namespace

KEP_REGISTER_LIST_PAIRS(venturePairs)

class VentureOverseasListTest : public QObject
{
    Q_OBJECT

private slots:
    // The item's own overseas list counts with the work experience, not with
    // the shared overseas list.
    void theListCountsWithTheWorkExperience_data()
    {
        QTest::addColumn<int>("overseas");
        QTest::addColumn<int>("work");
        QTest::addColumn<int>("sharedOverseas");
        QTest::addColumn<bool>("addEnabled");
        QTest::newRow("empty") << 0 << 0 << 0 << true;
        QTest::newRow("fourteen together") << 4 << 10 << 0 << true;
        QTest::newRow("fifteen together") << 5 << 10 << 0 << false;
        QTest::newRow("work experience alone") << 0 << 15 << 0 << false;
        // Own and work rows make 11, which is under 15. Counting the 10 shared rows as well would
        // give 21 and disable the button.
        QTest::newRow("the shared list does not count") << 1 << 10 << 10 << true;
    }
    void theListCountsWithTheWorkExperience()
    {
        QFETCH(int, overseas);
        QFETCH(int, work);
        QFETCH(int, sharedOverseas);
        QFETCH(bool, addEnabled);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        storeRows<QMCY_Table_HaiWaiChuangYeJingLi>(declaration, overseas);
        storeRows<Declarer_WorkExperience>(declaration, work);
        storeRows<KEP_Table_HaiWaiChuangYeJingLi>(declaration, sharedOverseas);
        // Built only after all rows are stored, because nothing later in the test asks the page to
        // refresh.
        QMCY_HaiWaiChuangYeJingLi_Page page;
        QCOMPARE(buttonsOf(&page).add, addEnabled);
        // Work experience rows use up the limit but are not listed here, so the table shows the
        // list's own rows alone.
        QCOMPARE(tableOf(&page)->rowCount(), overseas);
    }

    // The dialog's end date is a plain date, its duties take 200 characters
    // and each date bounds the other.
    void theDialogBoundsItsFields()
    {
        Declaration declaration;
        QMCY_HaiWaiChuangYeJingLi_Dialog dialog;
        dialog.show();
        QCOMPARE(dialog.size(), QSize(800, 500));
        auto *end = child<QComboBox>(&dialog, QStringLiteral("JieShuShiJian"));
        QCOMPARE(QString::fromLatin1(end->metaObject()->className()),
                 QStringLiteral("KEPYearMonthDayComboBox"));
        // The end date goes in first so that it already bounds the start date typed next.
        setText(&dialog, QStringLiteral("JieShuShiJian"), QStringLiteral("2011-01-01"));
        setText(&dialog, QStringLiteral("KaiShiShiJian"), QStringLiteral("2012-03-01"));
        // A start after the end stays as typed; the calendar offers no later
        // day, and a save refuses the pair.
        QCOMPARE(textOf(&dialog, QStringLiteral("KaiShiShiJian")), QStringLiteral("2012-03-01"));
        // The calendar is built when the field's drop-down first opens.
        auto *start = child<QComboBox>(&dialog, QStringLiteral("KaiShiShiJian"));
        start->showPopup();
        start->hidePopup();
        // The end date itself can still be picked, so the bound is inclusive.
        QCOMPARE(start->findChild<QCalendarWidget *>()->maximumDate(), QDate(2011, 1, 1));
        auto *duties = child<QTextEdit>(&dialog, QStringLiteral("ZhiWuZhiZeHeGongXian"));
        duties->setFocus();
        // Typed as key presses, five more than the field takes, so the text has to stop at 200.
        QTest::keyClicks(duties, QString(205, QLatin1Char('x')));
        QCOMPARE(duties->toPlainText().size(), 200);
        QCOMPARE(dialog.objectName(), QStringLiteral("QMCY_HaiWaiChuangYeJingLi_DialogClass"));
    }
};

KEP_REGISTER_PAGE_TEST(VentureOverseasListTest)
#include "test_cylists.moc"
