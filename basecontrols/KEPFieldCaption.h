#pragma once

#include <QString>

class QWidget;

// The caption a form shows for a field, as a user reads it: the label whose
// buddy the field is, else the label beside it in its row of a form or grid
// layout (or before it in a box layout), looked for from the field's own
// layout outwards. Rich text, required-field stars, colons and spare blanks
// are left out. Without such a label: the field's accessible name, else
// "此项".
QString KEPFieldCaption(const QWidget *field);
