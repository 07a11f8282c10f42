/*
 * Collects the record types' table definitions into one list, built at the first call and shared
 * by every storage.
 */
#include "KEPStorageDefinition.h"

#include "KEPRecords.h"

const QVector<const KEPTableDef *> &declarationTables()
{
#define KEP_TABLE_DEF(Type) &Type::tableDef(),
    static const QVector<const KEPTableDef *> tables{KEP_FOR_EACH_RECORD(KEP_TABLE_DEF)};
#undef KEP_TABLE_DEF
    return tables;
}

std::unique_ptr<KEPStorage> initStorage(const QString &path)
{
    return std::make_unique<KEPStorage>(path, declarationTables());
}
