#pragma once

#include "KEPCause.h"

#include <QIODevice>
#include <QString>

class QFile;

// Modes of what the client writes. A declaration's data (working file and
// its journals, copies, the generated file, the report PDF, the log) is for
// its owner alone: a file the client makes is mode 600 and a folder 700,
// whatever the umask. A file or folder that already exists keeps its mode;
// only the client's own folders are narrowed to their owner, never widened.
namespace KEPFileModes {

// Makes the folder and every missing folder above it, each with mode 700.
// An existing folder is left as it is. True when the folder exists.
bool makePrivateFolder(const QString &path);
// As makePrivateFolder; a folder that exists already and belongs to the
// user loses the rights of group and others. For folders that hold nothing
// but the user's own files (the working file's folder, the user's data
// folder).
bool makeOwnFolder(const QString &path);
// Makes an empty file with mode 600 where none is. An existing file is
// left as it is. True when this call made the file, so that a caller whose
// work then fails can take it away again.
bool makePrivateFile(const QString &path);
// Opens the file as QFile::open does; one it makes has mode 600. For
// writing without Append only a new file is made, exclusively and never
// through a link: a file or link at the name is refused and left as it is.
// An Append writes into a file that exists only when it is a regular file
// of the user's own, not reached through a link at its last step.
bool openPrivate(QFile *file, QIODevice::OpenMode mode);
// True when the path is a folder itself (no link), owned by the user, whom
// alone its mode lets in (700).
bool isPrivateFolder(const QString &path);
// Enters one folder of the client's own private folders (kep-client of the
// user's cache folder and each folder below it), making it with mode 700
// where it is missing; the folder above it must have been entered already.
// The folder is judged as it is: not a link, a folder, the user's own, and
// mode 700 (a folder of the user's own with a looser mode is narrowed to
// 700). Anything else is refused: Linked, NotRegular, NotOwn, or what the
// file system said (NoPermission, ReadOnly, DiskFull, FolderNotMade), the
// folder as the failure's path. None when the folder can be used.
KEPFailure enterPrivateFolder(const QString &path);
// True when there is a file at the path (a link not followed) and it belongs
// to another user.
bool belongsToAnotherUser(const QString &path);

} // namespace KEPFileModes
