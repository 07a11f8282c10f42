#pragma once

#include "KEPResult.h"

#include <QList>
#include <QString>
#include <QtTest>

// Tests read through the model or a wrapper (anything with the row
// operations) into a list or a record they already hold.
namespace KEPTest {

// What a read gave where a test wanted its row: its failure's cause, code
// and file, or that the table had no row.
inline QString unfound(const KEPResultDetail::Base &read)
{
    if (!read.failed()) {
        return QStringLiteral("the table has no row");
    }
    const KEPFailure &failure = read.failure();
    return QStringLiteral("the read failed: cause %1, code %2, errno %3, %4 (%5)")
        .arg(int(failure.cause))
        .arg(failure.code)
        .arg(failure.error)
        .arg(failure.path, failure.detail);
}

// The row, rows or count of a read that found them; a read that failed, or
// a first row of an empty table, fails the running test where KEP_FOUND
// stands, and gives the default value the test must not go on with.
template <class T>
T foundValue(const KEPResult<T> &read, const char *expression, const char *file, int line)
{
    if (!read.found()) {
        QTest::qVerify(false, expression, qPrintable(unfound(read)), file, line);
    }
    return read.value();
}

// The row of a read that found one, or a default row where the table has
// none; a read that failed fails the running test where KEP_ROW_OR_NONE
// stands.
template <class T>
T rowOrNone(const KEPResult<T> &read, const char *expression, const char *file, int line)
{
    if (read.failed()) {
        QTest::qVerify(false, expression, qPrintable(unfound(read)), file, line);
    }
    return read.found() ? read.value() : T();
}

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

// The value of a read that must have found it (KEPTest::foundValue): a test
// never takes value() of a read without asking whether it found its row.
#define KEP_FOUND(read) KEPTest::foundValue((read), #read, __FILE__, __LINE__)
#define KEP_ROW_OR_NONE(read) KEPTest::rowOrNone((read), #read, __FILE__, __LINE__)
