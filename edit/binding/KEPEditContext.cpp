#include "KEPEditContext.h"

#include <QtGlobal>

#include <utility>

namespace {

// Function-local, so that a layer may hand its part in while the library is
// still being loaded.
std::function<bool()> &editReadOnlyQuery()
{
    static std::function<bool()> query;
    return query;
}

std::function<void(QWidget *)> &editWidgetMonitor()
{
    static std::function<void(QWidget *)> monitor;
    return monitor;
}

std::function<void()> &editCheckMarksClearer()
{
    static std::function<void()> clear;
    return clear;
}

} // namespace

namespace KEPEditContext {

void setReadOnlyQuery(std::function<bool()> isReadOnly)
{
    editReadOnlyQuery() = std::move(isReadOnly);
}

void setWidgetMonitor(std::function<void(QWidget *)> monitor)
{
    editWidgetMonitor() = std::move(monitor);
}

void setCheckMarksClearer(std::function<void()> clear)
{
    editCheckMarksClearer() = std::move(clear);
}

bool isReadOnlyMode()
{
    // "Not read-only" is no safe answer: a viewing window's page would write.
    Q_ASSERT_X(editReadOnlyQuery(), "KEPEditContext::isReadOnlyMode",
               "asked before the facade handed in its answer");
    return editReadOnlyQuery() && editReadOnlyQuery()();
}

void monitorWidget(QWidget *widget)
{
    if (editWidgetMonitor()) {
        editWidgetMonitor()(widget);
    }
}

void clearCheckMarks()
{
    if (editCheckMarksClearer()) {
        editCheckMarksClearer()();
    }
}

} // namespace KEPEditContext
