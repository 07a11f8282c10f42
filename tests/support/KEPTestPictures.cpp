#include "KEPTestPictures.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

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

} // namespace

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
