/*
 * Gives the shared list runner three pairs of page and record, and tests the sizes that depend on
 * the screen or on the form. The width rule is checked twice: first by calling the calculation
 * with chosen screen widths, then on real pages, which have to be shown before they are measured.
 * The honour dialog is examined from inside a modal handler and then rejected, so nothing is
 * stored.
 */
#include "KEPListPairRunner.h"

#include "KEPAutoTableWidget.h"
#include "KEPEdit.h"
#include "KEPListPages.h"
#include "KEPRecords.h"
#include "TeltCoreTechPage.h"
#include "TeltEntHonorPage.h"
#include "TeltEnterpriseProductPage.h"

#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QtTest>

using namespace KEPPageTest;

namespace {

QVector<ListPair> enterprisePairs()
{
    // The captions stand in column order, so their number is also the number of columns: six for
    // the core technologies, as the width test confirms.
    return {
        listPair<TeltCoreTechPage, Declarer_TeltCoreTech>(RowLimit{10, {}},
                                                          {"核心技术/知识产权名称", "授权编号",
                                                           "类型", "取得时间", "来源",
                                                           "产业化应用情况(限100字)"},
                                                          {},
                                                          {{"name", "低功耗芯片架构"},
                                                           {"sno", "ZL202010000000.1"},
                                                           {"type", "专利"},
                                                           {"obtainTime", "2020年"},
                                                           {"source", "自有"},
                                                           {"usage", "已用于三款量产芯片"}}),
        listPair<TeltEnterpriseProductPage, Declarer_TeltEnterpriseProduct>(
            RowLimit{5, {}},
            {"产品名称", "核心技术所处阶段", "2024年销售收入(万元)", "全球市场占有率",
             "国内市场占有率", "产品创新性描述(限100字)"},
            {},
            {{"name", "某某边缘计算芯片"},
             {"stage", "产业化"},
             {"salesRevenue", "1200.5"},
             {"globalMarketShare", "3.5"},
             {"domesticMarketShare", "12.0"},
             {"detail", "国内首款低功耗边缘计算芯片"}}),
        listPair<TeltEntHonorPage, Declarer_TeltEntHonor>(RowLimit{5, {}},
                                                          {"获得时间", "荣誉名称", "颁发部门"}, {},
                                                          {{"time", "2021年"},
                                                           {"name", "专精特新“小巨人”企业"},
                                                           {"department", "工业和信息化部"}}),
    };
}
KEP_REGISTER_LIST_PAIRS(enterprisePairs)

} // namespace

class TeltEnterpriseListsTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    // Half of what the screen leaves beside the other columns, never less
    // than a default column.
    void theCoreTechnologyNameTakesItsShareOfTheScreen_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<int>("nameWidth");
        // The name gets half of what is left after 460: (1920 - 460) / 2 = 730. Halves are rounded
        // down, so 1365 gives 452.
        QTest::newRow("1920") << 1920 << 730;
        QTest::newRow("1366") << 1366 << 453;
        QTest::newRow("1365") << 1365 << 452;
        // Half of 600 - 460 would be 70, and a width of 400 even gives -30. Both are raised to the
        // default of 100.
        QTest::newRow("narrow") << 600 << 100;
        QTest::newRow("narrower than the others") << 400 << 100;
    }
    void theCoreTechnologyNameTakesItsShareOfTheScreen()
    {
        QFETCH(int, screenWidth);
        QFETCH(int, nameWidth);
        const QVector<QPair<int, int>> widths =
            KEPListPages::columnWidths(TeltCoreTechPage::columnWidths(100), screenWidth);
        // The pairs are column index and width. Columns 1 to 3 keep their widths even at 400,
        // which is less than their sum of 450.
        QCOMPARE(widths, (QVector<QPair<int, int>>{{0, nameWidth}, {1, 150}, {2, 120}, {3, 180}}));
    }

    void theListsTakeTheirWidthsFromTheScreenAndTheirForms()
    {
        Declaration declaration;
        TeltCoreTechPage core;
        KEPAutoTableWidget *table = tableOf(&core);
        // The captions are measured when the page first comes into view.
        core.show();
        // The screen of the machine running the test is not known beforehand, so the expected
        // width is worked out from it.
        const int screenWidth = QGuiApplication::primaryScreen()->size().width();
        // On a screen too small for its share, the name is as wide as its
        // caption.
        const int caption = KEPListPages::captionWidth(table->horizontalHeader(),
                                                       table->horizontalHeaderItem(0)->text());
        QCOMPARE(table->columnWidth(0), qMax(qMax((screenWidth - 460) / 2,
                                                  table->horizontalHeader()->defaultSectionSize()),
                                             caption));
        QCOMPARE(table->columnWidth(3), 180);
        QCOMPARE(table->columnCount(), 6);

        TeltEnterpriseProductPage products;
        products.show();
        QCOMPARE(tableOf(&products)->columnWidth(4), 180);
        TeltEntHonorPage honours;
        honours.show();
        QCOMPARE(tableOf(&honours)->columnWidth(1), 160);
    }

    // Once shown, the honour dialog may grow wider but keeps its height.
    void theHonourDialogKeepsItsHeightOnceShown()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        TeltEntHonorPage page;
        page.show();
        QSize shown;
        QSize minimum;
        int maximumHeight = 0;
        // The handler must be in place before the click that opens the dialog. Sizes are copied
        // out and compared later, because QCOMPARE leaves by a plain return on failure and cannot
        // stand in a lambda that returns int.
        KEPModalRunner::pushHandler([&](QDialog *dialog) {
            dialog->show();
            QCoreApplication::processEvents();
            shown = dialog->size();
            minimum = dialog->minimumSize();
            maximumHeight = dialog->maximumHeight();
            return int(QDialog::Rejected);
        });
        clickButton(&page, QStringLiteral("addButton"));
        // Minimum and maximum height both equal the shown height, which fixes it. For the width
        // just the lower bound is checked.
        QCOMPARE(minimum, shown);
        QCOMPARE(maximumHeight, shown.height());
        QCOMPARE(declaration.count<Declarer_TeltEntHonor>(), 0);
    }
};
KEP_REGISTER_PAGE_TEST(TeltEnterpriseListsTest)

#include "test_entlists.moc"
