#include "KEPReportTextBlock.h"

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <climits>
#include <map>

namespace KEPReport {

namespace {

// Offsets closer than this (pixels) count as equal.
constexpr qreal kTolerance = 0.01;

// Rich-text layout reads lengths in its formats as pixels of the default
// resolution and scales them to the device; this is that resolution.
qreal richTextResolution()
{
    QFont probe;
    probe.setPointSizeF(72); // one inch
    return QFontInfo(probe).pixelSize();
}

} // namespace

MetricsDevice *MetricsDevice::forResolution(int dpi)
{
    static std::map<int, std::unique_ptr<MetricsDevice>> devices;
    std::unique_ptr<MetricsDevice> &device = devices[dpi];
    if (!device) {
        device = std::make_unique<MetricsDevice>(dpi);
    }
    return device.get();
}

MetricsDevice::MetricsDevice(int dpi)
    : m_dpi(dpi)
{
}

int MetricsDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return int(210 / 25.4 * m_dpi);
    case PdmHeight:
        return int(297 / 25.4 * m_dpi);
    case PdmWidthMM:
        return 210;
    case PdmHeightMM:
        return 297;
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return m_dpi;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    return 0;
}

TextBlock::TextBlock(const QString &text, const Style &style, qreal width, MetricsDevice *device)
    : m_text(text)
    , m_width(qMax<qreal>(width, 1))
{
    if (style.html) {
        layoutHtml(text, style, device);
    } else {
        layoutPlain(style, device);
    }
}

TextBlock::~TextBlock() = default;

void TextBlock::layoutPlain(const Style &style, MetricsDevice *device)
{
    QTextOption option(style.alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    qreal y = 0;
    int start = 0;
    const QStringList paragraphs = m_text.split(QLatin1Char('\n'));
    for (int p = 0; p < paragraphs.size(); ++p) {
        const QString &paragraph = paragraphs.at(p);
        auto layout = std::make_unique<QTextLayout>(paragraph, style.font, device);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(m_width);
            if (!m_lines.empty()) {
                y += style.lineSpacing;
            }
            line.setPosition(QPointF(0, y));
            const int lineStart = start + line.textStart();
            int lineEnd = lineStart + line.textLength();
            m_lines.push_back({y, y + line.height(), p, line.lineNumber(), lineStart, lineEnd});
            y += line.height();
        }
        layout->endLayout();
        // The line break belongs to the paragraph's last line.
        start += paragraph.size() + 1;
        if (p + 1 < paragraphs.size() && !m_lines.empty()) {
            m_lines.back().end = start;
        }
        m_paragraphs.push_back(std::move(layout));
    }
    m_height = y;
}

void TextBlock::layoutHtml(const QString &html, const Style &style, MetricsDevice *device)
{
    m_document = std::make_unique<QTextDocument>();
    m_document->documentLayout()->setPaintDevice(device);
    m_document->setDocumentMargin(0);
    m_document->setDefaultFont(style.font);
    QTextOption option(style.alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_document->setDefaultTextOption(option);
    m_document->setHtml(html);
    if (style.lineSpacing > 0) {
        QTextCursor cursor(m_document.get());
        cursor.select(QTextCursor::Document);
        QTextBlockFormat format;
        format.setLineHeight(style.lineSpacing * richTextResolution() / device->logicalDpiY(),
                             QTextBlockFormat::LineDistanceHeight);
        cursor.mergeBlockFormat(format);
    }
    m_document->setTextWidth(m_width);
    m_height = m_document->size().height();
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        const qreal top = layout->position().y();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int start = block.position() + line.textStart();
            m_lines.push_back({top + line.y(), top + line.y() + line.height(), 0, i, start,
                               start + line.textLength()});
        }
        if (!m_lines.empty() && block.next().isValid()) {
            m_lines.back().end = block.next().position();
        }
    }
}

bool TextBlock::inRange(const Line &line, qreal from, qreal to) const
{
    return line.top >= from - kTolerance && line.bottom <= to + kTolerance;
}

qreal TextBlock::breakBefore(qreal from, qreal limit) const
{
    qreal result = from;
    for (const Line &line : m_lines) {
        if (line.top < from - kTolerance) {
            continue;
        }
        if (line.bottom > from + limit + kTolerance) {
            break;
        }
        result = line.bottom;
    }
    return result;
}

QString TextBlock::text(qreal from, qreal to) const
{
    int start = -1;
    int end = -1;
    for (const Line &line : m_lines) {
        if (inRange(line, from, to)) {
            if (start < 0) {
                start = line.start;
            }
            end = line.end;
        }
    }
    if (start < 0) {
        return QString();
    }
    if (!m_document) {
        return m_text.mid(start, end - start);
    }
    QTextCursor cursor(m_document.get());
    cursor.setPosition(start);
    cursor.setPosition(qMin(end, m_document->characterCount() - 1), QTextCursor::KeepAnchor);
    return cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
        .replace(QChar::LineSeparator, QLatin1Char('\n'));
}

void TextBlock::draw(QPainter *painter, const QPointF &topLeft, qreal from, qreal to) const
{
    const QPointF origin = topLeft - QPointF(0, from);
    if (!m_document) {
        for (const Line &line : m_lines) {
            if (inRange(line, from, to)) {
                m_paragraphs[line.paragraph]->lineAt(line.index).draw(painter, origin);
            }
        }
        return;
    }
    painter->save();
    painter->translate(origin);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, from, m_width, to - from);
    context.palette.setColor(QPalette::Text, painter->pen().color());
    painter->setClipRect(context.clip, Qt::IntersectClip);
    m_document->documentLayout()->draw(painter, context);
    painter->restore();
}

} // namespace KEPReport
