#pragma once

#include "KEPResult.h"

#include <QList>

// Tests read through the model or a wrapper (anything with the row
// operations) into a list or a record they already hold.
namespace KEPTest {

// Appends every row of T's table; false when the read failed.
template <class Rows, class T> bool appendRows(Rows &source, QList<T> &rows)
{
    const KEPResult<QList<T>> read = source.template getAllRecords<T>();
    if (read.failed()) {
        return false;
    }
    rows.append(read.value());
    return true;
}

// Copies the first row of T's table into the record; false when the table
// has none or the read failed, the record then as it was.
template <class Rows, class T> bool readFirst(Rows &source, T &record)
{
    const KEPResult<T> read = source.template getFirstRecord<T>();
    if (!read.found()) {
        return false;
    }
    record = read.value();
    return true;
}

} // namespace KEPTest
