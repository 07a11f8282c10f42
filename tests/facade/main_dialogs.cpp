/*
 * Runs the object made by makeDialogsTest() as a test under a QApplication.
 */
#include <QApplication>
#include <QtTest>

#include <memory>

QObject *makeDialogsTest();

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    std::unique_ptr<QObject> test(makeDialogsTest());
    return QTest::qExec(test.get(), argc, argv);
}
