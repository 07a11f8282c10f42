#pragma once

#include "KEPCause.h"

#include <QString>

#include <memory>

class KEPHeldFolder;

// Where the client keeps what belongs to the user rather than to the
// program. A build or a copied application folder keeps the working file,
// cfg.dat and the log inside itself; a client installed in a folder the user
// cannot write keeps them in the user's data folder, one declaration per
// user. The program's own read-only data stays in the application folder.
class KEPUserFolders
{
public:
    KEPUserFolders() = delete;

    // The user's folder of the running program (created when needed, for
    // its owner alone).
    static QString userFilesFolder();
    // The application folder itself while it can be written, else the
    // user's data folder.
    static QString userFilesFolderFor(const QString &appFolder);
    // The working file a client keeps in a user folder (see above) under
    // its key, and the folder that holds it.
    static QString databaseFolderIn(const QString &userFolder, const QString &key);
    static QString workingFileIn(const QString &userFolder, const QString &key);
    // $XDG_DATA_HOME/kep-client, else ~/.local/share/kep-client.
    static QString userDataFolder();
    // Where the private copies of viewed files are taken: viewed-copies in
    // kep-client of the user's cache folder ($XDG_CACHE_HOME, else
    // ~/.cache), on disk, never in the runtime folder's memory. Only the
    // path: privateCacheFolder("viewed-copies") enters it.
    static QString viewedCopiesFolder();
    // Where the single-instance socket lives: $XDG_RUNTIME_DIR, else
    // a folder of the user's own with mode 700 (runtime-<uid> in the
    // temporary folder, else kep-client in the user's cache folder); empty
    // when no such folder can be had.
    static QString runtimeFolder();
    // A folder of the user's alone (mode 700, not a link) on disk below the
    // user's cache folder: $XDG_CACHE_HOME/kep-client/<name>, else
    // ~/.cache/kep-client/<name>, made when missing. kep-client and the
    // folder are each entered as KEPFileModes::enterPrivateFolder judges;
    // empty when no such folder can be had, the cause and the folder it
    // lies in then in `failure` where given.
    static QString privateCacheFolder(const QString &name, KEPFailure *failure = nullptr);
    // As privateCacheFolder, the folder held by its descriptor, each step
    // entered through the descriptor of the one above it (the cache folder
    // itself, then kep-client, then the folder): what the client makes
    // there is made through it, whatever is renamed above it meanwhile.
    // Where no name through a descriptor leads to a held folder (no /proc),
    // a cache folder in which another user may rename things (one above it
    // that user owns, or one open to others without the sticky bit) is
    // refused as NotOwn, with that folder, before anything is made.
    static std::shared_ptr<KEPHeldFolder> heldCacheFolder(const QString &name,
                                                          KEPFailure *failure = nullptr);
    // Where file dialogs start when the caller names no folder of its own.
    static QString homeFolder();
};
