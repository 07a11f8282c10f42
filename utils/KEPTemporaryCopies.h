#pragma once

#include <QString>

#include <memory>

class QTemporaryFile;

// Temporary copies the client writes beside a file before it takes that
// file's place. A copy is private to its owner (mode 600) and named
// "<file>.kep-<pid>-XXXXXX", so that a later start knows it as the client's
// own and sees whether the process that wrote it is still alive. A copy
// whose writer failed is removed at once (the temporary file's own
// removal); one whose writer was killed is removed by the next start, with
// the journal the storage kept beside it ("<copy>-journal"), from the
// folders noted in a list beside the working file.
namespace KEPTemporaryCopies {

// A new, open, empty copy beside the target; null when the folder cannot
// take one.
std::unique_ptr<QTemporaryFile> create(const QString &target);
// True when the file name is one of the client's copies or a copy's
// journal; the writer's process id then goes into ownerPid.
bool isCopyName(const QString &fileName, qint64 *ownerPid = nullptr);
// Notes the folder in the list file (one folder a line), once.
void rememberFolder(const QString &listFile, const QString &folder);
// Removes, from every folder of the list, the copies whose writer is no
// longer running; a folder that still holds a living writer's copy stays
// listed. Returns the number of copies removed.
int removeStale(const QString &listFile);

} // namespace KEPTemporaryCopies
