#pragma once

class QDialog;
class QWidget;

namespace KEPWindowUtils {

// Brings a window to the front without leaving it on top of everything.
void raiseToFront(QWidget *window);
// Makes no push button of the dialog its default, now or when it is shown, so
// that Enter, wherever the focus is, ends nothing: only a click does. Call it
// once the dialog's buttons exist.
void removeDefaultButtons(QDialog *dialog);

} // namespace KEPWindowUtils
