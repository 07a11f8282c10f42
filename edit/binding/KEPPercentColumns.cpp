/*
 * Gathers the names of percent-flagged columns so that a text can be judged by column name alone.
 */
#include "KEPPercentColumns.h"

#include "KEPFieldRules.h"

QSet<QString> columnPercentNames(const KEPTableDef &table)
{
    QSet<QString> names;
    for (const KEPColumnDef &column : table.columns) {
        if (column.percent)
            names.insert(column.name);
    }
    return names;
}

bool refusesPercent(const QSet<QString> &percentNames, const QString &column,
                    const QString &text)
{
    // Unlike refusesRanking, this hands an empty text to the rule too.
    return percentNames.contains(column) && !KEPFieldRules::isPercentAccepted(text);
}
