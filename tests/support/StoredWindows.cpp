/*
 * Builds a fixed table of six cases, each pairing a name and item with a callback that fills a
 * declaration, and opens the main window for a case. A test runs the case's store callback on its
 * declaration before calling create, so the window is built over data already stored. Four cases
 * leave the page factory empty; the two QiMing cases supply one.
 */
#include "StoredWindows.h"

#include "PageFixtures.h"
#include "QMChuangXinRenCaiMainPage.h"
#include "QMChuangYeRenCaiMainPage.h"
#include "QiMingFixtures.h"
#include "TeltFixtures.h"

namespace StoredWindows {

namespace {

Case manufacturing(const char *name, qint64 item)
{
    return {name,
            item,
            [item](Declaration &declaration) {
                // The lambda holds its own copy of item because the table keeps it after
                // manufacturing has returned.
                declaration.registerItem(8, item, QStringLiteral("李明"));
                PageFixture::storeItemLists(declaration, item);
                PageFixture::storeItemPages(item);
            },
            false,
            {}};
}

template <class MainPage> KEPEditManager::MainPageFactory built()
{
    // The page is created without a parent, so whoever calls the factory takes ownership. The
    // registration argument plays no part in the choice; MainPage alone decides.
    return [](const KEP_Table_Registration &) -> QWidget * { return new MainPage(nullptr); };
}

} // namespace

const QVector<Case> &cases()
{
    static const QVector<Case> all = {
        manufacturing("item 64", 64),
        manufacturing("item 32", 32),
        manufacturing("item 16", 16),
        {"special support",
         0x3000,
         [](Declaration &declaration) {
             declaration.registerItem(4, 0x3000, QStringLiteral("李明"), 0x1000);
             TeltFixture::storeCompleteLists(declaration);
             TeltFixture::storeCompletePages(declaration);
         },
         false,
         {}},
        {"QiMing innovation", QiMingFixture::kInnovation,
         [](Declaration &declaration) {
             QiMingFixture::storeCompleteDeclaration(declaration, QiMingFixture::kInnovation);
         },
         true, built<QMChuangXinRenCaiMainPage>()},
        {"QiMing entrepreneurship", QiMingFixture::kVenture,
         [](Declaration &declaration) {
             QiMingFixture::storeCompleteDeclaration(declaration, QiMingFixture::kVenture);
         },
         true, built<QMChuangYeRenCaiMainPage>()},
    };
    return all;
}

QDialog *create(const Case &windowCase)
{
    // The factory is state shared by the manager, so it must be set before the window is created.
    // An empty one is passed for the first four cases.
    KEPEditManager::setMainPageFactoryForTesting(windowCase.mainPage);
    QDialog *window = KEPEditManager::getManager()->createNormalEdit();
    // Cleared at once, so that a window created later does not inherit this case's page.
    KEPEditManager::setMainPageFactoryForTesting({});
    return window;
}

} // namespace StoredWindows
