/*
 * Tests the column's flag first, so isDecimalAccepted judges decimal columns only.
 */
#include "KEPDecimalColumns.h"

#include "KEPFieldRules.h"

bool refusesDecimal(const KEPColumnDef &column, const QString &text)
{
    return column.decimal && !KEPFieldRules::isDecimalAccepted(text);
}
