#include "KEPStyledContainers.h"

#include "KEPUISheetBinder.h"

#include <QApplication>
#include <QLayout>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

#include <algorithm>

KEPGroupBox::KEPGroupBox(QWidget *parent) : QGroupBox(parent)
{
    connect(
        this, &QObject::objectNameChanged, this,
        [this]() { KEPUISheetBinder::bindWidgetWhiteBackgroundColor(this); }, Qt::DirectConnection);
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

namespace {

// Where a tab widget stands in a blue tab tree, which the sheet's selectors
// read off its ancestors.
struct KEPBlueTabPlace
{
    bool inTopLevel = false; // itself or an ancestor a first level
    bool inSubLevel = false; // itself or an ancestor a second level
};

KEPBlueTabPlace blueTabPlaceOf(const QWidget *tabs)
{
    KEPBlueTabPlace place;
    for (const QWidget *step = tabs; step != nullptr; step = step->parentWidget()) {
        place.inTopLevel = place.inTopLevel || qobject_cast<const KEPTopBlueTabWidget *>(step);
        place.inSubLevel = place.inSubLevel || qobject_cast<const KEPSubBlueTabWidget *>(step);
    }
    return place;
}

// A tab widget of a first level's tree, drawn as the sheet drew it: on white,
// its pane without a frame (the pages fill it from the tab bar's foot down)
// and its tab bar moved right by the level's offset. Set on the tab widget
// alone, not inherited: its pages keep the application's style.
class KEPBlueTabWidgetStyle : public QProxyStyle
{
public:
    explicit KEPBlueTabWidgetStyle(int barLeft)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->objectName())),
          m_barLeft(barLeft)
    {
        setParent(qApp);
    }

    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget) const override
    {
        const auto *frame = qstyleoption_cast<const QStyleOptionTabWidgetFrame *>(option);
        if (frame == nullptr || frame->shape != QTabBar::RoundedNorth) {
            return QProxyStyle::subElementRect(element, option, widget);
        }
        const int barHeight = frame->tabBarSize.height();
        switch (element) {
        case SE_TabWidgetTabBar:
            return QRect(frame->rect.left() + m_barLeft, frame->rect.top(),
                         qMin(frame->tabBarSize.width(), frame->rect.width() - m_barLeft),
                         barHeight);
        case SE_TabWidgetTabPane:
        case SE_TabWidgetTabContents:
            return frame->rect.adjusted(0, barHeight, 0, 0);
        default:
            return QProxyStyle::subElementRect(element, option, widget);
        }
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        switch (element) {
        case PE_Widget:
            painter->fillRect(option->rect, Qt::white);
            return;
        case PE_FrameTabWidget:
            return;
        default:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
    }

private:
    int m_barLeft;
};

QStyle *blueTabWidgetStyle(bool subLevel)
{
    static QPointer<KEPBlueTabWidgetStyle> top;
    static QPointer<KEPBlueTabWidgetStyle> sub;
    QPointer<KEPBlueTabWidgetStyle> &style = subLevel ? sub : top;
    if (style.isNull()) {
        style = new KEPBlueTabWidgetStyle(subLevel ? 10 : 20);
    }
    return style;
}

// The tab widget's look is drawn for the levels of a first level's tree,
// with rounded tabs on top of the pages, as every main window has them.
bool everyLevelIsDrawnByItsStyle(const QList<QTabWidget *> &levels)
{
    return std::all_of(levels.begin(), levels.end(), [](const QTabWidget *tabs) {
        return blueTabPlaceOf(tabs).inTopLevel && tabs->tabPosition() == QTabWidget::North &&
               tabs->tabShape() == QTabWidget::Rounded && !tabs->documentMode();
    });
}

} // namespace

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
        "min-width: 8ex;"
        "padding: 10px 8px;}"
        "KEPSubBlueTabWidget::tab-bar, KEPTopBlueTabWidget KEPSubBlueTabWidget::tab-bar,"
        " KEPSubBlueTabWidget QTabWidget::tab-bar{left: 10px;}"
        "KEPSubBlueTabWidget QTabBar::tab:selected, KEPSubBlueTabWidget QTabBar::tab:hover{"
        "background-color:rgb(255,255,255);color:rgb(29,151,252);"
        "border-bottom: 2px solid;"
        "border-bottom-color: rgb(29,151,252);}");
}

void applyTo(QWidget *root)
{
    QList<QTabWidget *> levels = root->findChildren<QTabWidget *>();
    if (auto *tabs = qobject_cast<QTabWidget *>(root)) {
        levels.prepend(tabs);
    }
    if (!everyLevelIsDrawnByItsStyle(levels)) {
        root->setStyleSheet(root->styleSheet() + styleSheet());
        return;
    }
    for (QTabWidget *tabs : levels) {
        tabs->setAttribute(Qt::WA_StyledBackground);
        tabs->setStyle(blueTabWidgetStyle(blueTabPlaceOf(tabs).inSubLevel));
        // A tab bar holds no page: its own sheet restyles nothing else.
        tabs->findChild<QTabBar *>(QString(), Qt::FindDirectChildrenOnly)
            ->setStyleSheet(styleSheet());
    }
}

} // namespace KEPBlueTabStyle
