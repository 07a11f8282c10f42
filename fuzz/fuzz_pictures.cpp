// The picture judge and its decode over any bytes.
//
// What it holds to: a picture the judge takes decodes within what the
// judgement says its decoding holds (with the shown picture and a little
// room for the decoder's own buffers); one it refuses is never decoded.
// The heap is watched through the sanitizer's allocation hooks; the time an
// input may take is the fuzzer's -timeout (scripts/fuzz.sh).

#include "KEPPictures.h"

#include <QCoreApplication>
#include <QImage>

#include <sanitizer/allocator_interface.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// What the decoder may hold beyond the judged bytes: libjpeg's and
// libpng's tables and row buffers, Qt's reader.
constexpr qint64 kRoom = qint64(16) << 20;
const QSize kShown(200, 300);

std::atomic<bool> watching{false};
std::atomic<qint64> peak{0};

void onMalloc(const volatile void *, size_t)
{
    if (!watching.load(std::memory_order_relaxed))
        return;
    const qint64 now = qint64(__sanitizer_get_current_allocated_bytes());
    qint64 seen = peak.load(std::memory_order_relaxed);
    while (now > seen && !peak.compare_exchange_weak(seen, now))
        ;
}

void onFree(const volatile void *) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The readers of JPEG come as a plug-in, found through the application.
    static QCoreApplication app(*argc, *argv);
    __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    const KEPPictures::Judgement judgement = KEPPictures::judge(bytes);
    const qint64 before = qint64(__sanitizer_get_current_allocated_bytes());
    peak = before;
    watching = true;
    KEPPictures::Judgement decoded;
    const QImage image = KEPPictures::decode(bytes, kShown, &decoded);
    watching = false;
    const qint64 held = peak - before;

    if (decoded.verdict != judgement.verdict || decoded.decodedBytes != judgement.decodedBytes) {
        std::fprintf(stderr, "fuzz_pictures: the decode judged otherwise than the judge\n");
        std::abort();
    }
    if (judgement.verdict != KEPPictures::Judgement::Decodable) {
        if (!image.isNull()) {
            std::fprintf(stderr, "fuzz_pictures: a refused picture was decoded\n");
            std::abort();
        }
        return 0;
    }
    const qint64 shownBytes = qint64(kShown.width()) * kShown.height() * 8;
    const qint64 bound = judgement.decodedBytes + shownBytes + kRoom;
    if (held > bound) {
        std::fprintf(stderr,
                     "fuzz_pictures: decoding %dx%d held %lld bytes, judged %lld (bound %lld)\n",
                     judgement.size.width(), judgement.size.height(), (long long)held,
                     (long long)judgement.decodedBytes, (long long)bound);
        std::abort();
    }
    return 0;
}
