#include "CheckFixtures.h"

#include "KEPFieldCheckService.h"
#include "QImAdvBasicTechTalentsMainPage.h"
#include "QImAdvManufTechTalentsMainPage.h"
#include "QImInnEntrepreneursMainPage.h"
#include "QMChuangXinRenCaiMainPage.h"
#include "QMChuangYeRenCaiMainPage.h"
#include "TeltMainPage.h"

#include <QSet>
#include <QtTest>

#include <functional>

// The check chains find a main window's pages by class name. For every main
// window, each chain entry must find its page in that window; a page a
// window does not build is listed per item and leaves the list when it lands
// (the test says so when one is found).
namespace {

using WindowFactory = std::function<QWidget *()>;

struct MainWindowCase
{
    qint64 item;
    const char *name;
    WindowFactory make;
};

// The pages each main window does not build yet; a page issue that lands
// takes its classes off its items' lists.
const QHash<qint64, QSet<QString>> &pendingPages()
{
    static const QHash<qint64, QSet<QString>> pending = {
        // The adjustment page stays on this list for good: the window edits
        // the adjustment on its basic information and has no such page.
        {2, {QStringLiteral("QMCY_TiaoJiXinXi_Page")}},
    };
    return pending;
}

const QList<MainWindowCase> &mainWindows()
{
    static const QList<MainWindowCase> cases = {
        {16, "QImInnEntrepreneursMainPage",
         [] { return new QImInnEntrepreneursMainPage(nullptr); }},
        {32, "QImAdvManufTechTalentsMainPage",
         [] { return new QImAdvManufTechTalentsMainPage(nullptr); }},
        {64, "QImAdvBasicTechTalentsMainPage",
         [] { return new QImAdvBasicTechTalentsMainPage(nullptr); }},
        {0x3000, "TeltMainPage", [] { return new TeltMainPage(nullptr); }},
        {1, "QMChuangXinRenCaiMainPage", [] { return new QMChuangXinRenCaiMainPage(nullptr); }},
        {2, "QMChuangYeRenCaiMainPage", [] { return new QMChuangYeRenCaiMainPage(nullptr); }},
    };
    return cases;
}

} // namespace

class ChainContractTest : public QObject
{
    Q_OBJECT

private slots:
    void everyChainPageIsInItsMainWindow_data();
    void everyChainPageIsInItsMainWindow();
};

void ChainContractTest::everyChainPageIsInItsMainWindow_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < mainWindows().size(); ++i) {
        QTest::newRow(mainWindows().at(i).name) << i;
    }
}

void ChainContractTest::everyChainPageIsInItsMainWindow()
{
    QFETCH(int, index);
    const MainWindowCase &window = mainWindows().at(index);
    CheckFixture::clearDeclaration();
    CheckFixture::registerItem(window.item);
    std::unique_ptr<QWidget> root(window.make());
    KEPFieldCheckService *service = KEPFieldCheckService::getService();
    service->registerPageWidgets(root.get());
    QStringList builtButPending;
    QStringList missing;
    for (const KEPCheckEntry &entry : KEPFieldCheckService::checkChain(window.item)) {
        QWidget *page = service->findPageWidget(entry.pageName);
        const bool found =
            page != nullptr && QLatin1String(page->metaObject()->className()) == entry.pageName;
        if (pendingPages().value(window.item).contains(entry.pageName)) {
            if (found) {
                builtButPending << entry.pageName;
            }
        } else if (!found) {
            missing << entry.pageName;
        }
    }
    QVERIFY2(builtButPending.isEmpty(),
             qPrintable(QStringLiteral("%1 builds pages still listed as to come: %2")
                            .arg(window.name, builtButPending.join(QStringLiteral(", ")))));
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("%1 lacks chain pages: %2")
                            .arg(window.name, missing.join(QStringLiteral(", ")))));
    QWidget *finalPage = service->findPageWidget(QStringLiteral("SharedFinishedPage"));
    QVERIFY2(finalPage != nullptr && finalPage->window() == root.get(), window.name);
}

CHECK_REGISTER_TEST(ChainContractTest)

#include "test_contract.moc"
