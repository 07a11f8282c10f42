#pragma once

#include "KEPCause.h"
#include "KEPReportDocument.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

class QPainter;

namespace KEPReport {

class DataSet;
class TextBlock;

// A printed item: positions in 0.1 mm from the paper's top-left corner.
struct LayoutItem
{
    enum class Kind { Text, Image };
    Kind kind = Kind::Text;
    QString name;
    QRectF rect;
    QString text; // the part of the text on this page
    QFont font;
    int borders = 0;
    Qt::Alignment alignment;
    qreal margin = 0;
    std::shared_ptr<const TextBlock> block;
    qreal from = 0; // the part of the block on this page, in its pixels
    qreal to = 0;
    QImage image;
};

struct LayoutBand
{
    BandKind kind = BandKind::Data;
    QString name;
    int row = -1; // data row, -1 for bands printed once
    int part = 0; // 0, or the number of the continuation of a split band
    QRectF rect;
    QVector<LayoutItem> items;
};

struct LayoutPage
{
    QString name;   // title of the template page
    int number = 0; // page number as $V{#PAGE} prints it
    QSizeF size;
    QVector<LayoutBand> bands;
};

// A report laid out for one resolution: text is measured at that resolution,
// so the pages break where they break on the device.
struct ReportLayout
{
    int dpi = 0;
    QVector<LayoutPage> pages;
    QString error;
    // Where the report could not be made from its file (its data not read
    // whole, a bound of the layout crossed): the cause on the file, for the
    // one table of causes' words; error then says so only in short.
    KEPFailure failure;
    // What the pages leave out that the reader should know of (a stored
    // picture too large to decode), each said once.
    QStringList notices;
};

// What one layout may take: past any bound it stops, and the layout is a
// failure (BeyondLimits) naming the bound, without pages.
struct LayoutBudget
{
    // A declaration's report, all of its texts at their fields' limits,
    // stays far below this.
    static constexpr int kMostPages = 1000;
    static constexpr int kMostSeconds = 6;
    // The code points the texts laid out hold together, each one counted
    // whether it prints or not (a zero-width space, a joiner, a combining
    // mark, a format character): each costs the layout some 40 to 110
    // bytes, whatever its advance. About what 1,000 pages of 10.5-point
    // letters hold; a report's texts that need no more pages than the
    // budget's hold far fewer.
    static constexpr qint64 kMostCharacters = 4000000;

    int mostPages = kMostPages;
    qint64 mostCharacters = kMostCharacters;
    // The layout's own time: the events served between its steps do not
    // count.
    qint64 mostMilliseconds = qint64(kMostSeconds) * 1000;
    // Where given, called between steps of the layout, about every
    // kServeMilliseconds, so that the caller's thread serves its events.
    static constexpr int kServeMilliseconds = 30;
    std::function<void()> serve;
};

ReportLayout layoutReport(const ReportDocument &document, const DataSet &data,
                          const QHash<QString, QVariant> &variables, int dpi,
                          const LayoutBudget &budget = LayoutBudget());

// Paints one page in the device pixels of the layout's resolution, the
// paper's corner at the painter's origin; preview, printer and PDF all
// paint through it.
void paintPage(QPainter *painter, const ReportLayout &layout, int pageIndex);

} // namespace KEPReport
