#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>

class KEPHeldFolder;
class QTemporaryFile;

// Temporary copies the client writes before they take a file's place. A
// copy is private to its owner (a file of mode 600, or a folder of mode 700
// for a copy that must be written beside its journal) and named
// "<file>.kep-<pid>-XXXXXX", so that a later start knows it as the client's
// own and sees whether the process that wrote it is still alive. A copy
// whose writer failed is removed at once; one whose writer was killed is
// removed by the next start, with the journal the storage kept beside it
// ("<copy>-journal") and what a private folder holds, from the folders
// noted in a list of the user's own. Names are trusted only in a folder that
// is the user's own and private (mode 700): only there are the client's own
// names removed, through the folder's descriptor; a link is never followed,
// nothing is removed recursively, and a folder only as a private folder of
// the user's own. In any other folder (a target's folder others may write,
// and whose owner may rename what is in it) only the one file noted in the
// list by its device and inode when it was made is removed, and only while
// its noted name still leads to that file.
namespace KEPTemporaryCopies {

// A new, open, empty copy beside the target; null when the folder cannot
// take one.
std::unique_ptr<QTemporaryFile> create(const QString &target);

// A folder made beside the target for its owner alone, created exclusively
// under a new name, so that nobody else can open, plant or replace what is
// written in it. When it goes, the files in it go and then the folder,
// through the descriptor of the folder it was made in, never by a path and
// never following a link; a folder that is no longer the one made stays.
class PrivateFolder
{
public:
    // Null when none can be made; the cause (errno) then goes into error.
    static std::unique_ptr<PrivateFolder> create(const QString &target, int *error = nullptr);
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder &) = delete;
    PrivateFolder &operator=(const PrivateFolder &) = delete;

    const QString &path() const { return m_path; }
    QString filePath(const QString &name) const;

private:
    PrivateFolder(const QString &path, int parent) : m_path(path), m_parent(parent) {}
    QString m_path;
    // The folder it was made in, held open.
    int m_parent;
};

// A new, open, empty copy in a private folder held by its descriptor,
// created there exclusively (never through a link, mode 600) as
// "<name>.kep-<pid>-XXXXXX" and opened through that descriptor (so QFile
// knows no file name of it). SQLite reaches it by sqliteName(), through the
// folder's descriptor, which the copy holds. When it goes, it goes, with what SQLite kept beside
// it, through the same descriptor.
class HeldCopy : public QFile
{
public:
    // Null when none can be made, errno then set.
    static std::unique_ptr<HeldCopy> create(const std::shared_ptr<KEPHeldFolder> &folder,
                                            const QString &name);
    ~HeldCopy() override;

    QString sqliteName() const;

private:
    HeldCopy(const std::shared_ptr<KEPHeldFolder> &folder, const QString &name);
    std::shared_ptr<KEPHeldFolder> m_folder;
    QString m_name;
};

// Renames the file onto the target, taking the place of a file there.
bool takePlace(const QString &from, const QString &target);

// True when the file name is one of the client's copies or a copy's
// journal; the writer's process id then goes into ownerPid.
bool isCopyName(const QString &fileName, qint64 *ownerPid = nullptr);
// Notes the folder in the list file (one entry a line), once. Only a
// private folder of the user's own is ever swept by name. False when the
// list cannot be written.
bool rememberFolder(const QString &listFile, const QString &folder);
// Takes the folder off the list again once its writer is done, unless it
// still holds a copy of another living writer; the list goes when empty.
void forgetFolder(const QString &listFile, const QString &folder);
// As forgetFolder, the folder looked into through the descriptor it is held
// by, never by its path again.
void forgetFolder(const QString &listFile, const KEPHeldFolder &folder);
// Notes one new file this process made in a folder it does not own, by its
// path, device and inode, with this process as its writer. False when the
// list cannot be written.
bool rememberFile(const QString &listFile, const QString &path, quint64 device, quint64 inode);
// Takes that file off the list again once it is gone or has taken its
// target's place.
void forgetFile(const QString &listFile, const QString &path, quint64 device, quint64 inode);
// Removes, from every private folder of the list and from the folders given
// (where they are private folders of the user's own), the copies whose
// writer is no longer running, and every noted file of a writer no longer
// running that its noted name still leads to; a private folder that still
// holds a living writer's copy, and a file of a living writer, stay listed;
// nothing else does. Returns the number removed.
int removeStale(const QString &listFile, const QStringList &alsoFrom = {});
// Removes from a private folder of the user's own (the copies of viewed
// files) the copies whose writer is no longer running, with their
// journals. Returns the number removed.
int removeStaleFrom(const QString &folder);
// As removeStaleFrom, through the descriptor of the folder held.
int removeStaleFrom(const KEPHeldFolder &folder);

} // namespace KEPTemporaryCopies
