// The page count before the layout: how many pages a report's texts need
// at least, found from their characters' advances without laying them out.

#include "KEPReportData.h"
#include "KEPReportLayouter.h"
#include "KEPReportTextBlock.h"

#include <algorithm>
#include <cmath>

namespace KEPReport {
namespace LayoutParts {

// A report whose texts alone need more pages than it may have, or hold
// more characters, is refused before it is laid out, where laying it out
// would take up to its time bound to find that out. Its pages are judged
// first: the characters of a report beyond its pages are not all counted.
void Layouter::refuseTextsBeyondThePages()
{
    m_characters = 0;
    if (leastPages() > m_budget.mostPages) {
        throw Overrun{KEPLimit::ReportPages, m_budget.mostPages};
    }
    if (m_characters > m_budget.mostCharacters) {
        throw Overrun{KEPLimit::ReportCharacters, m_budget.mostCharacters};
    }
    m_characters = 0;
}

// A number the layout's pages never fall below: on each page of the
// template, the heights its bands' texts need at least (TextHeightBound),
// one band below the other, over the page's height. Only what is cut
// across pages counts: the texts of growing bands without a picture
// (a band that holds one is never cut, and may run off its page), not
// the page's own items, its footer or a band's captions and fixed
// cells. It stops once it is past the budget. The characters of the texts
// it reads are counted on the way (m_characters): each of them is laid out.
int Layouter::leastPages()
{
    qint64 pages = 0;
    for (const PageDesc &page : m_document.pages) {
        const qreal room = page.size.height() - page.margins.top() - page.margins.bottom();
        if (room <= kEpsilon) {
            continue;
        }
        qreal height = 0;
        const auto pagesSoFar = [&] { return pages + qint64(std::ceil(height / room)); };
        for (const BandDesc &band : page.bands) {
            if (band.kind == BandKind::ReportHeader || band.kind == BandKind::ReportFooter) {
                height += leastBandHeight(band);
            } else if (band.kind == BandKind::Data) {
                const DataTable *table =
                    band.datasource.isEmpty() ? nullptr : m_data.table(band.datasource);
                const int rows = table ? table->rowCount() : 0;
                const bool once = !table || (rows == 0 && band.printIfEmpty);
                m_currentTable = table;
                for (int row = once ? -1 : 0; row < (once ? 0 : rows); ++row) {
                    m_currentRow = row;
                    height += leastBandHeight(band);
                    if (row % 64 != 63) {
                        continue;
                    }
                    // A long list serves events and keeps to the time
                    // as the layout does.
                    checkBudget();
                    if (pagesSoFar() > m_budget.mostPages) {
                        break;
                    }
                }
                m_currentTable = nullptr;
                m_currentRow = -1;
            }
            if (pagesSoFar() > m_budget.mostPages) {
                return m_budget.mostPages + 1;
            }
        }
        pages = qMax<qint64>(pages + 1, pagesSoFar());
    }
    return int(qMin<qint64>(pages, m_budget.mostPages + 1));
}

qreal Layouter::leastBandHeight(const BandDesc &band)
{
    if (!band.autoHeight) {
        return 0;
    }
    qreal tallest = 0;
    qreal designedBottom = 0;
    for (const ItemDesc &item : band.items) {
        if (holdsPicture(item)) {
            return 0;
        }
        tallest = qMax(tallest, leastItemHeight(item));
        designedBottom = qMax(designedBottom, item.geometry.bottom());
    }
    // A band grows by what its items grew below their designed bottom.
    return qMax<qreal>(0, tallest - qMax<qreal>(0, designedBottom - band.height));
}

bool Layouter::holdsPicture(const ItemDesc &item)
{
    return item.kind == ItemKind::Image ||
           std::any_of(item.children.begin(), item.children.end(), holdsPicture);
}

qreal Layouter::leastItemHeight(const ItemDesc &item)
{
    switch (item.kind) {
    case ItemKind::Text: {
        if (!item.autoHeight || item.html || item.content.isLiteral()) {
            return 0;
        }
        QString text = item.content.evaluate(*this);
        if (item.trimValue) {
            text = trimmedValue(text);
        }
        m_characters += codePoints(text);
        return toUnits(heightBound(item).leastHeight(
            withoutStrayMarks(text), toPixels(item.geometry.width() - 2 * item.margin)));
    }
    case ItemKind::HLayout: {
        qreal tallest = 0;
        for (const ItemDesc &child : item.children) {
            tallest = qMax(tallest, leastItemHeight(child));
        }
        return tallest;
    }
    case ItemKind::VLayout: {
        qreal height = 0;
        for (const ItemDesc &child : item.children) {
            height += leastItemHeight(child);
        }
        return height;
    }
    case ItemKind::Image:
        break;
    }
    return 0;
}

// Found by the item's font once, not once for each of its rows: a font's
// key is a string built anew each time it is asked for.
const TextHeightBound &Layouter::heightBound(const ItemDesc &item)
{
    const TextHeightBound *&known = m_itemBounds[&item];
    if (!known) {
        std::unique_ptr<TextHeightBound> &bound = m_heightBounds[item.font.key()];
        if (!bound) {
            bound = std::make_unique<TextHeightBound>(item.font, m_device);
        }
        known = bound.get();
    }
    return *known;
}

} // namespace LayoutParts
} // namespace KEPReport
