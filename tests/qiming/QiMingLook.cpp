// The innovation item as a declarer sees it: the form pages empty and filled
// in, then a complete declaration in the editing window with the innovation
// main page, every tab of the window saved as a picture at the screen's
// size, and the item's report exported to PDF.
//   kep_qiming_look <folder for the pictures and the PDF>
// Run it under Xvfb with the screen size to look at.

#include "KEPApplication.h"
#include "KEPEditManager.h"
#include "KEPPageScrollAreas.h"
#include "KEPTestSupport.h"
#include "QMChuangXinRenCaiMainPage.h"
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
    if (argc < 2) {
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[1]);
    KEPTest::DialogAnswering answering;
    KEPPageTest::Declaration declaration;
    currentDbFilePath = declaration.path();
    QiMingFixture::registerInnovationWithFirstRow(declaration);

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QString &pageClass : QiMingFixture::formPages()) {
        auto page = QiMingFixture::makeShownPage(pageClass);
        page->resize(screen.width() - 60, qMin(page->sizeHint().height(), screen.height()));
        save(page.get(), pageClass + QStringLiteral("-empty"));
        QiMingFixture::fillCompletely(page.get());
        QiMingFixture::clickSave(page.get());
        save(page.get(), pageClass);
    }
    QiMingFixture::storeLists(declaration);
    QiMingFixture::storeAttachments(declaration);

    // The editing window as the window manager builds it, maximised; without
    // a window manager it takes the screen's size by hand.
    KEPEditManager::setMainPageFactoryForTesting(
        [](const KEP_Table_Registration &) { return new QMChuangXinRenCaiMainPage(nullptr); });
    QDialog *window = KEPEditManager::getManager()->createNormalEdit();
    window->showMaximized();
    window->setGeometry(screen);
    QTest::qWait(300);
    saveEveryTab(window, window->findChild<QTabWidget *>(QStringLiteral("tabWidget")));

    const QString report = QStringLiteral("%1/cxrc.pdf").arg(g_folder);
    qInfo() << "report" << report << KEPPageTest::exportReportPdf(1, report);
    delete window;
    return 0;
}
