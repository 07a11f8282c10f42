#pragma once

#include "KEPRecordDefinition.h"

#include <QString>
#include <QVector>

// The text columns of the declaration's tables, as the tests of the viewing's
// bounds sweep them.
//
// A test executable that uses it lists KEPTextColumns.cpp among its own
// sources (it needs the storage's definitions and bounds).
namespace KEPTest {

// A text column of a declaration's table, with the longest text its field
// is judged by.
struct TextColumn
{
    const KEPTableDef *table;
    // The column's position in table->columns.
    int position;
    QString column;
    qint64 most;
};

// Every text column of every declaration table, table by table in the
// order of the definitions.
QVector<TextColumn> textColumns();

// What the viewing's budget counts for the column's text at its longest:
// twice its bytes (UTF-16) for the window, and as often again for each
// holding of the report where a report prints it.
qint64 heldAtMost(const TextColumn &text);

} // namespace KEPTest
