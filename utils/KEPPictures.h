#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// Pictures a declaration holds (the ID photo) are judged by the size their
// header names before anything decodes them: a file of some kilobytes can
// name billions of pixels, and decoding it would take gigabytes.
namespace KEPPictures {

// Far above any ID photo (at least 413 x 626 pixels in a file of at most
// 1 MiB, which a camera's picture of 6000 x 4000 still fits), and within
// what a decoded picture may take: 4 bytes a pixel make 100 MB at most.
constexpr int kMaximumSide = 10000;
constexpr qint64 kMaximumPixels = 25000000;

struct Judgement
{
    enum Verdict {
        Decodable,
        // A picture whose header names more pixels than the limits allow.
        TooLarge,
        // No picture of a known format, or one whose size cannot be read
        // without decoding it.
        NotAPicture,
    };
    Verdict verdict = NotAPicture;
    // The size the header names; invalid when it names none.
    QSize size;
};

Judgement judge(const QByteArray &bytes);

// The picture, decoded only when its judgement allows it; otherwise, or when
// its data is damaged, a null image. The judgement is given back when asked.
QImage decode(const QByteArray &bytes, Judgement *judgement = nullptr);

} // namespace KEPPictures
