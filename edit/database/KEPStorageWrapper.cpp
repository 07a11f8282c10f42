#include "KEPStorageWrapper.h"

KEPStorageWrapper::KEPStorageWrapper(const QString &path, std::shared_ptr<KEPStorage> storage)
    : m_strDBFilePath(path), m_storage(std::move(storage))
{
}

bool KEPStorageWrapper::ReadColumns(const KEPTableDef &def, const QVector<int> &columns,
                                    const std::function<bool(const KEPStatement &)> &row)
{
    return guarded([&](KEPStorage &s) { s.readColumns(def, columns, row); });
}
