#pragma once

class QWidget;

namespace KEPWindowUtils {

// Brings a window to the front without leaving it on top of everything.
void raiseToFront(QWidget *window);

} // namespace KEPWindowUtils
