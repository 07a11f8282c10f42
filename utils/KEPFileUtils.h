#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Whole-file and simple CSV helpers shared by every library of the client.
class KEPFileUtils
{
public:
    KEPFileUtils() = delete;

    // Copies a folder tree, replacing the target. Refuses, touching neither, a
    // target that is the source itself, lies inside it or holds it (links
    // resolved), and touches nothing when the source is missing.
    static bool copyDir(const QString &source, const QString &target);
    // A fresh path in the system's temporary folder; nothing is created.
    static QString getTempFile();
    // Records split at line ends, fields at ",": no quoting, empty lines skipped.
    static QList<QStringList> readCSVFile(const QString &path);
    static QList<QStringList> parseCSVText(const QString &text);
    static QByteArray readFileBinary(const QString &path);
    static QString readFileText(const QString &path);
    // Writes the bytes as the whole file, atomically. Empty bytes leave the
    // file alone and count as success.
    static bool writeBinaryFile(const QString &path, const QByteArray &bytes);
};
