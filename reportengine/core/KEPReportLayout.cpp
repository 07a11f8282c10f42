#include "KEPReportLayout.h"

#include "KEPPictures.h"
#include "KEPReportData.h"
#include "KEPReportLayouter.h"
#include "KEPReportTextBlock.h"

#include <QDebug>
#include <QFile>
#include <QtMath>

#include <algorithm>
#include <limits>

namespace KEPReport {

namespace LayoutParts {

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

Layouter::Layouter(const ReportDocument &document, const DataSet &data,
                   const QHash<QString, QVariant> &variables, int dpi, const LayoutBudget &budget)
    : m_document(document), m_data(data), m_variables(variables), m_dpi(dpi),
      m_device(MetricsDevice::forResolution(dpi)), m_budget(budget)
{
    m_layout.dpi = dpi;
}

Layouter::~Layouter() = default;

ReportLayout Layouter::run()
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

QVariant Layouter::field(const QString &source, const QString &column) const
{
    // Found by their names once: the data set finds a table and a column
    // whatever their letter case, building a string for each lookup, and
    // the page count and the layout ask for them in every row.
    auto found = m_fields.constFind(qMakePair(source, column));
    if (found == m_fields.constEnd()) {
        const DataTable *named = m_data.table(source);
        found = m_fields.insert(qMakePair(source, column),
                                {named, named ? named->columnIndex(column) : -1});
    }
    const DataTable *table = found->table;
    if (!table) {
        warnOnce(QStringLiteral("report field names an unknown data source: ") + source);
        return QVariant();
    }
    const int index = found->index;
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

QVariant Layouter::variable(const QString &name) const
{
    if (name == QLatin1String("#PAGE")) {
        return m_pageNumber;
    }
    return m_variables.value(name);
}

void Layouter::checkBudget()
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
void Layouter::serve()
{
    QElapsedTimer serving;
    serving.start();
    m_budget.serve();
    m_servingMilliseconds += serving.elapsed();
    m_served.start();
}

void Layouter::countCharacters(const QString &text)
{
    m_characters += codePoints(text);
    if (m_characters > m_budget.mostCharacters) {
        throw Overrun{KEPLimit::ReportCharacters, m_budget.mostCharacters};
    }
}

void Layouter::warnOnce(const QString &text) const
{
    if (!m_warned.contains(text)) {
        m_warned.insert(text);
        qWarning().noquote() << text;
    }
}

Box Layouter::build(const ItemDesc &desc)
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

void Layouter::buildText(const ItemDesc &desc, Box *box)
{
    QString text = desc.content.evaluate(*this, desc.html);
    if (desc.trimValue) {
        text = trimmedValue(text);
    }
    // Counted before any of it is laid out, whether it prints or not.
    countCharacters(text);
    text = withoutStrayMarks(text);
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

void Layouter::buildImage(const ItemDesc &desc, Box *box)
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
Box Layouter::buildBand(const BandDesc &band)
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

} // namespace LayoutParts

ReportLayout layoutReport(const ReportDocument &document, const DataSet &data,
                          const QHash<QString, QVariant> &variables, int dpi,
                          const LayoutBudget &budget)
{
    return LayoutParts::Layouter(document, data, variables, dpi, budget).run();
}

} // namespace KEPReport
