#pragma once

#include <QObject>
#include <QString>

struct KEP_Table_Header;
struct KEP_Table_Registration;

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

    // The registration row's hooks around its insert. The first completes
    // the row (codes from the names, versions, time, identifiers); the
    // second writes the header row and the item's first records and says
    // whether all of them were stored.
    void onBeforeRecordInsert(const QString &strDBFilePath, KEP_Table_Registration &record);
    bool onAfterRecordInsert(const QString &strDBFilePath, KEP_Table_Registration &record);

    // The kind of a working file's header row.
    static QString clientKind();
    // The header row a registration of the given plan writes, created at the
    // given time.
    static KEP_Table_Header workingFileHeader(qint64 planCode, const QString &createdAt);

signals:
    void recordInsertFinished(const QString &strDBFilePath, const QString &strTableName);
    void recordDeleteFinished(const QString &strDBFilePath, const QString &strTableName);
    void recordUpdateFinished(const QString &strDBFilePath, const QString &strTableName);
    void recordCountChanged(const QString &strDBFilePath, const QString &strTableName);
    void recordCountentChanged(const QString &strDBFilePath, const QString &strTableName);

private:
    KEPDatabaseMonitor() = default;
};
