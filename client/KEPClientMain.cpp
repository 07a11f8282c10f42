#include "KEPClientMain.h"

#include "BaseDataStore.h"
#include "KEPConfig.h"
#include "KEPDeclarationFile.h"
#include "KEPEdit.h"
#include "KEPMainModel.h"
#include "KEPSingletonManager.h"

#include <QApplication>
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
const QList<int> kPlans{1, 4, 8};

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
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            options.action = StartOptions::Action::Help;
            return options;
        }
        if (argument == QLatin1String("--version")) {
            options.action = StartOptions::Action::Version;
            return options;
        }
        if (argument == token) {
            continue;
        }
        if (argument == kPlanOption || argument.startsWith(kPlanOption + QLatin1Char('='))) {
            const QString value = argument == kPlanOption ? arguments.value(++i)
                                                          : argument.mid(kPlanOption.size() + 1);
            if (!readPlan(value, &options.plan)) {
                options.action = StartOptions::Action::BadOption;
                options.error = QStringLiteral("--plan 只接受 1、4 或 8 / --plan takes 1, 4 or 8: %1")
                                    .arg(value);
                return options;
            }
            continue;
        }
        if (!argument.startsWith(QLatin1Char('-'))) {
            files.append(argument);
        }
    }
    if (files.size() > 1) {
        options.action = StartOptions::Action::BadOption;
        options.error = QStringLiteral("一次只能查看一个申报文件 / only one declaration file at a time");
    } else if (files.size() == 1) {
        options.action = StartOptions::Action::View;
        options.file = files.first();
    }
    return options;
}

QString KEPClientMain::helpText()
{
    return QStringLiteral(
        "用法：kep-client [--plan 8|4|1] [申报文件.KEP]\n"
        "  --plan 8        新申报注册制造业人才支持计划（默认）\n"
        "  --plan 4        新申报注册国家高层次人才特殊支持计划\n"
        "  --plan 1        新申报注册人才计划（启明）：创新人才、创业人才\n"
        "  申报文件.KEP    以只读方式查看该申报文件\n"
        "  --help          显示本说明\n"
        "  --version       显示版本\n"
        "已注册的工作文件总是打开其注册的计划。\n"
        "\n"
        "Usage: kep-client [--plan 8|4|1] [declaration.KEP]\n"
        "  --plan 8        register a new declaration for the manufacturing talent plan (default)\n"
        "  --plan 4        register a new declaration for the special support plan\n"
        "  --plan 1        register a new declaration for the talent plan (QiMing):\n"
        "                  innovation or entrepreneurship talents\n"
        "  declaration.KEP view that declaration file read-only\n"
        "  --help          show this text\n"
        "  --version       show the version\n"
        "A working file already registered always opens the plan it was registered for.");
}

QString KEPClientMain::versionText()
{
    return QStringLiteral("kep-client %1").arg(QStringLiteral(KEP_CLIENT_VERSION));
}

std::optional<int> KEPClientMain::start(const QStringList &arguments)
{
    const StartOptions options = parseOptions(arguments);
    if (options.action == StartOptions::Action::Help) {
        print(stdout, helpText());
        return 0;
    }
    if (options.action == StartOptions::Action::Version) {
        print(stdout, versionText());
        return 0;
    }
    if (!hasStartToken(arguments)) {
        return kExitNoToken;
    }
    if (options.action == StartOptions::Action::BadOption) {
        print(stderr, options.error);
        return kExitBadOption;
    }
    const QString key = QString::fromLatin1(kInstanceKey);
    if (!KEPSingletonManager::getManager()->launchApp(key)) {
        return kExitOtherInstance;
    }
    KEPConfig::getConfig(key);
    // The option lists do not depend on the working file: another thread
    // reads them while this one derives the file's key.
    std::thread optionLists([] { BaseDataStore::instance(); });
    KEPMainModel::getModel();
    optionLists.join();
    // Copies left beside their targets by a generation that was killed; no
    // other instance of this folder runs now.
    KEPDeclarationFile::removeStaleCopies(currentDbFilePath);
    if (options.action == StartOptions::Action::View) {
        KEPEdit::getEdit()->showEdit(options.file);
        return 0;
    }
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
