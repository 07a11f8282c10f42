#include "KEPMainModel.h"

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
    std::unique_ptr<QObject> test(makeFlowTest());
    return QTest::qExec(test.get(), argc, argv);
}
