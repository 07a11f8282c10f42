#pragma once

class QLineEdit;
class QObject;
class QWidget;

// What the pages of both QiMing items share.
namespace QMPageSupport {

// A page whose binders must see the finished form binds in a private slot
// initUI() that its constructor queues with this: the call runs when the
// event loop next delivers posted calls, so the main page that creates the
// page has named and placed it first, unless that main page runs it sooner
// (initQueuedPages). Until then the page shows no stored data and its save
// button is connected to nothing; a page destroyed before the call is
// delivered is never bound. False, with a debug line, when the
// page has no such slot.
bool queueInitUI(QObject *page);
// Runs now, in the order they were queued, the initUI() calls that the
// pages inside the main page queued and that have not run yet; each runs
// once. A main page calls it at the end of its constructor, with every
// page named and placed, so that the pages read within the act of building
// the window (KEPMainModel::Act): a file another program holds is waited
// for once, and said once, for the whole window.
void initQueuedPages(QWidget *mainPage);

// Keeps every field of the page's form layouts at least as wide as it asks
// to be, whatever the page shows. A form layout gives its captions the width
// of the widest caption that fits beside its own row's field, and gives
// every field what is left: a long caption that may wrap, beside a narrow
// field, would take the room a wider field of another row needs. Each
// caption of a form that may wrap therefore takes the width of the widest
// caption of its form that keeps one line, and wraps within it, in
// whatever font the captions have.
void keepFieldRoomBesideWrappedCaptions(QWidget *page);

// An enterprise name no one types in (a disabled field) shows the
// registration's enterprise name while the stored one is empty: now, and
// whenever loading a row empties the field. The page's own check before a
// save calls fillRegisteredEnterpriseName, so that the name is stored and
// printed, and is still there when the declaration check reloads the page.
void showRegisteredEnterpriseName(QLineEdit *field);
// Puts the registration's enterprise name into the field when it is empty.
void fillRegisteredEnterpriseName(QLineEdit *field);

} // namespace QMPageSupport
