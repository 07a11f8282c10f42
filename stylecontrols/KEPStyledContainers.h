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
// or hovered tab. Its look comes from KEPBlueTabStyle::applyTo on its tree.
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

// The look of both blue tab levels and of every tab level below them,
// given to a tree once its pages stand where they stay (a level added later
// stays plain). Under a first level every tab widget draws itself with a
// style of its own (on white, its pane without a frame, its tab bar moved
// right) and every tab bar carries the sheet below; no sheet sits above the
// pages, so that the fields of the pages are polished without one. A tree
// with a level outside a first level, or with tabs on the side or in
// document mode, keeps the sheet on its root. Under a second level its rules
// win over the first level's, as a sheet of its own would.
namespace KEPBlueTabStyle {

QString styleSheet();
// Styles the tab levels of the tree under root, root included.
void applyTo(QWidget *root);

} // namespace KEPBlueTabStyle
