#pragma once

#include "KEPRecordDefinition.h"

#include <QSet>
#include <QString>

// The percentage columns of the table definitions: a share of a whole, from
// 0 to 100, as the percent fields of the row dialogs take it. The check and
// the list's check mode judge stored rows by the fields' own rule, so that a
// value the field marks never passes because it came from a file.

// The names of the table's percentage columns.
QSet<QString> columnPercentNames(const KEPTableDef &table);
// Those of T, built once per process.
template <typename T> const QSet<QString> &tablePercentNames()
{
    static const QSet<QString> names = columnPercentNames(T::tableDef());
    return names;
}

// Whether the column holds a percentage and the fields' rule refuses the
// text; every other column takes any.
bool refusesPercent(const QSet<QString> &percentNames, const QString &column,
                    const QString &text);
