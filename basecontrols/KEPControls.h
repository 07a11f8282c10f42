#pragma once

#include <QString>

class QWidget;

class KEPControls
{
public:
    KEPControls() = delete;

    // Makes every input below `root` read-only: line edits and text edits
    // refuse typing, combo boxes, radio buttons and check boxes are disabled.
    // Push buttons and every widget whose object name equals `exceptName` stay
    // as they are. Returns true.
    static bool makeWidgetReadOnly(QWidget *root, const QString &exceptName);
};
