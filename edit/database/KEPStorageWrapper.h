#pragma once

#include "KEPResult.h"
#include "KEPStorage.h"
#include "KEPStorageFailure.h"
#include "KEPStorageLogging.h"

#include <QList>
#include <QString>

#include <memory>

// A declaration file's path, as the caller that opened it wrote it, paired
// with the shared storage over that file. Its record operations are the
// storage's, under the same names; without a storage each fails.
class KEPStorageWrapper
{
public:
    KEPStorageWrapper(const QString &path, std::shared_ptr<KEPStorage> storage);

    const QString &filePath() const { return m_strDBFilePath; }
    const std::shared_ptr<KEPStorage> &storage() const { return m_storage; }
    bool isReadOnly() const { return m_storage && m_storage->isReadOnly(); }

    // Begins a transaction level on this file (nested levels are savepoints).
    KEPTransactionGuard transaction() const { return KEPTransactionGuard(m_storage); }

    // See KEPStorage: the record gets its new id; unchanged on failure.
    template <class T> KEPResult<> insertRecord(T &record);
    template <class T> KEPResult<> updateRecord(const T &record);
    template <class T> KEPResult<> deleteRecord(const T &record);
    template <class T> KEPResult<QList<T>> getAllRecords();
    template <class T> KEPResult<T> getFirstRecord();
    template <class T> KEPResult<int> getRecordCount();
    // KEPStorage::readColumns; a failure comes after the rows read until then.
    KEPResult<> readColumns(const KEPTableDef &def, const QVector<int> &columns,
                            const std::function<bool(const KEPStatement &)> &row);

private:
    // The result with its failure naming the file as the caller wrote it.
    template <class R> R named(R result) const
    {
        result.nameFile(m_strDBFilePath);
        return result;
    }
    // The failure of an operation on a wrapper without a storage.
    KEPFailure noStorage() const;

    QString m_strDBFilePath;
    std::shared_ptr<KEPStorage> m_storage;
};

template <class T> KEPResult<> KEPStorageWrapper::insertRecord(T &record)
{
    KEPResult<> inserted =
        m_storage ? named(m_storage->insertRecord(record)) : KEPResult<>::fail(noStorage());
    if (inserted.failed())
        qCDebug(kepStorage) << "InsertRecord error: " << inserted.failure().detail;
    return inserted;
}

template <class T> KEPResult<> KEPStorageWrapper::updateRecord(const T &record)
{
    return m_storage ? named(m_storage->updateRecord(record)) : KEPResult<>::fail(noStorage());
}

template <class T> KEPResult<> KEPStorageWrapper::deleteRecord(const T &record)
{
    return m_storage ? named(m_storage->deleteRecord(record)) : KEPResult<>::fail(noStorage());
}

template <class T> KEPResult<QList<T>> KEPStorageWrapper::getAllRecords()
{
    return m_storage ? named(m_storage->template getAllRecords<T>())
                     : KEPResult<QList<T>>::fail(noStorage());
}

template <class T> KEPResult<T> KEPStorageWrapper::getFirstRecord()
{
    return m_storage ? named(m_storage->template getFirstRecord<T>())
                     : KEPResult<T>::fail(noStorage());
}

template <class T> KEPResult<int> KEPStorageWrapper::getRecordCount()
{
    KEPResult<int> counted = m_storage ? named(m_storage->template getRecordCount<T>())
                                       : KEPResult<int>::fail(noStorage());
    if (counted.failed())
        qCDebug(kepStorage) << " db error:" << counted.failure().detail;
    return counted;
}
