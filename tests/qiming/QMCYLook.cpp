// The entrepreneurship item's pages as a declarer sees them: a complete
// declaration, each form page and the main window saved as pictures at the
// screen's width, and the item's report exported as a PDF.
//   kep_qmcy_look <folder for the pictures>
// Run it under Xvfb with the screen size to look at.

#include "KEPApplication.h"
#include "KEPEditManager.h"
#include "KEPFieldCheckService.h"
#include "KEPTestSupport.h"
#include "QMCYFixtures.h"
#include "QMCY_HaiWaiChuangYeJingLi_Page.h"
#include "QMChuangYeRenCaiMainPage.h"

#include <QDebug>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace {

QString g_folder;

QString sizeTag()
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    return QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
}

void save(QWidget *widget, const QString &name)
{
    QTest::qWait(300);
    const QString path = QStringLiteral("%1/%2-%3.png").arg(g_folder, sizeTag(), name);
    widget->grab().save(path);
    qInfo() << "saved" << path;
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
    QMCYFixture::storeCompleteDeclaration(declaration);

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QString &pageClass : QMCYFixture::formPages()) {
        auto page = QMCYFixture::makeShownPage(pageClass);
        page->resize(screen.width() - 60, qMin(page->sizeHint().height(), screen.height()));
        save(page.get(), pageClass);
    }
    QMCY_HaiWaiChuangYeJingLi_Page overseas;
    overseas.resize(screen.width() - 60, 400);
    overseas.show();
    save(&overseas, QStringLiteral("QMCY_HaiWaiChuangYeJingLi_Page"));
    QMCY_HaiWaiChuangYeJingLi_Dialog dialog;
    dialog.show();
    save(&dialog, QStringLiteral("QMCY_HaiWaiChuangYeJingLi_Dialog"));

    // The main window as the window manager builds it, maximised; without a
    // window manager it takes the screen's size by hand.
    KEPEditManager::setMainPageFactoryForTesting(
        [](const KEP_Table_Registration &) -> QWidget * { return new QMChuangYeRenCaiMainPage; });
    QDialog *window = KEPEditManager::getManager()->createNormalEdit();
    window->showMaximized();
    window->setGeometry(screen);
    QTest::qWait(300);
    auto *main = window->findChild<QMChuangYeRenCaiMainPage *>();
    save(window, QStringLiteral("main-basic"));
    for (const char *tab :
         {"Tab1", "KEP_Table_HaiWaiChuangYeJingLi", "tab_9", "tab_18", "tab_19", "tab", "tab_3"}) {
        QWidget *page = main->findChild<QWidget *>(QLatin1String(tab));
        KEPFieldCheckService::getService()->revealPage(page);
        save(window, QStringLiteral("main-%1").arg(QLatin1String(tab)));
    }
    const QString pdf = QStringLiteral("%1/cyrc.pdf").arg(g_folder);
    qInfo() << "report" << pdf << KEPPageTest::exportReportPdf(2, pdf);
    delete window;
    return 0;
}
