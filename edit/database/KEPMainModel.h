#pragma once

#include "KEPDatabaseMonitor.h"
#include "KEPRegistrationRecords.h"
#include "KEPStorageWrapper.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>

// The path of the declaration file the main model works on: the working
// file of the configuration, or the file switched to by resetDb.
extern QString currentDbFilePath;

// What reading a table's first row gave.
enum class KEPRowRead { Found, NoRow, Failed };

// The one road from pages, dialogs, list tables, the check and the facade to
// the open declaration file. Every insert, update and delete is announced by
// the change monitor after the storage call, whatever its result; reads
// announce nothing. Without an open file every operation fails (false, -1,
// an empty list or a record with id 0).
class KEPMainModel
{
public:
    static KEPMainModel *getModel();
    // The model when one was made, else null; asks nothing of the
    // configuration and opens nothing.
    static KEPMainModel *madeModel();
    // Switches to the file at the path in this mode. When no model was made
    // yet it is made on that file, so that a process that only views a file
    // neither opens nor creates the configuration's working file.
    static KEPMainModel *openModel(const QString &path, KEPOpenMode mode);

    // Opens the file at currentDbFilePath (the configuration's working file
    // when it is empty) in the mode of the last request; true when open.
    // getModel() calls it while no file is open, unless the same file, as
    // it still stands, failed to open last time.
    bool CreateStorage();
    // Switches to another file, by default for viewing: read-only, neither
    // created nor synchronised. The registration copy stays until
    // loadRegistration.
    void resetDb(QString path, KEPOpenMode mode = KEPOpenMode::ReadOnly);

    bool loadRegistration();
    const KEP_Table_Registration &getRegistration() const { return m_registration; }
    bool isChuangXinItem() const;
    bool isChuangYeItem() const;
    bool isIcAndAiItem() const;

    // A transaction level on the open file; levels nest, and the change
    // monitor's listeners may read while one is open.
    KEPTransactionGuard transaction() const;
    // The error text of the last failed operation on the open file.
    QString lastError() const;
    // SQLite's result code of that failure; 0 when no file is open.
    int lastErrorCode() const;
    // That failure's cause, on the open file or on the file that could not
    // be opened.
    KEPFailure lastFailure() const;
    // How many reads have failed so far: a caller that reads through code
    // of another (a list's loader) compares it before and after, so that a
    // failed read is never taken for an empty table.
    quint64 failedReads() const { return m_failedReads; }

    template <class T> bool insertRecord(T &record);
    // Inserts the record and, in the same transaction, the writes that
    // belong with it (alongside, handed the record with its id): all or
    // nothing, the record's id as before on a failure. The record's own
    // insert is announced after theirs, whatever the result.
    template <class T>
    bool insertRecordWith(T &record, const std::function<bool(const T &)> &alongside);
    template <class T> bool updateRecord(const T &record);
    template <class T> bool deleteRecord(const T &record);
    // Every row; an empty list when the table is empty or the read failed.
    template <class T> QList<T> getAllRecords();
    // The same read for callers that must tell a failed read from an empty
    // table: false when it failed, the list then unchanged.
    template <class T> bool getAllRecords(QList<T> &records);
    // The first row, or a default record (id 0).
    template <class T> T getFirstRecord();
    template <class T> bool readFirstRecord(T &record);
    // The first row, telling an empty table from a failed read; the record
    // is left as it was unless a row was found.
    template <class T> KEPRowRead readFirstRow(T &record);
    // The number of rows, -1 when the table could not be counted.
    template <class T> int getRecordCount();
    // Some columns of every row of the table (KEPStorage::readColumns);
    // false when the read failed.
    bool readColumns(const KEPTableDef &def, const QVector<int> &columns,
                     const std::function<bool(const KEPStatement &)> &row)
    {
        return countRead(m_pStorageWapper && m_pStorageWapper->ReadColumns(def, columns, row));
    }

    std::shared_ptr<KEPStorageWrapper> m_pStorageWapper;

    // While one is alive, each table's first row is read from the file once
    // and then given from memory: a window's pages show some rows on several
    // pages, and the whole-declaration check judges them page by page. Any
    // write through the model, a file switch and the end of the last such
    // scope forget what was read.
    class FirstRecordsHeld
    {
    public:
        explicit FirstRecordsHeld(KEPMainModel *model);
        ~FirstRecordsHeld();
        FirstRecordsHeld(const FirstRecordsHeld &) = delete;
        FirstRecordsHeld &operator=(const FirstRecordsHeld &) = delete;

    private:
        KEPMainModel *m_model;
    };

private:
    // What an opening was asked to open, and how the file stood.
    struct OpenRequest
    {
        QString path;
        KEPOpenMode mode = KEPOpenMode::ReadWrite;
        bool exists = false;
        qint64 size = 0;
        QDateTime modified;

        bool operator==(const OpenRequest &other) const;
    };

    KEPMainModel();
    QString notifyPath() const;
    OpenRequest currentRequest() const;
    // Asks the storage manager for the file at currentDbFilePath and
    // remembers a failure.
    bool openCurrentFile();
    // Counts a read that failed; gives back whether it succeeded.
    bool countRead(bool succeeded)
    {
        if (!succeeded)
            ++m_failedReads;
        return succeeded;
    }

    KEP_Table_Registration m_registration;
    KEPOpenMode m_mode = KEPOpenMode::ReadWrite;
    // The last opening that failed: getModel() does not try it again (each
    // try derives the key anew) until the path, the mode or the file change.
    std::optional<OpenRequest> m_failedOpen;
    // The first rows read while FirstRecordsHeld scopes are alive.
    int m_firstRecordsHeld = 0;
    quint64 m_failedReads = 0;
    std::unordered_map<std::type_index, std::shared_ptr<const void>> m_heldFirstRecords;
};

template <class T> bool KEPMainModel::insertRecord(T &record)
{
    const QString path = notifyPath();
    m_heldFirstRecords.clear();
    const bool result = m_pStorageWapper && m_pStorageWapper->InsertRecord(record);
    KEPDatabaseMonitor::getMonitor()->notifyRecordInsert(path, T::tableName());
    return result;
}

template <class T>
bool KEPMainModel::insertRecordWith(T &record, const std::function<bool(const T &)> &alongside)
{
    const QString path = notifyPath();
    m_heldFirstRecords.clear();
    const qint64 previousId = record.id;
    bool stored = false;
    {
        KEPTransactionGuard guard = transaction();
        stored = guard.isActive() && m_pStorageWapper->InsertRecord(record) && alongside(record) &&
                 guard.commit();
        if (!stored) {
            guard.rollback();
            record.id = previousId;
        }
    }
    KEPDatabaseMonitor::getMonitor()->notifyRecordInsert(path, T::tableName());
    return stored;
}

template <class T> bool KEPMainModel::updateRecord(const T &record)
{
    const QString path = notifyPath();
    m_heldFirstRecords.clear();
    const bool result = m_pStorageWapper && m_pStorageWapper->UpdateRecord(record);
    KEPDatabaseMonitor::getMonitor()->notifyRecordUpdate(path, T::tableName());
    return result;
}

template <class T> bool KEPMainModel::deleteRecord(const T &record)
{
    const QString path = notifyPath();
    m_heldFirstRecords.clear();
    const bool result = m_pStorageWapper && m_pStorageWapper->DeleteRecord(record);
    KEPDatabaseMonitor::getMonitor()->notifyRecordDelete(path, T::tableName());
    return result;
}

template <class T> QList<T> KEPMainModel::getAllRecords()
{
    QList<T> records;
    getAllRecords(records);
    return records;
}

template <class T> bool KEPMainModel::getAllRecords(QList<T> &records)
{
    return countRead(m_pStorageWapper && m_pStorageWapper->GetAllRecords(records));
}

template <class T> T KEPMainModel::getFirstRecord()
{
    T record;
    readFirstRecord(record);
    return record;
}

template <class T> bool KEPMainModel::readFirstRecord(T &record)
{
    return readFirstRow(record) == KEPRowRead::Found;
}

template <class T> KEPRowRead KEPMainModel::readFirstRow(T &record)
{
    const std::type_index table(typeid(T));
    if (m_firstRecordsHeld != 0) {
        const auto held = m_heldFirstRecords.find(table);
        if (held != m_heldFirstRecords.end()) {
            record = *static_cast<const T *>(held->second.get());
            return KEPRowRead::Found;
        }
    }
    bool found = false;
    if (!countRead(m_pStorageWapper && m_pStorageWapper->ReadFirstRecord(record, found))) {
        return KEPRowRead::Failed;
    }
    if (!found) {
        // A table without a row is asked again next time.
        return KEPRowRead::NoRow;
    }
    if (m_firstRecordsHeld != 0) {
        m_heldFirstRecords.emplace(table, std::make_shared<const T>(record));
    }
    return KEPRowRead::Found;
}

template <class T> int KEPMainModel::getRecordCount()
{
    const int count = m_pStorageWapper ? m_pStorageWapper->template GetRecordCount<T>() : -1;
    countRead(count >= 0);
    return count;
}
