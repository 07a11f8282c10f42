// A generation in a process of its own, for the tests that watch what it
// opens in the target's folder (and that must outlive a generation that
// hangs): generates the declaration file from the working file given onto
// the target given and prints the number of the failure's cause (0 when
// written); or, given --sweep and the working file, removes what killed
// generations left, as a start does, and prints how many it removed; or,
// given --view and a declaration file, opens it for viewing through its
// private copy and prints the number of the refusal's cause (0 when shown).
// KEP_PROBE_STOP_WHEN_MADE stops the generation (SIGSTOP) once its new file
// in the target's folder is made, for the test to kill it there;
// KEP_PROBE_NAMED_AT_ONCE makes that file under its name at once, as on a
// file system without unnamed files.
#include "KEPDeclarationFile.h"
#include "KEPNewFile.h"
#include "KEPViewedFile.h"

#include <QCoreApplication>
#include <QStringList>

#include <csignal>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        return 2;
    }
    if (arguments.at(1) == QLatin1String("--sweep")) {
        std::printf("%d\n", KEPDeclarationFile::removeStaleCopies(arguments.at(2)));
        return 0;
    }
    if (arguments.at(1) == QLatin1String("--view")) {
        KEPViewedFile::Refusal refusal;
        const std::shared_ptr<KEPViewedFile> viewed =
            KEPViewedFile::open(arguments.at(2), &refusal);
        std::printf("%d\n", viewed ? 0 : int(refusal.failure.cause));
        return 0;
    }
    if (qEnvironmentVariableIsSet("KEP_PROBE_STOP_WHEN_MADE")) {
        KEPNewFile::setMadeHookForTesting([] { std::raise(SIGSTOP); });
    }
    if (qEnvironmentVariableIsSet("KEP_PROBE_NAMED_AT_ONCE")) {
        KEPNewFile::setUnnamedFilesForTesting(false);
    }
    const KEPFailure failure = KEPDeclarationFile::generate(arguments.at(1), arguments.at(2));
    std::printf("%d\n", int(failure.cause));
    return 0;
}
