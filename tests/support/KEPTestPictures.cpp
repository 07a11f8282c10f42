#include "KEPTestPictures.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <zlib.h>

namespace KEPTest {

namespace {

void appendLittleEndian(QByteArray &bytes, quint32 number, int size)
{
    for (int i = 0; i < size; ++i) {
        bytes += char((number >> (8 * i)) & 0xff);
    }
}

// Where the last scan's header begins: its marker after the last
// entropy-coded data that is not a stuffed byte or a restart.
int lastScanStart(const QByteArray &jpeg)
{
    int last = -1;
    for (int at = jpeg.indexOf("\xff\xda"); at >= 0; at = jpeg.indexOf("\xff\xda", at + 2)) {
        last = at;
    }
    return last;
}

QByteArray bigEndian(quint32 number, int size)
{
    QByteArray bytes;
    for (int i = size - 1; i >= 0; --i) {
        bytes += char((number >> (8 * i)) & 0xff);
    }
    return bytes;
}

QByteArray jpegSegment(uchar marker, const QByteArray &data)
{
    return QByteArray("\xff") + char(marker) + bigEndian(quint32(data.size() + 2), 2) + data;
}

} // namespace

QByteArray pngChunk(const char *type, const QByteArray &data)
{
    const QByteArray typed = QByteArray(type) + data;
    return bigEndian(quint32(data.size()), 4) + typed +
           bigEndian(quint32(crc32(0, reinterpret_cast<const Bytef *>(typed.constData()),
                                   uInt(typed.size()))),
                     4);
}

QByteArray withBeforePngEnd(const QByteArray &png, const QByteArray &chunks, bool keepEnd)
{
    // Qt's encoder and ours end with the empty end chunk, 12 bytes.
    const QByteArray end = png.right(12);
    return png.left(png.size() - 12) + chunks + (keepEnd ? end : QByteArray());
}

QByteArray inflatingTextChunk(int inflatedBytes)
{
    const QByteArray text(inflatedBytes, ' ');
    QByteArray deflated(int(compressBound(uLong(text.size()))), '\0');
    uLongf size = uLongf(deflated.size());
    compress2(reinterpret_cast<Bytef *>(deflated.data()), &size,
              reinterpret_cast<const Bytef *>(text.constData()), uLong(text.size()),
              Z_BEST_COMPRESSION);
    deflated.resize(int(size));
    // The keyword, its end, the one compression method, the text.
    return pngChunk("zTXt", QByteArrayLiteral("Comment\0\0") + deflated);
}

QByteArray pngHeaderOnly(quint32 width, quint32 height, int bitDepth, int colourType)
{
    QByteArray header = bigEndian(width, 4) + bigEndian(height, 4);
    header += char(bitDepth);
    header += char(colourType);
    header += QByteArray(3, '\0');
    QByteArray pixels(64, '\0');
    uLongf size = uLongf(compressBound(uLong(pixels.size())));
    QByteArray deflated(int(size), '\0');
    compress2(reinterpret_cast<Bytef *>(deflated.data()), &size,
              reinterpret_cast<const Bytef *>(pixels.constData()), uLong(pixels.size()), 9);
    deflated.resize(int(size));
    return QByteArrayLiteral("\x89PNG\r\n\x1a\n") + pngChunk("IHDR", header) +
           pngChunk("IDAT", deflated) + pngChunk("IEND", QByteArray());
}

QByteArray sequentialJpeg(const QSize &size, const QList<int> &sampling,
                          const QList<QList<int>> &scans)
{
    QByteArray jpeg = QByteArrayLiteral("\xff\xd8");
    // One quantization table of ones.
    jpeg += jpegSegment(0xdb, QByteArray(1, '\0') + QByteArray(64, '\1'));
    QByteArray frame = QByteArray(1, char(8)) + bigEndian(quint32(size.height()), 2) +
                       bigEndian(quint32(size.width()), 2) + char(sampling.size());
    for (int c = 0; c < sampling.size(); ++c) {
        frame += char(c + 1);
        frame += char(sampling.at(c));
        frame += '\0';
    }
    jpeg += jpegSegment(0xc0, frame);
    // A DC and an AC table of one code each, "0": no difference, the end of
    // the block. Every block is two zero bits.
    const QByteArray oneCode = QByteArray(1, '\1') + QByteArray(15, '\0') + QByteArray(1, '\0');
    jpeg += jpegSegment(0xc4, QByteArray(1, '\0') + oneCode);
    jpeg += jpegSegment(0xc4, QByteArray(1, '\x10') + oneCode);
    for (const QList<int> &components : scans) {
        QByteArray scan(1, char(components.size()));
        for (const int c : components) {
            scan += char(c + 1);
            scan += '\0';
        }
        scan += QByteArrayLiteral("\0\x3f\0");
        jpeg += jpegSegment(0xda, scan) + QByteArray(16, '\0');
    }
    return jpeg + QByteArrayLiteral("\xff\xd9");
}

QByteArray encodedPicture(const QSize &size, const char *format)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

QByteArray photoPng()
{
    return encodedPicture(QSize(413, 626), "PNG");
}

QByteArray withRunawayTextChunk(const QByteArray &png, int at, quint32 length)
{
    return png.left(at) + bigEndian(length, 4) + QByteArrayLiteral("tEXtComment\0") + png.mid(at);
}

QByteArray withInflatingTexts(const QByteArray &png, int count, int inflatedBytes)
{
    return withBeforePngEnd(png, inflatingTextChunk(inflatedBytes).repeated(count));
}

QByteArray jpegOfOneComponentScans()
{
    return sequentialJpeg(QSize(5000, 5000), {0x11, 0x11, 0x11}, {{0}, {1}, {2}});
}

QByteArray iconHolding(const QByteArray &png)
{
    QByteArray icon;
    appendLittleEndian(icon, 0, 2); // reserved
    appendLittleEndian(icon, 1, 2); // an icon
    appendLittleEndian(icon, 1, 2); // one entry
    icon += char(16);               // width
    icon += char(16);               // height
    icon += char(0);                // no palette
    icon += char(0);
    appendLittleEndian(icon, 1, 2);  // planes
    appendLittleEndian(icon, 32, 2); // bits a pixel
    appendLittleEndian(icon, quint32(png.size()), 4);
    appendLittleEndian(icon, 22, 4); // the PNG follows the directory
    return icon + png;
}

QByteArray progressiveJpeg(const QSize &size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(128, 128, 128));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(picture);
    return jpeg;
}

QByteArray withLastScanRepeated(const QByteArray &jpeg, int times)
{
    // Qt's encoder stuffs every FF in entropy-coded data, so the last FF DA
    // is the last scan's marker, and the picture ends with FF D9.
    const int start = lastScanStart(jpeg);
    const int end = jpeg.size() - 2;
    if (start < 0 || !jpeg.endsWith("\xff\xd9")) {
        return QByteArray();
    }
    const QByteArray scan = jpeg.mid(start, end - start);
    QByteArray repeated = jpeg.left(end);
    repeated.reserve(jpeg.size() + scan.size() * times);
    for (int i = 0; i < times; ++i) {
        repeated += scan;
    }
    return repeated + jpeg.right(2);
}

} // namespace KEPTest
