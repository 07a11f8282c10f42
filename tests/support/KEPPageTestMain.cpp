#include "KEPMainModel.h"
#include "KEPPageTestSupport.h"

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // The model's first open lands here instead of the application folder.
    currentDbFilePath = dir.filePath(QStringLiteral("db"));
    return KEPPageTest::runRegisteredTests(argc, argv);
}
