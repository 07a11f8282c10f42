// The field rules, the length cut and the line edits over any text: the
// input's bytes are UTF-16 code units (lone surrogates and unassigned
// characters among them), the first two bytes the limit of a cut and the
// kind of line edit. What it holds to is in KEPRulesPromises.cpp and
// KEPLineEditPromises.cpp, which the ordinary tests judge the found inputs
// by.

#include "KEPRulesPromises.h"

#include <QApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The line edits need an application; off screen, made once.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication *application = new QApplication(*argc, *argv);
    Q_UNUSED(application)
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString broken = KEPRulesPromises::broken(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size)));
    if (!broken.isEmpty()) {
        std::fprintf(stderr, "fuzz_rules: %s\n", broken.toLatin1().constData());
        std::abort();
    }
    return 0;
}
