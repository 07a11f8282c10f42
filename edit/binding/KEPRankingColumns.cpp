/*
 * Judges ranking texts by the rule form that their column's kind selects.
 */
#include "KEPRankingColumns.h"

KEPRankingForm rankingFormOf(KEPRankingKind kind)
{
    // None would also give Plain, so refusesRanking tests for it first.
    return kind == KEPRankingKind::Starred ? KEPRankingForm::StarredPlace : KEPRankingForm::Plain;
}

bool refusesRanking(const KEPColumnDef &column, const QString &text)
{
    return column.ranking != KEPRankingKind::None && !text.isEmpty() &&
           !KEPFieldRules::isRankingAccepted(text, rankingFormOf(column.ranking));
}
