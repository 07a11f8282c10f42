/*
 * Lists the text columns of the declaration's tables with their longest texts, and works out from
 * such an entry what that text weighs in the viewing's budget.
 */
#include "KEPTextColumns.h"

#include "KEPDeclarationBounds.h"
#include "KEPStorageDefinition.h"

namespace KEPTest {

QVector<TextColumn> textColumns()
{
    QVector<TextColumn> columns;
    for (const KEPTableDef *def : declarationTables()) {
        for (int i = 0; i < def->columns.size(); ++i) {
            const KEPColumnDef &column = def->columns.at(i);
            if (column.kind == KEPColumnKind::Text) {
                columns.append(
                    {def, i, column.name, KEPDeclarationBounds::mostTextBytes(column.name)});
            }
        }
    }
    return columns;
}

qint64 heldAtMost(const TextColumn &text)
{
    const KEPUntrustedTable judged = KEPDeclarationBounds::untrustedTables({text.table}).first();
    // `id` comes first in the judged table.
    const bool printed = judged.columns.at(text.position + 1).printed;
    // With most = 100, an unprinted column counts 100 * kTextWeight, and a printed one that
    // product times 1 + kReportHoldings.
    return KEPUntrustedDatabase::kTextWeight * text.most *
           (printed ? 1 + KEPUntrustedDatabase::kReportHoldings : 1);
}

} // namespace KEPTest
