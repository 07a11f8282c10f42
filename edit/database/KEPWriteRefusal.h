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
