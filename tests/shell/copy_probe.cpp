// A stand-in writer for the temporary-copy tests: makes a temporary copy
// beside the target given, prints its path, and waits until its standard
// input closes (or it is killed, as a generation may be).
#include "KEPTemporaryCopies.h"

#include <QCoreApplication>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const auto copy = KEPTemporaryCopies::create(app.arguments().value(1));
    if (!copy) {
        return 2;
    }
    copy->write("a whole declaration");
    copy->flush();
    std::printf("%s\n", qPrintable(copy->fileName()));
    std::fflush(stdout);
    char buffer[64];
    while (read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
    return 0;
}
