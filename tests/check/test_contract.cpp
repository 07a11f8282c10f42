#include "CheckFixtures.h"

#include "KEPFieldCheckService.h"

#include <QSet>
#include <QtTest>

#include <functional>

// The check chains find a main window's pages by class name. For every main
// window that is built, each chain entry must find its page in that window;
// the pages still to come are listed per item and leave the list when they
// land (the test says so when one is found).
#if __has_include("QImInnEntrepreneursMainPage.h")
#include "QImInnEntrepreneursMainPage.h"
#define CHECK_HAS_WINDOW_16
#endif
#if __has_include("QImAdvManufTechTalentsMainPage.h")
#include "QImAdvManufTechTalentsMainPage.h"
#define CHECK_HAS_WINDOW_32
#endif
#if __has_include("QImAdvBasicTechTalentsMainPage.h")
#include "QImAdvBasicTechTalentsMainPage.h"
#define CHECK_HAS_WINDOW_64
#endif
#if __has_include("TeltMainPage.h")
#include "TeltMainPage.h"
#define CHECK_HAS_WINDOW_TELT
#endif
#if __has_include("QMChuangXinRenCaiMainPage.h")
#include "QMChuangXinRenCaiMainPage.h"
#define CHECK_HAS_WINDOW_1
#endif
#if __has_include("QMChuangYeRenCaiMainPage.h")
#include "QMChuangYeRenCaiMainPage.h"
#define CHECK_HAS_WINDOW_2
#endif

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

QList<MainWindowCase> builtWindows()
{
    QList<MainWindowCase> cases;
#ifdef CHECK_HAS_WINDOW_16
    cases.append({16, "QImInnEntrepreneursMainPage",
                  [] { return new QImInnEntrepreneursMainPage(nullptr); }});
#endif
#ifdef CHECK_HAS_WINDOW_32
    cases.append({32, "QImAdvManufTechTalentsMainPage",
                  [] { return new QImAdvManufTechTalentsMainPage(nullptr); }});
#endif
#ifdef CHECK_HAS_WINDOW_64
    cases.append({64, "QImAdvBasicTechTalentsMainPage",
                  [] { return new QImAdvBasicTechTalentsMainPage(nullptr); }});
#endif
#ifdef CHECK_HAS_WINDOW_TELT
    cases.append({0x3000, "TeltMainPage", [] { return new TeltMainPage(nullptr); }});
#endif
#ifdef CHECK_HAS_WINDOW_1
    cases.append(
        {1, "QMChuangXinRenCaiMainPage", [] { return new QMChuangXinRenCaiMainPage(nullptr); }});
#endif
#ifdef CHECK_HAS_WINDOW_2
    cases.append(
        {2, "QMChuangYeRenCaiMainPage", [] { return new QMChuangYeRenCaiMainPage(nullptr); }});
#endif
    return cases;
}

} // namespace

class ChainContractTest : public QObject
{
    Q_OBJECT

private slots:
    void everyChainPageIsInItsMainWindow();
};

void ChainContractTest::everyChainPageIsInItsMainWindow()
{
    const QList<MainWindowCase> cases = builtWindows();
    if (cases.isEmpty()) {
        QSKIP("no main window is built yet");
    }
    for (const MainWindowCase &window : cases) {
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
}

CHECK_REGISTER_TEST(ChainContractTest)

#include "test_contract.moc"
