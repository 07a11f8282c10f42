#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>

namespace KEPTest {

// A valid PNG of the size, bit depth (1, 8 or 16) and colour type (0 grey,
// 2 colour, 6 colour with alpha), every pixel black: a picture bomb of some
// hundred kilobytes that names far more pixels than any decoder should be
// let allocate. Made without a decoded picture.
QByteArray blackPng(const QSize &size, int bitDepth, int colourType = 0);

// A valid interlaced (Adam7) PNG of the size, bit depth and colour type, every
// pixel zero, its rows made pass by pass.
QByteArray interlacedPng(const QSize &size, int bitDepth, int colourType);

// An icon file whose one entry says it is 16 x 16 and holds the PNG.
QByteArray iconHolding(const QByteArray &png);

// A progressive JPEG of the size, all one grey, as Qt writes it.
QByteArray progressiveJpeg(const QSize &size);

// The JPEG with its last scan repeated the given number of times more: the
// decoder reads it over the whole picture each time.
QByteArray withLastScanRepeated(const QByteArray &jpeg, int times);

// A PNG chunk of the type and data, with its length and checksum.
QByteArray pngChunk(const char *type, const QByteArray &data);

// The PNG with the chunks (whole chunks, or any bytes) put just before its
// end chunk; without it, when asked, so that the bytes end with them.
QByteArray withBeforePngEnd(const QByteArray &png, const QByteArray &chunks, bool keepEnd = true);

// A zTXt chunk whose text inflates to the given number of spaces: some
// kilobytes for megabytes.
QByteArray inflatingTextChunk(int inflatedBytes);

// A PNG whose header names the size, bit depth and colour type, with a few
// bytes of pixels: the header of a picture too large to make.
QByteArray pngHeaderOnly(quint32 width, quint32 height, int bitDepth, int colourType);

// A sequential JPEG of the size made by hand, of some hundred bytes: one
// component for each sampling factor given (horizontal in the high four bits,
// vertical in the low), and one scan for each list of components (indexes
// into the factors), each with a few bytes of data; the decoder fills in the
// rest of each scan as one grey.
QByteArray sequentialJpeg(const QSize &size, const QList<int> &sampling,
                          const QList<QList<int>> &scans);

// The pictures that cost a decoder far more than their bytes, each of the ID
// photo's least size or more and within its 1 MiB, so that it can be chosen
// or stored:
// - a 413 x 626 PNG of one colour, as Qt writes it, with no more;
QByteArray photoPng();
// A picture of one colour of the given size, encoded in the format ("PNG",
// "JPEG") as Qt writes it.
QByteArray encodedPicture(const QSize &size, const char *format);
// - the PNG with a text chunk put at the position whose length says 2 GiB
//   less a byte, or the length given: the rest of the picture is its text;
QByteArray withRunawayTextChunk(const QByteArray &png, int at, quint32 length = 0x7fffffff);
// - the PNG with the number of zTXt chunks, each inflating to the bytes;
QByteArray withInflatingTexts(const QByteArray &png, int count, int inflatedBytes);
// - a sequential 5000 x 5000 JPEG of three components, one scan for each,
//   of some 200 bytes: the decoder keeps every coefficient of the picture.
QByteArray jpegOfOneComponentScans();
// - a 413 x 626 colour PNG of one grey whose one zlib stream holds its
//   rows and then as many zeros (a gigabyte in about a megabyte), made a
//   piece at a time; with a whole second zlib stream of the rows after it,
//   when asked.
QByteArray photoPngWithStream(qint64 zerosAfterRows, bool secondStream = false);

} // namespace KEPTest
