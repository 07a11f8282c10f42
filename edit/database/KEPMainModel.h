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

// The one road from pages, dialogs, list tables, the check and the facade to
// the open declaration file. Every insert, update and delete is announced by
// the change monitor after the storage call, whatever its result; reads
// announce nothing. Every operation answers with a KEPResult; without an
// open file each fails.
class KEPMainModel
{
public:
    static KEPMainModel *getModel();
    // The model when one was made, else null; asks nothing of the
    // configuration and opens nothing.
    static KEPMainModel *madeModel();
    // Switches to a file given to view, as its one viewing opened it (a
    // KEPViewedFile's wrapper: read-only, read through its private copy).
    // When no model was made yet it is made on that file, so that a process
    // that only views a file neither opens nor creates the configuration's
    // working file.
    static KEPMainModel *viewModel(const std::shared_ptr<KEPStorageWrapper> &viewed);

    // Opens the working file at currentDbFilePath (the configuration's when
    // it is empty); true when open. getModel() calls it while no file is
    // open, unless the same file, as it still stands, failed to open last
    // time, and never while the model views a file.
    bool CreateStorage();
    // Switches to another working file, for editing: ReadWrite is the one
    // mode a file is opened in by its path (ReadOnly leaves the model
    // without a file). The registration copy stays until loadRegistration.
    void resetDb(QString path, KEPOpenMode mode = KEPOpenMode::ReadWrite);
    // Switches to the viewed file's wrapper; a null wrapper leaves the model
    // without a file, failing with the viewing's failure. Nothing is opened
    // by path while the model views, until resetDb. The registration copy
    // stays until loadRegistration.
    void view(const std::shared_ptr<KEPStorageWrapper> &viewed,
              const KEPFailure &failure = KEPFailure());
    // Lets go of the viewed file, so that its private copy goes; the model
    // stays without a file until resetDb.
    void endViewing();
    bool isViewing() const { return m_viewing; }

    // Reads the registration row into the model's copy: found (the copy is
    // the row), none (the file is not registered: the copy is an empty
    // row), or failed with its cause (the copy stays as it was).
    KEPResult<KEP_Table_Registration> loadRegistration();
    const KEP_Table_Registration &getRegistration() const { return m_registration; }
    // Puts back a copy read earlier: the editor's own registration, after a
    // viewing switched the model to another file and back.
    void restoreRegistration(const KEP_Table_Registration &registration)
    {
        m_registration = registration;
    }
    bool isChuangXinItem() const;
    bool isChuangYeItem() const;
    bool isIcAndAiItem() const;

    // A transaction level on the open file; levels nest, and the change
    // monitor's listeners may read while one is open.
    KEPTransactionGuard transaction() const;
    // Why no file is open: the cause of the opening that failed, on the file
    // that was to be opened; none while a file is open.
    const KEPFailure &openFailure() const { return m_openFailure; }

    template <class T> KEPResult<> insertRecord(T &record);
    // Inserts the record and, in the same transaction, the writes that
    // belong with it (alongside, handed the record with its id, answering
    // with their own result): all or nothing, the record's id as before on
    // a failure, which is theirs where they failed. The record's own insert
    // is announced after theirs, whatever the result.
    template <class T>
    KEPResult<> insertRecordWith(T &record, const std::function<KEPResult<>(const T &)> &alongside);
    template <class T> KEPResult<> updateRecord(const T &record);
    template <class T> KEPResult<> deleteRecord(const T &record);
    // Every row, in the table's order.
    template <class T> KEPResult<QList<T>> getAllRecords();
    // The first row, or noRow() for an empty table.
    template <class T> KEPResult<T> getFirstRecord();
    template <class T> KEPResult<int> getRecordCount();
    // Some columns of every row of the table (KEPStorage::readColumns).
    KEPResult<> readColumns(const KEPTableDef &def, const QVector<int> &columns,
                            const std::function<bool(const KEPStatement &)> &row);

    std::shared_ptr<KEPStorageWrapper> m_pStorageWapper;

    // One act of the user: building a window, the check, the closing
    // question, a save. While the outermost act is alive, a file another
    // program holds is waited for once: the first operation that fails
    // with KEPCause::Held is remembered, and every later one fails at once
    // with the same failure. What was read is read once: each table's first
    // row is given from memory after its first read (a window's pages show
    // some rows on several pages, the check judges them page by page); any
    // write, a file switch and the end of the act forget it. Acts nest: an
    // inner one is part of the outer.
    class Act
    {
    public:
        explicit Act(KEPMainModel *model = getModel());
        ~Act();
        Act(const Act &) = delete;
        Act &operator=(const Act &) = delete;

    private:
        KEPMainModel *m_model;
    };
    bool inAct() const { return m_acts != 0; }
    // Whether a failure is still to be told: once in an act (the first
    // asker tells it, in one box), always outside one.
    bool toTellFailure();

private:
    // What an opening was asked to open, and how the file stood.
    struct OpenRequest
    {
        QString path;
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
    // Runs one operation of the open file as the act allows (see Act).
    template <class R, class F> R operate(F &&operation);

    KEP_Table_Registration m_registration;
    // A viewed file was handed in: nothing is opened by path.
    bool m_viewing = false;
    // The last opening that failed: getModel() does not try it again (each
    // try derives the key anew) until the path, the mode or the file change.
    std::optional<OpenRequest> m_failedOpen;
    // Why the last opening failed; none while a file is open.
    KEPFailure m_openFailure;
    // The acts alive, the failure of a held file met in them, whether a
    // failure was told, and the first rows read.
    int m_acts = 0;
    KEPFailure m_actHeld;
    bool m_actTold = false;
    std::unordered_map<std::type_index, std::shared_ptr<const void>> m_heldFirstRecords;
};

template <class R, class F> R KEPMainModel::operate(F &&operation)
{
    if (m_acts != 0 && m_actHeld.failed())
        return R::fail(m_actHeld);
    // Without a file, each operation fails for the reason the file did not
    // open.
    if (!m_pStorageWapper)
        return R::fail(m_openFailure.failed()
                           ? m_openFailure
                           : KEPFailure::of(KEPCause::Failed, currentDbFilePath));
    R result = operation(*m_pStorageWapper);
    if (m_acts != 0 && result.failure().cause == KEPCause::Held)
        m_actHeld = result.failure();
    return result;
}

template <class T> KEPResult<> KEPMainModel::insertRecord(T &record)
{
    const QString path = notifyPath();
    m_heldFirstRecords.clear();
    const KEPResult<> result =
        operate<KEPResult<>>([&](KEPStorageWrapper &w) { return w.insertRecord(record); });
    KEPDatabaseMonitor::getMonitor()->notifyRecordInsert(path, T::tableName());
    return result;
}

template <class T>
KEPResult<> KEPMainModel::insertRecordWith(T &record,
                                           const std::function<KEPResult<>(const T &)> &alongside)
{
    const QString path = notifyPath();
    m_heldFirstRecords.clear();
    const qint64 previousId = record.id;
    const KEPResult<> result = operate<KEPResult<>>([&](KEPStorageWrapper &w) -> KEPResult<> {
        KEPTransactionGuard guard = w.transaction();
        if (!guard.isActive())
            return KEPResult<>::fail(guard.failure().failed()
                                         ? guard.failure()
                                         : KEPFailure::of(KEPCause::Failed, w.filePath()));
        KEPResult<> stored = w.insertRecord(record);
        if (stored)
            stored = alongside(record);
        if (stored && !guard.commit())
            stored = KEPResult<>::fail(guard.failure().failed()
                                           ? guard.failure()
                                           : KEPFailure::of(KEPCause::Failed, w.filePath()));
        if (!stored) {
            guard.rollback();
            record.id = previousId;
        }
        return stored;
    });
    KEPDatabaseMonitor::getMonitor()->notifyRecordInsert(path, T::tableName());
    return result;
}

template <class T> KEPResult<> KEPMainModel::updateRecord(const T &record)
{
    const QString path = notifyPath();
    m_heldFirstRecords.clear();
    const KEPResult<> result =
        operate<KEPResult<>>([&](KEPStorageWrapper &w) { return w.updateRecord(record); });
    KEPDatabaseMonitor::getMonitor()->notifyRecordUpdate(path, T::tableName());
    return result;
}

template <class T> KEPResult<> KEPMainModel::deleteRecord(const T &record)
{
    const QString path = notifyPath();
    m_heldFirstRecords.clear();
    const KEPResult<> result =
        operate<KEPResult<>>([&](KEPStorageWrapper &w) { return w.deleteRecord(record); });
    KEPDatabaseMonitor::getMonitor()->notifyRecordDelete(path, T::tableName());
    return result;
}

template <class T> KEPResult<QList<T>> KEPMainModel::getAllRecords()
{
    return operate<KEPResult<QList<T>>>(
        [](KEPStorageWrapper &w) { return w.template getAllRecords<T>(); });
}

template <class T> KEPResult<T> KEPMainModel::getFirstRecord()
{
    const std::type_index table(typeid(T));
    if (m_acts != 0) {
        const auto held = m_heldFirstRecords.find(table);
        if (held != m_heldFirstRecords.end())
            return *static_cast<const T *>(held->second.get());
    }
    KEPResult<T> read =
        operate<KEPResult<T>>([](KEPStorageWrapper &w) { return w.template getFirstRecord<T>(); });
    // A table without a row is asked again next time.
    if (m_acts != 0 && read.found())
        m_heldFirstRecords.emplace(table, std::make_shared<const T>(read.value()));
    return read;
}

template <class T> KEPResult<int> KEPMainModel::getRecordCount()
{
    return operate<KEPResult<int>>(
        [](KEPStorageWrapper &w) { return w.template getRecordCount<T>(); });
}
