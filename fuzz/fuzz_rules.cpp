// The field rules and the length cut over any text: the input's bytes are
// UTF-16 code units (lone surrogates and unassigned characters among them),
// the first two bytes the limit of a cut. What it holds to is in
// KEPRulesPromises.cpp, which the ordinary tests judge the found inputs by.

#include "KEPRulesPromises.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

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
