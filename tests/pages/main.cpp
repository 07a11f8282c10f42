#include "PageFixtures.h"

#include "KEPMainModel.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // The model's first open lands here instead of the application folder.
    currentDbFilePath = dir.filePath(QStringLiteral("db"));

    int failed = 0;
    for (const PageTests::Factory &make : PageTests::factories()) {
        std::unique_ptr<QObject> test = make();
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed;
}
