#pragma once

#include "KEPCause.h"

#include <QByteArray>
#include <QString>
#include <QVector>

struct sqlite3;

// The one way a declaration file that may come from anyone is opened: the
// viewer's private copy, and any file the report engine opens by name. The
// storage and the report engine's driver both open through it, so that the
// settings, the judgement of the tables and the limits are the same on both
// roads.

// A column as the declaration defines it: its name, its declared type, the
// longest value (in bytes) a declaration can hold in it and what that bound
// is called when a file crosses it; whether a report prints it (the
// report's read then holds each of its values once more).
struct KEPUntrustedColumn
{
    QString name;
    QByteArray declaredType;
    qint64 mostBytes = 0;
    KEPLimit limit = KEPLimit::Value;
    bool printed = false;
};

// A table as the declaration defines it: every column (`id` included) and
// the most rows its page allows (0: only the whole budget bounds them).
struct KEPUntrustedTable
{
    QString name;
    QVector<KEPUntrustedColumn> columns;
    qint64 mostRows = 0;
};

namespace KEPUntrustedDatabase {

// The longest value any read gives: the largest attachment (15 MiB) with
// room. A column's own bound is usually far lower.
constexpr qint64 kLongestValue = qint64(20) << 20;
// What a viewing with its report may take of the process's memory, in all:
// the process as it stands before any row is read (kBaseBytes; an empty
// declaration's viewer peaks at 55 MB, with its report previewed, exported
// and printed at 84 MB), and the tables as the client holds them once read
// and shown and their report read and laid out (kMostContentBytes):
// - every value as the window keeps it (a text in UTF-16, at most
//   kTextWeight times its UTF-8 bytes; any other value its bytes), and
//   where a report prints its column kReportHoldings times more: the
//   report's data, and its pages laid out for the preview and the export
//   and once more for the print;
// - every row's record, model entries and cells (rowCost: a shown
//   work-experience row of 19 empty values costs the viewer 3.8 KB), and
//   where a report prints its table, its row of the report's data and its
//   cells on both layouts' pages (reportRowCost: a work-experience row of
//   the report, 11 empty cells, costs it 12 to 16 KB);
// - the largest row's values once more: SQLite holds them beside the
//   client's copy while that row is read.
constexpr qint64 kMostReadBytes = qint64(256) << 20;
constexpr qint64 kBaseBytes = qint64(88) << 20;
constexpr qint64 kMostContentBytes = kMostReadBytes - kBaseBytes;
constexpr qint64 kTextWeight = 2;
constexpr qint64 kReportHoldings = 3;
constexpr qint64 kRowCost = 1024;
constexpr qint64 kValueCost = 160;
constexpr qint64 kReportRowCost = 4096;
constexpr qint64 kReportValueCost = 1024;
// What one row of that many values costs once shown, beside the values.
constexpr qint64 rowCost(qint64 values)
{
    return kRowCost + values * kValueCost;
}
// What one row of a table a report prints costs the report, for that many
// printed values, beside the values: none where it prints none.
constexpr qint64 reportRowCost(qint64 printedValues)
{
    return printedValues > 0 ? kReportRowCost + printedValues * kReportValueCost : 0;
}
// What one row of the table costs, shown and reported, beside its values:
// every defined column as the read gives it, whatever the file holds.
qint64 rowCostOf(const KEPUntrustedTable &table);
// SQLite's own allocations in the process (its pages, the schema, the
// values of a row while it is read) stop at this bound.
constexpr qint64 kMostHeapBytes = qint64(256) << 20;
// The work one connection may do over its whole life, in virtual machine
// steps counted in groups of kStepsPerCheck: the viewing's budget, not one
// for each call.
constexpr int kStepsPerCheck = 1000;
constexpr int kMostChecks = 1000000;
// The most objects (rows of its schema) a file may hold: a declaration's
// tables (60) and SQLite's own (a declaration holds 61), with room. SQLite parses the whole schema
// at a connection's first statement, with a cost that grows with the
// square of its rows; a file with more is no declaration, and is refused
// once SQLite has read no more than a few rows past this bound.
constexpr int kMostSchemaObjects = 128;
// The longest text of one object of the schema (a declaration's longest,
// the CREATE TABLE of Declarer_BoShi, is 3,739 bytes), with room: SQLite
// refuses to read a longer one before it parses it.
constexpr qint64 kLongestSchemaText = qint64(16) << 10;
// The steps of SQLite's virtual machine that reading one row of the
// schema for its parse takes (SQLite 3.46: its five columns, the row, the
// next).
constexpr int kSchemaStepsPerObject = 7;

// Opens the file at the path read-only and immutable (no journal, WAL or
// lock file is looked for or made), without trusting its schema (no view,
// trigger or function of the file runs, and no module of a virtual table:
// the connection has none), keys it and judges it:
// - its schema at most kMostSchemaObjects objects, none of them longer
//   than kLongestSchemaText, judged while SQLite reads it, before it
//   parses more;
// - no view, trigger or virtual table under the name of a table of
//   `tables`; with no tables given, none in the file at all;
// - each table of `tables` the file holds has no column but the
//   definition's, named as the definition names it (in the same letter
//   case: the reads name the columns so), of the definition's declared
//   type, without default and
//   neither generated nor hidden (a defined column it lacks reads empty);
//   with no tables given, every table's columns are without default and
//   neither generated nor hidden;
// - no value longer than its column's bound (kLongestValue where none is
//   given), no table with more rows than its page allows, and all of them
//   together, as the client holds them, within kMostContentBytes.
// Returns SQLITE_OK with the open connection in *db, or SQLite's code with
// *error saying why (for the log) and nothing left open. Where given,
// *refusal says what the file was refused for: NotDeclaration for a table
// or column that is not a declaration's (with KEPLimit::SchemaObjects or
// SchemaText and its figure for a schema of more objects or a longer text
// than a declaration's), BeyondLimits with the bound it
// crossed; None for any other failure (a damaged or foreign file).
int open(const QString &path, const QByteArray &key, const QVector<KEPUntrustedTable> &tables,
         sqlite3 **db, QString *error, KEPFailure *refusal = nullptr);

// The bound a failure of SQLite's code on a connection of open() crossed:
// SQLITE_NOMEM its heap, SQLITE_TOOBIG its longest value, SQLITE_INTERRUPT
// its work budget (BeyondLimits without a path); None for any other code.
KEPFailure crossedBound(int code);

} // namespace KEPUntrustedDatabase
