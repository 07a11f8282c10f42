#include "CheckFixtures.h"
#include "KEPTestSupport.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // One declaration file for the whole run, emptied by the tests that use
    // it; the main model must never fall back on a working file of its own.
    QTemporaryDir dir;
    CheckFixture::useDeclarationFile(dir.filePath(QStringLiteral("declaration.db")));
    // KEP_TEST_CLASS runs one test class alone, so that its functions can
    // be named on the command line.
    const QByteArray only = qgetenv("KEP_TEST_CLASS");
    bool failures = false;
    for (const auto &factory : CheckTests::factories()) {
        std::unique_ptr<QObject> test = factory();
        if (!only.isEmpty() && only != test->metaObject()->className()) {
            continue;
        }
        failures = KEPTest::runTestClass(test.get(), argc, argv) != 0 || failures;
    }
    return failures ? 1 : 0;
}
