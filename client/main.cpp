#include "KEPApplication.h"
#include "KEPClientMain.h"

#include <QStringList>

int main(int argc, char *argv[])
{
    // --help and --version answer on the terminal, also where no display
    // could be opened for the application object.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    const auto action = KEPClientMain::parseOptions(arguments).action;
    if (action == KEPClientMain::StartOptions::Action::Help ||
        action == KEPClientMain::StartOptions::Action::Version) {
        return KEPClientMain::run(arguments);
    }
    KEPApplication app(argc, argv);
    return KEPClientMain::run(QCoreApplication::arguments());
}
