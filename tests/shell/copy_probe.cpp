// A stand-in writer for the temporary-copy tests: makes a temporary copy
// beside the target given (with "folder": a private folder beside it, with
// the copy and the copy's journal inside), prints the path of what it made,
// and waits until its standard input closes (or it is killed, as a
// generation may be).
#include "KEPTemporaryCopies.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

namespace {

void wait()
{
    char buffer[64];
    while (read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString target = app.arguments().value(1);
    if (app.arguments().value(2) == QLatin1String("folder")) {
        const auto folder = KEPTemporaryCopies::PrivateFolder::create(target);
        const QString copy = folder ? folder->filePath(QFileInfo(target).fileName()) : QString();
        if (!folder || !writeFile(copy, "a whole declaration") ||
            !writeFile(copy + QStringLiteral("-journal"), "journal")) {
            return 2;
        }
        std::printf("%s\n", qPrintable(folder->path()));
        std::fflush(stdout);
        wait();
        return 0;
    }
    const auto copy = KEPTemporaryCopies::create(target);
    if (!copy) {
        return 2;
    }
    copy->write("a whole declaration");
    copy->flush();
    std::printf("%s\n", qPrintable(copy->fileName()));
    std::fflush(stdout);
    wait();
    return 0;
}
