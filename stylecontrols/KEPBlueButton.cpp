#include "KEPBlueButton.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>

namespace {

// The look's measures: no border, 5 px of padding on every side, and at
// least 15 x-heights of the application's font for the contents.
constexpr int kBlueButtonPadding = 5;
constexpr int kBlueButtonLeastExes = 15;

QColor blueButtonBackground(QStyle::State state)
{
    if (!(state & QStyle::State_Enabled)) {
        return QColor(128, 128, 128);
    }
    // Pressed shows the normal blue, also under the mouse.
    if (!(state & QStyle::State_Sunken) && (state & QStyle::State_MouseOver)) {
        return QColor(4, 97, 207);
    }
    return QColor(29, 151, 252);
}

QColor blueButtonText(QStyle::State state)
{
    return (state & QStyle::State_Enabled) ? QColor(Qt::white) : QColor(Qt::black);
}

// A sheet measures its x-heights in the application's font, whatever font
// the widget has.
int blueButtonLeastContentsWidth()
{
    return QFontMetrics(QFont()).xHeight() * kBlueButtonLeastExes;
}

// Every blue button's look, drawn as the style-sheet style draws the look's
// sheet: the state's colour over the whole button, the label in the
// contents inside the padding, the focus frame (which the application's
// style shows after a key moved the focus) around the contents. Anything
// else is the application's style's.
class KEPBlueButtonStyle : public QProxyStyle
{
public:
    KEPBlueButtonStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->objectName()))
    {
        setParent(qApp);
    }

    void polish(QWidget *widget) override
    {
        QProxyStyle::polish(widget);
        // As the sheet gives it, whatever minimum the form set.
        widget->setMinimumWidth(blueButtonLeastContentsWidth() + 2 * kBlueButtonPadding);
        // A sheet with a rule for the pointer over the button has the button
        // track the mouse; a push button that does shows the pointer over it
        // only once the pointer moved over it, not when a window appears
        // under a pointer at rest.
        widget->setMouseTracking(true);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contents,
                           const QWidget *widget) const override
    {
        if (type != CT_PushButton) {
            return QProxyStyle::sizeFromContents(type, option, contents, widget);
        }
        const int padding = 2 * kBlueButtonPadding;
        return contents.expandedTo(QSize(blueButtonLeastContentsWidth(), 0)) +
               QSize(padding, padding);
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        if (button == nullptr) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        switch (element) {
        case CE_PushButton: {
            proxy()->drawControl(CE_PushButtonBevel, button, painter, widget);
            QStyleOptionButton label(*button);
            label.rect = button->rect.adjusted(kBlueButtonPadding, kBlueButtonPadding,
                                               -kBlueButtonPadding, -kBlueButtonPadding);
            proxy()->drawControl(CE_PushButtonLabel, &label, painter, widget);
            if (button->state & State_HasFocus) {
                QStyleOptionFocusRect focus;
                focus.QStyleOption::operator=(*button);
                focus.rect = label.rect;
                proxy()->drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
            }
            return;
        }
        case CE_PushButtonBevel:
            painter->fillRect(button->rect, blueButtonBackground(button->state));
            return;
        case CE_PushButtonLabel: {
            QStyleOptionButton label(*button);
            label.palette.setBrush(QPalette::ButtonText, blueButtonText(button->state));
            label.palette.setBrush(QPalette::Button, blueButtonBackground(button->state));
            QProxyStyle::drawControl(CE_PushButtonLabel, &label, painter, widget);
            return;
        }
        default:
            QProxyStyle::drawControl(element, option, painter, widget);
        }
    }
};

QStyle *blueButtonStyle()
{
    static QPointer<KEPBlueButtonStyle> style;
    if (style.isNull()) {
        style = new KEPBlueButtonStyle;
    }
    return style;
}

} // namespace

namespace KEPBlueButtonLook {

QString styleSheet()
{
    return QStringLiteral("QPushButton{"
                          "color:white;"
                          "background-color:rgb(29,151,252);"
                          "border: 0px solid #C4C4C3;"
                          "border-top-left-radius: 0px;"
                          "border-top-right-radius: 0px;"
                          "min-width: 15ex;"
                          "padding: 5px;}"
                          "QPushButton::hover{"
                          "color:white;"
                          "background-color:rgb(4,97,207);}"
                          "QPushButton::pressed{"
                          "color:white;"
                          "background-color:rgb(29,151,252);}"
                          "QPushButton:disabled{"
                          "color:#000000;"
                          "background-color:gray;}");
}

} // namespace KEPBlueButtonLook

KEPBlueButton::KEPBlueButton(QWidget *parent) : QPushButton(parent)
{
    setStyle(blueButtonStyle());
}

bool KEPBlueButton::event(QEvent *event)
{
    const bool handled = QPushButton::event(event);
    // The style-sheet style has polished the button by now and said whether
    // a rule reaches it.
    if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange) {
        keepTheSheetsLookUnderReachingRules();
    }
    return handled;
}

// Rules of a sheet above reach the button through the cascade, where its own
// sheet's rules won over them: the button then takes that sheet, on the
// application's style, as it always had it. A sheet set on the button
// itself replaced that sheet, so it stays the button's only sheet.
void KEPBlueButton::keepTheSheetsLookUnderReachingRules()
{
    if (!testAttribute(Qt::WA_SetStyle) || style() == blueButtonStyle()) {
        return;
    }
    const bool ownSheet = !styleSheet().isEmpty();
    if (!ownSheet && !testAttribute(Qt::WA_StyleSheetTarget)) {
        return;
    }
    setStyle(nullptr);
    if (!ownSheet) {
        setStyleSheet(KEPBlueButtonLook::styleSheet());
    }
}

KEPFileOperatorButton::KEPFileOperatorButton(QWidget *parent) : KEPBlueButton(parent) {}
