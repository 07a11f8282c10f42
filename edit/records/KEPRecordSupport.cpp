/*
 * Builds the description of a record's table and works out which columns a row must have filled
 * in. Columns are added one at a time, then the setters refine them by name, and finish() sums up
 * the check classes, so it has to run after the last setCheck(). Most setters treat the last
 * column as the required-field set and refuse it, which makes them usable only once that column
 * has been added; setDecimal() is the exception. A row's required-field set is a text of column
 * names joined by '|', which the functions at the end take apart, edit and put together again.
 */
#include "KEPRecordSupport.h"

namespace KEPRecordDetail {

namespace {

// The definition of the table's text column of that name, else null.
KEPColumnDef *textColumnDefOf(TableMeta *meta, const QString &name)
{
    const int column = meta->indexOf(name);
    // The bounds are tested before at() is reached, so an unknown name cannot index the vector.
    // The last position is left out because it holds the required-field set: with 4 columns, 0 to
    // 2 pass and 3 does not.
    const bool textColumn = column >= 0 && column < meta->columns.size() - 1 &&
                            meta->def.columns.at(column).kind == KEPColumnKind::Text;
    Q_ASSERT_X(textColumn, "KEPRecords", "a date kind, percentage or ranking for no text column");
    // The pointer leads into the vector's own storage, so it must be used before another column is
    // appended, which may move the elements.
    return textColumn ? &meta->def.columns[column] : nullptr;
}

} // namespace

// Keeps `columns`, `captions` and `def.columns` parallel: one index reads the same column in all
// three, so nothing may be appended to one of them alone.
void TableMeta::addColumn(const QString &name, KEPColumnKind kind, const QString &caption)
{
    Q_ASSERT_X(!m_index.contains(name), "KEPRecords", "column named twice");
    // The size before the append is the position the new column is about to take: 0 for the first,
    // 1 for the second.
    m_index.insert(name, columns.size());
    columns.append(name);
    captions.append(caption);
    // Starts as Optional with no date, percentage, ranking or decimal rule; the setters change
    // that later.
    def.columns.append(
        KEPColumnDef{name, kind, KEPCheckClass::Optional, {}, false, KEPRankingKind::None, false});
}

void TableMeta::setCheck(const QString &name, KEPCheckClass check)
{
    // `id` and `_USE_FOR_CHECK` are members too, but no data columns.
    const int column = indexOf(name);
    // With 5 columns, positions 0 to 3 are data columns, and 4 is the required-field set. Unlike
    // the date and percentage setters, this takes columns of any kind, so a Bytes column can be
    // required.
    const bool dataColumn = column >= 0 && column < columns.size() - 1;
    Q_ASSERT_X(dataColumn, "KEPRecords", "check class for a name that is no data column");
    if (dataColumn)
        def.columns[column].check = check;
}

void TableMeta::setDate(const QString &name, const KEPDateColumnDef &date)
{
    if (KEPColumnDef *column = textColumnDefOf(this, name))
        column->date = date;
}

void TableMeta::setPercent(const QString &name)
{
    if (KEPColumnDef *column = textColumnDefOf(this, name))
        column->percent = true;
}

void TableMeta::setDecimal(const QString &name)
{
    // Set by the column's own entry, before the required-field set is added.
    const int column = indexOf(name);
    // The column being set may be the last one at this moment, so the test that leaves out the
    // last position would refuse it: with 5 columns so far, the newest is at 4.
    const bool textColumn = column >= 0 && def.columns.at(column).kind == KEPColumnKind::Text;
    Q_ASSERT_X(textColumn, "KEPRecords", "a decimal for no text column");
    if (textColumn)
        def.columns[column].decimal = true;
}

void TableMeta::setRanking(const QString &name, KEPRankingKind ranking)
{
    if (KEPColumnDef *column = textColumnDefOf(this, name))
        column->ranking = ranking;
}

// Collects the names in column order. It appends without clearing, so a second call would list
// each name twice. Optional columns go in neither list.
void TableMeta::finish()
{
    // qAsConst keeps the loop from detaching the shared vector, which would copy it.
    for (const KEPColumnDef &column : qAsConst(def.columns)) {
        if (column.check == KEPCheckClass::Required)
            requiredFields.append(column.name);
        else if (column.check == KEPCheckClass::Never)
            neverCheckedFields.append(column.name);
    }
}

// Returns positions in ascending column order, whatever the order of names in the set. For the set
// "email|time", the result is the Required columns plus those of the two that are Optional. Naming
// a Required column adds nothing, naming a Never column has no effect, and a name that matches no
// column is ignored.
QVector<int> TableMeta::checkedColumns(const QString &checkSet) const
{
    const QSet<QString> named = checkSetNames(checkSet);
    QVector<int> result;
    for (int column = 0; column < def.columns.size(); ++column) {
        const KEPColumnDef &c = def.columns.at(column);
        if (c.check == KEPCheckClass::Required ||
            (c.check == KEPCheckClass::Optional && named.contains(c.name)))
            result.append(column);
    }
    return result;
}

QStringList TableMeta::fieldsToCheck(const QString &checkSet) const
{
    QStringList result;
    for (int column : checkedColumns(checkSet))
        result.append(columns.at(column));
    return result;
}

// A name without a column gives a null string rather than an assertion.
QString TableMeta::caption(const QString &name) const
{
    const int column = indexOf(name);
    return column < 0 ? QString() : captions.at(column);
}

// Empty parts are dropped and repeats merge, so "a||b|a" gives the names a and b, and an empty
// text gives no names. Names are not trimmed: "a| b" holds " b" with its space.
QSet<QString> checkSetNames(const QString &checkSet)
{
    const QStringList parts = checkSet.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    return QSet<QString>(parts.cbegin(), parts.cend());
}

// Works on the parsed set, so inserting a name already there or removing an absent one leaves the
// names as they were. Removing "a" from "a|b" gives "b", and removing "b" from that gives a null
// string.
QString editCheckSet(const QString &checkSet, const QString &name, bool insert)
{
    QSet<QString> names = checkSetNames(checkSet);
    if (insert)
        names.insert(name);
    else
        names.remove(name);
    return checkSetText(names);
}

QString checkSetText(const QSet<QString> &names)
{
    if (names.isEmpty())
        return QString();
    // QSet has no defined order, so equal sets may give differently ordered texts; compare them
    // through checkSetNames(), not as strings. A name containing '|' would come back as two.
    return QStringList(names.values()).join(QLatin1Char('|'));
}

} // namespace KEPRecordDetail
