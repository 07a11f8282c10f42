#pragma once

#include "KEPStorage.h"
#include "KEPStorageFailure.h"
#include "KEPStorageLogging.h"

#include <QList>
#include <QString>

#include <memory>
#include <type_traits>

// A declaration file's path, as the caller that opened it wrote it, paired
// with the shared storage over that file. Its record operations turn every
// failure of the storage into a result: no exception leaves them.
class KEPStorageWrapper
{
public:
    KEPStorageWrapper(const QString &path, std::shared_ptr<KEPStorage> storage);

    const QString &filePath() const { return m_strDBFilePath; }
    const std::shared_ptr<KEPStorage> &storage() const { return m_storage; }
    bool isReadOnly() const { return m_storage && m_storage->isReadOnly(); }
    // The error text of the last operation that failed on this wrapper.
    const QString &lastError() const { return m_lastError; }
    // SQLite's result code of that failure (SQLITE_ERROR for one of this
    // layer's own).
    int lastErrorCode() const { return m_lastErrorCode; }
    // That failure's cause, on this wrapper's file.
    KEPFailure lastFailure() const;

    // Begins a transaction level on this file (nested levels are savepoints).
    KEPTransactionGuard transaction() const { return KEPTransactionGuard(m_storage); }

    // Adds a row (the record's id is not used) and writes the new id into
    // the record; on failure the record is left as it was.
    template <class T> bool InsertRecord(T &record);
    // True unless the storage failed; also when no row has the record's id.
    template <class T> bool UpdateRecord(const T &record);
    template <class T> bool DeleteRecord(const T &record);
    // Appends every row behind what the list holds. False when the read
    // failed; the list is then as it was.
    template <class T> bool GetAllRecords(QList<T> &records);
    // True when a row was copied into the record; false when the table is
    // empty or the read failed, and the record is then as it was.
    template <class T> bool GetFirstRecord(T &record);
    // The same read, telling the two apart: false when the read failed;
    // else `found` says whether a row was copied into the record.
    template <class T> bool ReadFirstRecord(T &record, bool &found);
    // The number of rows, or -1 when the table could not be counted.
    template <class T> int GetRecordCount();
    // KEPStorage::readColumns; false when the read failed, after the rows
    // read until then.
    bool ReadColumns(const KEPTableDef &def, const QVector<int> &columns,
                     const std::function<bool(const KEPStatement &)> &row);

private:
    // Runs one storage call; any exception becomes false and the error text.
    template <class F> bool guarded(F &&call);
    // The part of guarded() that does not depend on the call, compiled once
    // instead of once for each table's operation.
    bool runGuarded(void (*call)(void *context, KEPStorage &storage), void *context);

    QString m_strDBFilePath;
    std::shared_ptr<KEPStorage> m_storage;
    QString m_lastError;
    int m_lastErrorCode = 0;
    int m_lastSystemError = 0;
};

template <class F> bool KEPStorageWrapper::guarded(F &&call)
{
    using Call = std::remove_reference_t<F>;
    const auto run = [](void *context, KEPStorage &storage) {
        (*static_cast<Call *>(context))(storage);
    };
    return runGuarded(run, const_cast<void *>(static_cast<const void *>(&call)));
}

template <class T> bool KEPStorageWrapper::InsertRecord(T &record)
{
    qint64 id = 0;
    if (!guarded([&](KEPStorage &s) { id = s.insert(record); })) {
        qCDebug(kepStorage) << "InsertRecord error: " << m_lastError;
        return false;
    }
    record.id = id;
    return id != 0;
}

template <class T> bool KEPStorageWrapper::UpdateRecord(const T &record)
{
    return guarded([&](KEPStorage &s) { s.update(record); });
}

template <class T> bool KEPStorageWrapper::DeleteRecord(const T &record)
{
    return guarded([&](KEPStorage &s) { s.remove<T>(record.id); });
}

template <class T> bool KEPStorageWrapper::GetAllRecords(QList<T> &records)
{
    // One statement reads the rows, so it sees one state of the table, also
    // inside an outer write; a failed read leaves the list as it was.
    QList<T> rows;
    const bool read = guarded([&](KEPStorage &s) { s.getAll(rows); });
    if (read)
        records.append(rows);
    return read;
}

template <class T> bool KEPStorageWrapper::GetFirstRecord(T &record)
{
    bool found = false;
    return ReadFirstRecord(record, found) && found;
}

template <class T> bool KEPStorageWrapper::ReadFirstRecord(T &record, bool &found)
{
    found = false;
    return guarded([&](KEPStorage &s) { found = s.getFirst(record); });
}

template <class T> int KEPStorageWrapper::GetRecordCount()
{
    qint64 count = 0;
    if (!guarded([&](KEPStorage &s) { count = s.count<T>(); })) {
        qCDebug(kepStorage) << " db error:" << m_lastError;
        return -1;
    }
    return int(count);
}
