#pragma once

#include <QByteArray>
#include <QSize>

namespace KEPTest {

// A valid PNG of the size, bit depth (1, 8 or 16) and colour type (0 grey,
// 2 colour, 6 colour with alpha), every pixel black: a picture bomb of some
// hundred kilobytes that names far more pixels than any decoder should be
// let allocate. Made without a decoded picture.
QByteArray blackPng(const QSize &size, int bitDepth, int colourType = 0);

// An icon file whose one entry says it is 16 x 16 and holds the PNG.
QByteArray iconHolding(const QByteArray &png);

// A progressive JPEG of the size, all one grey, as Qt writes it.
QByteArray progressiveJpeg(const QSize &size);

// The JPEG with its last scan repeated the given number of times more: the
// decoder reads it over the whole picture each time.
QByteArray withLastScanRepeated(const QByteArray &jpeg, int times);

} // namespace KEPTest
