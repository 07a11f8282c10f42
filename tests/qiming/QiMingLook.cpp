// A QiMing item as a declarer sees it: the form pages empty and filled in,
// then a complete declaration in the editing window with the item's main
// page, every tab of the window saved as a picture at the screen's size, and
// the item's report exported to PDF.
//   kep_qiming_look <item: 1 innovation, 2 entrepreneurship> <folder>
// Run it under Xvfb with the screen size to look at.

#include "KEPApplication.h"
#include "KEPEditManager.h"
#include "KEPPageScrollAreas.h"
#include "KEPTestSupport.h"
#include "QMCY_HaiWaiChuangYeJingLi_Page.h"
#include "QMChuangXinRenCaiMainPage.h"
#include "QMChuangYeRenCaiMainPage.h"
#include "QiMingFixtures.h"

#include <QDebug>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

namespace {

QString g_folder;

void save(QWidget *widget, const QString &name)
{
    KEPPageTest::saveWindowPicture(widget, g_folder, name);
}

// Every leaf tab of the tree, made current in turn.
void saveEveryTab(QWidget *window, QTabWidget *tabs)
{
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QWidget *page = KEPPageScrollAreas::pageOfTab(tabs, i);
        auto *inner = page->findChild<QTabWidget *>(QString(), Qt::FindDirectChildrenOnly);
        if (inner != nullptr) {
            saveEveryTab(window, inner);
        } else {
            save(window, tabs->objectName() + QLatin1Char('-') + QString::number(i));
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    KEPApplication app(argc, argv);
    if (argc < 3) {
        return 2;
    }
    using namespace QiMingFixture;
    const qint64 item = QByteArray(argv[1]).toLongLong();
    if (item != kInnovation && item != kVenture) {
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[2]);
    KEPTest::DialogAnswering answering;
    Declaration declaration;
    currentDbFilePath = declaration.path();
    registerWithFirstRow(declaration, item);

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QString &pageClass : formPages(item)) {
        auto page = makeShownPage(pageClass);
        page->resize(screen.width() - 60, qMin(page->sizeHint().height(), screen.height()));
        save(page.get(), pageClass + QStringLiteral("-empty"));
        fillCompletely(page.get());
        clickSave(page.get());
        save(page.get(), pageClass);
    }
    storeListsAndAttachments(declaration, item);
    if (item == kVenture) {
        QMCY_HaiWaiChuangYeJingLi_Page overseas;
        overseas.resize(screen.width() - 60, 400);
        overseas.show();
        save(&overseas, QStringLiteral("QMCY_HaiWaiChuangYeJingLi_Page"));
        QMCY_HaiWaiChuangYeJingLi_Dialog dialog;
        dialog.show();
        save(&dialog, QStringLiteral("QMCY_HaiWaiChuangYeJingLi_Dialog"));
    }

    // The editing window as the window manager builds it, maximised; without
    // a window manager it takes the screen's size by hand.
    KEPEditManager::setMainPageFactoryForTesting([item](const KEP_Table_Registration &) {
        return item == kInnovation ? static_cast<QWidget *>(new QMChuangXinRenCaiMainPage(nullptr))
                                   : new QMChuangYeRenCaiMainPage;
    });
    QDialog *window = KEPEditManager::getManager()->createNormalEdit();
    window->showMaximized();
    window->setGeometry(screen);
    QTest::qWait(300);
    saveEveryTab(window, window->findChild<QTabWidget *>(QStringLiteral("tabWidget")));

    const QString report =
        QStringLiteral("%1/%2.pdf").arg(g_folder, item == kInnovation ? "cxrc" : "cyrc");
    qInfo() << "report" << report << KEPPageTest::exportReportPdf(item, report);
    delete window;
    return 0;
}
