#pragma once

#include <QGroupBox>
#include <QScrollArea>
#include <QTabWidget>

// A group box on white: its background rule follows its object name, which a
// designer form sets right after construction.
class KEPGroupBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit KEPGroupBox(QWidget *parent = nullptr);
};

// A frameless scroll area on white, contents widget included.
class KEPScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit KEPScrollArea(QWidget *parent = nullptr);
};

// The first tab level of a main window: white text on blue for the selected
// or hovered tab. Its look comes from KEPBlueTabStyle on the tree's root.
class KEPTopBlueTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit KEPTopBlueTabWidget(QWidget *parent = nullptr);
};

// The second tab level: blue text on white, underlined in blue. Its look
// comes from KEPBlueTabStyle on the tree's root.
class KEPSubBlueTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit KEPSubBlueTabWidget(QWidget *parent = nullptr);
};

// The look of both blue tab levels and of every tab level below them, as
// one style sheet on the root of the tab tree (a main page's first level),
// set once its pages stand where they stay. A page joining a tree that carries a
// style sheet has every widget of it restyled, and a designer form adds its
// tab pages only after building them, so a sheet on each tab widget, or one
// set before the pages are placed, restyled every page once for every
// styled level above it and again for every move; set last, the whole tree
// is styled once. Under a second level its rules win over the first level's,
// as a sheet of its own would.
namespace KEPBlueTabStyle {

QString styleSheet();
// Appends the sheet to the root's own.
void applyTo(QWidget *root);

} // namespace KEPBlueTabStyle
