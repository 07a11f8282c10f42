#include "KEPStorageManager.h"

#include "KEPStorageDefinition.h"
#include "KEPStorageLogging.h"

#include "KEPFileModes.h"
#include "KEPTemporaryCopies.h"
#include "KEPUserFolders.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>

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

// The private folder of the copies of viewed files, made when needed;
// empty when the user has no private runtime folder.
QString viewingFolder()
{
    const QString runtime = KEPUserFolders::runtimeFolder();
    if (runtime.isEmpty())
        return QString();
    const QString folder = runtime + QStringLiteral("/viewed-copies");
    KEPFileModes::makePrivateFolder(folder);
    return KEPFileModes::isPrivateFolder(folder) ? folder : QString();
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
        m_lastFailure = storageFailure(e.code(), e.systemError(), m_lastError, path);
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

std::shared_ptr<KEPStorage> KEPStorageManager::openViewed(const QString &path)
{
    m_lastViewed = KEPChosenFile();
    const QString folder = viewingFolder();
    if (folder.isEmpty()) {
        m_lastError = QStringLiteral("no private folder for the copy of a viewed file");
        m_lastFailure = KEPFailure::of(KEPCause::FolderNotMade, KEPUserFolders::runtimeFolder());
        return nullptr;
    }
    const QString list = QFileInfo(folder).absolutePath() + QStringLiteral("/viewed-copy-folders");
    KEPTemporaryCopies::removeStale(list);
    KEPTemporaryCopies::rememberFolder(list, folder);
    errno = 0;
    std::shared_ptr<QTemporaryFile> copy =
        KEPTemporaryCopies::create(folder + QStringLiteral("/viewed"));
    if (!copy) {
        const int error = errno;
        m_lastError = QStringLiteral("no copy of the viewed file could be made");
        m_lastFailure = KEPFailure::of(causeOfErrno(error), folder, error);
        if (!m_lastFailure.failed())
            m_lastFailure.cause = KEPCause::Failed;
        return nullptr;
    }
    m_lastViewed = KEPFileUtils::copyChosenFile(path, kMostViewedBytes, copy.get());
    copy->close();
    if (m_lastViewed.verdict != KEPChosenFile::Read) {
        m_lastError = QStringLiteral("the viewed file was not copied");
        m_lastFailure = KEPFailure::of(KEPCause::Failed, path, m_lastViewed.openError);
        return nullptr;
    }
    try {
        std::shared_ptr<KEPStorage> storage(initStorage(copy->fileName()).release(),
                                            [copy](KEPStorage *opened) { delete opened; });
        storage->open(KEPOpenMode::ReadOnly, KEPMissingFile::Fail);
        return storage;
    } catch (const KEPStorageError &e) {
        m_lastError = QString::fromUtf8(e.what());
        // The user knows the file by its own path, not by its copy's.
        m_lastFailure = storageFailure(e.code(), e.systemError(), m_lastError, path);
    } catch (const std::exception &e) {
        m_lastError = QString::fromUtf8(e.what());
        m_lastFailure = KEPFailure::of(KEPCause::Failed, path);
    } catch (...) {
        m_lastError = QStringLiteral("Unknown exception");
        m_lastFailure = KEPFailure::of(KEPCause::Failed, path);
    }
    qCDebug(kepStorage) << "open viewed file error:" << path << m_lastError;
    return nullptr;
}

void KEPStorageManager::forgetViewed(const QString &path)
{
    const std::shared_ptr<KEPStorage> storage = m_readOnlyStorages.take(cacheKey(path));
    if (storage)
        m_wrappers.remove(storage);
}

QString KEPStorageManager::readPath(const QString &path) const
{
    const auto found = m_readOnlyStorages.constFind(cacheKey(path));
    return found != m_readOnlyStorages.cend() ? (*found)->path() : path;
}

std::shared_ptr<KEPStorage> KEPStorageManager::getStorage(QString path, KEPOpenMode mode)
{
    const QString key = cacheKey(path);
    auto &cache = mode == KEPOpenMode::ReadOnly ? m_readOnlyStorages : m_storages;
    const auto found = cache.constFind(key);
    if (found != cache.cend())
        return *found;
    std::shared_ptr<KEPStorage> storage =
        mode == KEPOpenMode::ReadOnly ? openViewed(path) : open(path, mode, true);
    if (storage)
        cache.insert(key, storage);
    return storage;
}

std::shared_ptr<KEPStorageWrapper> KEPStorageManager::getStorageWrapper(QString path,
                                                                        KEPOpenMode mode)
{
    std::shared_ptr<KEPStorage> storage = getStorage(path, mode);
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
