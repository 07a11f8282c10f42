#pragma once

#include "KEPPageTestSupport.h"

#include <QString>
#include <QWidget>

#include <memory>

// The manufacturing pages' own fixtures, beside the shared page-test support.
namespace PageFixture {

using namespace KEPPageTest;

// The personal basic-information page (or the technical-level page) of a
// class name, built on the open declaration and shown.
std::unique_ptr<QWidget> makeShownPage(const QString &className);

} // namespace PageFixture
