#pragma once

#include "KEPFieldRules.h"
#include "KEPRecordDefinition.h"

#include <QString>

// The ranking columns of the table definitions ("place/total" or "无"), as
// the rank fields and the row dialogs' ranking test take them. The check and
// the list's check mode judge a stored row's ranking where the row asks for
// it (a due column: its field was shown when the row was saved) by the
// fields' own rule, so that a ranking the dialog refuses never passes
// because it came from a file.

// The ranking rule's form of a ranking column.
KEPRankingForm rankingFormOf(KEPRankingKind kind);

// Whether the column holds rankings and the rule refuses the text; an empty
// text is the completeness test's matter, and every other column takes any.
bool refusesRanking(const KEPColumnDef &column, const QString &text);
