#pragma once

#include "KEPCause.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QFile;

// A file the user chose, judged before anything of it is read.
struct KEPChosenFile
{
    enum Verdict {
        Read,
        // Gone, or not to be opened.
        Unreadable,
        // A folder, pipe, socket or device; a link to a regular file is fine.
        NotRegular,
        // Larger than the limit: nothing of it was read.
        TooLarge,
    };

    Verdict verdict = Unreadable;
    // The size the file system gives, for a message.
    qint64 size = 0;
    // The whole file when read.
    QByteArray bytes;
    // Why an unreadable file could not be opened, as the file system said
    // (ENOENT for a path that is gone, EACCES without permission); 0 when
    // nothing said why.
    int openError = 0;

    // Unreadable for want of a permission: on the file itself, or on a
    // folder above it that the user may not enter.
    bool permissionRefused() const;
    // Why a file that was not read was refused, for the table of causes:
    // NotRegular, NoPermission, Missing (nothing at the path), BeyondLimits
    // (FileSize, with the size the file system gave), or Failed; None once
    // it was read.
    KEPFailure failure(const QString &path) const;
};

// Whole-file and simple CSV helpers shared by every library of the client.
class KEPFileUtils
{
public:
    KEPFileUtils() = delete;

    // Copies a folder tree, replacing the target. Refuses, touching neither, a
    // target that is the source itself, lies inside it or holds it (links
    // resolved), and touches nothing when the source is missing.
    static bool copyDir(const QString &source, const QString &target);
    // The canonical form of a path that may not exist yet: its deepest
    // existing folder with links resolved, the rest as given.
    static QString canonicalPath(const QString &path);
    // A fresh path in the system's temporary folder; nothing is created.
    static QString getTempFile();
    // Records split at line ends, fields at ",": no quoting, empty lines skipped.
    static QList<QStringList> readCSVFile(const QString &path);
    static QList<QStringList> parseCSVText(const QString &text);
    // The same records one at a time, as their fields in the text, for a
    // reader that keeps a few fields of many records: no string is made for
    // a field the reader does not keep. A file that cannot be read gives none.
    using CSVRecordReader = std::function<void(const QVector<QStringRef> &fields)>;
    static void readCSVRecords(const QString &path, const CSVRecordReader &reader);
    static void parseCSVRecords(const QString &text, const CSVRecordReader &reader);
    static QByteArray readFileBinary(const QString &path);
    // Reads a file the user chose, of at most `limit` bytes: only a regular
    // file (links followed) whose size by the file system is within the
    // limit is opened, without waiting on it, and the read takes at most
    // limit + 1 bytes, so a file that grew meanwhile is refused as too large.
    static KEPChosenFile readChosenFile(const QString &path, qint64 limit);
    // The same test without reading the file: Read when the path is a
    // regular file that opened for reading without waiting on it; its size
    // is the file system's, and nothing of it is read.
    static KEPChosenFile judgeChosenFile(const QString &path);
    // The chosen-file test up to the open: the path is judged by the file
    // system, then opened into `file` without waiting on it, and what was
    // opened is judged again. False when the file is not to be read; the
    // verdict then says why. For the readers above and the viewing's copy.
    static bool openChosenFile(const QString &path, qint64 limit, KEPChosenFile &chosen,
                               QFile &file);
    // Called with the path once a chosen file's descriptor has been judged
    // and before anything of it is read: tests replace the path there.
    static void setJudgedHookForTesting(std::function<void(const QString &path)> hook);
    static QString readFileText(const QString &path);
    // Writes the bytes as the whole file, atomically. Empty bytes leave the
    // file alone and count as success.
    static bool writeBinaryFile(const QString &path, const QByteArray &bytes);
};
