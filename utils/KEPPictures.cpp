#include "KEPPictures.h"

#include <QBuffer>
#include <QImageIOHandler>
#include <QImageReader>

namespace KEPPictures {

namespace {

Judgement judgeReader(QImageReader &reader)
{
    Judgement judgement;
    // Only a format whose header gives the size can be judged before it is
    // decoded.
    if (!reader.canRead() || !reader.supportsOption(QImageIOHandler::Size)) {
        return judgement;
    }
    judgement.size = reader.size();
    if (!judgement.size.isValid() || judgement.size.isEmpty()) {
        judgement.size = QSize();
        return judgement;
    }
    const qint64 pixels = qint64(judgement.size.width()) * judgement.size.height();
    const bool tooLarge = judgement.size.width() > kMaximumSide ||
                          judgement.size.height() > kMaximumSide || pixels > kMaximumPixels;
    judgement.verdict = tooLarge ? Judgement::TooLarge : Judgement::Decodable;
    return judgement;
}

} // namespace

Judgement judge(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return judgeReader(reader);
}

QImage decode(const QByteArray &bytes, Judgement *judgement)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const Judgement judged = judgeReader(reader);
    if (judgement) {
        *judgement = judged;
    }
    return judged.verdict == Judgement::Decodable ? reader.read() : QImage();
}

} // namespace KEPPictures
