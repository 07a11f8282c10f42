#pragma once

#include "KEPFieldCheckService.h"
#include "KEPPageTestSupport.h"
#include "KEPResultReads.h"

#include <QAbstractButton>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>

// The manufacturing pages' own fixtures, beside the shared page-test support.
namespace PageFixture {

using namespace KEPPageTest;

// The form page of a class name, built on the open declaration and shown;
// a name it does not know ends the run with that name.
std::unique_ptr<QWidget> makeShownPage(const QString &className);

// Fails the test naming the tab where it filled nothing or where the stored
// row does not hold what was entered there.
void failUnlessSaved(const QString &tab, const QHash<QString, QVariant> &entered,
                     const QHash<QString, QVariant> &stored);

// Fills every field of T's columns on the shown page as fillEveryField does
// and saves it; fails, naming `where`, unless the stored row holds every
// value entered. The values as entered, by column.
template <typename T> QHash<QString, QVariant> fillAndSavePage(QWidget *page, const QString &where)
{
    const QHash<QString, QVariant> entered = fillEveryField<T>(page);
    child<QAbstractButton>(page, QStringLiteral("saveButton"))->click();
    T stored;
    KEPTest::readFirst(*KEPMainModel::getModel()->m_pStorageWapper, stored);
    failUnlessSaved(where, entered, columnValues(stored));
    return entered;
}

// The same on the window's page on the named tab, brought to the front.
template <typename T> QHash<QString, QVariant> fillAndSave(QWidget *window, const QString &tab)
{
    QWidget *page = child(window, tab);
    KEPFieldCheckService::getService()->revealPage(page);
    return fillAndSavePage<T>(page, tab);
}

// Stores one complete row in every list the window of the manufacturing
// item (16, 32 or 64) holds, each as its row dialog can show it
// (dialogFilledRecord), so that a check over the window judges the form
// pages a test is about; the list on the tab `leftEmpty` gets none.
void storeItemLists(Declaration &declaration, qint64 item, const QString &leftEmpty = QString());
inline void storeItem64Lists(Declaration &declaration, const QString &leftEmpty = QString())
{
    storeItemLists(declaration, 64, leftEmpty);
}

// The name column of an attachment slot's data column.
QString nameColumnOf(const QString &dataColumn);

// Fills and saves the pages that close the declaration of item 64 or 32, as
// a user does: the commitment ("有" with a list of names), the enterprise's
// opinion and a PDF in every slot the attachment page asks for.
void fillItem64ClosingPages(QWidget *window);

// Where the item's check over the window is expected to stop: nowhere (an
// empty page name: it passes and shows the final tab "tab4"), or at the tab
// of that object name, shown, with the blanked column's field marked (an
// attachment through its file-name edit), else the list's table marked, or
// where cells are named the first row's cells marked as they are. Empty when
// the check stopped there, else where it stopped instead.
QString checkStopMismatch(bool passed, QWidget *window, const QString &failingPage,
                          const QString &blankedTable, const QString &blanked,
                          const QStringList &markedCells = {});

// Fills and saves every form page of the window of the manufacturing item
// (16, 32 or 64) as a user completes the declaration there; with the lists
// of storeItemLists it passes the item's check. Fails where a page did not
// store what was entered. The values entered, by tab and column.
QHash<QString, QHash<QString, QVariant>> enterItemPages(QWidget *window, qint64 item);

// The same declaration's form pages, each of the item's check chain built
// alone, filled and saved before any window is built, so that what a window
// shows is compared with what they stored.
void storeItemPages(qint64 item);

} // namespace PageFixture
