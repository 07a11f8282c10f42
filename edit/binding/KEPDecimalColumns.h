#pragma once

#include "KEPRecordDefinition.h"

#include <QString>

// The decimal columns of the table definitions: a number or nothing, as the
// decimal fields of the row dialogs take it. The check and the list's check
// mode judge a stored row's decimal by the fields' own rule, so that words or
// a number no field can read (one beyond the range of a double) never pass
// because they came from a file.

// Whether the column holds decimals and the fields' rule refuses the text;
// an empty text is the completeness test's matter, and every other column
// takes any.
bool refusesDecimal(const KEPColumnDef &column, const QString &text);
