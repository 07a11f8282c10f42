#include "KEPWriteRefusal.h"

#include <QDir>

KEPWriteRefusal writeRefusalOf(const QString &storageError)
{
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
