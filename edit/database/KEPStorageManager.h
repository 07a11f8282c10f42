#pragma once

#include "KEPStorage.h"
#include "KEPStorageWrapper.h"

#include <QMap>
#include <QString>

#include <memory>

// The process-wide registry of open declaration files: one storage and one
// wrapper per file, kept until the process ends. Files opened for editing
// are synchronised with the table definitions at their first opening; files
// opened for viewing are opened read-only, never created, synchronised or
// written, and kept apart from the writable ones.
class KEPStorageManager
{
public:
    static KEPStorageManager *instance();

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

private:
    KEPStorageManager() = default;
    std::shared_ptr<KEPStorage> open(const QString &path, KEPOpenMode mode, bool synchronise);

    QMap<QString, std::shared_ptr<KEPStorage>> m_storages;
    QMap<QString, std::shared_ptr<KEPStorage>> m_readOnlyStorages;
    QMap<std::shared_ptr<KEPStorage>, std::shared_ptr<KEPStorageWrapper>> m_wrappers;
    QString m_lastError;
};
