#include "KEPStorageManager.h"

#include "KEPStorageDefinition.h"
#include "KEPStorageLogging.h"

#include "KEPFileModes.h"
#include "KEPTemporaryCopies.h"
#include "KEPUserFolders.h"
#include "KEPViewedCopy.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <unistd.h>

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

// Why the copy of a viewed file cannot be made in its folder (the errno of
// the file system); the folder is where room or permission was missing.
KEPFailure copyFolderFailure(const QString &folder, int error)
{
    const KEPCause cause = causeOfErrno(error);
    const bool named = cause == KEPCause::DiskFull || cause == KEPCause::ReadOnly ||
                       cause == KEPCause::NoPermission;
    return KEPFailure::of(named ? cause : KEPCause::FolderNotMade, folder, error);
}

// What SQLite may keep beside a copy: gone with the copy.
void removeBeside(const QString &copy)
{
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(copy + QLatin1String(suffix));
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

int KEPStorageManager::removeStaleViewedCopies()
{
    const QString folder = KEPUserFolders::viewedCopiesFolder();
    return QFileInfo(folder).isDir() && KEPFileModes::isPrivateFolder(folder)
               ? KEPTemporaryCopies::removeStaleFrom(folder)
               : 0;
}

std::shared_ptr<KEPStorage> KEPStorageManager::openViewed(const QString &path)
{
    m_lastViewed = KEPChosenFile();
    m_lastViewedFailure = KEPFailure();
    KEPFailure entered;
    const QString folder =
        KEPUserFolders::privateCacheFolder(QStringLiteral("viewed-copies"), &entered);
    if (folder.isEmpty()) {
        // A file that is not to be read says so before the folder does.
        m_lastViewed = KEPFileUtils::judgeChosenFile(path);
        if (m_lastViewed.verdict == KEPChosenFile::Read) {
            m_lastViewed.verdict = KEPChosenFile::Unreadable;
            m_lastViewedFailure = entered;
        }
        m_lastError = QStringLiteral("no private folder for the copy of a viewed file");
        m_lastFailure = m_lastViewedFailure;
        return nullptr;
    }
    removeStaleViewedCopies();
    errno = 0;
    std::shared_ptr<QTemporaryFile> copy =
        KEPTemporaryCopies::create(folder + QStringLiteral("/viewed"));
    const int error = errno;
    if (!copy) {
        m_lastViewed = KEPFileUtils::judgeChosenFile(path);
        if (m_lastViewed.verdict == KEPChosenFile::Read) {
            m_lastViewed.verdict = KEPChosenFile::Unreadable;
            m_lastViewedFailure = copyFolderFailure(folder, error);
        }
        m_lastError = QStringLiteral("no copy of the viewed file could be made");
        m_lastFailure = m_lastViewedFailure;
        return nullptr;
    }
    const KEPChosenCopy copied = KEPViewedCopy::take(path, kMostViewedBytes, copy.get());
    m_lastViewed = copied.chosen;
    m_lastViewedFailure = copied.failure;
    copy->close();
    if (m_lastViewed.verdict != KEPChosenFile::Read) {
        m_lastError = QStringLiteral("the viewed file was not copied");
        m_lastFailure = m_lastViewedFailure.failed()
                            ? m_lastViewedFailure
                            : KEPFailure::of(KEPCause::Failed, path, m_lastViewed.openError);
        return nullptr;
    }
    try {
        std::shared_ptr<KEPStorage> storage(initStorage(copy->fileName()).release(),
                                            [copy](KEPStorage *opened) {
                                                delete opened;
                                                removeBeside(copy->fileName());
                                            });
        storage->open(KEPOpenMode::ReadOnly, KEPMissingFile::Fail);
        return storage;
    } catch (const KEPStorageError &e) {
        m_lastError = QString::fromUtf8(e.what());
        // The user knows the file by its own path, not by its copy's.
        m_lastFailure = storageFailure(e.code(), e.systemError(), m_lastError, path, e.refusal());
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

std::shared_ptr<KEPStorage> KEPStorageManager::openedStorage(const QString &path) const
{
    const QString key = cacheKey(path);
    const auto viewed = m_readOnlyStorages.constFind(key);
    if (viewed != m_readOnlyStorages.cend())
        return *viewed;
    return m_storages.value(key);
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
