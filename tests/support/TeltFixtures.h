#pragma once

#include "KEPPageTestSupport.h"

#include <QString>
#include <QWidget>

// The special-support plan's fixtures, beside the shared page-test support.
namespace TeltFixture {

using namespace KEPPageTest;

// The window's page of that class, as the check finds it.
QWidget *pageOf(const QWidget *window, const QString &className);

// The lists and attachments of a declaration every page passes, stored
// before the window is built, so that its lists show them.
void storeCompleteLists(Declaration &declaration);
// The single-record pages of that declaration, entered through the window.
void enterCompletePages(QWidget *window);
// The same pages filled and saved alone, before any window is built, so
// that what a window shows is compared with what they stored.
void storeCompletePages(Declaration &declaration);

} // namespace TeltFixture
