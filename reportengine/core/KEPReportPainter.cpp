/*
 * Paints one finished page of a layout with a QPainter. paintPage scales each item's rectangle
 * from tenths of a millimetre to pixels and hands it to the text or image routine, then draws the
 * borders of that band in a second pass. Nothing is measured or moved between pages here: the
 * layout has already settled which slice of a text each item shows.
 */
#include "KEPReportLayout.h"

#include "KEPReportTextBlock.h"

#include <QPainter>

namespace KEPReport {

namespace {

void paintText(QPainter *painter, const LayoutItem &item, const QRectF &rect, qreal scale)
{
    if (!item.block) {
        return;
    }
    const qreal margin = item.margin * scale;
    const QRectF inner = rect.adjusted(margin, margin, -margin, -margin);
    const qreal height = item.to - item.from;
    // A text cut across pages starts at the top of each part.
    const bool whole = item.from <= 0 && item.to >= item.block->height();
    qreal offset = 0;
    // Only an uncut text is aligned vertically. In an inner height of 100, a text 40 high starts
    // at 30 when centred and at 60 at the bottom.
    if (whole && (item.alignment & Qt::AlignVCenter)) {
        offset = (inner.height() - height) / 2;
    } else if (whole && (item.alignment & Qt::AlignBottom)) {
        offset = inner.height() - height;
    }
    // A text higher than its cell starts at the top, so its beginning stays visible.
    offset = qMax<qreal>(0, offset);
    // Up to one pixel of excess is let through as rounding; beyond that the text is clipped to the
    // cell.
    const bool overflows = height > inner.height() + 1;
    if (overflows) {
        painter->save();
        painter->setClipRect(rect, Qt::IntersectClip);
    }
    painter->setPen(Qt::black);
    item.block->draw(painter, inner.topLeft() + QPointF(0, offset), item.from, item.to);
    if (overflows) {
        painter->restore();
    }
}

void paintImage(QPainter *painter, const LayoutItem &item, const QRectF &rect)
{
    if (item.image.isNull()) {
        return;
    }
    QSizeF size = item.image.size();
    // The picture keeps its proportions and is centred: one of 400 by 200 in a rectangle of 100 by
    // 100 becomes 100 by 50, with 25 free above and below.
    size.scale(rect.size(), Qt::KeepAspectRatio);
    const QRectF target(rect.center() - QPointF(size.width() / 2, size.height() / 2), size);
    painter->drawImage(target, item.image);
}

void paintBorders(QPainter *painter, int borders, const QRectF &rect, const QPen &pen)
{
    if (!borders) {
        return;
    }
    painter->setPen(pen);
    if (borders & TopBorder) {
        painter->drawLine(rect.topLeft(), rect.topRight());
    }
    if (borders & BottomBorder) {
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    }
    if (borders & LeftBorder) {
        painter->drawLine(rect.topLeft(), rect.bottomLeft());
    }
    if (borders & RightBorder) {
        painter->drawLine(rect.topRight(), rect.bottomRight());
    }
}

} // namespace

void paintPage(QPainter *painter, const ReportLayout &layout, int pageIndex)
{
    if (pageIndex < 0 || pageIndex >= layout.pages.size() || layout.dpi <= 0) {
        return;
    }
    // An inch is 254 tenths of a millimetre, so at 300 dpi a width of 508 becomes 600 pixels.
    const qreal scale = layout.dpi / 254.0; // pixels per 0.1 mm
    QPen borderPen(Qt::black, scale);
    // Square caps carry each line half a pen width past its ends, which closes the corners where
    // two borders meet.
    borderPen.setCapStyle(Qt::SquareCap);
    painter->save();
    const auto rectOf = [scale](const LayoutItem &item) {
        return QRectF(item.rect.x() * scale, item.rect.y() * scale, item.rect.width() * scale,
                      item.rect.height() * scale);
    };
    for (const LayoutBand &band : layout.pages.at(pageIndex).bands) {
        for (const LayoutItem &item : band.items) {
            if (item.kind == LayoutItem::Kind::Text) {
                paintText(painter, item, rectOf(item), scale);
            } else {
                paintImage(painter, item, rectOf(item));
            }
        }
        // A picture laid over a cell (the photo in its frame) would hide the
        // grid lines it touches: they are drawn over everything.
        for (const LayoutItem &item : band.items) {
            paintBorders(painter, item.borders, rectOf(item), borderPen);
        }
    }
    painter->restore();
}

} // namespace KEPReport
