// From process start to the first paint of a manufacturing item's main
// window (items 64, 32 and 16) on an X display, beside a bare program that
// shows the same designer forms: the same application object, the same
// libraries, the same tab tree and page forms with their controls, but no
// page class, no binding and no start road, only a bare SQLCipher open, key
// and read of every row of the same file. Each declaration is complete, once
// with one row in every list and once with ten.
//
// Every run starts this program again in a child mode, interleaved with the
// other side, so the whole start is measured: loading the libraries, the
// application object, on our side the client's start road (start token,
// single instance, configuration, opening and judging the working file,
// building and binding every page) up to the moment the window's first
// paint has reached the display. The child reports that moment and the
// processor time it has used so far on a pipe; its peak resident memory
// comes from wait4. The children run from a copy of
// this program in a temporary application folder whose KEPEditDatabase
// holds a fresh copy of the declaration before every run, never from the
// build's.
//
// The runs need an X server: without DISPLAY the program starts itself again
// under xvfb-run with a 1366x768 screen. After the runs the ratios of the
// medians (time to the first paint, processor time) and the median peak
// memory of each pair are printed.

#include "BareForms.h"
#include "BenchChild.h"
#include "BenchDeclaration.h"
#include "BenchSupport.h"
#include "KEPApplication.h"
#include "KEPClientMain.h"
#include "KEPConfig.h"
#include "KEPLabels.h"
#include "KEPPageScrollAreas.h"
#include "KEPStyledContainers.h"

#include "ui_ImBasicInfoAdvTechPage.h"
#include "ui_ImBasicInfoEntPage.h"
#include "ui_ImBasicInfoManufPage.h"
#include "ui_ImBasicTechHonorPage.h"
#include "ui_ImCommitmentPage.h"
#include "ui_ImEduBackgroudPage.h"
#include "ui_ImEngTechHonorPage.h"
#include "ui_ImEntEconomicPage.h"
#include "ui_ImEntHonorPage.h"
#include "ui_ImEntInfoAdvTechPage.h"
#include "ui_ImEntInfoInnPage.h"
#include "ui_ImEntInfoManufPage.h"
#include "ui_ImEntOpinionPage.h"
#include "ui_ImEntRdIprPage.h"
#include "ui_ImFuJianPage.h"
#include "ui_ImImportantPatentPage.h"
#include "ui_ImIndepInnProductsPage.h"
#include "ui_ImIntroductionPage.h"
#include "ui_ImMainStoryPage.h"
#include "ui_ImMainTechContriPage.h"
#include "ui_ImMainTechLevelPage.h"
#include "ui_ImNoticesWidget.h"
#include "ui_ImOrtherHonorPage.h"
#include "ui_ImPatentSoftwareCoprPage.h"
#include "ui_ImPersonHonorPage.h"
#include "ui_ImSkillMasterStudioPage.h"
#include "ui_ImSocialOrgSituPage.h"
#include "ui_ImStandardsSettingPage.h"
#include "ui_ImTalentCultiPage.h"
#include "ui_ImUndertakenBasicTechPage.h"
#include "ui_ImUndertakenEngPage.h"
#include "ui_ImUndertakenProjectsPage.h"
#include "ui_ImWorkExperiencePage.h"
#include "ui_SharedFinishedPage.h"

#include <sqlcipher/sqlite3.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

const char kOursMode[] = "--first-paint-ours";
const char kBareMode[] = "--first-paint-bare";

using BenchChild::Item;
const int kListRows[] = {1, 10};

// ----- the children -----

QString workingFile(const QString &appFolder)
{
    return KEPConfig::forFolder(appFolder, QString::fromLatin1(KEPClientMain::kInstanceKey))
        .getDefDBFilePath();
}

// The client's main: its start road shows the main window and runs the
// event loop.
int startOurs(int argc, char **argv)
{
    KEPApplication app(argc, argv);
    BenchChild::watchFirstPaint();
    // The mode and item are the benchmark's own; the client sees its token.
    return KEPClientMain::run(
        {QCoreApplication::arguments().value(0), QString::fromLatin1(KEPClientMain::kStartToken)});
}

// Every class the manufacturing main pages' forms name: their containers
// and controls as they are, their page classes as forms only.
const BareForms::Factories &projectFactories()
{
    using BareForms::FormPage;
    using BareForms::make;
    static const BareForms::Factories table{
        {QStringLiteral("QWidget"), make<QWidget>},
        {QStringLiteral("QTabWidget"), make<QTabWidget>},
        {QStringLiteral("KEPTopBlueTabWidget"), make<KEPTopBlueTabWidget>},
        {QStringLiteral("KEPSubBlueTabWidget"), make<KEPSubBlueTabWidget>},
        {QStringLiteral("KEPAppVersionLabel"), make<KEPAppVersionLabel>},
        {QStringLiteral("ImNoticesWidget"), make<FormPage<Ui::ImNoticesWidget>>},
        {QStringLiteral("SharedFinishedPage"), make<FormPage<Ui::SharedFinishedPageClass>>},
        {QStringLiteral("ImBasicInfoAdvTechPage"), make<FormPage<Ui::ImBasicInfoAdvTechPage>>},
        {QStringLiteral("ImBasicInfoEntPage"), make<FormPage<Ui::ImBasicInfoEntPage>>},
        {QStringLiteral("ImBasicInfoManufPage"), make<FormPage<Ui::ImBasicInfoManufPage>>},
        {QStringLiteral("ImBasicTechHonorPage"), make<FormPage<Ui::ImBasicTechHonorPage>>},
        {QStringLiteral("ImCommitmentPage"), make<FormPage<Ui::ImCommitmentPage>>},
        {QStringLiteral("ImEduBackgroudPage"), make<FormPage<Ui::ImEduBackgroudPage>>},
        {QStringLiteral("ImEngTechHonorPage"), make<FormPage<Ui::ImEngTechHonorPage>>},
        {QStringLiteral("ImEntEconomicPage"), make<FormPage<Ui::ImEntEconomicPage>>},
        {QStringLiteral("ImEntHonorPage"), make<FormPage<Ui::ImEntHonorPage>>},
        {QStringLiteral("ImEntInfoAdvTechPage"), make<FormPage<Ui::ImEntInfoAdvTechPage>>},
        {QStringLiteral("ImEntInfoInnPage"), make<FormPage<Ui::ImEntInfoInnPage>>},
        {QStringLiteral("ImEntInfoManufPage"), make<FormPage<Ui::ImEntInfoManufPage>>},
        {QStringLiteral("ImEntOpinionPage"), make<FormPage<Ui::ImEntOpinionPage>>},
        {QStringLiteral("ImEntRdIprPage"), make<FormPage<Ui::ImEntRdIprPage>>},
        {QStringLiteral("ImFuJianPage"), make<FormPage<Ui::ImFuJianPage>>},
        {QStringLiteral("ImImportantPatentPage"), make<FormPage<Ui::ImImportantPatentPage>>},
        {QStringLiteral("ImIndepInnProductsPage"), make<FormPage<Ui::ImIndepInnProductsPage>>},
        {QStringLiteral("ImIntroductionPage"), make<FormPage<Ui::ImIntroductionPage>>},
        {QStringLiteral("ImMainStoryPage"), make<FormPage<Ui::ImMainStoryPage>>},
        {QStringLiteral("ImMainTechContriPage"), make<FormPage<Ui::ImMainTechContriPage>>},
        {QStringLiteral("ImMainTechLevelPage"), make<FormPage<Ui::ImMainTechLevelPage>>},
        {QStringLiteral("ImOrtherHonorPage"), make<FormPage<Ui::ImOrtherHonorPage>>},
        {QStringLiteral("ImPatentSoftwareCoprPage"), make<FormPage<Ui::ImPatentSoftwareCoprPage>>},
        {QStringLiteral("ImPersonHonorPage"), make<FormPage<Ui::ImPersonHonorPage>>},
        {QStringLiteral("ImSkillMasterStudioPage"), make<FormPage<Ui::ImSkillMasterStudioPage>>},
        {QStringLiteral("ImSocialOrgSituPage"), make<FormPage<Ui::ImSocialOrgSituPage>>},
        {QStringLiteral("ImStandardsSettingPage"), make<FormPage<Ui::ImStandardsSettingPage>>},
        {QStringLiteral("ImTalentCultiPage"), make<FormPage<Ui::ImTalentCultiPage>>},
        {QStringLiteral("ImUndertakenBasicTechPage"),
         make<FormPage<Ui::ImUndertakenBasicTechPage>>},
        {QStringLiteral("ImUndertakenEngPage"), make<FormPage<Ui::ImUndertakenEngPage>>},
        {QStringLiteral("ImUndertakenProjectsPage"), make<FormPage<Ui::ImUndertakenProjectsPage>>},
        {QStringLiteral("ImWorkExperiencePage"), make<FormPage<Ui::ImWorkExperiencePage>>},
    };
    return table;
}

QSet<QString> listTablesOfTheRun()
{
    const QStringList lists =
        qEnvironmentVariable(BenchChild::kListsVariable).split(QLatin1Char(','));
    return QSet<QString>(lists.begin(), lists.end());
}

// The same forms with the project's controls in the same kind of window,
// filled with the stored texts by plain setters, opened on the same tab,
// its pages in scroll areas and styled as the item's main page does;
// nothing else of it.
int startBare(int argc, char **argv, const Item &item)
{
    KEPApplication app(argc, argv);
    BenchChild::watchFirstPaint();
    const QVector<BenchChild::StoredTable> tables =
        BenchChild::readDeclaration(workingFile(QCoreApplication::applicationDirPath()));
    if (tables.isEmpty()) {
        BenchChild::report("failed to read the declaration");
        return 2;
    }
    QStringList missing;
    QWidget *page = BareForms::buildMainPage(QStringLiteral(KEP_SOURCE_DIR "/") +
                                                 QString::fromLatin1(item.mainForm),
                                             projectFactories(), &missing);
    if (page == nullptr || !missing.isEmpty()) {
        BenchChild::report("no form for " + missing.join(QLatin1Char(',')).toUtf8());
        return 4;
    }
    if (BenchChild::fillForms(page, tables, listTablesOfTheRun()) == 0) {
        BenchChild::report("filled nothing");
        return 3;
    }
    auto *tabs = page->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    if (tabs != nullptr) {
        tabs->setCurrentIndex(1);
        KEPPageScrollAreas::putPagesInScrollAreas(tabs);
        KEPBlueTabStyle::applyTo(tabs);
    }
    return BenchChild::showMaximised(page, QString::fromUtf8(item.name));
}

// ----- the runs -----

struct Case
{
    const Item *item;
    int rows;
    QString declaration;
    QStringList lists; // its list tables
};

struct Start
{
    double seconds = 0;
    double processorSeconds = 0; // up to the first paint
    long peakKiB = 0;
};

// A side is this program in a mode, or the plain-Qt program (no mode).
struct Side
{
    const char *label;
    const char *mode;
};
const Side kSides[] = {{"ours", kOursMode}, {"bare", kBareMode}, {"plain", nullptr}};

QString g_workingFile;
std::string g_self;
std::map<std::string, std::vector<Start>> g_starts;

std::string caseName(const Case &c)
{
    return "item" + std::to_string(c.item->code) + "/" + std::to_string(c.rows) + "-rows";
}

// Starts the copy of this program in a mode on a fresh copy of the case's
// declaration; the time to its first paint and its peak memory, or the
// child's complaint.
std::string runChild(const Case &c, const Side &side, Start *start)
{
    QFile::remove(g_workingFile);
    if (!QFile::copy(c.declaration, g_workingFile)) {
        return "cannot copy the declaration";
    }
    const std::string item = std::to_string(c.item->code);
    const std::string program = side.mode != nullptr ? g_self : std::string(KEP_PLAIN_FORMS);
    // KEP_BENCH_WRAPPER (for example "valgrind --tool=callgrind") runs each
    // child under a tool; its times then time the tool.
    std::vector<std::string> wrapper;
    if (const char *words = std::getenv("KEP_BENCH_WRAPPER")) {
        for (const QString &word :
             QString::fromLocal8Bit(words).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            wrapper.push_back(word.toStdString());
        }
    }
    std::vector<char *> args;
    for (std::string &word : wrapper) {
        args.push_back(const_cast<char *>(word.c_str()));
    }
    args.push_back(const_cast<char *>(program.c_str()));
    if (side.mode != nullptr) {
        args.push_back(const_cast<char *>(side.mode));
    }
    args.insert(args.end(), {const_cast<char *>(item.c_str()),
                             const_cast<char *>(KEPClientMain::kStartToken), nullptr});
    setenv(BenchChild::kFileVariable, g_workingFile.toLocal8Bit().constData(), 1);
    setenv(BenchChild::kListsVariable, c.lists.join(QLatin1Char(',')).toUtf8().constData(), 1);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return "no pipe";
    }
    // The child's debug lines would time the terminal, not the start.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], BenchChild::kReportFd);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const qint64 begin = BenchChild::monotonicNs();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args.front(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    QByteArray said;
    char buffer[256];
    for (ssize_t n; spawned == 0 && (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        said.append(buffer, int(n));
    }
    close(pipeFds[0]);
    if (spawned != 0) {
        return "cannot start the child";
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        return "lost the child";
    }
    said = said.trimmed();
    if (!said.startsWith("painted ")) {
        return said.isEmpty() ? "the child painted no main window (exit " +
                                    std::to_string(WEXITSTATUS(status)) + ")"
                              : said.toStdString();
    }
    const QList<QByteArray> figures = said.mid(8).split(' ');
    start->seconds = double(figures.value(0).toLongLong() - begin) / 1e9;
    start->processorSeconds = double(figures.value(1).toLongLong()) / 1e9;
    start->peakKiB = usage.ru_maxrss;
    return std::string();
}

void firstPaint(benchmark::State &state, const Case &c, const Side &side)
{
    const std::string name = caseName(c) + "/" + side.label;
    for (auto _ : state) {
        Start start;
        const std::string error = runChild(c, side, &start);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(start.seconds);
        g_starts[name].push_back(start);
        state.counters["peak_KiB"] = double(start.peakKiB);
        state.counters["cpu_ms"] = start.processorSeconds * 1e3;
    }
}

template <class T, class Value> double median(const std::vector<T> &runs, Value value)
{
    std::vector<double> values;
    for (const T &run : runs) {
        values.push_back(double(value(run)));
    }
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// One pair of sides: the ratios of their medians, on the clock and on the
// processor, and the medians themselves.
void printPair(const char *side, const char *other, double goal, const std::vector<Case> &cases)
{
    std::printf("\nfirst paint, ours / %s (medians, goal %.2f)\n", other, goal);
    std::printf("  %-16s %6s %19s %6s %21s %23s\n", "", "wall", "ms ours / other", "cpu",
                "ms ours / other", "peak KiB ours / other");
    const std::string label = std::string("/") + side;
    for (const Case &c : cases) {
        const std::vector<Start> &ours = g_starts[caseName(c) + "/ours"];
        const std::vector<Start> &theirs = g_starts[caseName(c) + label];
        if (ours.empty() || theirs.empty()) {
            continue;
        }
        const auto wall = [](const Start &s) { return s.seconds * 1e3; };
        const auto cpu = [](const Start &s) { return s.processorSeconds * 1e3; };
        const auto peak = [](const Start &s) { return s.peakKiB; };
        std::printf("  %-16s %6.2f %9.0f / %7.0f %6.2f %9.0f / %7.0f %11.0f / %9.0f\n",
                    caseName(c).c_str(), median(ours, wall) / median(theirs, wall),
                    median(ours, wall), median(theirs, wall),
                    median(ours, cpu) / median(theirs, cpu), median(ours, cpu), median(theirs, cpu),
                    median(ours, peak), median(theirs, peak));
    }
}

void printRatios(const std::vector<Case> &cases)
{
    printPair("bare", "the project's forms without binding", 1.1, cases);
    printPair("plain", "the same forms in plain Qt", 1.2, cases);
}

// The temporary application folder: a copy of this program, the notices of
// the items and the working file's folder. The copy finds the build's
// libraries through the library path, whatever run path the build gives.
bool prepareFolder(const QTemporaryDir &dir, const char *self)
{
    const QString copy = dir.filePath(QStringLiteral("bench_item64"));
    if (!QFile::copy(QString::fromLocal8Bit(self), copy) ||
        !QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ExeOwner)) {
        return false;
    }
    g_self = copy.toStdString();
    const QDir data(QStringLiteral(KEP_SOURCE_DIR "/data"));
    for (const QString &folder : data.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString notices = folder + QStringLiteral("/Notices.html");
        if (!QDir(dir.path()).mkpath(QStringLiteral("data/") + folder) ||
            !QFile::copy(data.filePath(notices), dir.filePath(QStringLiteral("data/") + notices))) {
            return false;
        }
    }
    g_workingFile = workingFile(dir.path());
    setenv("LD_LIBRARY_PATH", KEP_LIBRARY_DIR, 1);
    return QDir().mkpath(QFileInfo(g_workingFile).path());
}

// Runs this program again under a virtual X server.
int restartUnderXvfb(int argc, char **argv)
{
    std::vector<char *> args = {const_cast<char *>("xvfb-run"), const_cast<char *>("-a"),
                                const_cast<char *>("-s"),
                                const_cast<char *>("-screen 0 1366x768x24")};
    args.insert(args.end(), argv, argv + argc);
    args.push_back(nullptr);
    execvp(args.front(), args.data());
    std::fprintf(stderr, "no DISPLAY, and xvfb-run cannot be started\n");
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], kOursMode) == 0) {
        return startOurs(argc, argv);
    }
    if (argc == 4 && std::strcmp(argv[1], kBareMode) == 0) {
        const Item *item = BenchChild::findItem(std::atoi(argv[2]));
        return item != nullptr ? startBare(argc, argv, *item) : 1;
    }
    if (std::getenv("DISPLAY") == nullptr) {
        return restartUnderXvfb(argc, argv);
    }
    // The children paint on the X display.
    setenv("QT_QPA_PLATFORM", "xcb", 1);

    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    std::vector<Case> cases;
    bool prepared = dir.isValid() && prepareFolder(dir, argv[0]);
    for (const Item &item : BenchChild::items()) {
        for (int rows : kListRows) {
            const QString path =
                dir.filePath(QStringLiteral("item%1-%2.db").arg(item.code).arg(rows));
            QStringList lists;
            prepared = prepared && BenchDeclaration::write(
                                       path, item.code, QString::fromUtf8(item.name), rows,
                                       BenchDeclaration::ListAttachments::BytesOnly, &lists);
            cases.push_back({&item, rows, path, lists});
        }
    }
    if (!prepared) {
        std::fprintf(stderr, "the application folder could not be prepared\n");
        return 1;
    }

    for (const Case &c : cases) {
        for (const Side &side : kSides) {
            benchmark::RegisterBenchmark(
                ("FirstPaint/" + caseName(c) + "/" + side.label).c_str(),
                [c, side](benchmark::State &state) { firstPaint(state, c, side); })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    }
    std::vector<char *> args = benchArguments(argc, argv, 11);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRatios(cases);
    return 0;
}
