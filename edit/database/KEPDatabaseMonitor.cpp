/*
 * Turns each insert, update or delete reported to it into a fixed run of signals, the specific one
 * first and recordCountentChanged last.
 */
#include "KEPDatabaseMonitor.h"

KEPDatabaseMonitor *KEPDatabaseMonitor::getMonitor()
{
    // Made on the first call and shared from then on; callers must not delete it.
    static KEPDatabaseMonitor monitor;
    return &monitor;
}

void KEPDatabaseMonitor::notifyRecordInsert(const QString &strDBFilePath,
                                            const QString &strTableName)
{
    emit recordInsertFinished(strDBFilePath, strTableName);
    emit recordCountChanged(strDBFilePath, strTableName);
    emit recordCountentChanged(strDBFilePath, strTableName);
}

void KEPDatabaseMonitor::notifyRecordUpdate(const QString &strDBFilePath,
                                            const QString &strTableName)
{
    // No recordCountChanged here, since an update leaves the number of rows as it was.
    emit recordUpdateFinished(strDBFilePath, strTableName);
    emit recordCountentChanged(strDBFilePath, strTableName);
}

void KEPDatabaseMonitor::notifyRecordDelete(const QString &strDBFilePath,
                                            const QString &strTableName)
{
    emit recordDeleteFinished(strDBFilePath, strTableName);
    emit recordCountChanged(strDBFilePath, strTableName);
    emit recordCountentChanged(strDBFilePath, strTableName);
}
