#include "KEPReportLayout.h"

#include "KEPPictures.h"
#include "KEPReportData.h"
#include "KEPReportTextBlock.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace KEPReport {

namespace {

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

qreal bottomOf(const std::vector<Box> &boxes)
{
    qreal bottom = 0;
    for (const Box &box : boxes) {
        bottom = qMax(bottom, box.y + box.h);
    }
    return bottom;
}

// Moves boxes down by the growth of what stands above them, and up into the
// space of collapsed boxes. A box follows the nearest boxes above it, and any
// box above it that grew. 'y' holds each box's original top on entry and
// 'originalHeights' the heights it was designed with.
void pushDown(std::vector<Box> &boxes, const std::vector<qreal> &originalHeights)
{
    const size_t count = boxes.size();
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return boxes[a].y < boxes[b].y; });
    std::vector<qreal> shift(count, 0);
    std::vector<size_t> placed;
    for (size_t index : order) {
        const qreal top = boxes[index].y;
        qreal nearest = -std::numeric_limits<qreal>::max();
        for (size_t j : placed) {
            const qreal bottom = boxes[j].y + originalHeights[j];
            if (bottom <= top + kEpsilon) {
                nearest = qMax(nearest, bottom);
            }
        }
        bool found = false;
        qreal best = 0;
        for (size_t j : placed) {
            const qreal bottom = boxes[j].y + originalHeights[j];
            if (bottom > top + kEpsilon) {
                continue;
            }
            const qreal moved = shift[j] + boxes[j].h - originalHeights[j];
            if (bottom >= nearest - kEpsilon || moved > 0) {
                best = found ? qMax(best, moved) : moved;
                found = true;
            }
        }
        shift[index] = found ? best : 0;
        placed.push_back(index);
    }
    for (size_t i = 0; i < count; ++i) {
        boxes[i].y += shift[i];
    }
}

// Trailing white space and leading blank lines go; the indent of the first
// line stays.
QString trimmedValue(const QString &text)
{
    int end = text.size();
    while (end > 0 && text.at(end - 1).isSpace()) {
        --end;
    }
    int start = 0;
    for (int i = 0; i < end && text.at(i).isSpace(); ++i) {
        if (text.at(i) == QLatin1Char('\n')) {
            start = i + 1;
        }
    }
    return text.mid(start, end - start);
}

class Layouter : public ExpressionContext
{
public:
    Layouter(const ReportDocument &document, const DataSet &data,
             const QHash<QString, QVariant> &variables, int dpi, const LayoutBudget &budget)
        : m_document(document), m_data(data), m_variables(variables), m_dpi(dpi),
          m_device(MetricsDevice::forResolution(dpi)), m_budget(budget)
    {
        m_layout.dpi = dpi;
    }

    ReportLayout run()
    {
        m_clock.start();
        m_served.start();
        try {
            refuseTextsBeyondThePages();
            for (const PageDesc &page : m_document.pages) {
                layoutPage(page);
            }
        } catch (const Overrun &overrun) {
            ReportLayout failed;
            failed.dpi = m_dpi;
            failed.error = QStringLiteral("报表超出排版限制");
            failed.failure = KEPFailure::reportBeyond(overrun.limit, overrun.most);
            return failed;
        }
        return m_layout;
    }

    QVariant field(const QString &source, const QString &column) const override
    {
        const DataTable *table = m_data.table(source);
        if (!table) {
            warnOnce(QStringLiteral("report field names an unknown data source: ") + source);
            return QVariant();
        }
        const int index = table->columnIndex(column);
        if (index < 0) {
            if (table->rowCount() > 0) {
                warnOnce(QStringLiteral("report field names an unknown column: ") + source +
                         QLatin1Char('.') + column);
            }
            return QVariant();
        }
        // A source that no band runs through stands at its first row.
        return table->value(table == m_currentTable ? m_currentRow : 0, index);
    }

    QVariant variable(const QString &name) const override
    {
        if (name == QLatin1String("#PAGE")) {
            return m_pageNumber;
        }
        return m_variables.value(name);
    }

    int line(const QString &band) const override { return m_lines.value(band, 0); }

private:
    // Thrown where the layout crosses its budget, and caught by run().
    struct Overrun
    {
        KEPLimit limit;
        qint64 most;
    };

    void checkBudget()
    {
        if (m_budget.serve && m_served.hasExpired(LayoutBudget::kServeMilliseconds)) {
            serve();
        }
        if (m_layout.pages.size() > m_budget.mostPages) {
            throw Overrun{KEPLimit::ReportPages, m_budget.mostPages};
        }
        if (ownMilliseconds() > m_budget.mostMilliseconds) {
            throw Overrun{KEPLimit::ReportTime, m_budget.mostMilliseconds / 1000};
        }
    }

    // The caller's events, served between steps, take what time they take:
    // it is not the layout's, and a report that fits its budget is not
    // refused for a window that was busy meanwhile.
    void serve()
    {
        QElapsedTimer serving;
        serving.start();
        m_budget.serve();
        m_servingMilliseconds += serving.elapsed();
        m_served.start();
    }

    qint64 ownMilliseconds() const { return m_clock.elapsed() - m_servingMilliseconds; }

    // A report whose texts alone need more pages than it may have is
    // refused before it is laid out, where laying it out would take up to
    // its time bound to find that out.
    void refuseTextsBeyondThePages()
    {
        if (leastPages() > m_budget.mostPages) {
            throw Overrun{KEPLimit::ReportPages, m_budget.mostPages};
        }
    }

    // A number the layout's pages never fall below: on each page of the
    // template, the heights its bands' texts need at least (TextHeightBound),
    // one band below the other, over the page's height. Only what is cut
    // across pages counts: the texts of growing bands without a picture
    // (a band that holds one is never cut, and may run off its page), not
    // the page's own items, its footer or a band's captions and fixed
    // cells. It stops once it is past the budget.
    int leastPages()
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

    qreal leastBandHeight(const BandDesc &band)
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

    static bool holdsPicture(const ItemDesc &item)
    {
        return item.kind == ItemKind::Image ||
               std::any_of(item.children.begin(), item.children.end(), holdsPicture);
    }

    qreal leastItemHeight(const ItemDesc &item)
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
            return toUnits(heightBound(item.font).leastHeight(
                text, toPixels(item.geometry.width() - 2 * item.margin)));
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

    const TextHeightBound &heightBound(const QFont &font)
    {
        std::unique_ptr<TextHeightBound> &bound = m_heightBounds[font.key()];
        if (!bound) {
            bound = std::make_unique<TextHeightBound>(font, m_device);
        }
        return *bound;
    }

    qreal toUnits(qreal pixels) const { return pixels * 254.0 / m_dpi; }
    qreal toPixels(qreal units) const { return units * m_dpi / 254.0; }

    void warnOnce(const QString &text) const
    {
        if (!m_warned.contains(text)) {
            m_warned.insert(text);
            qWarning().noquote() << text;
        }
    }

    // Building ----------------------------------------------------------

    Box build(const ItemDesc &desc)
    {
        checkBudget();
        Box box;
        box.desc = &desc;
        box.x = desc.geometry.x();
        box.y = desc.geometry.y();
        box.w = desc.geometry.width();
        box.h = desc.geometry.height();
        switch (desc.kind) {
        case ItemKind::Text:
            buildText(desc, &box);
            break;
        case ItemKind::Image:
            buildImage(desc, &box);
            break;
        case ItemKind::HLayout: {
            qreal x = 0;
            qreal height = desc.geometry.height();
            for (const ItemDesc &child : desc.children) {
                Box cell = build(child);
                cell.x = x;
                cell.y = 0;
                x += cell.w;
                height = qMax(height, cell.h);
                box.children.push_back(std::move(cell));
            }
            // The cells of a row grow together.
            for (Box &cell : box.children) {
                cell.h = height;
            }
            box.h = height;
            break;
        }
        case ItemKind::VLayout: {
            qreal y = 0;
            qreal designed = 0;
            for (const ItemDesc &child : desc.children) {
                Box cell = build(child);
                cell.x = 0;
                cell.y = y;
                y += cell.h;
                designed += child.geometry.height();
                box.children.push_back(std::move(cell));
            }
            box.h = qMax<qreal>(0, desc.geometry.height() + y - designed);
            break;
        }
        }
        return box;
    }

    void buildText(const ItemDesc &desc, Box *box)
    {
        QString text = desc.content.evaluate(*this, desc.html);
        if (desc.trimValue) {
            text = trimmedValue(text);
        }
        if (desc.hideIfEmpty && !desc.html && text.trimmed().isEmpty()) {
            box->hidden = true;
            box->h = 0;
            return;
        }
        const TextBlock::Style style{
            desc.font,
            desc.alignment,
            desc.html,
            toPixels(desc.lineSpacing),
            QDeadlineTimer(qMax<qint64>(0, m_budget.mostMilliseconds - ownMilliseconds())),
            m_budget.serve ? std::function<void()>([this] { serve(); }) : std::function<void()>()};
        auto block = std::make_shared<const TextBlock>(
            text, style, toPixels(desc.geometry.width() - 2 * desc.margin), m_device);
        // A text laid out only in part ran out of the layout's time.
        if (!block->complete()) {
            throw Overrun{KEPLimit::ReportTime, m_budget.mostMilliseconds / 1000};
        }
        checkBudget();
        if (desc.hideIfEmpty && block->text(0, block->height()).trimmed().isEmpty()) {
            box->hidden = true;
            box->h = 0;
            return;
        }
        box->to = block->height();
        if (desc.autoHeight) {
            box->h = qMax(box->h, toUnits(block->height()) + 2 * desc.margin);
        } else {
            // A fixed cell shows the whole lines it has room for (at least one).
            const qreal fits = block->breakBefore(0, toPixels(box->h - 2 * desc.margin));
            if (fits > 0) {
                box->to = fits;
            }
        }
        box->block = std::move(block);
    }

    void buildImage(const ItemDesc &desc, Box *box)
    {
        QVariant value;
        if (!desc.datasource.isEmpty() && !desc.field.isEmpty()) {
            value = field(desc.datasource, desc.field);
        } else if (!desc.variable.isEmpty()) {
            value = desc.variable.evaluateValue(*this);
        }
        // A stored picture is judged before it is decoded, whatever a field
        // holds: a text is no picture, and names no file to read. Only the
        // template names a picture of its own, by its resource path. It is
        // decoded at the size of its cell; one far too large prints as an
        // empty cell, and the reader is told.
        QByteArray bytes;
        if (value.type() == QVariant::ByteArray) {
            bytes = value.toByteArray();
        } else if (value.toString().startsWith(QLatin1String(":/"))) {
            QFile resource(value.toString());
            if (resource.open(QIODevice::ReadOnly)) {
                bytes = resource.readAll();
            }
        }
        if (bytes.isEmpty()) {
            return;
        }
        KEPPictures::Judgement judgement;
        const QSize cell(qCeil(toPixels(box->w)), qCeil(toPixels(box->h)));
        box->image = KEPPictures::decode(bytes, cell, &judgement);
        if (judgement.verdict == KEPPictures::Judgement::TooLarge) {
            const QString notice = QStringLiteral("图片尺寸过大（%1*%2），打印时不予显示。")
                                       .arg(judgement.size.width())
                                       .arg(judgement.size.height());
            if (!m_layout.notices.contains(notice)) {
                m_layout.notices.append(notice);
            }
        }
    }

    // The band's items placed at their design positions, then moved by what
    // grew or collapsed above them; the band grows or shrinks with them.
    Box buildBand(const BandDesc &band)
    {
        Box box;
        std::vector<qreal> heights;
        for (const ItemDesc &item : band.items) {
            box.children.push_back(build(item));
            heights.push_back(item.geometry.height());
        }
        qreal designedBottom = 0;
        for (const ItemDesc &item : band.items) {
            designedBottom = qMax(designedBottom, item.geometry.bottom());
        }
        pushDown(box.children, heights);
        box.h = band.height;
        if (band.autoHeight) {
            box.h = qMax<qreal>(0, band.height + bottomOf(box.children) - designedBottom);
        }
        return box;
    }

    // Splitting ---------------------------------------------------------

    Split splitBox(const Box &box, qreal cut, Box *top, Box *rest)
    {
        if (!box.desc || box.desc->kind == ItemKind::VLayout) {
            return splitContainer(box, cut, top, rest);
        }
        switch (box.desc->kind) {
        case ItemKind::Text:
            return splitText(box, cut, top, rest);
        case ItemKind::HLayout:
            return splitRow(box, cut, top, rest);
        default:
            return Split::Cannot;
        }
    }

    Split splitText(const Box &box, qreal cut, Box *top, Box *rest)
    {
        *top = box;
        top->h = cut;
        *rest = box;
        rest->y = 0;
        rest->h = 2 * box.desc->margin;
        if (box.hidden || !box.block || box.from >= box.to - kPixelTolerance) {
            rest->from = box.to;
            return Split::Done;
        }
        const qreal end = box.block->breakBefore(box.from, toPixels(cut - 2 * box.desc->margin));
        if (end <= box.from + kPixelTolerance) {
            return Split::Cannot;
        }
        // A caption is never cut below the top of a page: the row it heads
        // starts the next page instead, and only a value continues there.
        if (end < box.to - kPixelTolerance && m_keepShortCellsWhole &&
            box.desc->content.isLiteral()) {
            return Split::Cannot;
        }
        top->to = end;
        rest->from = end;
        if (end >= box.to - kPixelTolerance) {
            return Split::Done;
        }
        rest->h = toUnits(box.to - end) + 2 * box.desc->margin;
        return Split::Progress;
    }

    // How tall the content of a box is, without the room its row gives it.
    qreal contentHeight(const Box &box) const
    {
        if (box.hidden) {
            return 0;
        }
        if (box.desc && box.desc->kind == ItemKind::Text) {
            return box.block ? toUnits(box.to - box.from) + 2 * box.desc->margin : box.h;
        }
        if (box.children.empty()) {
            return box.h;
        }
        qreal bottom = 0;
        for (const Box &child : box.children) {
            bottom = qMax(bottom, child.y + contentHeight(child));
        }
        return bottom;
    }

    // A row is cut across all its cells at once, so that it continues on the
    // next page as a row. Below the top of a page only its tallest cells are
    // cut: a caption or a date beside a long text stays whole, on the page of
    // the text's first lines; where that is not possible the row starts the
    // next page.
    Split splitRow(const Box &row, qreal cut, Box *top, Box *rest)
    {
        *top = row;
        *rest = row;
        top->children.clear();
        rest->children.clear();
        bool progress = false;
        qreal restHeight = 0;
        qreal tallest = 0;
        for (const Box &cell : row.children) {
            tallest = qMax(tallest, contentHeight(cell));
        }
        for (const Box &cell : row.children) {
            Box upper;
            Box lower;
            const Split split = splitBox(cell, cut, &upper, &lower);
            if (split == Split::Cannot) {
                return Split::Cannot;
            }
            if (m_keepShortCellsWhole && split == Split::Progress &&
                contentHeight(cell) < tallest - kEpsilon) {
                return Split::Cannot;
            }
            progress = progress || split == Split::Progress;
            if (split == Split::Done && lower.desc && lower.desc->kind != ItemKind::Text) {
                lower.children.clear();
                lower.h = 0;
            }
            upper.x = lower.x = cell.x;
            upper.y = lower.y = 0;
            restHeight = qMax(restHeight, lower.h);
            top->children.push_back(std::move(upper));
            rest->children.push_back(std::move(lower));
        }
        for (Box &cell : top->children) {
            cell.h = cut;
        }
        for (Box &cell : rest->children) {
            cell.h = restHeight;
        }
        top->h = cut;
        rest->y = 0;
        rest->h = restHeight;
        return progress ? Split::Progress : Split::Done;
    }

    Split splitContainer(const Box &container, qreal cut, Box *top, Box *rest)
    {
        *top = container;
        *rest = container;
        top->children.clear();
        rest->children.clear();
        std::vector<qreal> restHeights;
        bool progress = false;
        const qreal bottomSpace = qMax<qreal>(0, container.h - bottomOf(container.children));
        for (const Box &child : container.children) {
            if (child.hidden) {
                continue;
            }
            if (child.y + child.h <= cut + kEpsilon) {
                top->children.push_back(child);
                progress = true;
                continue;
            }
            if (child.y >= cut - kEpsilon) {
                Box moved = child;
                moved.y = child.y - cut;
                rest->children.push_back(std::move(moved));
                restHeights.push_back(child.h);
                continue;
            }
            Box upper;
            Box lower;
            const Split split = splitBox(child, cut - child.y, &upper, &lower);
            const qreal belowCut = child.y + child.h - cut;
            if (split == Split::Cannot) {
                Box moved = child;
                moved.y = 0;
                rest->children.push_back(std::move(moved));
                restHeights.push_back(belowCut);
                continue;
            }
            progress = true;
            upper.x = child.x;
            upper.y = child.y;
            top->children.push_back(std::move(upper));
            if (split == Split::Progress) {
                lower.x = child.x;
                lower.y = 0;
                rest->children.push_back(std::move(lower));
                restHeights.push_back(belowCut);
            }
        }
        top->h = cut;
        if (!progress) {
            return Split::Cannot;
        }
        if (rest->children.empty()) {
            return Split::Done;
        }
        pushDown(rest->children, restHeights);
        rest->y = 0;
        rest->h = bottomOf(rest->children) + bottomSpace;
        return Split::Progress;
    }

    // Placing -----------------------------------------------------------

    LayoutPage &currentPage() { return m_layout.pages.last(); }

    void startPage(const PageDesc &page, bool resetNumber)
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

    void flatten(const std::vector<Box> &boxes, const QPointF &origin,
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

    void put(LayoutPage &page, const Box &box, const BandDesc *band, int row, int part,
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

    void putAtCursor(const Box &box, const BandDesc &band, int row, int part)
    {
        put(currentPage(), box, &band, row, part, QRectF(m_left, m_cursor, m_contentWidth, box.h));
    }

    // Places a band instance top-down; a band that does not fit goes to the
    // next page, and is cut across pages when it is splittable or taller
    // than a page.
    void placeBand(Box box, const BandDesc &band, int row)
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
            m_keepShortCellsWhole = true;
            if (split == Split::Cannot) {
                if (!atTop) {
                    newPage();
                    continue;
                }
                // Nothing of it fits on an empty page: print it as it is.
                putAtCursor(box, band, row, part);
                m_cursor += box.h;
                return;
            }
            putAtCursor(top, band, row, part++);
            if (split == Split::Done) {
                m_cursor = m_contentBottom;
                return;
            }
            newPage();
            box = std::move(rest);
        }
    }

    void newPage() { startPage(*m_page, false); }

    void emitBand(const BandDesc &band, int row = -1) { placeBand(buildBand(band), band, row); }

    // True when something of the band instance fits below 'above' more of
    // the page: all of it, or the first part of a band that is cut.
    bool startsBelow(qreal above, const Box &box, const BandDesc &band)
    {
        const qreal space = m_contentBottom - m_cursor - above;
        if (box.h <= space + kEpsilon) {
            return true;
        }
        const bool cut = band.splittable || box.h > m_contentBottom - m_contentTop + kEpsilon;
        Box top;
        Box rest;
        return cut && space > kEpsilon && splitContainer(box, space, &top, &rest) != Split::Cannot;
    }

    // A list's headers stand on the page of its first band instance: when
    // that would not start on this page below them, they start the next.
    void placeHeaders(const std::vector<const BandDesc *> &headers, std::vector<Box> boxes,
                      const Box *first, const BandDesc &band)
    {
        qreal height = 0;
        for (const Box &box : boxes) {
            height += box.h;
        }
        const bool atTop = m_cursor <= m_contentTop + kEpsilon;
        if (first && !atTop && !startsBelow(height, *first, band)) {
            newPage();
        }
        for (size_t i = 0; i < headers.size(); ++i) {
            placeBand(std::move(boxes[i]), *headers[i], -1);
        }
    }

    void emitData(const BandDesc &band)
    {
        const DataTable *table =
            band.datasource.isEmpty() ? nullptr : m_data.table(band.datasource);
        const int rows = table ? table->rowCount() : 0;
        // A band without a source, or naming one the template lacks, prints once.
        const bool once = !table || (rows == 0 && band.printIfEmpty);
        std::vector<const BandDesc *> headers;
        std::vector<Box> headerBoxes;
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
            if (row <= 0) {
                placeHeaders(headers, std::move(headerBoxes), &box, band);
            }
            placeBand(std::move(box), band, table ? row : -1);
        }
        m_currentTable = nullptr;
        m_currentRow = -1;
    }

    bool headsBandOfPage(const BandDesc &header) const
    {
        return std::any_of(m_page->bands.begin(), m_page->bands.end(), [&](const BandDesc &other) {
            return other.kind == BandKind::Data &&
                   other.name.compare(header.parentBand, Qt::CaseInsensitive) == 0;
        });
    }

    void layoutPage(const PageDesc &page)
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

        if (footer) {
            placeFooters(*footer, page, firstPage);
        }
    }

    void placeFooters(const BandDesc &footer, const PageDesc &page, int firstPage)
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
};

} // namespace

ReportLayout layoutReport(const ReportDocument &document, const DataSet &data,
                          const QHash<QString, QVariant> &variables, int dpi,
                          const LayoutBudget &budget)
{
    return Layouter(document, data, variables, dpi, budget).run();
}

} // namespace KEPReport
