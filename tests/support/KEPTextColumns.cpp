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

} // namespace KEPTest
