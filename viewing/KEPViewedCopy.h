#pragma once

#include "KEPCause.h"
#include "KEPFileUtils.h"

#include <QString>

#include <functional>

class QFile;

// A private copy of a chosen database file, as one committed state that no
// writer changed midway.
struct KEPChosenCopy
{
    // How the file was judged (its failure, when it was not to be read: a
    // file larger than the limit is beyond the file size bound).
    KEPChosenFile chosen;
    // Why a file judged readable was not copied: the copy could not be
    // written (DiskFull, ReadOnly, NoPermission, Failed, with the copy's
    // folder as the path), the file could not be read (Failed), the file
    // kept changing while it was copied or a writer was in the midst of
    // putting its transaction into it (Held), or a journal no running writer
    // holds, or a write-ahead log, lies beside it (Unfinished), these with
    // the file's path. None when it was copied, or not judged readable.
    KEPFailure failure;

    // Copied whole.
    bool isCopied() const { return chosen.isRead() && !failure.failed(); }
};

// The snapshot of a file given to view: one committed state of it, taken
// into the viewing's private copy.
namespace KEPViewedCopy {

// The chosen-file test (KEPFileUtils::openChosenFile) for an SQLite
// database file, then its bytes copied into `target` (an open, empty file)
// through the very descriptor that was judged, so that nothing opens the
// path by name again, at most the size
// the file system gave and never more than `limit`. The copy is one
// committed state: it is taken under a read lock on SQLite's shared
// range of the file, as a reader holds it, so that no writer commits
// meanwhile; where no such lock can be had (none on that file system,
// or a writer holds the file past a reader's wait) it is taken without
// and kept only when the file did not change while it was copied, else
// taken once more. What lies beside the file is never copied and never
// handed to SQLite: a journal of a writer that holds its transaction is
// passed over under the lock (the file holds what was committed), and
// any other journal with content, or a write-ahead log with content,
// refuses the file, since its bytes alone are not what was committed.
// Only the journal's first byte is read; nothing it names is looked at.
// On failure `target` may hold part of the file. A copy that could not be
// written names `targetFolder` (where empty, the folder of the target's
// file name): a copy opened through its folder's descriptor has none.
KEPChosenCopy take(const QString &path, qint64 limit, QFile *target,
                   const QString &targetFolder = QString());
// Called with the bytes copied so far after each piece of a database file
// that take() copied: tests write into the file there.
void setCopiedPieceHookForTesting(std::function<void(qint64 copied)> hook);

} // namespace KEPViewedCopy
