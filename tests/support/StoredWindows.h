#pragma once

#include "KEPEditManager.h"
#include "KEPPageTestSupport.h"

#include <QDialog>
#include <QVector>

#include <functional>

// The six main windows over complete declarations stored in the file, as a
// user finds them when the client opens a declaration finished earlier.
namespace StoredWindows {

using KEPPageTest::Declaration;

struct Case
{
    const char *name;
    qint64 item;
    // Registers the item and stores its complete declaration: its lists
    // directly, its form pages each built alone, filled and saved, never
    // through the window that is opened.
    std::function<void(Declaration &)> store;
    // Whether the stored list rows hold only what their row dialogs can
    // show (a closed list's entry in a closed list's field).
    bool rowsAsTheirDialogsStore;
    // The QiMing main pages have no window of the client's own: the
    // manager's seam builds them. Empty for the client's windows.
    KEPEditManager::MainPageFactory mainPage;
};

// Items 64, 32 and 16, special support and the two QiMing items.
const QVector<Case> &cases();

// The case's main window, made by the window manager and not yet shown.
QDialog *create(const Case &windowCase);

} // namespace StoredWindows
