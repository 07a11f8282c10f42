// The start of a viewer against the start of an editor on the same file, in
// instructions: item 64's complete declaration (five rows in every list,
// every attachment filled), grown to 1 MB, 50 MB and 200 MB by a table the
// client does not read, shown once by the client's program read-only (a file
// argument: its copy, its judgement, its window) and once as the working
// file of an application folder (its opening, its window). Each start runs
// the client's program with its dialog seams answering (the tests' driver,
// which builds every window and ends), from a copy in a temporary
// application folder, under `valgrind --tool=callgrind`, and its
// instructions are the figure: the machine has no hardware counters, and
// clock times move with its load. Prints one line a size and the ratio
// viewer / editor.
//   build/bench/bin/bench_viewing [MB...]
#include "BenchDeclaration.h"
#include "KEPClientMain.h"
#include "KEPDatabaseKey.h"

#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Grows the file to about `megabytes` with rows of a table of its own.
bool growTo(const QString &path, qint64 megabytes)
{
    sqlite3 *db = nullptr;
    static const char key[] = KEP_DATABASE_KEY;
    bool ok = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK &&
              sqlite3_key(db, key, int(sizeof(key) - 1)) == SQLITE_OK;
    const qint64 rows = megabytes - QFileInfo(path).size() / (1 << 20);
    const QByteArray sql =
        "CREATE TABLE bench_padding (bytes BLOB); WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL "
        "SELECT x + 1 FROM r WHERE x < " +
        QByteArray::number(qMax<qint64>(rows, 0)) +
        ") INSERT INTO bench_padding SELECT randomblob(1040000) FROM r";
    ok = ok && sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
    }
    sqlite3_close(db);
    return ok;
}

// The instructions of one start of the driver in a fresh application folder
// (the file as its working file, or given to view); -1 when it failed.
qint64 instructions(const QString &driver, const QString &file, bool viewer)
{
    QTemporaryDir app;
    QTemporaryDir home;
    const QString program = app.filePath(QStringLiteral("kep_client_driver"));
    if (!QFile::copy(driver, program) ||
        !QFile::setPermissions(program, QFile::permissions(driver))) {
        return -1;
    }
    QStringList arguments{QString::fromLatin1(KEPClientMain::kStartToken)};
    if (viewer) {
        arguments << file;
    } else if (!QDir().mkpath(app.filePath(QStringLiteral("KEPEditDatabase"))) ||
               !QFile::copy(file, app.filePath(QStringLiteral("KEPEditDatabase/db")))) {
        return -1;
    }
    const QString out = home.filePath(QStringLiteral("callgrind.out"));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(home.path());
    process.start(QStringLiteral("valgrind"),
                  QStringList{QStringLiteral("--tool=callgrind"),
                              QStringLiteral("--callgrind-out-file=") + out, program} +
                      arguments);
    if (!process.waitForFinished(600000) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s\n", process.readAllStandardOutput().constData());
        return -1;
    }
    const QByteArray printed = process.readAllStandardOutput();
    if (!printed.startsWith(viewer ? "window\t" : "open\t") && !printed.startsWith("window\t")) {
        std::fprintf(stderr, "the start showed no window: %s\n", printed.constData());
        return -1;
    }
    QFile profile(out);
    if (!profile.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QRegularExpressionMatch summary =
        QRegularExpression(QStringLiteral("^summary: (\\d+)"), QRegularExpression::MultilineOption)
            .match(QString::fromLatin1(profile.readAll()));
    return summary.hasMatch() ? summary.captured(1).toLongLong() : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (QStandardPaths::findExecutable(QStringLiteral("valgrind")).isEmpty()) {
        std::fprintf(stderr, "valgrind is needed\n");
        return 1;
    }
    QList<qint64> sizes;
    for (const QString &argument : app.arguments().mid(1)) {
        sizes << argument.toLongLong();
    }
    if (sizes.isEmpty()) {
        sizes = {1, 50, 200};
    }
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("item64.db"));
    if (!BenchDeclaration::write(base, 64, QStringLiteral("先进基础工艺人才"), 5,
                                 BenchDeclaration::ListAttachments::Named)) {
        return 1;
    }
    std::printf("%-8s %16s %16s %8s\n", "size", "editor (Ir)", "viewer (Ir)", "ratio");
    for (const qint64 megabytes : sizes) {
        const QString file = dir.filePath(QStringLiteral("item64-%1MB.KEP").arg(megabytes));
        if (!QFile::copy(base, file) || !growTo(file, megabytes)) {
            return 1;
        }
        const qint64 editor = instructions(QStringLiteral(KEP_CLIENT_DRIVER), file, false);
        const qint64 viewer = instructions(QStringLiteral(KEP_CLIENT_DRIVER), file, true);
        if (editor <= 0 || viewer <= 0) {
            std::fprintf(stderr, "a start failed at %lld MB\n", megabytes);
            return 1;
        }
        std::printf("%-8s %16lld %16lld %8.3f\n",
                    qPrintable(QStringLiteral("%1 MB").arg(QFileInfo(file).size() / 1000000)),
                    editor, viewer, double(viewer) / double(editor));
        std::fflush(stdout);
    }
    return 0;
}
