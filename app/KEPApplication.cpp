#include "KEPApplication.h"

#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

#include <vector>

namespace {

// QApplication keeps a reference to the count and a pointer to the vector for
// its whole life, so both live as long as the process. They are rebuilt on
// every construction so that a process may build more than one application
// object in turn (as test programs do).
std::vector<char *> &argumentVector()
{
    static std::vector<char *> arguments;
    return arguments;
}

int &argumentCount()
{
    static int count = 0;
    return count;
}

// Returns the vector's data; the count is set as a side effect, and QApplication
// reads it only once both arguments are evaluated.
char **prepareArguments(int argc, char *argv[])
{
    std::vector<char *> &arguments = argumentVector();
    arguments.assign(argv, argv + argc);
#ifdef Q_OS_WIN
    static char platform[] = "-platform";
    static char dpi[] = "windows:dpiawareness=0";
    arguments.push_back(platform);
    arguments.push_back(dpi);
#endif
    argumentCount() = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    return arguments.data();
}

const char *const kSans = "Noto Sans CJK SC";
const char *const kSerif = "Noto Serif CJK SC";

void installFontSubstitutions()
{
#ifndef Q_OS_WIN
    // Forms and report templates name Windows faces; on other systems they are
    // drawn with the Simplified Chinese Noto faces.
    const struct
    {
        const char *family;
        const char *face;
    } substitutions[] = {
        {"SimSun", kSerif},
        {"宋体", kSerif},
        {"仿宋", kSerif},
        {"楷体", kSerif},
        {"黑体", kSans},
        {"Microsoft YaHei", kSans},
        {"Microsoft YaHei UI", kSans},
        {"微软雅黑", kSans},
        {"Arial", kSans},
    };
    for (const auto &entry : substitutions) {
        QFont::insertSubstitutions(
            QString::fromUtf8(entry.family),
            {QString::fromUtf8(entry.face), QStringLiteral("Noto Sans CJK SC")});
    }
#endif
}

void installTranslations(QCoreApplication *app)
{
    const QString folder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
    for (const char *name : {"qtbase_zh_CN", "qt_zh_CN"}) {
        auto *translator = new QTranslator(app);
        if (translator->load(QString::fromLatin1(name), folder)) {
            QCoreApplication::installTranslator(translator);
        } else {
            delete translator;
        }
    }
}

} // namespace

KEPApplication::KEPApplication(int argc, char *argv[])
    : QApplication(argumentCount(), prepareArguments(argc, argv))
{
    installFontSubstitutions();
    installTranslations(this);
#ifndef Q_OS_WIN
    QFont font = QApplication::font();
    font.setFamily(defaultFamily());
    QApplication::setFont(font);
#endif
    applyFontStep();
}

KEPApplication::~KEPApplication() = default;

QString KEPApplication::defaultFamily()
{
    return QString::fromLatin1(kSans);
}

void KEPApplication::applyFontStep()
{
    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() * kFontScale);
    QApplication::setFont(font);
}

bool KEPApplication::initialize()
{
    applyFontStep();
    return true;
}

bool KEPApplication::loadTheme()
{
    applyFontStep();
    return true;
}
