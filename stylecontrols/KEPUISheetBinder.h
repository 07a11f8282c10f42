#pragma once

#include <QString>

class QWidget;

// Style and size helpers that pages call after their form is set up. The
// style functions only ever append to a widget's sheet; a background rule
// selects the widget by its name. Bound to a widget that has not been
// polished yet, the rule goes into the sheet at the widget's first polish,
// and only if that name still selects the widget or one inside it; once in
// the sheet it leaves again when the widget is given another name (a group
// box keeps its rules and gets them at once). The functions ending
// in "AfterShow" act once control is back in the event loop, when the form
// has its laid-out size, and are dropped if the widget is gone by then.
class KEPUISheetBinder
{
public:
    KEPUISheetBinder() = delete;

    static bool bindWidgetBackgroundColor(QWidget *widget, const QString &color);
    static bool bindWidgetWhiteBackgroundColor(QWidget *widget);
    static bool bindWidgetMinimumAfterShow(QWidget *widget);
    static bool bindWidgetFixedSizeAfterShow(QWidget *widget);
    static bool bindWidgetFixedWidthAfterShow(QWidget *widget);
    static bool bindWidgetFixedHeightAfterShow(QWidget *widget);
    static bool bindWidgetWhiteBackgroundColorAfterShow(QWidget *widget);
    // Kept for forms that call it; disabled line edits keep the style's look.
    static bool bindLineEditDisabledBackgroudColor(QWidget *widget);
};
