// A stand-in instance for the single-instance tests: takes the lock under the
// given key as the client's start does, making the working file where a
// first start would build it, prints "held" or "refused", and while holding
// prints "raised" each time a later start knocks. It ends when its standard
// input closes.
#include "KEPFileModes.h"
#include "KEPSingletonManager.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString key = app.arguments().value(1, QStringLiteral("KEPProbe"));
    KEPSingletonManager *manager = KEPSingletonManager::getManager();
    bool held = bool(manager->launchApp(key));
    if (held) {
        KEPFileModes::makePrivateFile(
            KEPSingletonManager::editedFile(key, QCoreApplication::applicationDirPath()));
        held = bool(manager->lockMadeWorkingFile());
    }
    if (!held) {
        std::printf("refused\n");
        std::fflush(stdout);
        return 2;
    }
    QWidget window;
    manager->attachWindow(&window);
    QObject::connect(manager, &KEPSingletonManager::activeApp, [] {
        std::printf("raised\n");
        std::fflush(stdout);
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[64];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            app.quit();
        }
    });
    std::printf("held\n");
    std::fflush(stdout);
    return app.exec();
}
