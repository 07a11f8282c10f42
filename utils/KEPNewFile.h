#pragma once

#include "KEPCause.h"

#include <QString>

#include <functional>
#include <memory>

class QIODevice;

// One new file enters a folder that other users may write in (a colleague's
// shared folder, a sticky 1777 folder): what is written for the user is made
// whole elsewhere, and only then does one file of the user's own appear in
// that folder. The folder is opened once; the new file is created through
// that descriptor without a name (O_TMPFILE, mode 600), written through its
// own descriptor, synced, checked whole, and only then linked under a name
// of the client's copies ("<target>.kep-<pid>-XXXXXX", the target's name cut
// at a whole character where the whole would pass the folder's longest
// name) and renamed onto the target within the same folder. Where the file
// system has no unnamed files, it is created under that name at once
// (O_CREAT | O_EXCL | O_NOFOLLOW, mode 600), the name noted first. Nothing else in the folder is
// opened, followed or written through: a file or link at the target is replaced, never written
// into. On failure only the new file's one name is unlinked, through the folder's descriptor, and
// only while it is still the new file.
//
// The folder's owner may still rename or replace the finished file
// afterwards: a folder belongs to its owner.
class KEPNewFile
{
public:
    // Where a failure lies.
    enum class Step {
        None,
        // The folder could not be opened, or no new file made in it.
        Create,
        // The new file could not be written whole.
        Write,
        // The whole new file could not take the target's place.
        Place,
    };

    // With a list file (KEPTemporaryCopies), the new file is noted there by
    // its planned name, device and inode before it has a name in the folder
    // (where it is named at once, by its name and the folder's device
    // before it is made, then by its inode), and taken off again once it is
    // gone or has taken the target's place, so that a start after a killed
    // writer removes it, and only it.
    explicit KEPNewFile(const QString &target, const QString &listFile = QString());
    // Unless committed, the new file goes.
    ~KEPNewFile();
    KEPNewFile(const KEPNewFile &) = delete;
    KEPNewFile &operator=(const KEPNewFile &) = delete;

    bool isOpen() const;
    // Writes into the new file; the first failed write is kept and every
    // later one refused, so that a writer that does not look at its results
    // (QPainter's PDF engine) still leaves its failure to be seen.
    QIODevice *device();
    // Copies the bytes of the file, opened here once, into the new file.
    bool copyFrom(const QString &source);
    // Syncs the new file, checks that it holds what was written, renames it
    // onto the target and checks that the target is now that file. False
    // with the failure set otherwise; the new file is then gone.
    bool commit();

    Step failedStep() const;
    // The cause, with the target's folder (where room or permission was
    // missing) or the target itself (where it could not be replaced;
    // Replaced where the new file was renamed or replaced meanwhile).
    const KEPFailure &failure() const;

    // Writes what the writer writes into the device into a new file that
    // takes the target's place when whole. The writer's false fails the
    // write (with its own cause, Failed, when the device reported none).
    static KEPFailure write(const QString &target, const std::function<bool(QIODevice *)> &writer,
                            Step *failedStep = nullptr);

    // Called once the new file is made, before it is noted by its inode:
    // tests stop or kill the writer there.
    static void setMadeHookForTesting(std::function<void()> hook);
    // Off: the new file is made under its name at once, noted first, as on
    // a file system without unnamed files (O_TMPFILE).
    static void setUnnamedFilesForTesting(bool on);

private:
    class Private;
    std::unique_ptr<Private> d;
};
