#include "ImMainPageSetup.h"

#include "ImNoticesWidget.h"
#include "KEPPageScrollAreas.h"
#include "KEPStyledContainers.h"

#include <QGuiApplication>
#include <QIcon>
#include <QRect>
#include <QScreen>
#include <QTabWidget>

void finishManufMainPage(QWidget *mainPage, const QString &title, ImNoticesWidget *notices,
                         int itemCode, QTabWidget *rootTabs)
{
    mainPage->setWindowIcon(QIcon(QStringLiteral(":/icon/resources/icon/app.png")));
    mainPage->setWindowTitle(title);
    notices->setType(itemCode);
    // Opens on "填写申报书"; the inner levels stay on their first tabs.
    rootTabs->setCurrentIndex(1);
    // A page taller than its tab scrolls instead of being squeezed.
    KEPPageScrollAreas::putPagesInScrollAreas(rootTabs);
    // Styled once, with every page in its place.
    KEPBlueTabStyle::applyTo(rootTabs);
    // The full geometry of the default screen.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    mainPage->setMaximumSize(screen.width() - 10, screen.height() - 20);
}
