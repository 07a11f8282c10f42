#pragma once

#include "KEPTableBinding.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QVector>

#include <utility>

class QHeaderView;
class QWidget;

// A list column's width: a fixed number of pixels, or a share of the
// primary screen's width, (screen width - less) / divisor in integer
// division (truncated toward zero), raised to atLeast when smaller.
struct KEPColumnWidth
{
    int column = 0;
    int fixed = 0;
    int less = 0;
    int divisor = 0;
    int atLeast = 0;

    static KEPColumnWidth fixedAt(int column, int width) { return {column, width, 0, 0, 0}; }
    static KEPColumnWidth screenShare(int column, int less, int divisor, int atLeast = 0)
    {
        return {column, 0, less, divisor, atLeast};
    }
    // The width on a screen of that width.
    int widthOn(int screenWidth) const;
};

// What a list page sets on its table beyond its form: header captions in
// place of the form's (none: the form's stay), column widths (columns not
// named keep the table's default; the last one stretches), hidden columns
// and the record columns shown, in table order (none: the record's own).
struct KEPListPageSetup
{
    // Braced set-ups may stop after any member; the rest stay empty.
    KEPListPageSetup(QStringList captions = {}, QVector<KEPColumnWidth> widths = {},
                     QList<int> hiddenColumns = {}, QStringList columns = {})
        : captions(std::move(captions)), widths(std::move(widths)),
          hiddenColumns(std::move(hiddenColumns)), columns(std::move(columns))
    {
    }

    QStringList captions;
    QVector<KEPColumnWidth> widths;
    QList<int> hiddenColumns;
    QStringList columns;
};

namespace KEPListPages {

// The width a header section needs to show the caption whole.
int captionWidth(const QHeaderView *header, const QString &caption);

int primaryScreenWidth();

// The widths of the setup on a screen of that width, column by column.
QVector<QPair<int, int>> columnWidths(const QVector<KEPColumnWidth> &widths, int screenWidth);

// Sets the setup on the page's table, the widths from the primary screen as
// it is now, lets the notes beside the page's buttons wrap where room is
// short, and, whenever the page comes into view, sizes the table's rows to
// their contents (rows whose texts wrap grow with them); the first time, a
// column narrower than its caption is widened to it first. Call it after the
// form is set up and before the table is bound.
void setUpListPage(QWidget *page, KEPAutoTableWidget *table, const KEPListPageSetup &setup);

// A list page's set-up and binding in one step, for a form that names its
// widgets as every list page's form does: tableWidget, addButton, delButton
// and saveButton (the edit button). The table is bound to T, edited in the
// row dialog D, with a fixed row limit or a joint provider (which the table
// takes over).
template <typename T, typename D, typename Form>
bool bindListPage(QWidget *page, Form *form, const KEPListPageSetup &setup, int limit,
                  KEPLoader<T> loader = {}, KEPRowDisplay<T> display = {})
{
    setUpListPage(page, form->tableWidget, setup);
    return bindTable<T, D>(form->tableWidget, form->addButton, form->delButton, form->saveButton,
                           std::move(loader), limit, std::move(display), setup.columns);
}

template <typename T, typename D, typename Form>
bool bindListPage(QWidget *page, Form *form, const KEPListPageSetup &setup,
                  ITableMetaDataProvider *provider, KEPLoader<T> loader = {},
                  KEPRowDisplay<T> display = {})
{
    setUpListPage(page, form->tableWidget, setup);
    return bindTable<T, D>(form->tableWidget, {form->addButton, form->delButton, form->saveButton},
                           provider, std::move(loader), std::move(display), setup.columns);
}

} // namespace KEPListPages
