#pragma once

#include <QWidget>

// Puts a main page alone into the wrapper, in a layout without margins, and
// gives the wrapper the page's window title, icon and largest size. The
// wrapper takes the page as its child. Maximised or full screen, the
// wrapper and the page fill the screen; restored, both keep within the
// page's largest size again.
void putMainPageInto(QWidget *wrapper, QWidget *page);

// A plain top-level window around a main page, for a caller that wants the
// page without the window manager's dialog: no parent, no own behaviour on
// closing.
class KEPMainEditWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KEPMainEditWidget(QWidget *page);
};
