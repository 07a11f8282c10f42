/*
 * Tests list pages that share one row limit: when the rows of a group reach it together, the add
 * button goes off on each page of the group, and a deletion on one page turns it on again for all.
 * The rows are stored first, then the pages are built and kept open side by side, so the deletion
 * has to reach pages that are already showing their lists. The last test looks at which columns of
 * an empty work-experience row get marked in check mode.
 */
#include "KEPAutoTableWidget.h"
#include "KEPFieldCheckService.h"
#include "KEPPageTestSupport.h"
#include "SharedListPages.h"

#include <QtTest>

#include <functional>

using KEPPageTest::buttonsOf;
using KEPPageTest::Declaration;
using KEPPageTest::tableOf;

namespace {

using PageMaker = std::function<std::unique_ptr<QWidget>()>;

// Wraps the constructor so that different page types fit in one list and are built only when
// called, after the rows are stored. The parent is null, which leaves the unique_ptr as the sole
// owner.
template <typename Page> PageMaker maker()
{
    return [] { return std::unique_ptr<QWidget>(new Page(nullptr)); };
}

template <typename T> void storeRows(Declaration &declaration, int count)
{
    for (int i = 0; i < count; ++i) {
        declaration.store(KEPPageTest::filledRecord<T>());
    }
}

// The work-experience pages first, then the publication pages.
QVector<PageMaker> workPages()
{
    return {maker<SharedHaiWaiChuangYeJingLiPage>(), maker<SharedWorkExperiencePage>()};
}

// The test data picks the page to delete on by its index in this list: 0 is papers, 1 books, 2
// research reports and 3 invitation reports.
QVector<PageMaker> publicationPages()
{
    return {maker<SharedPaperPage>(), maker<SharedBookPage>(), maker<SharedResearchReportPage>(),
            maker<SharedInvitationReportPage>()};
}

// Negated, this says that add is off on every page. Negating allAddEnabled() would be weaker, as
// one disabled page would be enough for it.
bool anyAddEnabled(const std::vector<std::unique_ptr<QWidget>> &pages)
{
    return std::any_of(pages.cbegin(), pages.cend(), [](const std::unique_ptr<QWidget> &page) {
        return buttonsOf(page.get()).add;
    });
}

bool allAddEnabled(const std::vector<std::unique_ptr<QWidget>> &pages)
{
    return std::all_of(pages.cbegin(), pages.cend(), [](const std::unique_ptr<QWidget> &page) {
        return buttonsOf(page.get()).add;
    });
}

} // namespace

class JointLimitTest : public QObject
{
    Q_OBJECT

private slots:
    void aFullGroupDisablesAddOnEveryPage_data();
    void aFullGroupDisablesAddOnEveryPage();
    void rowsOfOtherGroupsDoNotCount();
    void theEquivalentPositionIsNeverMarked();
};

void JointLimitTest::aFullGroupDisablesAddOnEveryPage_data()
{
    QTest::addColumn<bool>("publications");
    QTest::addColumn<int>("deletingPage");
    // The loop bounds must match the lengths of workPages() and publicationPages(); a larger index
    // would make pages.at() throw.
    for (int page = 0; page < 2; ++page) {
        QTest::addRow("work experience, delete on page %d", page) << false << page;
    }
    for (int page = 0; page < 4; ++page) {
        QTest::addRow("publications, delete on page %d", page) << true << page;
    }
}

void JointLimitTest::aFullGroupDisablesAddOnEveryPage()
{
    QFETCH(bool, publications);
    QFETCH(int, deletingPage);
    KEPTest::DialogAnswering answering;
    Declaration declaration;
    if (publications) {
        // 4 + 3 + 2 + 1 makes the ten rows that fill the group, though no table has ten by itself.
        // Each table has at least one row, so each page has something to delete.
        storeRows<Declarer_Paper>(declaration, 4);
        storeRows<Declarer_Book>(declaration, 3);
        storeRows<Declarer_ResearchReport>(declaration, 2);
        storeRows<Declarer_InvitationReport>(declaration, 1);
    } else {
        // The same for work experience, where 10 + 5 rows fill the group at fifteen.
        storeRows<KEP_Table_HaiWaiChuangYeJingLi>(declaration, 10);
        storeRows<Declarer_WorkExperience>(declaration, 5);
    }
    std::vector<std::unique_ptr<QWidget>> pages;
    for (const PageMaker &make : publications ? publicationPages() : workPages()) {
        pages.push_back(make());
    }
    QVERIFY(!anyAddEnabled(pages));

    QWidget *deleting = pages.at(size_t(deletingPage)).get();
    tableOf(deleting)->selectRow(0);
    KEPPageTest::clickButton(deleting, QStringLiteral("delButton"));
    // One row less, 9 or 14, must enable add on the other open pages too, without building them
    // again.
    QVERIFY(allAddEnabled(pages));
}

void JointLimitTest::rowsOfOtherGroupsDoNotCount()
{
    KEPTest::DialogAnswering answering;
    Declaration declaration;
    // Ten papers fill the publication group. Counted together with the patents they would make
    // nineteen rows, yet add stays enabled on both pages below.
    storeRows<Declarer_Paper>(declaration, 10);
    storeRows<Declarer_Patent>(declaration, 9);
    SharedPatentPage patents;
    SharedWorkExperiencePage work;
    QVERIFY(buttonsOf(&patents).add);
    QVERIFY(buttonsOf(&work).add);
}

void JointLimitTest::theEquivalentPositionIsNeverMarked()
{
    KEPTest::DialogAnswering answering;
    Declaration declaration;
    // As the dialog stores an empty row: every field in the check set.
    Declarer_WorkExperience empty;
    for (const QString &column : Declarer_WorkExperience::columns()) {
        // This column holds the check set itself, so it is not a field to be checked.
        if (column != QLatin1String("_USE_FOR_CHECK")) {
            empty.addCheckField(column);
        }
    }
    declaration.store(empty);
    SharedWorkExperiencePage page;
    KEPAutoTableWidget *table = tableOf(&page);
    // Emits the service's signal for this table directly, which puts the page in check mode
    // without running a check.
    emit KEPFieldCheckService::getService()->tableCheckModeChanged(table, true);

    const QStringList marked = KEPPageTest::markedColumns(table, 0);
    // The column is empty and in the check set like the two below, so only a rule made for it can
    // keep it unmarked.
    QVERIFY(!marked.contains(QStringLiteral("XiangDangYuGuoNeiZhiWu")));
    // The country is empty, so the English names are asked for.
    QVERIFY(marked.contains(QStringLiteral("employerEnglish")));
    QVERIFY(marked.contains(QStringLiteral("FuJianMingCheng")));
}

KEP_REGISTER_PAGE_TEST(JointLimitTest)

#include "test_jointlimits.moc"
