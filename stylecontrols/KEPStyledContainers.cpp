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
}

KEPSubBlueTabWidget::KEPSubBlueTabWidget(QWidget *parent) : QTabWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
}

namespace KEPBlueTabStyle {

// Every rule of the second level is at least as specific as the first
// level's rule it overrides and comes after it, so that under a second level
// its rules win as the nearer sheet's would.
QString styleSheet()
{
    return QStringLiteral(
        "KEPTopBlueTabWidget, KEPTopBlueTabWidget QTabWidget{background-color:rgb(255,255,255);}"
        "KEPTopBlueTabWidget#tab, KEPTopBlueTabWidget QTabWidget#tab{"
        "background-color:rgb(255,255,255);border-top: 0px solid;}"
        "KEPTopBlueTabWidget::pane, KEPTopBlueTabWidget QTabWidget::pane{border-top: 0px solid;}"
        "KEPTopBlueTabWidget::tab-bar, KEPTopBlueTabWidget QTabWidget::tab-bar{left: 20px;}"
        "KEPTopBlueTabWidget QTabBar::tab{background-color:rgb(255,255,255);"
        "border: 0px solid #C4C4C3;"
        "border-top-left-radius: 0px;"
        "border-top-right-radius: 0px;"
        "min-width: 15ex;"
        "padding: 5px;}"
        "KEPTopBlueTabWidget QTabBar::tab:selected, KEPTopBlueTabWidget QTabBar::tab:hover{"
        "background-color:rgb(29,151,252);color:white;border-style:none;}"
        "KEPTopBlueTabWidget QTabBar::tab:!selected{margin-top: 0px;}"
        "KEPSubBlueTabWidget QTabBar::tab{background-color:rgb(255,255,255);"
        "border: 0px solid;"
        "border-top-left-radius: 0px;"
        "border-top-right-radius: 0px;"
        "min-width: 15ex;"
        "padding: 10px;}"
        "KEPSubBlueTabWidget::tab-bar, KEPTopBlueTabWidget KEPSubBlueTabWidget::tab-bar,"
        " KEPSubBlueTabWidget QTabWidget::tab-bar{left: 10px;}"
        "KEPSubBlueTabWidget QTabBar::tab:selected, KEPSubBlueTabWidget QTabBar::tab:hover{"
        "background-color:rgb(255,255,255);color:rgb(29,151,252);"
        "border-bottom: 2px solid;"
        "border-bottom-color: rgb(29,151,252);}");
}

void applyTo(QWidget *root)
{
    root->setStyleSheet(root->styleSheet() + styleSheet());
}

} // namespace KEPBlueTabStyle
