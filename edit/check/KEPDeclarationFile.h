#pragma once

#include "KEPCause.h"
#include "KEPCauseTexts.h"

#include <QString>

// The declaration file handed in with the paper copy: a byte copy of the
// working file whose header kind says it was checked. The working file is
// only read; the target either ends up as a verified copy or stays as it was.
namespace KEPDeclarationFile {

// The header kinds of a working file and of a handed-in file.
extern const QString kClientKind;
extern const QString kCheckedKind;

enum class Result {
    Written,
    // The target is the working file itself.
    TargetIsWorkingFile,
    // The copy was made but could not take the target's place: a folder
    // there, a file of another user's, or the target's folder's owner
    // renamed or replaced the new file before it took its place.
    TargetNotReplaced,
    // No copy could be written, privately or into the target's folder.
    CopyFailed,
    // A file system had no room for the copy.
    DiskFull,
    // The copy could not be marked, or did not read back as marked.
    MarkFailed,
};

// What a file given to view is, judged before anything else opens it.
struct Judgement
{
    // Why the file does not open, none for a declaration of a known plan (a
    // handed-in file or a working file): the file missing, not to be read,
    // no regular file, not a declaration (a database under the client's key
    // without a declaration's header and registration rows, or of a plan
    // the client does not know), damaged or another program's, beyond a
    // bound of a declaration (the bound named), held or its last write not
    // finished, or its private copy not made (the copy's folder named).
    KEPFailure failure;
    // The kind of file the failure concerns: the declaration, or the
    // private copy of it (KEPFileKind::ViewingCopy).
    KEPFileKind failed = KEPFileKind::Declaration;
    // A working file (header kind "KEP_CLIENT") rather than a handed-in one.
    bool workingFile = false;
    // The plan and item of its registration.
    qint64 plan = 0;
    qint64 item = 0;

    bool isDeclaration() const { return !failure.failed(); }
};

// Judges the file as a chosen attachment is judged (a regular file, opened
// without waiting on it) and opens it through the storage manager's viewing
// road, which reads only a private copy taken through the judged descriptor
// (one committed state; a file whose last write is not finished is
// refused) and never creates, synchronises or writes anything beside the
// file; then reads its header and registration rows. Each judgement takes a fresh copy.
Judgement judge(const QString &path);

// The list of folders that have held temporary copies of generations, in
// the user's folder of the program (never beside a working or viewed file).
QString temporaryFolderList();
// Removes what killed generations left in the user's private folder of
// generations and beside their targets (only the client's own names), and
// what a killed first start left beside the working file; the client calls
// it once it holds its single-instance lock. Returns the number removed.
int removeStaleCopies(const QString &workingFile);

// Copies the working file into a folder of the user's alone (below the
// user's cache folder, "generations"), marks the copy's header and opens it
// again to verify the mark; only then does the verified copy enter the
// target's folder, as one new file of mode 600 that takes the target's
// place (KEPNewFile). Nothing else is opened in the target's folder, and
// nothing of the generation is left there when it fails. The cause of a
// failure goes into failure, where given.
Result generate(const QString &workingFile, const QString &target, KEPFailure *failure = nullptr);

} // namespace KEPDeclarationFile
