#pragma once

#include <QString>

// Why reading or writing a file failed, as the layer that met the failure
// found it. Each layer maps its own codes here once (storage: SQLite's
// result code and the errno behind it; files: errno); the words a user
// reads come from one table above storage (KEPCauseTexts).
enum class KEPCause {
    None,
    // Another program holds a lock on the file past the busy timeout.
    Held,
    // No room left on the file system, or the user's quota is used up.
    DiskFull,
    // The file or its folder may be read but not written.
    ReadOnly,
    // The user may not read or write the file, or enter a folder above it.
    NoPermission,
    // The user may not enter or write the folder that holds the file, so
    // that nothing can be made beside it (SQLite's journal, a lock); the
    // failure's path is the folder.
    FolderNoPermission,
    // The bytes are not a readable declaration file: damaged, or keyed
    // otherwise.
    Damaged,
    // A database, but not a declaration of this client.
    NotDeclaration,
    // Beyond a size or content limit of a declaration.
    BeyondLimits,
    // A folder, pipe, socket or device where a file was expected.
    NotRegular,
    // A folder stands at the name a new file was to take.
    IsFolder,
    // Nothing at the path.
    Missing,
    // The file system takes no name that long (ENAMETOOLONG).
    NameTooLong,
    // A writer's journal or write-ahead log lies beside the file: its
    // last write is under way or was never finished.
    Unfinished,
    // A folder the client needs is not there and could not be made.
    FolderNotMade,
    // A folder of the client's own private folders is a link.
    Linked,
    // A folder of the client's own private folders belongs to another user.
    NotOwn,
    // A file the client made in a folder of another user's was renamed or
    // replaced there before it took its place.
    Replaced,
    // A file at the name a new file was to take may not be replaced by the
    // user: another user's, in a folder that keeps each user's files their
    // own (sticky). The failure's path is that file.
    NotReplaceable,
    // The file to be written is the working file itself.
    SameFile,
    // Anything else: the lower layer's message is in the failure's detail.
    Failed,

    // The report's own causes, which concern no file: their words name none
    // (a report file that could not be written has the file's causes above).

    // A report's template is missing or could not be read, so no report
    // can be made from it.
    ReportTemplate,
    // The printer did not take the pages: its painting could not begin.
    PrintRefused,
    // The page range chosen holds none of the report's pages.
    NoPagesInRange,
    // The report's pages could not all be painted onto their device.
    NotPainted,
    // The report's layout crossed one of its own bounds (its pages, its
    // time): the file was read, the report cannot be made of it. The
    // failure's path is the file the report was to show.
    ReportBeyondLimits,
    // A query of the report's template names no connection of the template,
    // so the report's data cannot be read whole.
    ReportNoConnection,
    // Printing to a file was chosen without naming the file.
    NoFileName,

    // A chosen picture's own causes, for the photo field: its words are the
    // field's (KEPFileKind::Attachment).

    // Beyond the photo's size in bytes, or outside its dimensions.
    PhotoOutsideLimits,
    // Not a picture the photo field reads.
    PhotoFormat,
};

// Which of the bounds of what a declaration can hold a file crossed, for
// KEPCause::BeyondLimits (and SchemaObjects for NotDeclaration); the
// failure's `most` gives its figure.
enum class KEPLimit {
    None,
    // The file's own size (bytes).
    FileSize,
    // One value of its kind (bytes): an attachment, the other material, a
    // text field, a number; Value for any other, the longest a read gives.
    Attachment,
    OtherMaterial,
    Text,
    Number,
    Value,
    // The rows of one list, as its page allows (rows).
    ListRows,
    // What the tables hold together (bytes).
    ReadBytes,
    // SQLite's own memory in the process (bytes).
    Heap,
    // The work of the whole viewing (steps of SQLite's virtual machine).
    Work,
    // The pages of a report laid out (pages), and the time its layout may
    // take (seconds).
    ReportPages,
    ReportTime,
    // The characters a report's layout lays out together (code points).
    ReportCharacters,
    // The objects of a file's schema (objects), and the text of one of them
    // (bytes), for KEPCause::NotDeclaration: no declaration holds more.
    SchemaObjects,
    SchemaText,
};

// A failure with its cause, the file or folder it concerns, and what the
// lower layer said (for the log; never shown as it stands).
struct KEPFailure
{
    KEPCause cause = KEPCause::None;
    // The file or folder where the cause lies: the declaration, or the
    // folder where room or permission was missing.
    QString path;
    // SQLite's result code (extended), 0 when SQLite was not involved.
    int code = 0;
    // The errno behind the failure, 0 when none is known.
    int error = 0;
    QString detail;
    // The bound crossed, for BeyondLimits, and its figure.
    KEPLimit limit = KEPLimit::None;
    qint64 most = 0;

    bool failed() const { return cause != KEPCause::None; }
    static KEPFailure of(KEPCause cause, const QString &path, int error = 0);
    // BeyondLimits, naming the bound.
    static KEPFailure beyond(KEPLimit limit, qint64 most, const QString &path = QString());
    // ReportBeyondLimits, naming the report's bound.
    static KEPFailure reportBeyond(KEPLimit limit, qint64 most, const QString &path = QString());
    // Why a file or folder could not be made in `folder` (the errno of the
    // file system): no room, no permission or a read-only file system are
    // the folder's, and named by it; anything else is FolderNotMade on
    // `made`, the folder that could not be made (the folder itself when
    // `made` is empty).
    static KEPFailure inFolder(const QString &folder, int error, const QString &made = QString());
};

// The one test for a full file system: ENOSPC and EDQUOT.
bool isDiskFull(int error);
// The cause an errno of the file system names: DiskFull, ReadOnly (EROFS),
// NoPermission (EACCES, EPERM), Missing (ENOENT, ENOTDIR), NotRegular
// (EISDIR, ENXIO), NameTooLong (ENAMETOOLONG); Failed for any other, None
// for 0.
KEPCause causeOfErrno(int error);
