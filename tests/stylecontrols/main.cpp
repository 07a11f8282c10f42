/*
 * Runs the registered test classes in turn under one QApplication.
 */
#include <QApplication>
#include <QTest>

#include "KEPTestSupport.h"
#include "StyleControlsTests.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    bool failures = false;
    for (const auto &makeTest : styleControlsTests()) {
        const std::unique_ptr<QObject> test = makeTest();
        // The run stands left of the ||, so an earlier failure does not skip it.
        failures = KEPTest::runTestClass(test.get(), argc, argv) != 0 || failures;
    }
    return failures ? 1 : 0;
}
