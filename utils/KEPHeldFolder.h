#pragma once

#include "KEPCause.h"

#include <QString>

#include <memory>

// A folder of the client's own private folders, held open by its
// descriptor from the moment it was judged: everything made below it is
// made through that descriptor (mkdirat, openat with O_CREAT | O_EXCL |
// O_NOFOLLOW, unlinkat), so that whoever renames a folder above it (the
// owner of a shared cache folder) leads nothing of the client's elsewhere.
// SQLite is handed a name through the descriptor, "/proc/self/fd/<fd>/<name>",
// which it keeps as it is given (see sqliteName()): the kernel resolves it
// to the very folder held, whatever its path now is.
class KEPHeldFolder
{
public:
    ~KEPHeldFolder();
    KEPHeldFolder(const KEPHeldFolder &) = delete;
    KEPHeldFolder &operator=(const KEPHeldFolder &) = delete;

    // Enters one folder of the client's own below `above` (the user's cache
    // folder when null, entered by its path, which the user chose): made
    // with mode 700 where it is missing, opened without following a link,
    // and judged by the descriptor opened: a folder, the user's own, mode
    // 700 (a folder of the user's own with a looser mode is narrowed).
    // Anything else is refused: Linked, NotRegular, NotOwn, or what the file
    // system said (NoPermission, ReadOnly, DiskFull, FolderNotMade), the
    // folder's path as the failure's path. Null then.
    static std::shared_ptr<KEPHeldFolder> enter(const std::shared_ptr<KEPHeldFolder> &above,
                                                const QString &name, KEPFailure *failure);
    // Holds the folder at the path as it is; null when it cannot be
    // opened. For the user's cache folder, which the user chose (a link the
    // user made there is followed) and which may be shared.
    static std::shared_ptr<KEPHeldFolder> open(const QString &path);
    // Makes a new private folder below this one under a name no one had
    // ("<prefix>XXXXXX", mode 700) and holds it. Null when none can be made;
    // the cause (errno) then goes into error.
    std::shared_ptr<KEPHeldFolder> makeUnique(const QString &prefix, int *error = nullptr) const;

    int descriptor() const { return m_descriptor; }
    // The path the folder was entered by, for messages and lists; nothing
    // is opened by it.
    const QString &path() const { return m_path; }
    QString filePath(const QString &name) const;
    // The name by which SQLite (or anyone in this process) reaches the
    // file of that name in this very folder while it is held; the file's
    // path where no name through a descriptor leads here (no /proc).
    QString sqliteName(const QString &name) const;
    // Whether "/proc/self/fd/<fd>" leads to this very folder.
    bool isReachedThroughDescriptor() const;

    // Creates a new file of mode 600 in the folder, exclusively and never
    // through a link; its descriptor (opened with `flags`, O_CLOEXEC
    // added), or -1 with errno set.
    int createFile(const QString &name, int flags) const;
    // Creates a new file of mode 600 under "<prefix>XXXXXX"; its descriptor
    // and its name, or -1 with errno set.
    int createUniqueFile(const QString &prefix, int flags, QString *name) const;
    // Unlinks the file of that name in the folder (a link is unlinked,
    // never followed). True when it went.
    bool removeFile(const QString &name) const;

private:
    KEPHeldFolder(int descriptor, const QString &path, std::shared_ptr<KEPHeldFolder> above,
                  const QByteArray &name)
        : m_descriptor(descriptor), m_path(path), m_above(std::move(above)), m_name(name)
    {
    }
    int m_descriptor;
    QString m_path;
    // A folder made by makeUnique() goes with its last holder, emptied one
    // level, through the folder above, which is held as long.
    std::shared_ptr<KEPHeldFolder> m_above;
    QByteArray m_name;
};
