#pragma once

#include <QList>

class QDialog;
class QPushButton;
class QWidget;

namespace KEPWindowUtils {

// Brings a window to the front without leaving it on top of everything.
void raiseToFront(QWidget *window);
// Makes no push button of the dialog its default, now or when it is shown, so
// that Enter, wherever the focus is, ends nothing: only a click does. Call it
// once the dialog's buttons exist.
void removeDefaultButtons(QDialog *dialog);
// The push buttons of the dialog itself, not of a message box open over it.
QList<QPushButton *> ownPushButtons(QDialog *dialog);
// Makes the button neither default nor auto-default.
void removeDefault(QPushButton *button);

} // namespace KEPWindowUtils
