#pragma once

#include "KEPReportExpression.h"

#include <QByteArray>
#include <QFont>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

namespace KEPReport {

// Lengths are in the template's unit, 0.1 mm, unless a name says otherwise.

enum class ItemKind { Text, Image, HLayout, VLayout };

enum class BandKind { PageItems, ReportHeader, DataHeader, Data, PageFooter, ReportFooter };

enum Border { TopBorder = 1, BottomBorder = 2, LeftBorder = 4, RightBorder = 8 };

struct ItemDesc
{
    ItemKind kind = ItemKind::Text;
    QString name;
    QRectF geometry; // relative to the parent band, layout or page

    // Text items.
    Expression content;
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    int borders = 0;
    bool autoHeight = false;
    bool html = false;
    bool hideIfEmpty = false;
    bool trimValue = true;
    qreal margin = 4;
    qreal lineSpacing = 0;

    // Image items: a column of a data source, else the value of 'variable'
    // (image bytes, or the path of an image file).
    QString datasource;
    QString field;
    Expression variable;

    // Layouts: cells left to right (HLayout) or top to bottom (VLayout).
    std::vector<ItemDesc> children;
};

struct BandDesc
{
    BandKind kind = BandKind::Data;
    QString name;
    qreal height = 0;
    int index = 0;
    QString datasource;
    QString parentBand; // data headers: the data band they head
    bool printIfEmpty = false;
    bool printAlways = false;
    bool splittable = false;
    bool autoHeight = false;
    bool printOnFirstPage = true;
    bool printOnLastPage = true;
    std::vector<ItemDesc> items;
};

struct PageDesc
{
    QString name;
    QSizeF size = QSizeF(2100, 2970);
    QMarginsF margins; // in 0.1 mm, read from millimetres
    bool resetPageNumber = false;
    std::vector<ItemDesc> items; // placed on the paper, relative to its corner
    std::vector<BandDesc> bands; // in print order
};

struct ConnectionDesc
{
    QString name;
    QString databaseName;
};

struct QueryDesc
{
    QString name;
    QString text;
    QString connectionName;
};

struct VariableDesc
{
    QString name;
    QString value;
};

struct ReportDocument
{
    std::vector<PageDesc> pages;
    std::vector<ConnectionDesc> connections;
    std::vector<QueryDesc> queries;
    std::vector<VariableDesc> variables;
};

// Reads a template document. On failure returns false and puts the reason
// into 'error'; 'problems' collects what was read but cannot be used
// (unknown item classes, faulty expressions).
bool readTemplate(const QByteArray &bytes, ReportDocument *document, QString *error,
                  QStringList *problems);

} // namespace KEPReport
