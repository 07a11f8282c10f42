#include "KEPDeclarationFile.h"

#include "KEPCause.h"
#include "KEPDeclarationBounds.h"
#include "KEPEditLogging.h"
#include "KEPFileModes.h"
#include "KEPHeldFolder.h"
#include "KEPMainModel.h"
#include "KEPNewFile.h"
#include "KEPRegistrationRecords.h"
#include "KEPStorageConnection.h"
#include "KEPStorageDefinition.h"
#include "KEPStorageFailure.h"
#include "KEPStorageManager.h"
#include "KEPTemporaryCopies.h"
#include "KEPUserFolders.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>

#include "KEPDatabaseKey.h"

#include <sqlcipher/sqlite3.h>

#include <memory>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace KEPDeclarationFile {

const QString kClientKind = QStringLiteral("KEP_CLIENT");
const QString kCheckedKind = QStringLiteral("QRV2025_CLIENT_CHECKED");

namespace {

// The name of the private folder a generation works in and of the copy in
// it: short names of the client's own, whatever the target is called.
const QString kWorkName = QStringLiteral("g");
const QString kCopyName = QStringLiteral("declaration");

// The failure of SQLite's last call on the connection, on the file or folder
// where it lies.
KEPFailure connectionFailure(sqlite3 *db, int rc, const QString &path)
{
    const KEPStorageError error =
        KEPStorageConnection::errorOf(db, rc, QString::fromUtf8(sqlite3_errmsg(db)));
    return storageFailure(error.code(), error.systemError(), QString::fromUtf8(error.what()), path);
}

// Takes one committed state of the declaration into the new private file
// `copy` through the connection the editor (or the viewing window) itself
// reads it by: a read transaction of that connection is begun first, so
// that another program's open transaction is waited for once (the
// connection's busy timeout) and then named Held, and a journal a killed
// writer left is played back by SQLite before anything is read. SQLite's
// online backup then copies the pages of that state under the same key
// into the copy, never a page another program has not committed. The copy
// is made in the private folder `folder`, through its descriptor, and
// SQLite reaches it through the same.
KEPFailure takeCommittedState(const QString &workingFile, const KEPHeldFolder &folder,
                              const QString &work)
{
    // The editor's or the viewing window's own connection (a viewed file is
    // the model's, read through its private copy, never opened by its path
    // again); a file not open here (a generation of its own) gets one for
    // the while.
    KEPStorageManager *manager = KEPStorageManager::instance();
    const KEPMainModel *model = KEPMainModel::madeModel();
    std::shared_ptr<KEPStorage> storage = model != nullptr && model->m_pStorageWapper &&
                                                  model->m_pStorageWapper->filePath() == workingFile
                                              ? model->m_pStorageWapper->storage()
                                              : manager->openedStorage(workingFile);
    if (!storage && model != nullptr && model->isViewing()) {
        return model->openFailure().failed() ? model->openFailure()
                                             : KEPFailure::of(KEPCause::Failed, workingFile);
    }
    if (!storage) {
        KEPOpened<KEPStorage> opened = manager->openStorage(workingFile);
        if (!opened) {
            KEPFailure failure = opened.failure();
            failure.path = workingFile;
            return failure;
        }
        storage = opened.take();
    }
    sqlite3 *source = storage->handle();
    if (source == nullptr || sqlite3_get_autocommit(source) == 0) {
        // A transaction of the editor's own is open: its state is not yet
        // one to hand in.
        return KEPFailure::of(KEPCause::Failed, workingFile);
    }
    // The copy is the user's alone from its first byte.
    errno = 0;
    const int made = folder.createFile(kCopyName, O_WRONLY);
    if (made < 0) {
        return KEPFailure::inFolder(work, errno);
    }
    ::close(made);
    const QString copy = folder.sqliteName(kCopyName);
    sqlite3 *target = nullptr;
    const auto closeTarget = qScopeGuard([&target] { sqlite3_close_v2(target); });
    int rc = sqlite3_open_v2(QFile::encodeName(copy).constData(), &target, SQLITE_OPEN_READWRITE,
                             nullptr);
    static const char key[] = KEP_DATABASE_KEY;
    if (rc == SQLITE_OK) {
        rc = sqlite3_key(target, key, int(std::strlen(key)));
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(target, "PRAGMA cipher_log_level = NONE", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        return target != nullptr ? connectionFailure(target, rc, work)
                                 : KEPFailure::of(KEPCause::Failed, work);
    }

    rc = sqlite3_exec(source, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr,
                      nullptr);
    if (rc != SQLITE_OK) {
        const KEPFailure failure = connectionFailure(source, rc, workingFile);
        if (sqlite3_get_autocommit(source) == 0) {
            sqlite3_exec(source, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        return failure;
    }
    const auto endRead =
        qScopeGuard([source] { sqlite3_exec(source, "ROLLBACK", nullptr, nullptr, nullptr); });
    sqlite3_backup *backup = sqlite3_backup_init(target, "main", source, "main");
    if (backup == nullptr) {
        return connectionFailure(target, sqlite3_errcode(target), work);
    }
    const int stepped = sqlite3_backup_step(backup, -1);
    rc = sqlite3_backup_finish(backup);
    if (stepped == SQLITE_BUSY || stepped == SQLITE_LOCKED) {
        return KEPFailure::of(KEPCause::Held, workingFile);
    }
    if (stepped != SQLITE_DONE || rc != SQLITE_OK) {
        // What the copy's side met (its disk full) is the private folder's;
        // a read of the working file that failed is the working file's.
        const int targetCode = sqlite3_errcode(target);
        return targetCode != SQLITE_OK ? connectionFailure(target, targetCode, work)
                                       : connectionFailure(source, stepped, workingFile);
    }
    // The backup copies page 1 as it is, with the working file's journal
    // mode: a handed-in file keeps the rollback journal whatever another
    // program set, so that a reader in a read-only folder can open it and
    // none leaves a write-ahead log beside it.
    sqlite3_stmt *mode = nullptr;
    rc = sqlite3_prepare_v2(target, "PRAGMA journal_mode = DELETE", -1, &mode, nullptr);
    const bool rollback =
        rc == SQLITE_OK && sqlite3_step(mode) == SQLITE_ROW &&
        qstricmp(reinterpret_cast<const char *>(sqlite3_column_text(mode, 0)), "delete") == 0;
    sqlite3_finalize(mode);
    if (!rollback) {
        const int targetCode = sqlite3_errcode(target);
        return targetCode != SQLITE_OK ? connectionFailure(target, targetCode, work)
                                       : KEPFailure::of(KEPCause::Failed, work);
    }
    return KEPFailure();
}

// The storage names a full disk by its cause, from SQLite's code and errno.
bool markChecked(const QString &path, bool *diskFull)
{
    // The wrapper closes the file when it goes out of scope.
    const auto wrapper = KEPStorageManager::instance()->openStorageWrapper(path);
    if (!wrapper) {
        return false;
    }
    const KEPResult<KEP_Table_Header> read = wrapper->getFirstRecord<KEP_Table_Header>();
    if (!read.found()) {
        return false;
    }
    KEP_Table_Header header = read.value();
    header.ShuJuKuMingCheng = kCheckedKind;
    const KEPResult<> written = wrapper->updateRecord(header);
    if (written) {
        return true;
    }
    *diskFull = written.failure().cause == KEPCause::DiskFull;
    return false;
}

// The first text of the copy beyond its column's bound, as the viewing
// would refuse it: BeyondLimits naming the bound and the working file. The
// check stops at every such text its pages and lists show; this holds the
// columns no field shows as well.
KEPFailure textBeyondItsBound(const QString &copy, const QString &workingFile)
{
    const auto wrapper = KEPStorageManager::instance()->openStorageWrapper(copy);
    if (!wrapper) {
        return KEPFailure::of(KEPCause::Failed, workingFile);
    }
    sqlite3 *db = wrapper->storage()->handle();
    for (const KEPTableDef *def : declarationTables()) {
        QStringList terms;
        QVector<qint64> bounds;
        for (const KEPColumnDef &column : def->columns) {
            if (column.kind == KEPColumnKind::Text) {
                terms << QStringLiteral("max(octet_length(\"%1\"))").arg(column.name);
                bounds << KEPDeclarationBounds::mostTextBytes(column.name);
            }
        }
        if (terms.isEmpty()) {
            continue;
        }
        const QByteArray sql = QStringLiteral("SELECT %1 FROM \"%2\"")
                                   .arg(terms.join(QLatin1Char(',')), def->tableName)
                                   .toUtf8();
        sqlite3_stmt *statement = nullptr;
        // A table the working file does not hold has no text.
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            continue;
        }
        const auto finalize = qScopeGuard([statement] { sqlite3_finalize(statement); });
        if (sqlite3_step(statement) != SQLITE_ROW) {
            return KEPFailure::of(KEPCause::Failed, workingFile);
        }
        for (int i = 0; i < bounds.size(); ++i) {
            if (sqlite3_column_int64(statement, i) > bounds.at(i)) {
                qCDebug(kepCheck) << "KEPDeclarationFile: a text beyond its bound in"
                                  << def->tableName;
                return KEPFailure::beyond(KEPLimit::Text, bounds.at(i), workingFile);
            }
        }
    }
    return KEPFailure();
}

bool readsAsChecked(const QString &path)
{
    const auto wrapper = KEPStorageManager::instance()->openStorageWrapper(path);
    if (!wrapper) {
        return false;
    }
    const KEPResult<KEP_Table_Header> header = wrapper->getFirstRecord<KEP_Table_Header>();
    return header.found() && header->ShuJuKuMingCheng == kCheckedKind;
}

} // namespace

QString temporaryFolderList()
{
    return KEPUserFolders::userFilesFolder() + QStringLiteral("/temporary-folders");
}

int removeStaleCopies(const QString &workingFile)
{
    // The working file's own folder holds what a first start left that was
    // killed while it built the new file.
    return KEPTemporaryCopies::removeStale(temporaryFolderList(),
                                           {QFileInfo(workingFile).absolutePath()});
}

KEPFailure generate(const QString &workingFile, const QString &target)
{
    const QFileInfo targetInfo(target);
    const QString workingCanonical = QFileInfo(workingFile).canonicalFilePath();
    if (targetInfo.exists() && targetInfo.canonicalFilePath() == workingCanonical) {
        return KEPFailure::of(KEPCause::SameFile, target);
    }

    // Others may write the target's folder, and its owner may rename what
    // others made in it: the copy, and the journal the storage keeps while
    // it marks the copy, are made in a folder of the user's alone, and only
    // the finished copy enters the target's folder, as one new file. The
    // private folder is noted first, and the new file as soon as it is made,
    // so that a start after a killed generation finds what it left.
    KEPFailure entered;
    const std::shared_ptr<KEPHeldFolder> generations =
        KEPUserFolders::heldCacheFolder(QStringLiteral("generations"), &entered);
    if (!generations) {
        qCDebug(kepCheck) << "KEPDeclarationFile: no private folder for the copy";
        return entered;
    }
    const QString work = generations->path();
    const QString list = temporaryFolderList();
    if (!KEPTemporaryCopies::rememberFolder(list, work)) {
        qCWarning(kepCheck)
            << "KEPDeclarationFile: the list of temporary folders cannot be written:" << list;
    }
    const auto forget = qScopeGuard(
        [&list, &generations] { KEPTemporaryCopies::forgetFolder(list, *generations); });
    // The private folder of this generation, made and used through the
    // descriptor of the folder of generations as it was entered.
    int error = 0;
    std::shared_ptr<KEPHeldFolder> folder = generations->makeUnique(
        kWorkName + QStringLiteral(".kep-%1-").arg(QCoreApplication::applicationPid()), &error);
    if (!folder) {
        qCDebug(kepCheck) << "KEPDeclarationFile: no private copy for" << target;
        return KEPFailure::inFolder(work, error);
    }
    const QString copy = folder->sqliteName(kCopyName);
    const KEPFailure taken = takeCommittedState(workingFile, *folder, work);
    if (taken.failed()) {
        qCDebug(kepCheck) << "KEPDeclarationFile: no committed state taken for" << target;
        // The folder, and what it holds, goes before the list is looked at.
        folder.reset();
        return taken;
    }
    const KEPFailure beyond = textBeyondItsBound(copy, workingFile);
    if (beyond.failed()) {
        folder.reset();
        return beyond;
    }
    bool diskFull = false;
    if (!markChecked(copy, &diskFull) || !readsAsChecked(copy)) {
        folder.reset();
        return KEPFailure::of(diskFull ? KEPCause::DiskFull : KEPCause::Failed, work);
    }
    // The verified copy enters the target's folder as a new file of mode
    // 600 and takes the target's place there, or leaves nothing.
    KEPNewFile entering(target, list);
    const bool placed = entering.isOpen() && entering.copyFrom(copy) && entering.commit();
    folder.reset();
    if (placed) {
        return KEPFailure();
    }
    qCDebug(kepCheck) << "KEPDeclarationFile: the copy did not enter" << target << "at step"
                      << int(entering.failedStep());
    return entering.failure();
}

} // namespace KEPDeclarationFile
