#include "KEPUISheetBinder.h"

#include <QGroupBox>
#include <QMetaObject>
#include <QWidget>

namespace {

const QString whiteColor = QStringLiteral("rgb(255,255,255)");

template <typename Action> void runAfterShow(QWidget *widget, Action action)
{
    QMetaObject::invokeMethod(widget, [widget, action]() { action(widget); }, Qt::QueuedConnection);
}

} // namespace

bool KEPUISheetBinder::bindWidgetBackgroundColor(QWidget *widget, const QString &color)
{
    // An id selector: the rule reaches this one widget, never its children.
    QString rule = QStringLiteral("\n@0#@1{\nbackground-color:@2;\n}\n\t");
    rule.replace(QLatin1String("@0"), qobject_cast<QGroupBox *>(widget) != nullptr
                                          ? QStringLiteral("QGroupBox")
                                          : QStringLiteral("QWidget"));
    rule.replace(QLatin1String("@1"), widget->objectName());
    rule.replace(QLatin1String("@2"), color);
    widget->setStyleSheet(widget->styleSheet() + rule);
    return true;
}

bool KEPUISheetBinder::bindWidgetWhiteBackgroundColor(QWidget *widget)
{
    return bindWidgetBackgroundColor(widget, whiteColor);
}

bool KEPUISheetBinder::bindWidgetMinimumAfterShow(QWidget *widget)
{
    runAfterShow(widget, [](QWidget *w) {
        w->setMinimumWidth(w->width());
        w->setMinimumHeight(w->height());
    });
    return true;
}

bool KEPUISheetBinder::bindWidgetFixedSizeAfterShow(QWidget *widget)
{
    runAfterShow(widget, [](QWidget *w) { w->setFixedSize(w->width(), w->height()); });
    return true;
}

bool KEPUISheetBinder::bindWidgetFixedWidthAfterShow(QWidget *widget)
{
    runAfterShow(widget, [](QWidget *w) {
        w->setMinimumHeight(w->height());
        w->setFixedWidth(w->width());
    });
    return true;
}

bool KEPUISheetBinder::bindWidgetFixedHeightAfterShow(QWidget *widget)
{
    runAfterShow(widget, [](QWidget *w) {
        w->setMinimumWidth(w->width());
        w->setFixedHeight(w->height());
    });
    return true;
}

bool KEPUISheetBinder::bindWidgetWhiteBackgroundColorAfterShow(QWidget *widget)
{
    runAfterShow(widget, [](QWidget *w) { bindWidgetWhiteBackgroundColor(w); });
    return true;
}

bool KEPUISheetBinder::bindLineEditDisabledBackgroudColor(QWidget *widget)
{
    Q_UNUSED(widget)
    return true;
}
