// A generation in a process of its own, for the tests that watch what it
// opens in the target's folder (and that must outlive a generation that
// hangs): generates the declaration file from the working file given onto
// the target given and prints the result's number.
#include "KEPDeclarationFile.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        return 2;
    }
    const KEPDeclarationFile::Result result =
        KEPDeclarationFile::generate(arguments.at(1), arguments.at(2));
    std::printf("%d\n", int(result));
    return 0;
}
