#include "KEPStorage.h"

#include "KEPDatabaseKey.h"
#include "KEPStorageConnection.h"
#include "KEPTemporaryCopies.h"

#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>

namespace {

bool isMemoryPath(const QString &path)
{
    return path.isEmpty() || path.compare(QLatin1String(":memory:"), Qt::CaseInsensitive) == 0;
}

// SQLite takes a zero-length file for an empty database and would fill it
// with tables; a declaration file is never empty.
bool isZeroLengthFile(const QFileInfo &info)
{
    return info.exists() && info.isFile() && info.size() == 0;
}

// How long a statement waits for a lock another connection holds (a viewer
// reading, another program committing) before it fails with SQLITE_BUSY:
// short enough that a user who waits for 保存 or 数据校验 is told soon.
const int kBusyTimeoutMilliseconds = 3000;

// A connection to a declaration file or to memory, with the settings every
// connection of ours has; throws when SQLite cannot open it.
sqlite3 *connectTo(const QByteArray &name, int flags)
{
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(name.constData(), &db, flags, nullptr);
    if (rc == SQLITE_OK)
        rc = KEPStorageConnection::refuseQuotedStrings(db);
    if (rc == SQLITE_OK)
        rc = sqlite3_busy_timeout(db, kBusyTimeoutMilliseconds);
    if (rc != SQLITE_OK)
        KEPStorageConnection::failToOpen(db, rc);
    return db;
}

} // namespace

int KEPStorageConnection::refuseQuotedStrings(sqlite3 *db)
{
    int rc = sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, static_cast<int *>(nullptr));
    if (rc == SQLITE_OK)
        rc = sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, static_cast<int *>(nullptr));
    return rc;
}

void KEPStorageConnection::failToOpen(sqlite3 *db, int rc)
{
    const QString text = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    throw KEPStorageError(rc, text);
}

void KEPStorage::open(KEPOpenMode mode, KEPMissingFile missing)
{
    if (m_db)
        return;
    m_mode = mode;
    if (isMemoryPath(m_path)) {
        openInMemory(missing);
    } else if (mode == KEPOpenMode::ReadOnly) {
        openUntrusted();
    } else if (missing == KEPMissingFile::Create &&
               (!QFileInfo::exists(m_path) || isZeroLengthFile(QFileInfo(m_path)))) {
        // A zero-length working file is what a start that was ended before
        // the file was built left: it is built anew.
        openNewWorkingFile();
    } else if (isZeroLengthFile(QFileInfo(m_path))) {
        throw KEPStorageError(SQLITE_NOTADB, QStringLiteral("file is not a database"));
    } else {
        openWorkingFile();
    }
}

void KEPStorage::openInMemory(KEPMissingFile missing)
{
    int flags = SQLITE_OPEN_READONLY;
    if (m_mode == KEPOpenMode::ReadWrite) {
        flags = SQLITE_OPEN_READWRITE;
        if (missing == KEPMissingFile::Create)
            flags |= SQLITE_OPEN_CREATE;
    }
    m_db = connectTo(":memory:", flags);
}

void KEPStorage::openWorkingFile()
{
    // A file is made by openNewWorkingFile alone, whole; SQLite makes none.
    m_db = connectTo(m_path.toUtf8(), SQLITE_OPEN_READWRITE);
    try {
        keyConnection();
        // SQLCipher reads nothing until the first statement: read the schema
        // now so that a wrong key, a file that is no database or a truncated
        // file fail at opening and not at some later operation.
        KEPStatement check(m_db, "SELECT count(*) FROM sqlite_master");
        check.stepDone();
    } catch (...) {
        closeConnection();
        throw;
    }
}

void KEPStorage::openNewWorkingFile()
{
    // The new file is built under a name of its own beside the path, made
    // exclusively with mode 600 (SQLite gives its journal the same mode),
    // with every table, and renamed into place once closed: a start that
    // fails or is ended meanwhile leaves no file at the path that a later
    // start would refuse, and the next start removes the unfinished one.
    errno = 0;
    const std::unique_ptr<QTemporaryFile> file = KEPTemporaryCopies::create(m_path);
    if (!file) {
        const int rc = errno == ENOSPC ? SQLITE_FULL : SQLITE_CANTOPEN;
        throw KEPStorageError(rc, QString::fromUtf8(sqlite3_errstr(rc)));
    }
    file->close();
    const QString built = file->fileName();
    try {
        // The connection builds the file's tables on the empty file, then
        // lets it go; the storage's own connection is the one opened on
        // the file in its place.
        m_db = connectTo(built.toUtf8(), SQLITE_OPEN_READWRITE);
        keyConnection();
        syncSchema();
        closeConnection();
    } catch (...) {
        closeConnection();
        QFile::remove(built + QStringLiteral("-journal"));
        throw;
    }
    if (!KEPTemporaryCopies::takePlace(built, m_path))
        throw KEPStorageError(SQLITE_CANTOPEN, QString::fromUtf8(sqlite3_errstr(SQLITE_CANTOPEN)));
    file->setAutoRemove(false);
    try {
        openWorkingFile();
    } catch (...) {
        // The file made here for a database that then cannot be opened goes
        // again.
        QFile::remove(m_path);
        throw;
    }
}

void KEPStorage::closeConnection()
{
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_txDepth = 0;
}

void KEPStorage::keyConnection()
{
    static const char key[] = KEP_DATABASE_KEY;
    const int rc = sqlite3_key(m_db, key, int(std::strlen(key)));
    if (rc != SQLITE_OK)
        throw KEPStorageError(rc, QString::fromUtf8(sqlite3_errmsg(m_db)));
    // SQLCipher would print its own lines on stderr for every page it
    // cannot decrypt; the failure is reported through the result.
    exec("PRAGMA cipher_log_level = NONE");
}
