#pragma once

#include "KEPCause.h"
#include "KEPCauseTexts.h"

#include <QString>

#include <memory>

class KEPStorage;
class KEPStorageWrapper;

// A file given to view, from the moment it was chosen until its window
// closes: one committed state of it taken into a private copy (KEPViewedCopy:
// the file judged as a chosen file, SQLite's read lock, a second take when
// it changed, nothing that lies beside it handed to SQLite), that copy opened
// read-only through the judged and bounded opening of a file from anyone
// (KEPStorage::open, with the declaration's tables and bounds), and what its
// header and registration rows say. The window, its pages, the check and the
// report are given this object's connection; nothing opens the file at its
// path again, so a file renamed over it or removed meanwhile changes nothing
// that is shown.
//
// The copy lives in the user's cache folder (KEPUserFolders::
// viewedCopiesFolder) and goes with the last holder of the storage; one that
// a killed viewer left goes at the next start (removeStaleCopies).
class KEPViewedFile
{
public:
    // The largest file that is copied for viewing.
    static constexpr qint64 kMostBytes = qint64(1) << 30;

    // Why a file given to view does not open, and the kind of file the
    // failure concerns: the declaration itself, or the private copy of it
    // (KEPFileKind::ViewingCopy: its folder had no room, could not be made
    // or written).
    struct Refusal
    {
        KEPFailure failure;
        KEPFileKind kind = KEPFileKind::Declaration;
    };

    // The whole road: the snapshot, its opening and the judgement of its
    // header and registration rows. Null when the file is not shown; the
    // refusal then says why, with the cause as the step that met it found
    // it (the file missing, not to be read, no regular file, beyond a bound
    // with the bound named, held, its last write unfinished, damaged where
    // SQLite could not read it under the client's key, not a declaration,
    // the copy's folder); a registration of a plan the client does not know
    // is not a declaration.
    static std::shared_ptr<KEPViewedFile> open(const QString &path, Refusal *refusal);
    // The snapshot and its opening only: a file whose tables are a
    // declaration's, whatever rows it holds. What open() builds on; tests
    // of the storage's bounds use it alone.
    static std::shared_ptr<KEPStorageWrapper> openSnapshot(const QString &path, Refusal *refusal);

    // Removes the copies whose viewer is no longer running; any start calls
    // it. Returns the number removed.
    static int removeStaleCopies();

    // The path as it was chosen: the words of every box name it.
    const QString &path() const { return m_path; }
    // The judged, bounded, read-only connection on the copy, named by the
    // chosen path. Whoever holds it keeps the copy.
    const std::shared_ptr<KEPStorageWrapper> &wrapper() const { return m_wrapper; }
    // A working file (header kind "KEP_CLIENT") rather than a handed-in one.
    bool isWorkingFile() const { return m_workingFile; }
    // The plan and item of its registration.
    qint64 plan() const { return m_plan; }
    qint64 item() const { return m_item; }

    KEPViewedFile(const KEPViewedFile &) = delete;
    KEPViewedFile &operator=(const KEPViewedFile &) = delete;

private:
    KEPViewedFile() = default;

    QString m_path;
    std::shared_ptr<KEPStorageWrapper> m_wrapper;
    bool m_workingFile = false;
    qint64 m_plan = 0;
    qint64 m_item = 0;
};
