#include "KEPPictures.h"

#include <QBuffer>
#include <QImageReader>

#include <zlib.h>

#include <limits>
#include <vector>

namespace KEPPictures {

namespace {

const QByteArray jpegSignature = QByteArrayLiteral("\xff\xd8\xff");
const QByteArray pngSignature = QByteArrayLiteral("\x89PNG\r\n\x1a\n");
const QByteArray jpegFormat = QByteArrayLiteral("jpeg");
const QByteArray pngFormat = QByteArrayLiteral("png");

quint32 bigEndian16(const uchar *at)
{
    return quint32(at[0]) << 8 | at[1];
}

quint32 bigEndian32(const uchar *at)
{
    return bigEndian16(at) << 16 | bigEndian16(at + 2);
}

qint64 ceilDivided(qint64 value, qint64 by)
{
    return (value + by - 1) / by;
}

// A size within the limits, with what decoding it holds at the given bytes a
// pixel (or more, where the decoder holds more). A header names sides of up
// to 31 bits: what they take is counted with checks, and a product past 64
// bits is the largest number there is.
Judgement judged(Judgement judgement, quint32 width, quint32 height, qint64 bytesPerPixel,
                 qint64 heldBytes = 0)
{
    judgement.size = QSize(int(width), int(height));
    qint64 pixels = 0;
    qint64 bytes = 0;
    const bool overflows = __builtin_mul_overflow(qint64(width), qint64(height), &pixels) ||
                           __builtin_mul_overflow(pixels, bytesPerPixel, &bytes);
    judgement.decodedBytes =
        overflows ? std::numeric_limits<qint64>::max() : qMax(bytes, heldBytes);
    const bool tooLarge = width > quint32(kMaximumSide) || height > quint32(kMaximumSide) ||
                          judgement.decodedBytes > kMaximumDecodedBytes;
    judgement.verdict = tooLarge ? Judgement::TooLarge : Judgement::Decodable;
    return judgement;
}

// The bytes a PNG's rows take once inflated: each row its filter byte and
// its pixels, for every row of each of Adam7's seven passes where it is
// interlaced (a pass of no pixels has no rows).
qint64 rowsBytes(qint64 width, qint64 height, qint64 bitsPerPixel, bool interlaced)
{
    const auto rows = [bitsPerPixel](qint64 columns, qint64 lines) {
        return columns == 0 || lines == 0 ? 0 : lines * (1 + (columns * bitsPerPixel + 7) / 8);
    };
    if (!interlaced) {
        return rows(width, height);
    }
    // Each pass's first column and row, and its steps.
    static const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                     {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    qint64 bytes = 0;
    for (const auto &pass : passes) {
        bytes += rows(ceilDivided(qMax<qint64>(0, width - pass[0]), pass[2]),
                      ceilDivided(qMax<qint64>(0, height - pass[1]), pass[3]));
    }
    return bytes;
}

// Whether the pixels' stream, its IDAT chunks' data in order, inflates to
// no more than the rows take and ends with the data: one zlib stream, and
// nothing after it. It is inflated and dropped a piece at a time, and
// stops a piece past the rows. A stream that is damaged or ends before the
// rows is left to the decoder, which stops there as well.
bool holdsOnlyItsRows(const QByteArray &bytes, const QVector<QPair<qint64, qint64>> &pixels,
                      qint64 rows)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        return false;
    }
    std::vector<Bytef> piece(64 * 1024);
    qint64 inflated = 0;
    bool ended = false;
    bool beyond = false;
    bool damaged = false;
    for (const auto &chunk : pixels) {
        stream.next_in =
            reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData())) + chunk.first;
        stream.avail_in = uInt(chunk.second);
        while (stream.avail_in > 0 && !beyond && !damaged) {
            if (ended) {
                beyond = true;
                break;
            }
            stream.next_out = piece.data();
            stream.avail_out = uInt(piece.size());
            const int result = inflate(&stream, Z_NO_FLUSH);
            inflated += qint64(piece.size() - stream.avail_out);
            beyond = inflated > rows;
            ended = result == Z_STREAM_END;
            damaged = result != Z_OK && result != Z_STREAM_END;
        }
        if (beyond || damaged) {
            break;
        }
    }
    inflateEnd(&stream);
    return !beyond;
}

// The chunks the decoder is given: the header, the palette and its
// transparency, the pixels and the end. Every other chunk (texts, colour
// profiles, suggested palettes, times) is dropped before decoding: the
// client shows none of them, and a text or a profile inflates to megabytes
// from a few kilobytes, each of them, and is kept as long as the picture.
bool isDecoded(const QByteArray &type)
{
    return type == "IHDR" || type == "PLTE" || type == "tRNS" || type == "IDAT" || type == "IEND";
}

bool isChunkType(const uchar *type)
{
    for (int i = 0; i < 4; ++i) {
        if (!((type[i] >= 'A' && type[i] <= 'Z') || (type[i] >= 'a' && type[i] <= 'z'))) {
            return false;
        }
    }
    return true;
}

// Every chunk from the header to the end, each within the bytes: a length
// that runs past them, a chunk after the header that is not a chunk, a
// critical chunk the decoder does not know or no pixels make no picture.
// The header, its size, bit depth and colour type, decide what a decoded
// pixel takes. A picture that could be decoded is one whose pixels' stream
// holds its rows and no more (holdsOnlyItsRows): a few kilobytes of it can
// inflate to gigabytes, which the decoder would inflate whole. What the decoder is to read (the
// chunks it uses, in their order, each with its own checksum) is given back when asked.
Judgement judgePng(const QByteArray &bytes, QByteArray *decoded = nullptr)
{
    Judgement judgement;
    judgement.format = pngFormat;
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qint64 size = bytes.size();
    QByteArray kept = pngSignature;
    QVector<QPair<qint64, qint64>> pixels;
    bool ended = false;
    qint64 at = pngSignature.size();
    while (!ended) {
        if (size - at < 12) {
            return judgement;
        }
        const qint64 length = bigEndian32(data + at);
        if (length > 0x7fffffff || length > size - at - 12 || !isChunkType(data + at + 4)) {
            return judgement;
        }
        const QByteArray type(bytes.constData() + at + 4, 4);
        const bool first = at == pngSignature.size();
        if (first != (type == "IHDR") || (first && length != 13) ||
            (!isDecoded(type) && (data[at + 4] & 0x20) == 0)) {
            return judgement;
        }
        if (type == "IDAT") {
            pixels.append({at + 8, length});
        }
        ended = type == "IEND";
        if (decoded && isDecoded(type)) {
            kept.append(bytes.constData() + at, int(length + 12));
        }
        at += length + 12;
    }
    if (pixels.isEmpty()) {
        return judgement;
    }
    const quint32 width = bigEndian32(data + 16);
    const quint32 height = bigEndian32(data + 20);
    const int bitDepth = data[24];
    const int colourType = data[25];
    // One compression and one filter method; no interlacing or Adam7.
    const int interlace = data[28];
    if (data[26] != 0 || data[27] != 0 || interlace > 1) {
        return judgement;
    }
    const bool validDepth = colourType == 0   ? QList<int>{1, 2, 4, 8, 16}.contains(bitDepth)
                            : colourType == 3 ? QList<int>{1, 2, 4, 8}.contains(bitDepth)
                            : colourType == 2 || colourType == 4 || colourType == 6
                                ? bitDepth == 8 || bitDepth == 16
                                : false;
    if (!validDepth || width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) {
        return judgement;
    }
    if (decoded) {
        *decoded = kept;
    }
    // Sixteen bits a channel decode into 8 bytes a pixel. Grey and palette
    // pixels decode into a byte or less, but scaling them takes a copy of 4
    // bytes a pixel; colour pixels are premultiplied in place.
    const qint64 bytesPerPixel = bitDepth == 16 ? 8 : colourType == 0 || colourType == 3 ? 5 : 4;
    judgement = judged(judgement, width, height, bytesPerPixel);
    const int channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    if (judgement.verdict == Judgement::Decodable &&
        !holdsOnlyItsRows(bytes, pixels,
                          rowsBytes(width, height, channels * bitDepth, interlace))) {
        judgement.verdict = Judgement::NotAPicture;
    }
    return judgement;
}

// What the markers of a JPEG name, read as the decoder reads them: a segment
// is skipped by its length, the entropy-coded data after a scan's header up
// to the next marker that is neither a stuffed byte (FF 00) nor a restart
// (FF D0 to FF D7). Bytes between segments and fill bytes (FF FF) are
// skipped, as the decoder skips them; it stops at the end of the picture.
class JpegMarkers
{
public:
    explicit JpegMarkers(const QByteArray &bytes)
        : m_data(reinterpret_cast<const uchar *>(bytes.constData())), m_size(bytes.size())
    {
    }

    Judgement judge()
    {
        Judgement judgement;
        judgement.format = jpegFormat;
        qint64 at = 2;
        while (true) {
            const int marker = nextMarker(&at);
            if (marker < 0 || marker == 0xd9) {
                break;
            }
            if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) {
                continue;
            }
            if (at + 2 > m_size) {
                break;
            }
            const qint64 length = bigEndian16(m_data + at);
            if (length < 2 || at + length > m_size) {
                break;
            }
            if (isFrame(marker) && !readFrame(marker, at + 2, length - 2)) {
                return judgement;
            }
            if (marker == 0xda && (!m_frameSize.isValid() || !readScan(at + 2, length - 2))) {
                return judgement;
            }
            at += length;
            if (marker == 0xda) {
                if (++judgement.scans > kMaximumScans) {
                    judgement.verdict = Judgement::TooManyScans;
                    return judgement;
                }
                at = afterEntropyCodedData(at);
            }
        }
        if (!m_frameSize.isValid()) {
            return judgement;
        }
        // libjpeg decodes a sequential picture of one scan that holds every
        // component a row of blocks at a time. Any other picture (one of
        // more scans, and so one whose first scan holds fewer components
        // than the frame, or a progressive one) is read whole into the
        // coefficients of every component before its first row is given.
        const bool buffered = m_progressive || judgement.scans > 1 || m_partialScans > 0;
        const int scans = judgement.scans;
        judgement = judged(judgement, quint32(m_frameSize.width()), quint32(m_frameSize.height()),
                           4, buffered ? m_coefficientBytes : 0);
        judgement.scans = scans;
        return judgement;
    }

private:
    // The marker at or after the position (its code), the position moved
    // past it; -1 at the end of the data.
    int nextMarker(qint64 *at) const
    {
        qint64 i = *at;
        while (i < m_size) {
            while (i < m_size && m_data[i] != 0xff) {
                ++i;
            }
            while (i < m_size && m_data[i] == 0xff) {
                ++i;
            }
            if (i >= m_size) {
                break;
            }
            const int marker = m_data[i++];
            if (marker != 0) {
                *at = i;
                return marker;
            }
        }
        *at = m_size;
        return -1;
    }

    // The position of the marker that ends the scan's data.
    qint64 afterEntropyCodedData(qint64 at) const
    {
        while (at < m_size) {
            if (m_data[at] != 0xff) {
                ++at;
                continue;
            }
            qint64 next = at + 1;
            while (next < m_size && m_data[next] == 0xff) {
                ++next;
            }
            if (next >= m_size) {
                return m_size;
            }
            const uchar code = m_data[next];
            if (code != 0 && (code < 0xd0 || code > 0xd7)) {
                return at;
            }
            at = next + 1;
        }
        return m_size;
    }

    static bool isFrame(int marker)
    {
        return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 &&
               marker != 0xcc;
    }

    // The frame's size and components; a second frame, or one the decoder
    // could not take, makes no picture.
    bool readFrame(int marker, qint64 at, qint64 length)
    {
        if (m_frameSize.isValid() || length < 6) {
            return false;
        }
        const int height = int(bigEndian16(m_data + at + 1));
        const int width = int(bigEndian16(m_data + at + 3));
        const int components = m_data[at + 5];
        if (width == 0 || height == 0 || components == 0 || length < 6 + 3 * components) {
            return false;
        }
        int maxH = 1;
        int maxV = 1;
        QVector<QPair<int, int>> sampling;
        for (int c = 0; c < components; ++c) {
            const uchar factors = m_data[at + 6 + 3 * c + 1];
            const int h = factors >> 4;
            const int v = factors & 0x0f;
            if (h < 1 || h > 4 || v < 1 || v > 4) {
                return false;
            }
            maxH = qMax(maxH, h);
            maxV = qMax(maxV, v);
            sampling.append({h, v});
        }
        // A picture read whole keeps every coefficient (2 bytes, 64 a
        // block) of every component until its last scan.
        const qint64 mcuColumns = ceilDivided(width, 8 * maxH);
        const qint64 mcuRows = ceilDivided(height, 8 * maxV);
        for (const auto &factors : sampling) {
            m_coefficientBytes += mcuColumns * factors.first * mcuRows * factors.second * 128;
        }
        m_components = components;
        m_progressive = marker == 0xc2 || marker == 0xc6 || marker == 0xca || marker == 0xce;
        m_frameSize = QSize(width, height);
        return true;
    }

    // A scan's header: the components it holds (one to four, each two
    // bytes), then the spectral selection and approximation; a header of
    // another length makes no picture, as the decoder refuses it.
    bool readScan(qint64 at, qint64 length)
    {
        if (length < 1) {
            return false;
        }
        const int components = m_data[at];
        if (components < 1 || components > 4 || length != 4 + 2 * components) {
            return false;
        }
        if (components < m_components) {
            ++m_partialScans;
        }
        return true;
    }

    const uchar *m_data;
    const qint64 m_size;
    QSize m_frameSize;
    int m_components = 0;
    bool m_progressive = false;
    qint64 m_coefficientBytes = 0;
    // The scans that hold fewer components than the frame.
    int m_partialScans = 0;
};

} // namespace

Judgement judge(const QByteArray &bytes)
{
    if (bytes.startsWith(jpegSignature)) {
        return JpegMarkers(bytes).judge();
    }
    if (bytes.startsWith(pngSignature)) {
        return judgePng(bytes);
    }
    return Judgement();
}

QSize fitted(const QSize &size, const QSize &shown)
{
    if (shown.isEmpty() || (size.width() <= shown.width() && size.height() <= shown.height())) {
        return size;
    }
    const QSize scaled = size.scaled(shown, Qt::KeepAspectRatio);
    return QSize(qMax(1, scaled.width()), qMax(1, scaled.height()));
}

QImage decode(const QByteArray &bytes, const QSize &shown, Judgement *judgement)
{
    // A PNG is decoded from the chunks it is judged by and shown with, no
    // others.
    QByteArray given = bytes;
    const Judgement judged =
        bytes.startsWith(pngSignature) ? judgePng(bytes, &given) : judge(bytes);
    if (judgement) {
        *judgement = judged;
    }
    if (judged.verdict != Judgement::Decodable) {
        return QImage();
    }
    QBuffer buffer;
    buffer.setData(given);
    buffer.open(QIODevice::ReadOnly);
    // The one reader of the format its bytes show: no other image plug-in is
    // asked, by name or by content.
    QImageReader reader(&buffer, judged.format);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    if (reader.size() != judged.size) {
        return QImage();
    }
    const QSize target = fitted(judged.size, shown);
    if (judged.format == jpegFormat) {
        if (target != judged.size) {
            reader.setScaledSize(target);
        }
        return reader.read();
    }
    QImage picture = reader.read();
    if (picture.isNull() || picture.size() == target) {
        return picture;
    }
    // Smooth scaling works on premultiplied pixels: converted in place, the
    // picture is never held twice.
    if (picture.format() == QImage::Format_ARGB32) {
        picture = std::move(picture).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    } else if (picture.format() == QImage::Format_RGBA64) {
        picture = std::move(picture).convertToFormat(QImage::Format_RGBA64_Premultiplied);
    }
    return std::move(picture).scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace KEPPictures
