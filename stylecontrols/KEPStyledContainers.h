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
// or hovered tab.
class KEPTopBlueTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit KEPTopBlueTabWidget(QWidget *parent = nullptr);
};

// The second tab level: blue text on white, underlined in blue.
class KEPSubBlueTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit KEPSubBlueTabWidget(QWidget *parent = nullptr);
};
