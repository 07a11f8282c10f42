#include "KEPStyledContainers.h"

#include "KEPUISheetBinder.h"

KEPGroupBox::KEPGroupBox(QWidget *parent) : QGroupBox(parent)
{
    connect(this, &QObject::objectNameChanged, this,
            [this]() { KEPUISheetBinder::bindWidgetWhiteBackgroundColor(this); },
            Qt::DirectConnection);
}

KEPScrollArea::KEPScrollArea(QWidget *parent) : QScrollArea(parent)
{
    setStyleSheet(QStringLiteral("QAbstractScrollArea{background-color:rgb(255,255,255);}"
                                 "QWidget#scrollAreaWidgetContents{"
                                 "background-color:rgb(255,255,255);}"));
    setFrameStyle(0);
    setAttribute(Qt::WA_StyledBackground);
}

KEPTopBlueTabWidget::KEPTopBlueTabWidget(QWidget *parent) : QTabWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QTabWidget{background-color:rgb(255,255,255);}"
                                 "QTabWidget#tab{background-color:rgb(255,255,255);"
                                 "border-top: 0px solid;}"
                                 "QTabWidget::pane{border-top: 0px solid;}"
                                 "QTabWidget::tab-bar{left: 20px;}"
                                 "QTabBar::tab{background-color:rgb(255,255,255);"
                                 "border: 0px solid #C4C4C3;"
                                 "border-top-left-radius: 0px;"
                                 "border-top-right-radius: 0px;"
                                 "min-width: 15ex;"
                                 "padding: 5px;}"
                                 "QTabBar::tab:selected, QTabBar::tab:hover{"
                                 "background-color:rgb(29,151,252);color:white;border-style:none;}"
                                 "QTabBar::tab:!selected{margin-top: 0px;}"));
}

KEPSubBlueTabWidget::KEPSubBlueTabWidget(QWidget *parent) : QTabWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QTabBar::tab{background-color:rgb(255,255,255);"
                                 "border: 0px solid;"
                                 "border-top-left-radius: 0px;"
                                 "border-top-right-radius: 0px;"
                                 "min-width: 15ex;"
                                 "padding: 10px;}"
                                 "QTabWidget::tab-bar{left: 10px;}"
                                 "QTabBar::tab:selected,QTabBar::tab:hover{"
                                 "background-color:rgb(255,255,255);color:rgb(29,151,252);"
                                 "border-bottom: 2px solid;"
                                 "border-bottom-color: rgb(29,151,252);}"));
}
