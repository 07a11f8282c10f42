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

QString writeRefusalText(const QString &storageError, const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    switch (writeRefusalOf(storageError)) {
    case KEPWriteRefusal::ReadOnly:
        return QStringLiteral("申报文件不可写入（只读）：%1").arg(shown);
    case KEPWriteRefusal::DiskFull:
        return QStringLiteral("磁盘空间不足，未能保存：%1").arg(shown);
    case KEPWriteRefusal::None:
        break;
    }
    return QString();
}
