#pragma once

#include <QObject>
#include <QString>

// Announces every change made through the main model with the file path and
// the table name. Listeners connect on the GUI thread, so they run inside
// the emission, before the changing operation returns.
class KEPDatabaseMonitor : public QObject
{
    Q_OBJECT

public:
    static KEPDatabaseMonitor *getMonitor();

    // insert: recordInsertFinished, recordCountChanged, recordCountentChanged
    void notifyRecordInsert(const QString &strDBFilePath, const QString &strTableName);
    // update: recordUpdateFinished, recordCountentChanged
    void notifyRecordUpdate(const QString &strDBFilePath, const QString &strTableName);
    // delete: recordDeleteFinished, recordCountChanged, recordCountentChanged
    void notifyRecordDelete(const QString &strDBFilePath, const QString &strTableName);

signals:
    void recordInsertFinished(const QString &strDBFilePath, const QString &strTableName);
    void recordDeleteFinished(const QString &strDBFilePath, const QString &strTableName);
    void recordUpdateFinished(const QString &strDBFilePath, const QString &strTableName);
    void recordCountChanged(const QString &strDBFilePath, const QString &strTableName);
    void recordCountentChanged(const QString &strDBFilePath, const QString &strTableName);

private:
    KEPDatabaseMonitor() = default;
};
