#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVector>

// Small declaration files for the report templates: one per item, written
// through the storage layer with every table of the schema.
namespace ReportFixtures {

struct Row
{
    QString table;
    QVariantHash values; // columns not named hold '' / 0 / empty bytes
};

// Long enough to run over more than one printed page.
QString longText(const QString &label, int paragraphs);

// A small ID photo.
QByteArray photo();

// Which rows a fixture declaration holds: every list with rows, or only the
// single-record forms (every list empty).
enum class Lists { Filled, Empty };

QVector<Row> manufacturing(int item, Lists lists);
QVector<Row> specialSupport(Lists lists);
QVector<Row> talent(int item);
// Audit rows for the special-support summary.
QVector<Row> audit();

// Writes a new keyed declaration file with all tables and the rows; false
// with the reason in 'error' on failure.
bool writeDeclaration(const QString &path, const QVector<Row> &rows, QString *error);

// Adds the recommending unit's summary table "Declarer" (outside the
// declaration schema) with the given rows.
bool writeSummaryTable(const QString &path, const QVector<QVariantHash> &rows, QString *error);

} // namespace ReportFixtures
