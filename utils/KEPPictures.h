#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// Pictures a declaration holds (the ID photo) are judged from their own bytes
// before anything decodes them: only a JPEG or a PNG, known by its first
// bytes, whatever its file was called; its size as its header names it; for
// a JPEG the number of its scans and the components each holds, counted from
// its markers; for a PNG every chunk from its header to its end, each within
// the bytes, and its pixels' one zlib stream inflated (and dropped) up to
// what its rows take. A file of some kilobytes can name billions of pixels, make the
// decoder read the same picture again thousands of times, keep every
// coefficient of a picture it could have decoded a row at a time, or hold
// texts or pixels that inflate to gigabytes.
namespace KEPPictures {

// Far above any ID photo (at least 413 x 626 pixels in a file of at most
// 1 MiB, which a camera's picture of 6000 x 4000 still fits).
constexpr int kMaximumSide = 10000;
// What decoding a picture may hold for the whole picture at once, beside the
// picture at the size it is shown: 25 million pixels of 4 bytes.
constexpr qint64 kMaximumDecodedBytes = 100000000;
constexpr qint64 kMaximumPixels = kMaximumDecodedBytes / 4;
// Encoders write one scan for a baseline JPEG (one a component at most) and
// 10 for libjpeg's progressive colour picture, 18 for a CMYK one; a decoder
// reads every scan over the whole picture again.
constexpr int kMaximumScans = 32;

struct Judgement
{
    enum Verdict {
        Decodable,
        // A picture whose decoding would hold more than the limits allow.
        TooLarge,
        // No JPEG or PNG, or one whose size cannot be read without decoding
        // it, or a PNG whose chunks do not run whole from its header to its
        // end, or whose pixels' stream inflates to more than its rows or
        // holds more after its end.
        NotAPicture,
        // A JPEG of more scans than any encoder writes.
        TooManyScans,
    };
    Verdict verdict = NotAPicture;
    // The size the header names; invalid when it names none.
    QSize size;
    // "jpeg" or "png": the one image reader asked to decode it.
    QByteArray format;
    // What its decoding holds for the whole picture: the decoded pixels of a
    // PNG together with the copy that scaling it takes where its pixels are
    // of one byte or less, the coefficients of every component of a JPEG
    // that the decoder reads whole (a progressive one, or one of more scans
    // than one); at least 4 bytes a pixel. The largest qint64 where the
    // header's sides multiply past it.
    qint64 decodedBytes = 0;
    // The scans a JPEG's markers name.
    int scans = 0;
};

Judgement judge(const QByteArray &bytes);

// The picture decoded once, fitted into the shown size with its proportions
// kept (never enlarged; an empty size gives the whole picture), only when
// its judgement allows it; otherwise, or when its data is damaged, a null
// image. A JPEG is scaled while it is decoded. A PNG's decoder reads only
// its header, palette, transparency, pixels and end: its texts and other
// chunks are dropped unread. The judgement is given back when asked.
QImage decode(const QByteArray &bytes, const QSize &shown, Judgement *judgement = nullptr);

// The size a picture of the size takes in the shown size: its proportions
// kept, never enlarged, at least one pixel a side.
QSize fitted(const QSize &size, const QSize &shown);

} // namespace KEPPictures
