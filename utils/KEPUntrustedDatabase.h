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
// is called when a file crosses it.
struct KEPUntrustedColumn
{
    QString name;
    QByteArray declaredType;
    qint64 mostBytes = 0;
    KEPLimit limit = KEPLimit::Value;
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
// What a viewing may take of the process's memory, in all: the process as
// it stands before any row is read (kBaseBytes; an empty declaration's
// viewer peaks at 55 MB), and the tables as the client holds them once
// read and shown (kMostContentBytes): every value as it is kept (a text in
// UTF-16, at most kTextWeight times its UTF-8 bytes; any other value its
// bytes) and every row's record, model entries and cells (rowCost: a
// shown work-experience row of 19 empty values costs the viewer 3.8 KB).
constexpr qint64 kMostReadBytes = qint64(256) << 20;
constexpr qint64 kBaseBytes = qint64(64) << 20;
constexpr qint64 kMostContentBytes = kMostReadBytes - kBaseBytes;
constexpr qint64 kTextWeight = 2;
constexpr qint64 kRowCost = 1024;
constexpr qint64 kValueCost = 160;
// What one row of that many values costs once shown, beside the values.
constexpr qint64 rowCost(qint64 values)
{
    return kRowCost + values * kValueCost;
}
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
