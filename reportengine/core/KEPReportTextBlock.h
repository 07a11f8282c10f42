#pragma once

#include <QDeadlineTimer>
#include <QFont>
#include <QPaintDevice>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QFontMetricsF;
class QPainter;
class QPointF;
class QTextDocument;
class QTextLayout;

namespace KEPReport {

// A paint device that only answers metrics: texts are measured with it at
// the resolution of the device they will be painted on.
class MetricsDevice : public QPaintDevice
{
public:
    // One device per resolution, kept for the life of the process, since
    // laid-out rich text keeps a pointer to it.
    static MetricsDevice *forResolution(int dpi);

    explicit MetricsDevice(int dpi);
    QPaintEngine *paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int m_dpi;
};

// The text of one item laid out in lines at a given width (device pixels at
// the measuring resolution). Positions are vertical offsets in pixels from
// the top of the text; a part of the text is the lines between two offsets.
class TextBlock
{
public:
    struct Style
    {
        QFont font;
        Qt::Alignment alignment;
        bool html = false;
        qreal lineSpacing = 0; // pixels between lines
        // Past it a plain text lays out no further lines (complete() false);
        // it moves on by the time serve takes.
        QDeadlineTimer deadline = QDeadlineTimer(QDeadlineTimer::Forever);
        // Where given, called between lines of a long text now and then
        // (see LayoutBudget::serve).
        std::function<void()> serve;
    };

    TextBlock(const QString &text, const Style &style, qreal width, MetricsDevice *device);
    ~TextBlock();
    TextBlock(const TextBlock &) = delete;
    TextBlock &operator=(const TextBlock &) = delete;

    qreal height() const { return m_height; }
    // False when the deadline cut the text's layout short.
    bool complete() const { return m_complete; }
    // The lowest line end at most 'limit' below 'from', among lines starting
    // at or after 'from'; 'from' itself when not even one line fits.
    qreal breakBefore(qreal from, qreal limit) const;
    // The original text of the lines between the offsets; the parts of a
    // text split at consecutive offsets join up to the whole text.
    QString text(qreal from, qreal to) const;
    void draw(QPainter *painter, const QPointF &topLeft, qreal from, qreal to) const;

private:
    struct Line
    {
        qreal top;
        qreal bottom;
        int paragraph; // plain text: the paragraph's layout
        int index;     // plain text: the line within it
        int start;     // plain text: index in m_text; rich text: document position
        int end;
    };

    bool inRange(const Line &line, qreal from, qreal to) const;
    // The first line that starts at or below the offset.
    std::vector<Line>::const_iterator firstFrom(qreal from) const;
    void layoutPlain(const Style &style, MetricsDevice *device);
    void layoutHtml(const QString &html, const Style &style, MetricsDevice *device);

    QString m_text;
    qreal m_width;
    std::vector<std::unique_ptr<QTextLayout>> m_paragraphs;
    std::unique_ptr<QTextDocument> m_document;
    std::vector<Line> m_lines;
    qreal m_height = 0;
    bool m_complete = true;
};

// The code points of the text: a pair of surrogates is one.
qint64 codePoints(const QString &text);

// The text as the report lays it out: a combining mark (nonspacing or
// enclosing) with no base to sit on, at the start of the text or after a
// format character (a zero-width space, word joiner, joiner or direction
// mark) or after another such mark, is dropped. Qt's word wrap of a line
// holding such marks among letters takes time quadratic in the line's
// length (a mark after a space, a hyphen or a letter does not). A mark on a
// letter, an emoji's variation selector or keycap, and every other
// character stay. The page count and the layout both read texts through it.
QString withoutStrayMarks(const QString &text);

// How tall a plain text of one font must be at least, found without laying
// it out: from the advances of its characters alone, each line holding at
// most the width's worth of them. Only characters whose advance shaping
// leaves about as it is are counted (those of the Latin, Greek, Cyrillic
// and Chinese scripts, digits and punctuation; no mark, joiner, symbol or
// character outside the basic plane), and those at half their advance
// and half the font's line height, so that kerning and ligatures never
// take a text below its bound. A text's layout is never less tall.
class TextHeightBound
{
public:
    TextHeightBound(const QFont &font, MetricsDevice *device);
    ~TextHeightBound();
    TextHeightBound(const TextHeightBound &) = delete;
    TextHeightBound &operator=(const TextHeightBound &) = delete;

    // In device pixels, at a width in device pixels.
    qreal leastHeight(const QString &text, qreal width) const;

private:
    qreal advance(QChar c) const;

    std::unique_ptr<QFontMetricsF> m_metrics;
    qreal m_lineHeight;
    // Advances by character, measured once (negative: not yet).
    mutable std::vector<float> m_advances;
};

} // namespace KEPReport
