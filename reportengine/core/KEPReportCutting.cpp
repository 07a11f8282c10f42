// A band instance's boxes cut at a page's end: what stands above the cut
// prints on this page, the rest continues on the next.

#include "KEPReportLayouter.h"
#include "KEPReportTextBlock.h"

namespace KEPReport {
namespace LayoutParts {

Split Layouter::splitBox(const Box &box, qreal cut, Box *top, Box *rest)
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

Split Layouter::splitText(const Box &box, qreal cut, Box *top, Box *rest)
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
    if (end < box.to - kPixelTolerance && m_keepShortCellsWhole && box.desc->content.isLiteral()) {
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
qreal Layouter::contentHeight(const Box &box) const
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
Split Layouter::splitRow(const Box &row, qreal cut, Box *top, Box *rest)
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

Split Layouter::splitContainer(const Box &container, qreal cut, Box *top, Box *rest)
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

} // namespace LayoutParts
} // namespace KEPReport
