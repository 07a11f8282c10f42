#include "KEPMainModel.h"
#include "KEPTestSupport.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

QObject *makeFlowTest();

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // The model's first open lands here instead of the application folder.
    currentDbFilePath = dir.filePath(QStringLiteral("db"));
    return KEPTest::runTestClasses({[] { return std::unique_ptr<QObject>(makeFlowTest()); }}, argc,
                                   argv);
}
