/*
 * Opens storages and turns whatever they throw into a returned failure, so callers test the result
 * instead of catching. A request for a wrapper first obtains its storage and passes a failure on.
 * Cached requests look in the two maps before opening and enter what they made; uncached ones go
 * straight to the shared private opener and leave the maps alone.
 */
#include "KEPStorageManager.h"

#include "KEPStorageDefinition.h"
#include "KEPStorageLogging.h"

namespace {

// The cache folds letter case only where the file system does; the file
// that is opened is always the path as given.
QString cacheKey(const QString &path)
{
#ifdef Q_OS_WIN
    // `C:/Data/A.db` and `c:/data/a.db` share one entry.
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

KEPOpened<KEPStorage> KEPStorageManager::open(const QString &path, KEPOpenMode mode,
                                              bool synchronise)
{
    KEPFailure failure;
    try {
        // Declared inside the try block, so a throw from open or syncSchema lets the storage go
        // before the handler runs.
        std::shared_ptr<KEPStorage> storage = initStorage(path);
        // Only a working file opened for editing is made where none exists;
        // the uncached road always opens a file that is already there.
        storage->open(mode, synchronise ? KEPMissingFile::Create : KEPMissingFile::Fail);
        // A file just created already has its tables, so this pass finds each CREATE text equal
        // and changes nothing.
        if (synchronise)
            storage->syncSchema();
        return storage;
    } catch (const KEPStorageError &e) {
        failure = storageFailure(e.code(), e.systemError(), QString::fromUtf8(e.what()), path,
                                 e.refusal());
    } catch (const std::exception &e) {
        failure = KEPFailure::of(KEPCause::Failed, path);
        failure.detail = QString::fromUtf8(e.what());
    } catch (...) {
        failure = KEPFailure::of(KEPCause::Failed, path);
        failure.detail = QStringLiteral("Unknown exception");
    }
    qCDebug(kepStorage) << "open storage error:" << path << failure.detail;
    return KEPOpened<KEPStorage>::fail(failure);
}

std::shared_ptr<KEPStorage> KEPStorageManager::openedStorage(const QString &path) const
{
    return m_storages.value(cacheKey(path));
}

KEPOpened<KEPStorage> KEPStorageManager::getStorage(QString path)
{
    const QString key = cacheKey(path);
    const auto found = m_storages.constFind(key);
    if (found != m_storages.cend())
        return *found;
    KEPOpened<KEPStorage> storage = open(path, KEPOpenMode::ReadWrite, true);
    // Failures are not kept: the next request for the path tries to open it again.
    if (storage)
        m_storages.insert(key, storage.get());
    return storage;
}

KEPOpened<KEPStorageWrapper> KEPStorageManager::getStorageWrapper(QString path)
{
    KEPOpened<KEPStorage> storage = getStorage(path);
    if (!storage)
        return KEPOpened<KEPStorageWrapper>::fail(storage.failure());
    // Keyed by storage, not path: two spellings that reach one storage get one wrapper, made with
    // the first spelling.
    const auto found = m_wrappers.constFind(storage.get());
    if (found != m_wrappers.cend())
        return *found;
    auto wrapper = std::make_shared<KEPStorageWrapper>(path, storage.get());
    m_wrappers.insert(storage.get(), wrapper);
    return wrapper;
}

KEPOpened<KEPStorage> KEPStorageManager::openStorage(QString path)
{
    // Each call makes another connection, even for a path already cached.
    return open(path, KEPOpenMode::ReadWrite, false);
}

KEPOpened<KEPStorageWrapper> KEPStorageManager::openStorageWrapper(QString path)
{
    KEPOpened<KEPStorage> storage = openStorage(path);
    if (!storage)
        return KEPOpened<KEPStorageWrapper>::fail(storage.failure());
    return std::make_shared<KEPStorageWrapper>(path, storage.take());
}
