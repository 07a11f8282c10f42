#include "KEPMainModel.h"
#include "KEPTestSupport.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

QObject *makeTransferTest();
QObject *makePageBindingTest();
QObject *makeListBindingTest();
QObject *makeEditorWidgetsTest();
QObject *makePageHelpersTest();
QObject *makeListPairRunnerTest();
QObject *makeDateEntryTest();
QObject *makeUnsavedInputTest();
QObject *makeSaveRoadsTest();
QObject *makeEmptyRowTest();
QObject *makeMarksTest();

// One process for the binding's test classes: each test switches the main
// model to a declaration file of its own.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // The model's first open lands here instead of the application folder.
    currentDbFilePath = dir.filePath(QStringLiteral("db"));

    std::vector<KEPTest::TestFactory> tests;
    for (auto make :
         {makeTransferTest, makePageBindingTest, makeListBindingTest, makeEditorWidgetsTest,
          makePageHelpersTest, makeListPairRunnerTest, makeDateEntryTest, makeUnsavedInputTest,
          makeSaveRoadsTest, makeEmptyRowTest, makeMarksTest}) {
        tests.push_back([make] { return std::unique_ptr<QObject>(make()); });
    }
    return KEPTest::runTestClasses(tests, argc, argv);
}
