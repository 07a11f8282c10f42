/*
 * Turns a storage error into the sentence shown to the user. The error text is tried first,
 * because a refused write has its own wording; the result code decides only when the text matches
 * nothing. An empty string means that no wording here fits.
 */
#include "KEPWriteRefusal.h"

#include <sqlcipher/sqlite3.h>

#include <QDir>

KEPWriteRefusal writeRefusalOf(const QString &storageError)
{
    // A case-sensitive substring match: words around SQLite's message do no harm, but a translated
    // or reworded message falls through to None.
    if (storageError.contains(QLatin1String("attempt to write a readonly database")))
        return KEPWriteRefusal::ReadOnly;
    if (storageError.contains(QLatin1String("database or disk is full")))
        return KEPWriteRefusal::DiskFull;
    return KEPWriteRefusal::None;
}

QString diskFullText(const QString &path)
{
    return QStringLiteral("磁盘空间不足，未能保存：%1").arg(QDir::toNativeSeparators(path));
}

QString writeRefusalText(const QString &storageError, const QString &path)
{
    switch (writeRefusalOf(storageError)) {
    case KEPWriteRefusal::ReadOnly:
        return QStringLiteral("申报文件不可写入（只读）：%1").arg(QDir::toNativeSeparators(path));
    case KEPWriteRefusal::DiskFull:
        return diskFullText(path);
    case KEPWriteRefusal::None:
        break;
    }
    return QString();
}

QString storageFailureText(int code, const QString &storageError, const QString &path)
{
    const QString refusal = writeRefusalText(storageError, path);
    if (!refusal.isEmpty())
        return refusal;
    const QString shown = QDir::toNativeSeparators(path);
    // Extended codes carry the primary one in their low byte.
    switch (code & 0xff) {
    // For example, 517 (SQLITE_BUSY_SNAPSHOT) masks to 5, SQLITE_BUSY, and ends here.
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("申报文件正被其他程序使用");
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        return QStringLiteral("没有读写申报文件的权限：%1").arg(shown);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("无法读取申报文件，文件可能已损坏或不是本客户端的申报文件：\n%1")
            .arg(shown);
    default:
        break;
    }
    return QString();
}
