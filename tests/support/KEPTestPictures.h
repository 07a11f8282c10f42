#pragma once

#include <QByteArray>
#include <QSize>

namespace KEPTest {

// A valid greyscale PNG of the size and bit depth (1 or 8), every pixel
// black: a picture bomb of some hundred kilobytes that names far more pixels
// than any decoder should be let allocate. Made without a decoded picture.
QByteArray blackPng(const QSize &size, int bitDepth);

} // namespace KEPTest
