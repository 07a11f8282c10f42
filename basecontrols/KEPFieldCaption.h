#pragma once

#include <QString>

class QAbstractButton;
class QWidget;

// The caption a form shows for a field, as a user reads it: the label whose
// buddy the field is, else the label beside it in its row of a form or grid
// layout (or before it in a box layout), looked for from the field's own
// layout outwards. Rich text, required-field stars, colons and spare blanks
// are left out. Without such a label: the field's accessible name, else
// "此项".
QString KEPFieldCaption(const QWidget *field);

// The question a yes/no group of buttons asks, by its answer button: that
// button's caption, else that of the group box without a title of its own
// that holds the buttons, up to the caption's first comma (what follows
// tells what an answer asks for). "此项" when no label names it.
QString KEPQuestionCaption(const QAbstractButton *button);
