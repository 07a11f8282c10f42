// The untrusted opening over any file: the input's first byte chooses the
// road (the viewer's, with the declaration's tables and their bounds as
// the viewer gives them, then a read of every one of them; or the report
// engine's by name, with none), the rest is the file, unkeyed, so that its
// pages are what the fuzzer wrote.
//
// What it holds to is in KEPUntrustedPromises.cpp, which the ordinary
// tests judge the found inputs by. Memory and time are held by the
// fuzzer's limits (scripts/fuzz.sh).

#include "KEPUntrustedPromises.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

QByteArray filePath;

} // namespace

// Beside libFuzzer's own mutations, one that knows the schema's texts are
// SQL: a run of blanks becomes a comment of the same length, which SQLite
// reads as a blank and the page's lengths still hold.
extern "C" size_t LLVMFuzzerMutate(uint8_t *data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t *data, size_t size, size_t maxSize,
                                          unsigned int seed)
{
    if (seed % 4 == 0) {
        std::vector<size_t> runs;
        for (size_t i = 0; i + 4 <= size; ++i) {
            if (data[i] == ' ' && data[i + 1] == ' ' && data[i + 2] == ' ' && data[i + 3] == ' ')
                runs.push_back(i);
        }
        if (!runs.empty()) {
            const size_t at = runs[(seed / 4) % runs.size()];
            size_t end = at + 4;
            while (end < size && data[end] == ' ' && (seed & 0x100) == 0)
                ++end;
            data[at] = '/';
            data[at + 1] = '*';
            data[end - 2] = '*';
            data[end - 1] = '/';
            return size;
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    char name[] = "/tmp/kep-fuzz-untrusted-XXXXXX";
    const char *folder = std::getenv("TMPDIR");
    QByteArray pattern =
        folder && *folder ? QByteArray(folder) + "/kep-fuzz-untrusted-XXXXXX" : QByteArray(name);
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        std::perror("fuzz_untrusted: mkstemp");
        std::abort();
    }
    close(fd);
    filePath = pattern;
    std::atexit([] { unlink(filePath.constData()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const bool viewerRoad = data[0] & 1;
    const int fd = ::open(filePath.constData(), O_WRONLY | O_TRUNC);
    if (fd < 0)
        std::abort();
    const ssize_t written = size > 1 ? ::write(fd, data + 1, size - 1) : 0;
    ::close(fd);
    if (written != ssize_t(size - 1))
        std::abort();

    static const QVector<KEPUntrustedTable> none;
    const QString broken = KEPUntrustedPromises::broken(
        QString::fromUtf8(filePath), viewerRoad ? KEPUntrustedPromises::viewerTables() : none);
    if (!broken.isEmpty()) {
        std::fprintf(stderr, "fuzz_untrusted: %s\n", broken.toUtf8().constData());
        std::abort();
    }
    return 0;
}
