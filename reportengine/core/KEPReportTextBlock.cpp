#include "KEPReportTextBlock.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <cmath>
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

// A line that starts this far or farther before the next break opportunity
// is broken anywhere. Qt's word wrapping looks for a word's end before it
// gives up and breaks the word, so that each line of a text without breaks
// would read all of the rest of it: a text of n characters would take n^2.
// A run this long never fits on one line of a report.
constexpr int kLongRun = 1000;

// How often a long text lets its caller serve events (LayoutBudget).
constexpr int kServeMilliseconds = 30;

// The runs of the text without a break opportunity that are kLongRun or
// longer: [start, end) pairs, in order.
std::vector<std::pair<int, int>> longRuns(const QString &text)
{
    std::vector<std::pair<int, int>> runs;
    if (text.size() < kLongRun) {
        return runs;
    }
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    int previous = 0;
    for (int at = breaks.toNextBoundary(); at >= 0; at = breaks.toNextBoundary()) {
        if (at - previous >= kLongRun) {
            runs.emplace_back(previous, at);
        }
        previous = at;
    }
    return runs;
}

// Whether a line starting at the position has kLongRun or more characters
// before the next break opportunity.
bool startsLongRun(const std::vector<std::pair<int, int>> &runs, int position)
{
    const auto after =
        std::upper_bound(runs.begin(), runs.end(), position,
                         [](int at, const std::pair<int, int> &run) { return at < run.first; });
    if (after == runs.begin()) {
        return false;
    }
    const std::pair<int, int> &run = *(after - 1);
    return position < run.second && run.second - position >= kLongRun;
}

// Whether shaping leaves the character's advance about as it stands alone
// (see TextHeightBound): no mark, joiner, symbol (an emoji sequence is one
// glyph) or character of a script whose letters join or compose.
bool keepsItsAdvance(QChar c)
{
    switch (c.category()) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Other:
        break;
    case QChar::Number_DecimalDigit:
    case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote:
    case QChar::Punctuation_Other:
    case QChar::Symbol_Math:
    case QChar::Symbol_Currency:
        return c.script() == QChar::Script_Common || c.script() == QChar::Script_Latin;
    default:
        return false;
    }
    switch (c.script()) {
    case QChar::Script_Latin:
    case QChar::Script_Greek:
    case QChar::Script_Cyrillic:
    case QChar::Script_Han:
        return true;
    default:
        return false;
    }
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

MetricsDevice::MetricsDevice(int dpi) : m_dpi(dpi) {}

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
    : m_text(text), m_width(qMax<qreal>(width, 1))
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
    QTextOption anywhere = option;
    anywhere.setWrapMode(QTextOption::WrapAnywhere);
    qreal y = 0;
    int start = 0;
    QElapsedTimer served;
    served.start();
    QDeadlineTimer deadline = style.deadline;
    const QStringList paragraphs = m_text.split(QLatin1Char('\n'));
    for (int p = 0; p < paragraphs.size(); ++p) {
        const QString &paragraph = paragraphs.at(p);
        auto layout = std::make_unique<QTextLayout>(paragraph, style.font, device);
        const std::vector<std::pair<int, int>> runs = longRuns(paragraph);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            // Each line reads its wrap mode as it is laid out.
            if (!runs.empty()) {
                layout->setTextOption(startsLongRun(runs, line.textStart()) ? anywhere : option);
            }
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
            if (m_lines.size() % 64 != 0) {
                continue;
            }
            if (deadline.hasExpired()) {
                m_complete = false;
                break;
            }
            if (style.serve && served.hasExpired(kServeMilliseconds)) {
                // The events served are not the text's layout: its deadline
                // moves on by their time.
                QElapsedTimer serving;
                serving.start();
                style.serve();
                if (!deadline.isForever()) {
                    deadline = QDeadlineTimer(deadline.remainingTime() + serving.elapsed());
                }
                served.start();
            }
        }
        layout->endLayout();
        // The line break belongs to the paragraph's last line.
        start += paragraph.size() + 1;
        if (p + 1 < paragraphs.size() && !m_lines.empty()) {
            m_lines.back().end = start;
        }
        m_paragraphs.push_back(std::move(layout));
        if (!m_complete) {
            break;
        }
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

std::vector<TextBlock::Line>::const_iterator TextBlock::firstFrom(qreal from) const
{
    // Lines stand in order, each below the one before.
    return std::lower_bound(m_lines.begin(), m_lines.end(), from - kTolerance,
                            [](const Line &line, qreal at) { return line.top < at; });
}

qreal TextBlock::breakBefore(qreal from, qreal limit) const
{
    qreal result = from;
    for (auto it = firstFrom(from); it != m_lines.end(); ++it) {
        const Line &line = *it;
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
    for (auto it = firstFrom(from); it != m_lines.end() && it->top <= to + kTolerance; ++it) {
        const Line &line = *it;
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
    return cursor.selectedText()
        .replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
        .replace(QChar::LineSeparator, QLatin1Char('\n'));
}

qint64 codePoints(const QString &text)
{
    qint64 lowSurrogates = 0;
    for (const QChar c : text) {
        lowSurrogates += c.isLowSurrogate() ? 1 : 0;
    }
    return text.size() - lowSurrogates;
}

QString withoutStrayMarks(const QString &text)
{
    QString kept;
    bool strayed = false;
    bool noBase = true;
    for (int at = 0; at < text.size();) {
        const bool pair = text.at(at).isHighSurrogate() && at + 1 < text.size() &&
                          text.at(at + 1).isLowSurrogate();
        const uint code =
            pair ? QChar::surrogateToUcs4(text.at(at), text.at(at + 1)) : text.at(at).unicode();
        const int length = pair ? 2 : 1;
        const QChar::Category category = QChar::category(code);
        const bool mark = category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing;
        if (mark && noBase) {
            if (!strayed) {
                kept.reserve(text.size());
                kept = text.left(at);
                strayed = true;
            }
        } else {
            if (strayed) {
                kept.append(text.midRef(at, length));
            }
            if (!mark) {
                noBase = category == QChar::Other_Format;
            }
        }
        at += length;
    }
    return strayed ? kept : text;
}

TextHeightBound::TextHeightBound(const QFont &font, MetricsDevice *device)
    : m_metrics(std::make_unique<QFontMetricsF>(font, device)),
      m_lineHeight(m_metrics->height() / 2), m_advances(0x10000, -1)
{
}

TextHeightBound::~TextHeightBound() = default;

qreal TextHeightBound::advance(QChar c) const
{
    float &known = m_advances[c.unicode()];
    if (known < 0) {
        known = keepsItsAdvance(c) ? float(m_metrics->horizontalAdvance(c) / 2) : 0.0f;
    }
    return known;
}

qreal TextHeightBound::leastHeight(const QString &text, qreal width) const
{
    if (text.isEmpty()) {
        return 0;
    }
    // As TextBlock lays a text out: each paragraph on lines of its own, one
    // at least; a character wider than the line takes one by itself.
    const qreal line = qMax<qreal>(width, 1);
    qreal lines = 0;
    qreal paragraph = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) {
            lines += qMax<qreal>(1, std::ceil(paragraph / line));
            paragraph = 0;
        } else {
            paragraph += qMin(advance(c), line);
        }
    }
    lines += qMax<qreal>(1, std::ceil(paragraph / line));
    return lines * m_lineHeight;
}

void TextBlock::draw(QPainter *painter, const QPointF &topLeft, qreal from, qreal to) const
{
    const QPointF origin = topLeft - QPointF(0, from);
    if (!m_document) {
        for (auto it = firstFrom(from); it != m_lines.end() && it->top <= to + kTolerance; ++it) {
            const Line &line = *it;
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
