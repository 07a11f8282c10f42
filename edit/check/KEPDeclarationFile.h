#pragma once

#include "KEPCause.h"

#include <QString>

// The declaration file handed in with the paper copy: a committed state of
// the working file whose header kind says it was checked. The working file
// is only read; the target either ends up as a verified copy or stays as it
// was.
namespace KEPDeclarationFile {

// The header kinds of a working file and of a handed-in file.
extern const QString kClientKind;
extern const QString kCheckedKind;

// The list of what generations keep while they run, in the user's folder
// of the program (never beside a working or viewed file): the user's private
// folder of generations, and the one new file each generation made in its
// target's folder, known by its device and inode.
QString temporaryFolderList();
// Removes what killed generations left: what the user's private folder of
// generations holds, each noted new file in a target's folder that is still
// the file made there, and what a killed first start left beside the
// working file; the client calls it once it holds its single-instance lock.
// Returns the number removed.
int removeStaleCopies(const QString &workingFile);

// Takes a committed state of the working file through the editor's own
// connection (SQLite's online backup, inside one read transaction of that
// connection) into a folder of the user's alone (below the user's cache
// folder, "generations", under short names of the client's own), marks the
// copy's header and opens it again to verify the mark (a copy with a text
// beyond its column's bound, which the viewing would refuse, is refused
// first: BeyondLimits naming the bound and the working file); only then does the
// verified copy enter the target's folder, as one new file of mode 600 that
// takes the target's place (KEPNewFile). A working file another program
// holds is waited for once (the connection's busy timeout), then refused as
// Held. Nothing else is opened in the target's folder, and nothing of the
// generation is left there when it fails. Answers no failure when the
// declaration is written, else the cause with the file or folder where it
// lies: the working file, the private folder, the target's folder or the
// target.
KEPFailure generate(const QString &workingFile, const QString &target);

} // namespace KEPDeclarationFile
