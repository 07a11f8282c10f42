/*
 * Builds small PNG, JPEG and icon files in memory, mostly byte by byte, so that what a header
 * claims and what the data holds can be set apart from each other. The PNG builders wrap their
 * parts with pngChunk, which supplies length and checksum, and compress pixels or text with zlib;
 * sequentialJpeg does the like with jpegSegment. Other functions let Qt encode a plain picture, or
 * take finished bytes and insert or repeat a part. No state is shared: each call returns a new
 * array.
 */
#include "KEPTestPictures.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <zlib.h>

namespace KEPTest {

namespace {

// Lowest byte first, as icon files want it: 22 in four bytes becomes 16 00 00 00.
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
    // Each search resumes behind the two marker bytes just found, so the loop ends with the last
    // hit; -1 is left when there is none.
    for (int at = jpeg.indexOf("\xff\xda"); at >= 0; at = jpeg.indexOf("\xff\xda", at + 2)) {
        last = at;
    }
    return last;
}

QByteArray bigEndian(quint32 number, int size)
{
    QByteArray bytes;
    // Counting down puts the highest byte first: 413 in two bytes is 01 9D.
    for (int i = size - 1; i >= 0; --i) {
        bytes += char((number >> (8 * i)) & 0xff);
    }
    return bytes;
}

QByteArray jpegSegment(uchar marker, const QByteArray &data)
{
    // The length of a JPEG segment counts its own two bytes but not the marker: 65 bytes of data
    // give 67. With two bytes for it, the data may be at most 65533 bytes long.
    return QByteArray("\xff") + char(marker) + bigEndian(quint32(data.size() + 2), 2) + data;
}

} // namespace

QByteArray pngChunk(const char *type, const QByteArray &data)
{
    // The checksum of a chunk covers its type and data but not its length, so these two are joined
    // first, while the length below counts the data alone.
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
    // The cut goes by length alone, so the picture must end with exactly that chunk: 4 bytes of
    // length, 4 of type, no data, 4 of checksum.
    return png.left(png.size() - 12) + chunks + (keepEnd ? end : QByteArray());
}

QByteArray inflatingTextChunk(int inflatedBytes)
{
    const QByteArray text(inflatedBytes, ' ');
    // compressBound gives the room needed at worst; compress2 then sets size to what it used, and
    // the resize drops the rest.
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
    // The 64 zero bytes stay the same whatever size the header names. They form a complete zlib
    // stream, so the pixel data ends early rather than being corrupt.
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
        // Components are numbered from 1 in the file and from 0 in the lists, so this must agree
        // with the scan headers below, which add 1 as well.
        frame += char(c + 1);
        frame += char(sampling.at(c));
        // Each component uses quantization table 0, the one written above.
        frame += '\0';
    }
    jpeg += jpegSegment(0xc0, frame);
    // A DC and an AC table of one code each, "0": no difference, the end of
    // the block. Every block is two zero bits.
    const QByteArray oneCode = QByteArray(1, '\1') + QByteArray(15, '\0') + QByteArray(1, '\0');
    // The byte before each table holds its class and number: 00 is DC table 0, 10 (hex) is AC
    // table 0. The zero after each component number in a scan header selects this pair.
    jpeg += jpegSegment(0xc4, QByteArray(1, '\0') + oneCode);
    jpeg += jpegSegment(0xc4, QByteArray(1, '\x10') + oneCode);
    for (const QList<int> &components : scans) {
        QByteArray scan(1, char(components.size()));
        for (const int c : components) {
            scan += char(c + 1);
            scan += '\0';
        }
        // Coefficients 0 to 63 at full precision, as a sequential scan must state. The 16 zero
        // bytes after the header are 128 bits, enough for 64 blocks of two bits.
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
    // Length, type and keyword go in without a checksum, so the position must lie between two
    // chunks for the length to be read as one. In a PNG with a 13-byte IHDR chunk the first such
    // place after it is 33: 8 bytes of signature and 25 of chunk.
    return png.left(at) + bigEndian(length, 4) + QByteArrayLiteral("tEXtComment\0") + png.mid(at);
}

QByteArray withInflatingTexts(const QByteArray &png, int count, int inflatedBytes)
{
    // The chunk is compressed once and its bytes repeated, so a large count costs little time
    // here.
    return withBeforePngEnd(png, inflatingTextChunk(inflatedBytes).repeated(count));
}

QByteArray jpegOfOneComponentScans()
{
    // Factor 0x11 means no subsampling, so each component has 625 x 625 blocks of 64 coefficients,
    // 75 million in all three.
    return sequentialJpeg(QSize(5000, 5000), {0x11, 0x11, 0x11}, {{0}, {1}, {2}});
}

QByteArray iconHolding(const QByteArray &png)
{
    // The header takes 6 bytes and the one entry 16, which gives the offset of 22 written last; a
    // further entry would move it by 16.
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
    // QImage::save has no switch for progressive writing, hence the separate writer.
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
    // Without a scan or the end marker there is nothing to repeat, and the empty result tells the
    // caller so.
    if (start < 0 || !jpeg.endsWith("\xff\xd9")) {
        return QByteArray();
    }
    // The copy runs from the scan's marker up to the end marker, which is put back once after all
    // repeats. With times 0 the picture comes back unchanged.
    const QByteArray scan = jpeg.mid(start, end - start);
    QByteArray repeated = jpeg.left(end);
    repeated.reserve(jpeg.size() + scan.size() * times);
    for (int i = 0; i < times; ++i) {
        repeated += scan;
    }
    return repeated + jpeg.right(2);
}

QByteArray photoPngWithStream(qint64 zerosAfterRows, bool secondStream)
{
    const QSize size(413, 626);
    // Colour rows of one grey, each with its filter byte (none).
    QByteArray row(1 + 3 * size.width(), char(0x80));
    row[0] = '\0';
    const QByteArray rows = row.repeated(size.height());
    // The rows, then each block of zeros, every piece a raw deflate stream
    // of its own that ends on a byte (a full flush), so that one block's
    // piece repeats; an empty final block ends them.
    const auto rawPiece = [](const QByteArray &data) {
        z_stream stream{};
        // Negative window bits make a raw stream without zlib header or checksum, so pieces can be
        // joined. The full flush also forgets earlier data, so no piece refers back into another.
        deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
        QByteArray piece(int(deflateBound(&stream, uLong(data.size())) + 64), '\0');
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
        stream.avail_in = uInt(data.size());
        stream.next_out = reinterpret_cast<Bytef *>(piece.data());
        stream.avail_out = uInt(piece.size());
        deflate(&stream, Z_FULL_FLUSH);
        piece.resize(int(piece.size() - stream.avail_out));
        deflateEnd(&stream);
        return piece;
    };
    QByteArray stream = QByteArrayLiteral("\x78\xda") + rawPiece(rows);
    uLong adler = adler32(1, reinterpret_cast<const Bytef *>(rows.constData()), uInt(rows.size()));
    const qint64 block = qint64(64) << 20;
    // At most 64 MiB of zeros are held, however many are asked for. At least one byte is made, so
    // the size stays positive when none are wanted and the loop below does not run.
    const QByteArray zeros(int(qMin(block, qMax<qint64>(zerosAfterRows, 1))), '\0');
    const QByteArray zerosPiece = zerosAfterRows > 0 ? rawPiece(zeros) : QByteArray();
    const uLong zerosAdler =
        adler32(1, reinterpret_cast<const Bytef *>(zeros.constData()), uInt(zeros.size()));
    for (qint64 left = zerosAfterRows; left > 0; left -= zeros.size()) {
        // 100 MiB of zeros take one whole piece of 64 MiB and one of 36 MiB made for the
        // remainder.
        const QByteArray last = left < zeros.size() ? rawPiece(zeros.left(int(left))) : zerosPiece;
        const qint64 length = qMin<qint64>(left, zeros.size());
        stream += last;
        // The checksum covers the inflated bytes. Combining works it out from the two sums and the
        // second length, so repeated zeros are not read again.
        adler = adler32_combine(
            adler,
            length == zeros.size()
                ? zerosAdler
                : adler32(1, reinterpret_cast<const Bytef *>(zeros.constData()), uInt(length)),
            z_off_t(length));
    }
    stream += QByteArrayLiteral("\x03\x00") + bigEndian(quint32(adler), 4);
    if (secondStream) {
        // A whole zlib stream of as many rows again.
        uLongf deflatedSize = compressBound(uLong(rows.size()));
        QByteArray second(int(deflatedSize), '\0');
        compress2(reinterpret_cast<Bytef *>(second.data()), &deflatedSize,
                  reinterpret_cast<const Bytef *>(rows.constData()), uLong(rows.size()), 9);
        second.resize(int(deflatedSize));
        stream += second;
    }
    const QByteArray header = bigEndian(quint32(size.width()), 4) +
                              bigEndian(quint32(size.height()), 4) +
                              QByteArrayLiteral("\x08\x02\x00\x00\x00");
    // The stream in IDAT chunks of at most 1 MiB, as encoders cut it.
    QByteArray png = QByteArrayLiteral("\x89PNG\r\n\x1a\n") + pngChunk("IHDR", header);
    for (int at = 0; at < stream.size(); at += 1 << 20) {
        png += pngChunk("IDAT", stream.mid(at, 1 << 20));
    }
    return png + pngChunk("IEND", QByteArray());
}

QByteArray interlacedPng(const QSize &size, int bitDepth, int colourType)
{
    const int channels = colourType == 2 ? 3 : colourType == 6 ? 4 : colourType == 4 ? 2 : 1;
    // Adam7: each pass's first column and row, and its steps.
    const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    QByteArray rows;
    for (const auto &pass : passes) {
        int columns = 0;
        for (int x = pass[0]; x < size.width(); x += pass[2]) {
            ++columns;
        }
        // A pass without columns has no rows at all, not even filter bytes: at width 3 the second
        // pass, which starts at column 4, is left out.
        if (columns == 0) {
            continue;
        }
        for (int y = pass[1]; y < size.height(); y += pass[3]) {
            // Each row is one filter byte and its pixels rounded up to whole bytes: 5 columns of
            // 1-bit grey take 1 + 1 bytes.
            rows += QByteArray(1 + (columns * channels * bitDepth + 7) / 8, '\0');
        }
    }
    uLongf deflatedSize = compressBound(uLong(rows.size()));
    QByteArray deflated(int(deflatedSize), '\0');
    compress2(reinterpret_cast<Bytef *>(deflated.data()), &deflatedSize,
              reinterpret_cast<const Bytef *>(rows.constData()), uLong(rows.size()), 9);
    deflated.resize(int(deflatedSize));
    QByteArray header = bigEndian(quint32(size.width()), 4) + bigEndian(quint32(size.height()), 4);
    header += char(bitDepth);
    header += char(colourType);
    // Compression and filter method 0, then 1 for Adam7 interlacing.
    header += QByteArrayLiteral("\0\0\1");
    return QByteArrayLiteral("\x89PNG\r\n\x1a\n") + pngChunk("IHDR", header) +
           pngChunk("IDAT", deflated) + pngChunk("IEND", QByteArray());
}

} // namespace KEPTest
