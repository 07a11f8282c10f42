#include "KEPTestSupport.h"
#include "ReportTests.h"

#include <QApplication>
#include <QObject>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The process checks run last in their entry: they look at what the
    // reports before them left behind.
    std::vector<KEPTest::TestFactory> factories;
    for (QObject *(*make)() : {newSqlCipherDriverTests, newExpressionTests, newLayoutTests,
                               newPreviewTests, newPhotoRoadTests, newProcessTests}) {
        factories.push_back([make] { return std::unique_ptr<QObject>(make()); });
    }
    return KEPTest::runTestClasses(factories, argc, argv);
}
