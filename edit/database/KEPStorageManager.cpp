#include "KEPStorageManager.h"

#include "KEPStorageDefinition.h"
#include "KEPStorageLogging.h"

namespace {

// The cache folds letter case only where the file system does; the file
// that is opened is always the path as given.
QString cacheKey(const QString &path)
{
#ifdef Q_OS_WIN
    return path.toLower();
#else
    return path;
#endif
}

} // namespace

KEPStorageManager *KEPStorageManager::instance()
{
    static KEPStorageManager manager;
    return &manager;
}

std::shared_ptr<KEPStorage> KEPStorageManager::open(const QString &path, KEPOpenMode mode,
                                                    bool synchronise)
{
    try {
        std::shared_ptr<KEPStorage> storage = initStorage(path);
        // Only a working file opened for editing is made where none exists;
        // the uncached road always opens a file that is already there.
        storage->open(mode, synchronise ? KEPMissingFile::Create : KEPMissingFile::Fail);
        if (synchronise)
            storage->syncSchema();
        return storage;
    } catch (const KEPStorageError &e) {
        m_lastError = QString::fromUtf8(e.what());
        m_lastFailure = storageFailure(e.code(), e.systemError(), m_lastError, path, e.refusal());
    } catch (const std::exception &e) {
        m_lastError = QString::fromUtf8(e.what());
        m_lastFailure = KEPFailure::of(KEPCause::Failed, path);
    } catch (...) {
        m_lastError = QStringLiteral("Unknown exception");
        m_lastFailure = KEPFailure::of(KEPCause::Failed, path);
    }
    qCDebug(kepStorage) << "open storage error:" << path << m_lastError;
    return nullptr;
}

std::shared_ptr<KEPStorage> KEPStorageManager::openedStorage(const QString &path) const
{
    return m_storages.value(cacheKey(path));
}

std::shared_ptr<KEPStorage> KEPStorageManager::getStorage(QString path)
{
    const QString key = cacheKey(path);
    const auto found = m_storages.constFind(key);
    if (found != m_storages.cend())
        return *found;
    std::shared_ptr<KEPStorage> storage = open(path, KEPOpenMode::ReadWrite, true);
    if (storage)
        m_storages.insert(key, storage);
    return storage;
}

std::shared_ptr<KEPStorageWrapper> KEPStorageManager::getStorageWrapper(QString path)
{
    std::shared_ptr<KEPStorage> storage = getStorage(path);
    if (!storage)
        return nullptr;
    const auto found = m_wrappers.constFind(storage);
    if (found != m_wrappers.cend())
        return *found;
    auto wrapper = std::make_shared<KEPStorageWrapper>(path, storage);
    m_wrappers.insert(storage, wrapper);
    return wrapper;
}

std::shared_ptr<KEPStorage> KEPStorageManager::openStorage(QString path)
{
    return open(path, KEPOpenMode::ReadWrite, false);
}

std::shared_ptr<KEPStorageWrapper> KEPStorageManager::openStorageWrapper(QString path)
{
    std::shared_ptr<KEPStorage> storage = openStorage(path);
    if (!storage)
        return nullptr;
    return std::make_shared<KEPStorageWrapper>(path, storage);
}
