#pragma once

// The layout's own working parts, shared by its sources and by nothing else:
// KEPReportLayout.cpp runs it and builds each band instance's boxes,
// KEPReportPageCount.cpp counts the pages its texts need before anything is
// laid out, KEPReportCutting.cpp cuts a box at a page's end, and
// KEPReportPages.cpp places the bands on their pages.

#include "KEPReportExpression.h"
#include "KEPReportLayout.h"

#include <QElapsedTimer>
#include <QSet>

#include <map>
#include <memory>
#include <vector>

namespace KEPReport {

class DataTable;
class MetricsDevice;
class TextHeightBound;

namespace LayoutParts {

// Lengths closer than this (0.1 mm) count as equal.
constexpr qreal kEpsilon = 0.5;
// Pixel offsets closer than this count as equal.
constexpr qreal kPixelTolerance = 0.01;

// An item as laid out for one band instance; positions relative to its parent.
struct Box
{
    const ItemDesc *desc = nullptr; // null for a band or the page's own items
    qreal x = 0;
    qreal y = 0;
    qreal w = 0;
    qreal h = 0;
    bool hidden = false;
    std::shared_ptr<const TextBlock> block;
    qreal from = 0;
    qreal to = 0;
    QImage image;
    std::vector<Box> children;
};

// What splitting a box at a height gave.
enum class Split {
    Cannot,   // nothing could be put above the cut
    Done,     // everything is above the cut; nothing is left
    Progress, // some content is above the cut, the rest is left
};

qreal bottomOf(const std::vector<Box> &boxes);
void pushDown(std::vector<Box> &boxes, const std::vector<qreal> &originalHeights);
QString trimmedValue(const QString &text);

class Layouter : public ExpressionContext
{
public:
    Layouter(const ReportDocument &document, const DataSet &data,
             const QHash<QString, QVariant> &variables, int dpi, const LayoutBudget &budget);
    ~Layouter() override;

    ReportLayout run();

    QVariant field(const QString &source, const QString &column) const override;
    QVariant variable(const QString &name) const override;
    int line(const QString &band) const override { return m_lines.value(band, 0); }

private:
    // Thrown where the layout crosses its budget, and caught by run().
    struct Overrun
    {
        KEPLimit limit;
        qint64 most;
    };

    void checkBudget();
    // Counts the text's code points against the budget's characters.
    void countCharacters(const QString &text);
    void serve();
    qint64 ownMilliseconds() const { return m_clock.elapsed() - m_servingMilliseconds; }

    // The page count before the layout (KEPReportPageCount.cpp).
    void refuseTextsBeyondThePages();
    int leastPages();
    qreal leastBandHeight(const BandDesc &band);
    static bool holdsPicture(const ItemDesc &item);
    qreal leastItemHeight(const ItemDesc &item);
    const TextHeightBound &heightBound(const ItemDesc &item);

    qreal toUnits(qreal pixels) const { return pixels * 254.0 / m_dpi; }
    qreal toPixels(qreal units) const { return units * m_dpi / 254.0; }
    void warnOnce(const QString &text) const;

    // Building.
    Box build(const ItemDesc &desc);
    void buildText(const ItemDesc &desc, Box *box);
    void buildImage(const ItemDesc &desc, Box *box);
    Box buildBand(const BandDesc &band);

    // Cutting at a page's end (KEPReportCutting.cpp).
    Split splitBox(const Box &box, qreal cut, Box *top, Box *rest);
    Split splitText(const Box &box, qreal cut, Box *top, Box *rest);
    qreal contentHeight(const Box &box) const;
    Split splitRow(const Box &row, qreal cut, Box *top, Box *rest);
    Split splitContainer(const Box &container, qreal cut, Box *top, Box *rest);

    // Placing bands on pages (KEPReportPages.cpp).
    LayoutPage &currentPage() { return m_layout.pages.last(); }
    void startPage(const PageDesc &page, bool resetNumber);
    void flatten(const std::vector<Box> &boxes, const QPointF &origin,
                 QVector<LayoutItem> *items) const;
    void put(LayoutPage &page, const Box &box, const BandDesc *band, int row, int part,
             const QRectF &rect);
    void putAtCursor(const Box &box, const BandDesc &band, int row, int part);
    void placeBand(Box box, const BandDesc &band, int row);
    void newPage() { startPage(*m_page, false); }
    void emitBand(const BandDesc &band, int row = -1) { placeBand(buildBand(band), band, row); }
    bool startsBelow(qreal above, const Box &box, const BandDesc &band);
    void placeHeaders(const std::vector<const BandDesc *> &headers, std::vector<Box> boxes,
                      const Box *first, const BandDesc &band);
    void emitData(const BandDesc &band);
    bool headsBandOfPage(const BandDesc &header) const;
    void layoutPage(const PageDesc &page);
    void placeFooters(const BandDesc &footer, const PageDesc &page, int firstPage);

    const ReportDocument &m_document;
    const DataSet &m_data;
    const QHash<QString, QVariant> &m_variables;
    const int m_dpi;
    MetricsDevice *m_device;
    ReportLayout m_layout;

    const PageDesc *m_page = nullptr;
    int m_pageNumber = 0;
    qreal m_contentTop = 0;
    qreal m_contentBottom = 0;
    qreal m_left = 0;
    qreal m_contentWidth = 0;
    qreal m_cursor = 0;
    // Whether a row being cut keeps its shorter cells and its captions whole
    // (see splitRow and splitText).
    bool m_keepShortCellsWhole = true;

    const DataTable *m_currentTable = nullptr;
    int m_currentRow = -1;
    QHash<QString, int> m_lines;
    mutable QSet<QString> m_warned;
    const LayoutBudget m_budget;
    QElapsedTimer m_clock;
    QElapsedTimer m_served;
    qint64 m_servingMilliseconds = 0;
    std::map<QString, std::unique_ptr<TextHeightBound>> m_heightBounds;
    // Each field's table and column, found by their names once.
    struct FieldAt
    {
        const DataTable *table;
        int index;
    };
    mutable QHash<QPair<QString, QString>, FieldAt> m_fields;
    // Each text item's bound, found by its font once.
    QHash<const ItemDesc *, const TextHeightBound *> m_itemBounds;
    // The code points of the texts counted so far: by the page count, then
    // anew by the layout.
    qint64 m_characters = 0;
};

} // namespace LayoutParts
} // namespace KEPReport
