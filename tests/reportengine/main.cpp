#include "KEPTestSupport.h"
#include "ReportTests.h"

#include <QApplication>
#include <QObject>
#include <QTest>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The process checks run last: they look at what the reports left behind.
    QObject *(*const factories[])() = {newSqlCipherDriverTests, newExpressionTests,
                                       newLayoutTests,          newPreviewTests,
                                       newPhotoRoadTests,       newProcessTests};
    int status = 0;
    for (auto factory : factories) {
        std::unique_ptr<QObject> tests(factory());
        status |= KEPTest::runTestClass(tests.get(), argc, argv);
    }
    return status;
}
