#include "KEPClientMain.h"

#include "BaseDataStore.h"
#include "KEPApplication.h"
#include "KEPCauseTexts.h"
#include "KEPConfig.h"
#include "KEPDeclarationFile.h"
#include "KEPDialogs.h"
#include "KEPEdit.h"
#include "KEPMainModel.h"
#include "KEPSingletonManager.h"
#include "KEPViewedFile.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTextStream>

#include <cstdio>
#include <thread>

namespace {
// The start's debug lines, off unless switched on
// (QT_LOGGING_RULES="kep.client.debug=true"); warnings always show.
Q_LOGGING_CATEGORY(kepClient, "kep.client", QtWarningMsg)
} // namespace

namespace {

const QString kPlanOption = QStringLiteral("--plan");
const QString kEndOfOptions = QStringLiteral("--");
const QList<int> kPlans{1, 4, 8};

// Qt's own arguments, which the application object takes (with one or two
// dashes): those followed by a value, and those that stand alone.
const QStringList kQtValueOptions{
    QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
    QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
    QStringLiteral("qwindowtitle"),    QStringLiteral("style"),
    QStringLiteral("stylesheet"),      QStringLiteral("session"),
    QStringLiteral("display"),         QStringLiteral("geometry"),
    QStringLiteral("title"),           QStringLiteral("name"),
};
const QStringList kQtFlagOptions{
    QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("nograb"),
    QStringLiteral("dograb"),  QStringLiteral("sync"),
};

// The name of a Qt argument without its dashes and "=value"; empty when the
// argument is none of Qt's.
QString qtOptionName(const QString &argument, bool *takesValue)
{
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    const int equals = name.indexOf(QLatin1Char('='));
    const bool valueGiven = equals >= 0;
    name = name.left(valueGiven ? equals : name.size());
    if (kQtValueOptions.contains(name)) {
        *takesValue = !valueGiven;
        return name;
    }
    if (!valueGiven && kQtFlagOptions.contains(name)) {
        *takesValue = false;
        return name;
    }
    return QString();
}

// The value of --plan, given as the next argument or after "=".
bool readPlan(const QString &text, int *plan)
{
    bool number = false;
    const int value = text.toInt(&number);
    if (!number || !kPlans.contains(value)) {
        return false;
    }
    *plan = value;
    return true;
}

void print(FILE *stream, const QString &text)
{
    QTextStream out(stream);
    out.setCodec("UTF-8");
    out << text << '\n';
}

} // namespace

bool KEPClientMain::hasStartToken(const QStringList &arguments)
{
    return arguments.contains(QString::fromLatin1(kStartToken), Qt::CaseSensitive);
}

KEPClientMain::StartOptions KEPClientMain::parseOptions(const QStringList &arguments)
{
    StartOptions options;
    QStringList files;
    const QString token = QString::fromLatin1(kStartToken);
    // The first refusal is told; --help and --version still answer.
    StartOptions refused;
    const auto refuse = [&refused](const QString &error) {
        if (refused.error.isEmpty()) {
            refused.action = StartOptions::Action::BadOption;
            refused.error = error;
        }
    };
    bool optionsEnded = false;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == token) {
            continue;
        }
        if (optionsEnded || !argument.startsWith(QLatin1Char('-'))) {
            files.append(argument);
            continue;
        }
        if (argument == kEndOfOptions) {
            optionsEnded = true;
            continue;
        }
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            options.action = StartOptions::Action::Help;
            return options;
        }
        if (argument == QLatin1String("--version")) {
            options.action = StartOptions::Action::Version;
            return options;
        }
        if (argument == kPlanOption || argument.startsWith(kPlanOption + QLatin1Char('='))) {
            const QString value = argument == kPlanOption ? arguments.value(++i)
                                                          : argument.mid(kPlanOption.size() + 1);
            if (!readPlan(value, &options.plan)) {
                refuse(QStringLiteral("--plan 只接受 1、4 或 8 / --plan takes 1, 4 or 8: %1")
                           .arg(value));
            }
            continue;
        }
        bool takesValue = false;
        if (!qtOptionName(argument, &takesValue).isEmpty()) {
            i += takesValue ? 1 : 0;
            continue;
        }
        refuse(QStringLiteral("未知的选项 / unknown option: %1").arg(argument));
    }
    if (refused.action == StartOptions::Action::BadOption) {
        return refused;
    }
    if (files.size() > 1) {
        options.action = StartOptions::Action::BadOption;
        options.error =
            QStringLiteral("一次只能查看一个申报文件 / only one declaration file at a time");
    } else if (files.size() == 1) {
        options.action = StartOptions::Action::View;
        options.file = files.first();
    }
    return options;
}

QString KEPClientMain::helpText()
{
    return QStringLiteral(
        "用法：kep-client [--plan 8|4|1] [--] [申报文件.KEP]\n"
        "  --plan 8        新申报注册制造业人才支持计划（默认）\n"
        "  --plan 4        新申报注册国家高层次人才特殊支持计划\n"
        "  --plan 1        新申报注册人才计划（启明）：创新人才、创业人才\n"
        "  申报文件.KEP    以只读方式查看该申报文件\n"
        "  --              其后的参数都是文件名，即使以“-”开头\n"
        "  --help          显示本说明\n"
        "  --version       显示版本\n"
        "已注册的工作文件总是打开其注册的计划。\n"
        "\n"
        "Usage: kep-client [--plan 8|4|1] [--] [declaration.KEP]\n"
        "  --plan 8        register a new declaration for the manufacturing talent plan (default)\n"
        "  --plan 4        register a new declaration for the special support plan\n"
        "  --plan 1        register a new declaration for the talent plan (QiMing):\n"
        "                  innovation or entrepreneurship talents\n"
        "  declaration.KEP view that declaration file read-only\n"
        "  --              every argument after it is a file name, even one beginning with \"-\"\n"
        "  --help          show this text\n"
        "  --version       show the version\n"
        "A working file already registered always opens the plan it was registered for.");
}

QString KEPClientMain::versionText()
{
    return QStringLiteral("kep-client %1").arg(QStringLiteral(KEP_CLIENT_VERSION));
}

namespace {

// The answer a start gives before it needs the application object: --help,
// --version, a missing token, refused options; nothing when the start goes
// on.
std::optional<int> answerWithoutDisplay(const QStringList &arguments,
                                        const KEPClientMain::StartOptions &options)
{
    using Action = KEPClientMain::StartOptions::Action;
    if (options.action == Action::Help) {
        print(stdout, KEPClientMain::helpText());
        return 0;
    }
    if (options.action == Action::Version) {
        print(stdout, KEPClientMain::versionText());
        return 0;
    }
    if (!KEPClientMain::hasStartToken(arguments)) {
        return KEPClientMain::kExitNoToken;
    }
    if (options.action == Action::BadOption) {
        print(stderr, options.error);
        return KEPClientMain::kExitBadOption;
    }
    return std::nullopt;
}

// Without the lock a second editor of the same file could run beside this
// one, and the two would overwrite each other's saves: the start refuses
// rather than edit unguarded.
void showNoLock(const QString &key)
{
    const QString file = QDir::toNativeSeparators(
        KEPSingletonManager::editedFile(key, QCoreApplication::applicationDirPath()));
    KEPMessageBox::critical(
        nullptr, QStringLiteral("提示"),
        QStringLiteral("申报文件的编辑锁无法建立，无法确保同一申报文件只由一个程序修改，程序不能"
                       "启动：%1")
            .arg(file));
}

// The exit code of a start whose lock was refused: another instance edits
// the file (and was knocked on), or the user has been told why no lock
// could be had.
int refusedStart(const KEPSingletonManager::Launch &refused, const QString &key)
{
    switch (refused.problem) {
    case KEPSingletonManager::LockProblem::None:
        return KEPClientMain::kExitOtherInstance;
    case KEPSingletonManager::LockProblem::FolderNotMade:
        // Nothing can be edited there: the same refusal as of a working file
        // that cannot be opened.
        showFailure(nullptr,
                    KEPFailure::of(KEPCause::FolderNotMade,
                                   QFileInfo(KEPSingletonManager::editedFile(
                                                 key, QCoreApplication::applicationDirPath()))
                                       .absolutePath()));
        return 0;
    case KEPSingletonManager::LockProblem::FileRefused:
        // The working file is there, but this user cannot edit it: said
        // before any window, as any refusal of the working file is.
        showFailure(nullptr, refused.refusal);
        return 0;
    case KEPSingletonManager::LockProblem::LockNotMade:
        break;
    }
    // Where the folder's cause is known, the box names it.
    if (refused.refusal.failed()) {
        showFailure(nullptr, refused.refusal);
    } else {
        showNoLock(key);
    }
    return KEPClientMain::kExitNoLock;
}

} // namespace

std::optional<int> KEPClientMain::start(const QStringList &arguments)
{
    const StartOptions options = parseOptions(arguments);
    if (const std::optional<int> answer = answerWithoutDisplay(arguments, options)) {
        return answer;
    }
    if (options.action == StartOptions::Action::View) {
        // Viewing opens the one file it is given, read-only: it takes no
        // editing lock, reads no configuration and removes nothing, so it
        // runs beside an editor of the same folder and creates nothing.
        return KEPEdit::getEdit()->showEdit(options.file) ? 0 : kExitFileRefused;
    }
    const QString key = QString::fromLatin1(kInstanceKey);
    KEPSingletonManager *instance = KEPSingletonManager::getManager();
    const KEPSingletonManager::Launch launched = instance->launchApp(key);
    if (!launched) {
        return refusedStart(launched, key);
    }
    KEPConfig::getConfig(key);
    // The option lists do not depend on the working file: another thread
    // reads them while this one derives the file's key.
    std::thread optionLists([] { BaseDataStore::instance(); });
    KEPMainModel::getModel();
    optionLists.join();
    // A first start has just built the working file, under the lock of its
    // folder: from now on the file's own lock guards it.
    const KEPSingletonManager::Launch locked = instance->lockMadeWorkingFile();
    if (!locked) {
        return refusedStart(locked, key);
    }
    // Copies left beside their targets by a generation that was killed, and
    // beside the working file by a first start that was; no other editor of
    // this working file runs now.
    KEPDeclarationFile::removeStaleCopies(currentDbFilePath);
    // And the private copies killed viewers left.
    KEPViewedFile::removeStaleCopies();
    qCDebug(kepClient) << "planType:" << options.plan;
    if (!KEPEdit::getEdit()->showEdit(options.plan)) {
        return 0;
    }
    return std::nullopt;
}

int KEPClientMain::run(const QStringList &arguments)
{
    const std::optional<int> exitCode = start(arguments);
    return exitCode ? *exitCode : QApplication::exec();
}

std::optional<int> KEPClientMain::answerBeforeDisplay(const QStringList &arguments)
{
    return answerWithoutDisplay(arguments, parseOptions(arguments));
}

int KEPClientMain::runProgram(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    if (const std::optional<int> answer = answerBeforeDisplay(arguments)) {
        return *answer;
    }
    KEPApplication app(argc, argv);
    return run(QCoreApplication::arguments());
}
