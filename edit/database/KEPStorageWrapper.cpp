#include "KEPStorageWrapper.h"

KEPStorageWrapper::KEPStorageWrapper(const QString &path, std::shared_ptr<KEPStorage> storage)
    : m_strDBFilePath(path), m_storage(std::move(storage))
{
}
