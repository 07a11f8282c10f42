#pragma once

#include <QString>

class ImNoticesWidget;
class QTabWidget;
class QWidget;

// What every manufacturing item's main page does once its form is built:
// the application's icon, the window's title, the item's notices, the tab
// it opens on, scrolling pages and a size that fits the screen.
void finishManufMainPage(QWidget *mainPage, const QString &title, ImNoticesWidget *notices,
                         int itemCode, QTabWidget *rootTabs);
