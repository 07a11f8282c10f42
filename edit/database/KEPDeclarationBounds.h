#pragma once

#include "KEPRecordDefinition.h"
#include "KEPTextBounds.h"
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
// A text column is bounded by the field that edits it, and the field holds
// that bound (KEPTextBounds): the saves, the check and the viewing judge a
// text by the same figure. A one-line field holds at most 32767 UTF-16 code
// units (Qt's own limit, which no field of the client raises), each at most
// three UTF-8 bytes: 98,301 bytes, with room. A text field with a limit of
// its own holds its counted characters and blanks and line ends up to
// textFieldBytes; a free text field up to kMostTextBytes.
constexpr qint64 kMostLineTextBytes = qint64(128) << 10;
constexpr qint64 kMostTextBytes = KEPTextBounds::kMostFreeTextBytes;
constexpr qint64 kMostAttachmentBytes = qint64(8) << 20;
constexpr qint64 kMostOtherMaterialBytes = qint64(20) << 20;

// The bound of a text field whose limit is `limit` counted characters: 8
// bytes for each, in whole KiB.
constexpr qint64 textFieldBytes(qint64 limit)
{
    return KEPTextBounds::limitedTextBytes(limit);
}

// The longest text the column's field can hold (the forms name a field by
// its column, and a column's name means one kind of field in every table;
// where forms give a column's fields different limits, the highest).
qint64 mostTextBytes(const QString &columnName);

// The most rows a table's list page allows; 0 where its page sets no limit
// of its own (a single-record page, a list without a limit).
qint64 mostRows(const QString &tableName);
// The most rows a read of the table gives on a viewed file: its page's
// limit, else as many as the viewing's whole budget holds.
qint64 mostReadRows(const KEPTableDef &def);

// The definitions as the untrusted opening takes them.
QVector<KEPUntrustedTable> untrustedTables(const QVector<const KEPTableDef *> &tables);

} // namespace KEPDeclarationBounds
