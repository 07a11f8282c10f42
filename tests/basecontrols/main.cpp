/*
 * Runs the registered test classes in turn under one QApplication and returns 1 if any of them
 * failed.
 */
#include "KEPTestRegistry.h"
#include "KEPTestSupport.h"

#include <QApplication>
#include <QtTest>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    bool failures = false;
    for (const auto &factory : KEPTestRegistry::factories()) {
        std::unique_ptr<QObject> test = factory();
        // The call stands left of ||, so an earlier failure does not skip this class.
        failures = KEPTest::runTestClass(test.get(), argc, argv) != 0 || failures;
    }
    return failures ? 1 : 0;
}
