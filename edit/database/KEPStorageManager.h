#pragma once

#include "KEPStorage.h"
#include "KEPStorageWrapper.h"

#include "KEPFileUtils.h"

#include <QMap>
#include <QString>

#include <memory>

// The process-wide registry of open declaration files: one storage and one
// wrapper per file, kept until the process ends. Files opened for editing
// are synchronised with the table definitions at their first opening; files
// opened for viewing are opened read-only, never created, synchronised or
// written, and kept apart from the writable ones.
//
// A file opened for viewing may come from anyone: it is judged as a chosen
// file (a regular file, opened without waiting on it), its bytes are copied
// through that same descriptor, under a reader's lock, into a private file
// of the user's cache folder (KEPUserFolders::viewedCopiesFolder), and only
// the copy is opened, untrusted (KEPStorage::open). A journal or write-ahead
// log beside the file is never copied or handed to SQLite: one that no
// running writer holds refuses the file (KEPCause::Unfinished). The
// wrapper keeps the path given; the copy goes with the storage, and one that
// a killed viewer left goes at the next start, an editor's too.
class KEPStorageManager
{
public:
    static KEPStorageManager *instance();

    // The largest file that is copied for viewing.
    static constexpr qint64 kMostViewedBytes = qint64(1) << 30;

    // The cached or newly opened storage; empty when the file cannot be
    // opened (lastError() says why).
    std::shared_ptr<KEPStorage> getStorage(QString path, KEPOpenMode mode = KEPOpenMode::ReadWrite);
    std::shared_ptr<KEPStorageWrapper> getStorageWrapper(QString path,
                                                         KEPOpenMode mode = KEPOpenMode::ReadWrite);

    // A new storage of its own on the existing file at the path exactly as
    // given: keyed and checked, not synchronised, not cached; a missing file
    // fails and is not created. It closes with its last holder.
    std::shared_ptr<KEPStorage> openStorage(QString path);
    std::shared_ptr<KEPStorageWrapper> openStorageWrapper(QString path);

    // The error text of the last opening that failed.
    const QString &lastError() const { return m_lastError; }
    // Its cause, on the file that was to be opened.
    const KEPFailure &lastFailure() const { return m_lastFailure; }
    // How the file of the last opening for viewing was judged; a verdict
    // other than Read means nothing of it was opened.
    const KEPChosenFile &lastViewedFile() const { return m_lastViewed; }
    // Why the file of the last opening for viewing was judged readable but
    // not copied: the copy's folder had no room or could not be written, or
    // the file kept changing. None otherwise.
    const KEPFailure &lastViewedFailure() const { return m_lastViewedFailure; }
    // Removes the copies of viewed files whose viewer is no longer running;
    // any start calls it. Returns the number removed.
    static int removeStaleViewedCopies();
    // Drops the storage of the file opened for viewing at the path, so that
    // the next viewing judges and copies it again; its copy goes once its
    // last holder lets go.
    void forgetViewed(const QString &path);
    // The file that is read for the path: the private copy while the path
    // is open for viewing, else the path itself.
    QString readPath(const QString &path) const;
    // The storage through which the file at the path is already open, for
    // viewing first, else for editing; null when it is not open here.
    std::shared_ptr<KEPStorage> openedStorage(const QString &path) const;

private:
    KEPStorageManager() = default;
    std::shared_ptr<KEPStorage> open(const QString &path, KEPOpenMode mode, bool synchronise);
    std::shared_ptr<KEPStorage> openViewed(const QString &path);

    QMap<QString, std::shared_ptr<KEPStorage>> m_storages;
    QMap<QString, std::shared_ptr<KEPStorage>> m_readOnlyStorages;
    QMap<std::shared_ptr<KEPStorage>, std::shared_ptr<KEPStorageWrapper>> m_wrappers;
    QString m_lastError;
    KEPFailure m_lastFailure;
    KEPChosenFile m_lastViewed;
    KEPFailure m_lastViewedFailure;
};
