#pragma once

#include "KEPUntrustedDatabase.h"

#include <QString>
#include <QVector>

// The promises of the untrusted opening over any file, judged alike by the
// fuzz target and by the ordinary tests of its found inputs.
namespace KEPUntrustedPromises {

// The definitions of the declaration's tables with their bounds, as the
// viewer gives them: the fuzz target's road with tables.
const QVector<KEPUntrustedTable> &viewerTables();

// Opens the file at the path, unkeyed, through KEPUntrustedDatabase::open
// with the tables given, and says what promise it broke; empty where it
// kept them all (refused, or opened and read within the bounds):
// - refused, it leaves no connection open;
// - opened, its schema holds no more objects than a declaration may, and
//   the connection has no module (no virtual table of the file can
//   connect), SQLite's table-valued pragmas aside;
// - opened, no view, trigger or virtual table stands under the name of a
//   defined table, and with no tables given, the file holds none at all
//   (asked of SQLite's own table list, not of the schema's text);
// - every read of a defined table through the opened connection stays
//   within its row count, each value within its column's bound, all of
//   them within the budget of the read bytes.
QString broken(const QString &path, const QVector<KEPUntrustedTable> &tables);

} // namespace KEPUntrustedPromises
