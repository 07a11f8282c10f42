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
    // Why it was not read (by judgeChosenFile: not opened), with its path
    // and the errno behind it: NotRegular (a folder, pipe, socket or device;
    // a link to a regular file is fine), BeyondLimits (FileSize, with the
    // limit given as its bound: nothing of it was read), Missing, NoPermission
    // (on the file, or on a folder above it that the user may not enter),
    // the cause of any other errno, or Failed where nothing said why. None
    // once it was read.
    KEPFailure failure;
    // The size the file system gives, for a message.
    qint64 size = 0;
    // The whole file when read.
    QByteArray bytes;

    bool isRead() const { return !failure.failed(); }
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
    // The same test without reading the file: no failure when the path is
    // a regular file that opened for reading without waiting on it; its
    // size is the file system's, and nothing of it is read.
    static KEPChosenFile judgeChosenFile(const QString &path);
    // The chosen-file test up to the open: the path is judged by the file
    // system, then opened into `file` without waiting on it, and what was
    // opened is judged again. False when the file is not to be read; its
    // failure then says why. For the readers above and the viewing's copy.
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
