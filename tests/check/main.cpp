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
    return KEPTest::runTestClasses(CheckTests::factories(), argc, argv);
}
