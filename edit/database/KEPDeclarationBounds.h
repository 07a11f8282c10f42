#pragma once

#include "KEPRecordDefinition.h"
#include "KEPUntrustedDatabase.h"

#include <QVector>

// What a declaration can hold, table by table, as the untrusted opening
// judges a file that may come from anyone: each column's declared type and
// longest value by its kind (an attachment's 5 MiB, the other material's
// 15 MiB, a text field's limit, a number), each with room, and the rows the
// list pages allow.
namespace KEPDeclarationBounds {

// The longest value of a column of each kind.
constexpr qint64 kMostIntegerBytes = 32;
// The longest line edit holds 32767 characters (Qt's limit), at most three
// UTF-8 bytes each; the free text fields take what is pasted into them.
constexpr qint64 kMostTextBytes = qint64(1) << 20;
constexpr qint64 kMostAttachmentBytes = qint64(8) << 20;
constexpr qint64 kMostOtherMaterialBytes = qint64(20) << 20;

// The most rows a table's list page allows; 0 where its page sets no limit
// of its own (a single-record page, a list without a limit).
qint64 mostRows(const QString &tableName);
// The most rows a read of the table gives on a viewed file: its page's
// limit, else as many as the viewing's whole budget holds.
qint64 mostReadRows(const KEPTableDef &def);

// The definitions as the untrusted opening takes them.
QVector<KEPUntrustedTable> untrustedTables(const QVector<const KEPTableDef *> &tables);

} // namespace KEPDeclarationBounds
