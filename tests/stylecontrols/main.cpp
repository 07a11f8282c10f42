#include <QApplication>
#include <QTest>

#include "StyleControlsTests.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failures = 0;
    for (const auto &makeTest : styleControlsTests()) {
        const std::unique_ptr<QObject> test = makeTest();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures;
}
