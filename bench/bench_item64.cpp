// From process start to the item-64 main window on screen (offscreen), on a
// registered working file whose basic-information row is filled, beside a
// bare start: a plain QApplication showing one widget plus a bare SQLCipher
// open, key and read of the same file. Every iteration starts this program
// again in a child mode, so the whole start is measured: loading the
// libraries, the application object, and the client's own start road (start
// token, single instance, configuration, opening and judging the working
// file, building every page) up to the window's first turn of the event
// loop. The program runs from a copy in a temporary application folder,
// whose KEPEditDatabase holds the working file, never from the build's.
// After the runs the ratio of the medians and each start's peak resident
// memory are printed.

#include "KEPApplication.h"
#include "KEPClientMain.h"
#include "KEPConfig.h"
#include "KEPDatabaseKey.h"
#include "KEPMainModel.h"
#include "KEPRecords.h"

#include <sqlcipher/sqlite3.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

extern char **environ;

namespace {

const char kItem64Mode[] = "--start-item64";
const char kBareMode[] = "--start-bare";

std::string g_self;

struct Start
{
    double seconds;
    long peakKiB;
};
std::map<std::string, std::vector<Start>> g_starts;

// Runs the copy of this program in a mode; the child's wall time and peak
// memory.
bool runChild(const char *mode, Start *start)
{
    std::vector<char *> args = {const_cast<char *>(g_self.c_str()), const_cast<char *>(mode),
                                const_cast<char *>(KEPClientMain::kStartToken), nullptr};
    const auto begin = std::chrono::steady_clock::now();
    // The child's debug lines would time the terminal, not the start.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, g_self.c_str(), &quiet, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        return false;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        return false;
    }
    start->seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    start->peakKiB = usage.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void startBenchmark(benchmark::State &state, const char *mode)
{
    for (auto _ : state) {
        Start start{};
        if (!runChild(mode, &start)) {
            state.SkipWithError("the child start failed");
            return;
        }
        state.SetIterationTime(start.seconds);
        g_starts[mode].push_back(start);
    }
    state.counters["peak_KiB"] = double(g_starts[mode].back().peakKiB);
}

// The working file the client opens in an application folder.
QString workingFile(const QString &appFolder)
{
    return KEPConfig::forFolder(appFolder, QString::fromLatin1(KEPClientMain::kInstanceKey))
        .getDefDBFilePath();
}

// The client's main: its start road shows the main window and enters the
// event loop, which ends after its first turn.
int startItem64(int argc, char **argv)
{
    KEPApplication app(argc, argv);
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    KEPClientMain::run();
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // The main window, not a message box that refused the file.
        if (qobject_cast<QDialog *>(window) && !window->inherits("QMessageBox") &&
            window->isVisible()) {
            return 0;
        }
    }
    return 3;
}

int startBare(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QByteArray path = workingFile(QCoreApplication::applicationDirPath()).toLocal8Bit();
    sqlite3 *db = nullptr;
    static const char key[] = KEP_DATABASE_KEY;
    bool read =
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_key(db, key, int(std::strlen(key))) == SQLITE_OK &&
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) ==
            SQLITE_OK;
    sqlite3_close_v2(db);
    QWidget window;
    window.showMaximized();
    QCoreApplication::processEvents();
    return read ? 0 : 2;
}

QByteArray photo()
{
    QImage picture(413, 626, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

// The working file as registration leaves it, with the personal page and
// the technical level filled in.
bool prepareDeclaration(int argc, char **argv, const QString &path)
{
    QCoreApplication app(argc, argv);
    currentDbFilePath = path;
    KEPMainModel *model = KEPMainModel::getModel();
    KEP_Table_Registration registration;
    registration.JiHuaLeiXingMingCheng = QStringLiteral("制造业人才支持计划");
    registration.ShenBaoLeiXingMingCheng = QStringLiteral("先进基础工艺人才");
    registration.ShenBaoRenXingMing = QStringLiteral("李明");
    registration.QiYeMingCheng = QStringLiteral("某某精密机械有限公司");
    if (!model->insertRecord(registration)) {
        return false;
    }
    Declarer_ImBasicInfo row;
    for (const QString &column : Declarer_ImBasicInfo::columns()) {
        row.setValue(column, QStringLiteral("内容"));
    }
    row.plan_Id = 8;
    row.type_Id = 64;
    row.nationalityArea = QStringLiteral("中国");
    row.idType = QStringLiteral("居民身份证");
    row.idNumber = QStringLiteral("11010119900307123X");
    row.ZhengJianZhao = photo();
    row._USE_FOR_CHECK.clear();
    return model->insertRecord(row);
}

double median(std::vector<Start> starts)
{
    std::sort(starts.begin(), starts.end(),
              [](const Start &a, const Start &b) { return a.seconds < b.seconds; });
    return starts.empty() ? 0 : starts[starts.size() / 2].seconds;
}

long peak(const std::vector<Start> &starts)
{
    long most = 0;
    for (const Start &start : starts) {
        most = std::max(most, start.peakKiB);
    }
    return most;
}

// The temporary application folder: a copy of this program beside the
// working file's folder.
bool prepareFolder(const QTemporaryDir &dir, const char *self)
{
    const QString copy = dir.filePath(QStringLiteral("bench_item64"));
    if (!QFile::copy(QString::fromLocal8Bit(self), copy) ||
        !QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ExeOwner)) {
        return false;
    }
    g_self = copy.toStdString();
    return QDir().mkpath(QFileInfo(workingFile(dir.path())).path());
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], kItem64Mode) == 0) {
        return startItem64(argc, argv);
    }
    if (argc == 3 && std::strcmp(argv[1], kBareMode) == 0) {
        return startBare(argc, argv);
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir dir;
    if (!dir.isValid() || !prepareFolder(dir, argv[0]) ||
        !prepareDeclaration(argc, argv, workingFile(dir.path()))) {
        std::fprintf(stderr, "the application folder could not be prepared\n");
        return 1;
    }

    benchmark::RegisterBenchmark("Start/item64-main-window", startBenchmark, kItem64Mode)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(15);
    benchmark::RegisterBenchmark("Start/bare-widgets-and-sqlcipher", startBenchmark, kBareMode)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(15);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const std::vector<Start> &ours = g_starts[kItem64Mode];
    const std::vector<Start> &bare = g_starts[kBareMode];
    if (!ours.empty() && !bare.empty()) {
        std::printf("item-64 start / bare start (medians): %.0f ms / %.0f ms = %.2f (target 1.5)\n",
                    median(ours) * 1000, median(bare) * 1000, median(ours) / median(bare));
        std::printf("peak resident memory: item-64 start %ld KiB, bare start %ld KiB\n", peak(ours),
                    peak(bare));
    }
    return 0;
}
