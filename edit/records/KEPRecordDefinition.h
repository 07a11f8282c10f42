#pragma once

#include <QString>
#include <QVector>

// What every record type says about its table: the column names in column
// order, the kind of value each column holds and how the completeness test
// treats it. The storage layer builds the table statements and the value
// bindings from it, the records build their by-name interface from it.

// The value type of a column: QString, qint64 or QByteArray.
enum class KEPColumnKind { Text, Integer, Bytes };

// Required columns are always checked, never-checked columns never; an
// optional column is checked only while the record's required-field set
// (its `_USE_FOR_CHECK` column) names it.
enum class KEPCheckClass { Optional, Required, Never };

struct KEPColumnDef
{
    QString name;
    KEPColumnKind kind;
    KEPCheckClass check;
};

// `columns` excludes `id` and ends with "_USE_FOR_CHECK" (Text, Optional).
struct KEPTableDef
{
    QString tableName;
    QVector<KEPColumnDef> columns;
};
