#pragma once

#include <QString>

// Why the file system refused a write to the declaration file, read from
// the storage's error text (SQLite's own texts for SQLITE_READONLY, its
// read-only directory and file variants included, and SQLITE_FULL).
enum class KEPWriteRefusal { None, ReadOnly, DiskFull };

KEPWriteRefusal writeRefusalOf(const QString &storageError);

// "申报文件不可写入（只读）：<path>" or "磁盘空间不足，未能保存：<path>";
// empty when the error is no refusal by the file system (a damaged file,
// a failed statement).
QString writeRefusalText(const QString &storageError, const QString &path);
// "磁盘空间不足，未能保存：<path>", for any write that found no room.
QString diskFullText(const QString &path);

// What a failed read or write of the declaration file says to the user, by
// SQLite's result code and error text: "申报文件正被其他程序使用" while
// another program holds a lock on it past the busy timeout, the file
// system's refusal (writeRefusalText), a missing permission or a damaged
// file, each with the path; empty for any other failure.
QString storageFailureText(int code, const QString &storageError, const QString &path);
