#include "KEPStorage.h"

#include "KEPCause.h"
#include "KEPDatabaseKey.h"
#include "KEPStorageConnection.h"
#include "KEPTemporaryCopies.h"

#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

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

// Why this user cannot write the file: EROFS on a read-only file system,
// EACCES where its mode or owner keep the user out.
int writeError(const QString &path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0 ? 0 : errno;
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

KEPStorageError KEPStorageConnection::errorOf(sqlite3 *db, int rc, const QString &message)
{
    // The extended code tells a failed write from a failed read, and the
    // errno behind an I/O error tells a full disk from damaged bytes.
    const int code = sqlite3_extended_errcode(db);
    return KEPStorageError((code & 0xff) == (rc & 0xff) ? code : rc, message,
                           sqlite3_system_errno(db));
}

int KEPStorageConnection::refuseQuotedStrings(sqlite3 *db)
{
    int rc = sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, static_cast<int *>(nullptr));
    if (rc == SQLITE_OK)
        rc = sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, static_cast<int *>(nullptr));
    return rc;
}

void KEPStorageConnection::failToOpen(sqlite3 *db, int rc)
{
    const KEPStorageError error = db ? errorOf(db, rc, QString::fromUtf8(sqlite3_errmsg(db)))
                                     : KEPStorageError(rc, QString::fromUtf8(sqlite3_errstr(rc)));
    sqlite3_close_v2(db);
    throw error;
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
    } else if (QFileInfo::exists(m_path) && !QFileInfo(m_path).isFile()) {
        // A folder, pipe, socket or device is never handed to SQLite, which
        // would wait on a pipe's first read.
        throw KEPStorageError(SQLITE_CANTOPEN, QStringLiteral("not a regular file"),
                              KEPFailure::of(KEPCause::NotRegular, m_path));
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
        // SQLite opens a file it may not write read-only without a word; the
        // first save would fail. Asked to edit, the opening says so now.
        if (sqlite3_db_readonly(m_db, "main") == 1)
            throw KEPStorageError(SQLITE_READONLY, QStringLiteral("the file cannot be written"),
                                  writeError(m_path));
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
        const int error = errno;
        const int rc = isDiskFull(error) ? SQLITE_FULL : SQLITE_CANTOPEN;
        throw KEPStorageError(rc, QString::fromUtf8(sqlite3_errstr(rc)), error);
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
    errno = 0;
    if (!KEPTemporaryCopies::takePlace(built, m_path)) {
        const int error = errno;
        throw KEPStorageError(SQLITE_CANTOPEN, QString::fromUtf8(sqlite3_errstr(SQLITE_CANTOPEN)),
                              error);
    }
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
        throw KEPStorageConnection::errorOf(m_db, rc, QString::fromUtf8(sqlite3_errmsg(m_db)));
    // SQLCipher would print its own lines on stderr for every page it
    // cannot decrypt; the failure is reported through the result.
    exec("PRAGMA cipher_log_level = NONE");
}
