#pragma once

#include "KEPStorage.h"
#include "KEPStorageWrapper.h"

#include <QMap>
#include <QString>

#include <memory>

// The process-wide registry of the working files open for editing: one
// storage and one wrapper per file, kept until the process ends, each
// synchronised with the table definitions at its first opening. A file
// given to view is not opened here: it is read only through the private
// copy of its one KEPViewedFile (viewing/), which is handed to whoever reads
// it.
class KEPStorageManager
{
public:
    static KEPStorageManager *instance();

    // The cached or newly opened storage, or why the file cannot be opened:
    // the cause on the file that was to be opened, the storage's own words
    // in its detail.
    KEPOpened<KEPStorage> getStorage(QString path);
    KEPOpened<KEPStorageWrapper> getStorageWrapper(QString path);

    // A new storage of its own on the existing file at the path exactly as
    // given: keyed and checked, not synchronised, not cached; a missing file
    // fails and is not created. It closes with its last holder.
    KEPOpened<KEPStorage> openStorage(QString path);
    KEPOpened<KEPStorageWrapper> openStorageWrapper(QString path);
    // The storage through which the file at the path is already open for
    // editing; null when it is not open here.
    std::shared_ptr<KEPStorage> openedStorage(const QString &path) const;

private:
    KEPStorageManager() = default;
    KEPOpened<KEPStorage> open(const QString &path, KEPOpenMode mode, bool synchronise);

    QMap<QString, std::shared_ptr<KEPStorage>> m_storages;
    QMap<std::shared_ptr<KEPStorage>, std::shared_ptr<KEPStorageWrapper>> m_wrappers;
};
