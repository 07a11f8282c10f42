#pragma once

#include <functional>

class QWidget;

// What the layers above the binding tell the layers below them, handed in
// rather than included: the window manager says whether the open window only
// views and takes every page, row dialog and list table once it is built (a
// viewing window makes them read-only); the declaration check takes its
// marks away when a row is stored. Until a layer has handed its part in, no
// widget is watched and there are no marks; the read-only question has no
// such default: the facade answers it from the moment the library is loaded,
// and asking it before is a fault that asserts.
namespace KEPEditContext {

void setReadOnlyQuery(std::function<bool()> isReadOnly);
void setWidgetMonitor(std::function<void(QWidget *)> monitor);
void setCheckMarksClearer(std::function<void()> clear);

bool isReadOnlyMode();
void monitorWidget(QWidget *widget);
void clearCheckMarks();

} // namespace KEPEditContext
