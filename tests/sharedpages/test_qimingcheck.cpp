/*
 * Runs the field check over a window of the shared pages, once with complete tables and once with
 * the education mentor emptied, for items 1 and 2. Each run registers an item, stores the sample
 * rows, optionally blanks one column, then builds the window and hands it to the check service.
 * The result is judged by the return value and by the tab left in front. The service outlives a
 * run, so its marks are cleared after each one.
 */
#include "KEPFieldCheckService.h"
#include "KEPPageTestSupport.h"
#include "KEP_FuJian_Page.h"
#include "SharedEduBackgroudPage.h"
#include "SharedListPages.h"

#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

using KEPPageTest::Declaration;
using KEPPageTest::filledRecord;

namespace {

// A QiMing window of the shared pages alone, each on a tab of its own, and
// a final page; the check passes the pages it does not find.
class SharedPagesWindow : public QWidget
{
public:
    SharedPagesWindow() : m_tabs(new QTabWidget(this))
    {
        (new QVBoxLayout(this))->addWidget(m_tabs);
        // The pages start without a parent; addTab hands them to the tab widget, which deletes
        // them with the window. The education page comes first and so is the current tab when the
        // window opens.
        const QList<QWidget *> pages = {
            new SharedEduBackgroudPage,
            new SharedWorkExperiencePage,
            new SharedWorkAchievementsPage,
            new SharedPaperPage,
            new SharedBookPage,
            new SharedResearchReportPage,
            new SharedInvitationReportPage,
            new SharedPatentPage,
            new SharedAwardPage,
            new SharedEnterpriseHonorPage,
            new SharedEnterpriseProductPage,
            new SharedHaiWaiChuangYeJingLiPage,
            new KEP_FuJian_Page,
        };
        for (QWidget *page : pages) {
            m_tabs->addTab(page, QString::fromLatin1(page->metaObject()->className()));
        }
        m_finalPage = new QWidget;
        // This page is a plain QWidget, so its class name says nothing and the object name is what
        // sets it apart.
        m_finalPage->setObjectName(QStringLiteral("SharedFinishedPage"));
        m_tabs->addTab(m_finalPage, QStringLiteral("完成"));
        resize(1200, 800);
    }
    QWidget *currentPage() const { return m_tabs->currentWidget(); }
    QWidget *finalPage() const { return m_finalPage; }

private:
    QTabWidget *m_tabs;
    QWidget *m_finalPage = nullptr;
};

// What a QiMing declaration holds complete of the shared pages' tables; the
// education row has no education level, as the education dialog stores it.
void fillSharedTables(Declaration &declaration)
{
    Declarer_EducationBackground education = filledRecord<Declarer_EducationBackground>();
    education.eduLevel.clear();
    education.college.clear();
    declaration.store(education);
    declaration.store(filledRecord<Declarer_WorkExperience>());
    declaration.store(filledRecord<Enterprise_Honor>());
    declaration.store(filledRecord<Enterprise_Product>());
    declaration.storeFirst(filledRecord<KEP_Table_FuJian>());
}

} // namespace

class QiMingCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void completeSharedPagesPassTheCheck_data();
    void completeSharedPagesPassTheCheck();
};

void QiMingCheckTest::cleanup()
{
    // Qt Test calls cleanup after each data row. Without this, marks from a failing row would
    // still be in the shared service when the next row starts.
    KEPFieldCheckService::getService()->clearInvalidMarks();
}

void QiMingCheckTest::completeSharedPagesPassTheCheck_data()
{
    QTest::addColumn<qint64>("item");
    // An education column emptied in the stored row, or none.
    QTest::addColumn<QString>("emptied");
    QTest::addColumn<bool>("passes");
    // The loop variable must be qint64, as the value streamed into a row has to match the column's
    // type; a plain int would not.
    for (const qint64 item : {1, 2}) {
        QTest::addRow("item %lld, complete", item) << item << QString() << true;
        QTest::addRow("item %lld, no mentor", item) << item << QStringLiteral("mentor") << false;
    }
}

void QiMingCheckTest::completeSharedPagesPassTheCheck()
{
    QFETCH(qint64, item);
    QFETCH(QString, emptied);
    QFETCH(bool, passes);
    KEPTest::DialogAnswering answering;
    Declaration declaration;
    declaration.registerItem(1, item, QStringLiteral("李明"));
    fillSharedTables(declaration);
    if (!emptied.isEmpty()) {
        // Reads back the stored row and updates it, so the table keeps one education row with a
        // gap and does not gain a second.
        Declarer_EducationBackground row = declaration.first<Declarer_EducationBackground>();
        row.setValue(emptied, QString());
        QVERIFY(KEPMainModel::getModel()->updateRecord(row));
    }
    // Built after the tables are filled, so the pages meet finished data from their construction
    // on.
    SharedPagesWindow window;
    window.show();
    KEPFieldCheckService *service = KEPFieldCheckService::getService();
    service->registerPageWidgets(&window);

    QCOMPARE(service->checkAll(), passes);
    // The window opens on the education tab, so ending on the final page shows that a passing
    // check moved it there. With the mentor missing, the education page must be in front.
    if (passes) {
        QCOMPARE(window.currentPage(), window.finalPage());
    } else {
        QCOMPARE(QString::fromLatin1(window.currentPage()->metaObject()->className()),
                 QStringLiteral("SharedEduBackgroudPage"));
    }
}

KEP_REGISTER_PAGE_TEST(QiMingCheckTest)

#include "test_qimingcheck.moc"
