// The bands placed on their pages: top-down, a new page where the next
// does not fit, a list's headers with its first row, the footers last.

#include "KEPReportData.h"
#include "KEPReportLayouter.h"
#include "KEPReportTextBlock.h"

#include <algorithm>

namespace KEPReport {
namespace LayoutParts {

// Appends an empty page and puts the cursor at its top. m_contentTop must be set before. The
// number runs on from the previous template page unless this one resets it.
void Layouter::startPage(const PageDesc &page, bool resetNumber)
{
    m_pageNumber = resetNumber ? 1 : m_pageNumber + 1;
    LayoutPage layoutPage;
    layoutPage.name = page.name;
    layoutPage.number = m_pageNumber;
    layoutPage.size = page.size;
    m_layout.pages.append(layoutPage);
    m_cursor = m_contentTop;
    checkBudget();
}

// Turns the tree of boxes into a flat list in page coordinates. A box lies relative to its parent,
// so the origin grows on the way down: a container at (100, 50) in a band at (200, 300) puts its
// child at (10, 5) on (310, 355). A hidden box drops out with its children.
void Layouter::flatten(const std::vector<Box> &boxes, const QPointF &origin,
                       QVector<LayoutItem> *items) const
{
    for (const Box &box : boxes) {
        if (box.hidden) {
            continue;
        }
        if (!box.desc || box.desc->kind == ItemKind::HLayout ||
            box.desc->kind == ItemKind::VLayout) {
            flatten(box.children, origin + QPointF(box.x, box.y), items);
            continue;
        }
        LayoutItem item;
        item.name = box.desc->name;
        item.rect = QRectF(origin.x() + box.x, origin.y() + box.y, box.w, box.h);
        if (box.desc->kind == ItemKind::Text) {
            item.kind = LayoutItem::Kind::Text;
            item.font = box.desc->font;
            item.borders = box.desc->borders;
            item.alignment = box.desc->alignment;
            item.margin = box.desc->margin;
            // The slice of the block between from and to is what this part of a cut text shows;
            // item.text holds the same slice as a string.
            item.block = box.block;
            item.from = box.from;
            item.to = box.to;
            item.text = box.block ? box.block->text(box.from, box.to) : QString();
        } else {
            item.kind = LayoutItem::Kind::Image;
            item.image = box.image;
        }
        items->append(item);
    }
}

// A null band stands for the page's own items, which take the page's name. The box's own position
// is not used: its children are placed from the corner of rect.
void Layouter::put(LayoutPage &page, const Box &box, const BandDesc *band, int row, int part,
                   const QRectF &rect)
{
    LayoutBand layoutBand;
    layoutBand.kind = band ? band->kind : BandKind::PageItems;
    layoutBand.name = band ? band->name : page.name;
    layoutBand.row = row;
    layoutBand.part = part;
    layoutBand.rect = rect;
    flatten(box.children, rect.topLeft(), &layoutBand.items);
    page.bands.append(layoutBand);
}

// Leaves the cursor where it is: placeBand moves it.
void Layouter::putAtCursor(const Box &box, const BandDesc &band, int row, int part)
{
    put(currentPage(), box, &band, row, part, QRectF(m_left, m_cursor, m_contentWidth, box.h));
}

// Places a band instance top-down; a band that does not fit goes to the
// next page, and is cut across pages when it is splittable or taller
// than a page.
void Layouter::placeBand(Box box, const BandDesc &band, int row)
{
    const qreal pageSpace = m_contentBottom - m_contentTop;
    for (int part = 0;;) {
        const qreal space = m_contentBottom - m_cursor;
        if (box.h <= space + kEpsilon) {
            putAtCursor(box, band, row, part);
            m_cursor += box.h;
            return;
        }
        const bool atTop = m_cursor <= m_contentTop + kEpsilon;
        // A band that fits on an empty page moves there whole. With 300 left of 2000, a band of
        // 600 moves, while one of 2500 is cut here. At the top it must not move, or the loop would
        // never end.
        if (!band.splittable && !atTop && box.h <= pageSpace + kEpsilon) {
            newPage();
            continue;
        }
        Box top;
        Box rest;
        // On an empty page a band is cut wherever it must.
        m_keepShortCellsWhole = !atTop;
        const Split split =
            space > kEpsilon ? splitContainer(box, space, &top, &rest) : Split::Cannot;
        // Set back before anything else is split, so that the trial cut in startsBelow keeps short
        // cells whole.
        m_keepShortCellsWhole = true;
        if (split == Split::Cannot) {
            if (!atTop) {
                newPage();
                continue;
            }
            // Nothing of it fits on an empty page: print it as it is.
            putAtCursor(box, band, row, part);
            // The cursor may now stand below the content, which leaves negative space and sends
            // the next band to a new page.
            m_cursor += box.h;
            return;
        }
        putAtCursor(top, band, row, part++);
        // Nothing is left to carry over; the page counts as full.
        if (split == Split::Done) {
            m_cursor = m_contentBottom;
            return;
        }
        newPage();
        box = std::move(rest);
    }
}

// True when something of the band instance fits below 'above' more of
// the page: all of it, or the first part of a band that is cut.
bool Layouter::startsBelow(qreal above, const Box &box, const BandDesc &band)
{
    const qreal space = m_contentBottom - m_cursor - above;
    if (box.h <= space + kEpsilon) {
        return true;
    }
    // The same rule as in placeBand: a band taller than a page is cut even when it is not
    // splittable. The cut is only a trial, and both halves are dropped.
    const bool cut = band.splittable || box.h > m_contentBottom - m_contentTop + kEpsilon;
    Box top;
    Box rest;
    return cut && space > kEpsilon && splitContainer(box, space, &top, &rest) != Split::Cannot;
}

// A list's headers stand on the page of its first band instance: when
// that would not start on this page below them, they start the next.
void Layouter::placeHeaders(const std::vector<const BandDesc *> &headers, std::vector<Box> boxes,
                            const Box *first, const BandDesc &band)
{
    qreal height = 0;
    for (const Box &box : boxes) {
        height += box.h;
    }
    // At the top of a page a new one would gain no room. Without a first instance the headers have
    // nothing to stay with and go where the cursor is.
    const bool atTop = m_cursor <= m_contentTop + kEpsilon;
    if (first && !atTop && !startsBelow(height, *first, band)) {
        newPage();
    }
    for (size_t i = 0; i < headers.size(); ++i) {
        placeBand(std::move(boxes[i]), *headers[i], -1);
    }
}

// Builds the headers, then builds and places one band instance for each row. A band that prints
// once runs the loop with row -1 alone; a table of three rows runs it from 0 to 2.
void Layouter::emitData(const BandDesc &band)
{
    const DataTable *table = band.datasource.isEmpty() ? nullptr : m_data.table(band.datasource);
    const int rows = table ? table->rowCount() : 0;
    // A band without a source, or naming one the template lacks, prints once.
    const bool once = !table || (rows == 0 && band.printIfEmpty);
    std::vector<const BandDesc *> headers;
    std::vector<Box> headerBoxes;
    // Over an empty table a header is kept only if it or its list asks to print anyway.
    for (const BandDesc &other : m_page->bands) {
        if (other.kind == BandKind::DataHeader &&
            other.parentBand.compare(band.name, Qt::CaseInsensitive) == 0 &&
            (!table || rows > 0 || other.printAlways || band.printIfEmpty)) {
            headers.push_back(&other);
            headerBoxes.push_back(buildBand(other));
        }
    }
    if (!once && rows == 0) {
        placeHeaders(headers, std::move(headerBoxes), nullptr, band);
        return;
    }
    m_currentTable = table;
    for (int row = once ? -1 : 0; row < (once ? 0 : rows); ++row) {
        m_currentRow = row;
        if (row >= 0) {
            m_lines.insert(band.name, row + 1);
        }
        Box box = buildBand(band);
        // True on the first pass only, whether it starts at -1 or 0, as the header boxes are moved
        // away here. The row's box is built before, because its height decides where the headers
        // go.
        if (row <= 0) {
            placeHeaders(headers, std::move(headerBoxes), &box, band);
        }
        placeBand(std::move(box), band, table ? row : -1);
    }
    // Reset so that the bands after this list are not built with its last row.
    m_currentTable = nullptr;
    m_currentRow = -1;
}

// Such a header is placed by emitData together with its list; layoutPage places the others by
// themselves.
bool Layouter::headsBandOfPage(const BandDesc &header) const
{
    return std::any_of(m_page->bands.begin(), m_page->bands.end(), [&](const BandDesc &other) {
        return other.kind == BandKind::Data &&
               other.name.compare(header.parentBand, Qt::CaseInsensitive) == 0;
    });
}

void Layouter::layoutPage(const PageDesc &page)
{
    m_page = &page;
    const BandDesc *footer = nullptr;
    for (const BandDesc &band : page.bands) {
        if (band.kind == BandKind::PageFooter) {
            footer = &band;
            break;
        }
    }
    m_contentTop = page.margins.top();
    m_left = page.margins.left();
    m_contentWidth = page.size.width() - page.margins.left() - page.margins.right();
    startPage(page, page.resetPageNumber);
    const int firstPage = m_layout.pages.size() - 1;
    // Built once just for its height, after startPage has set the page number. On a page 2970 high
    // with a bottom margin of 100, a footer of 80 ends the content at 2790.
    const qreal footerHeight = footer ? buildBand(*footer).h : 0;
    m_contentBottom = page.size.height() - page.margins.bottom() - footerHeight;

    if (!page.items.empty()) {
        Box items;
        std::vector<qreal> heights;
        for (const ItemDesc &item : page.items) {
            items.children.push_back(build(item));
            heights.push_back(item.geometry.height());
        }
        pushDown(items.children, heights);
        // Placed from the page's corner, not its margins, and on the first page only. Being first
        // in the page's bands, they are painted beneath the others.
        put(currentPage(), items, nullptr, -1, 0, QRectF(QPointF(0, 0), page.size));
    }

    for (const BandDesc &band : page.bands) {
        switch (band.kind) {
        case BandKind::PageFooter:
        case BandKind::PageItems:
            break;
        case BandKind::DataHeader:
            if (!headsBandOfPage(band)) {
                emitBand(band);
            }
            break;
        case BandKind::Data:
            emitData(band);
            break;
        case BandKind::ReportHeader:
        case BandKind::ReportFooter:
            emitBand(band);
            break;
        }
    }

    // Footers wait until all bands are placed, since only then is the last page known.
    if (footer) {
        placeFooters(*footer, page, firstPage);
    }
}

// Builds the footer anew for each page under that page's number, then restores m_pageNumber so
// that the next template page counts on from the right one. A single page is both first and last,
// so either flag can suppress its footer.
void Layouter::placeFooters(const BandDesc &footer, const PageDesc &page, int firstPage)
{
    const int lastPage = m_layout.pages.size() - 1;
    const int pageNumber = m_pageNumber;
    for (int index = firstPage; index <= lastPage; ++index) {
        if ((index == firstPage && !footer.printOnFirstPage) ||
            (index == lastPage && !footer.printOnLastPage)) {
            continue;
        }
        LayoutPage &target = m_layout.pages[index];
        m_pageNumber = target.number;
        const Box box = buildBand(footer);
        put(target, box, &footer, -1, 0,
            QRectF(m_left, page.size.height() - page.margins.bottom() - box.h, m_contentWidth,
                   box.h));
    }
    m_pageNumber = pageNumber;
}

} // namespace LayoutParts
} // namespace KEPReport
