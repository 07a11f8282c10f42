#pragma once

#include <QPair>

class QTabWidget;
class QWidget;

// A main page's tab tree holds its pages directly, as the designer form
// lays them out. On a small screen a page taller than its tab would be
// squeezed until its rows overlap, so the main page hands its root tab
// widget to putPagesInScrollAreas once it is built: every page on a tab
// (a tab that holds no further tab widget and no scroll area of its own)
// moves into a resizable scroll area on the same tab, with its title, icon,
// tool tip and state. Page classes and object names stay as they are.
// Every wrapping caption of the tree keeps the height its lines need at the
// width it is given.
namespace KEPPageScrollAreas {

void putPagesInScrollAreas(QTabWidget *root);

// The widget a tab shows: the page inside the tab's scroll area, or the
// tab's own widget.
QWidget *pageOfTab(QTabWidget *tabs, int index);

// The tab widget a page stands on and its index there, across the page's
// scroll area; {nullptr, -1} for a widget on no tab.
QPair<QTabWidget *, int> tabOfPage(QWidget *page);

} // namespace KEPPageScrollAreas
