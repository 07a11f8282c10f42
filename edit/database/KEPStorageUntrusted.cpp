// The road of opening a file that may come from anyone (a file chosen for
// viewing, through its private copy): read-only, with limits, and refused
// unless its tables are real tables.
#include "KEPStorage.h"

#include "KEPStorageConnection.h"

#include <sqlcipher/sqlite3.h>

#include <QFileInfo>
#include <QUrl>

#include <utility>

namespace {

const QString kForeignObject = QStringLiteral("not a table of a declaration: ");

int interruptRunaway(void *context)
{
    int &checks = *static_cast<int *>(context);
    return ++checks > KEPStorage::kMostUntrustedChecks ? 1 : 0;
}

// The connection settings that keep a crafted file from running code of its
// schema or taking the machine's memory and time.
int distrustSchema(sqlite3 *db, int *progressChecks)
{
    const int off = 0;
    const int on = 1;
    const std::pair<int, int> settings[] = {{SQLITE_DBCONFIG_TRUSTED_SCHEMA, off},
                                            {SQLITE_DBCONFIG_DEFENSIVE, on},
                                            {SQLITE_DBCONFIG_ENABLE_VIEW, off},
                                            {SQLITE_DBCONFIG_ENABLE_TRIGGER, off}};
    for (const auto &setting : settings) {
        const int rc =
            sqlite3_db_config(db, setting.first, setting.second, static_cast<int *>(nullptr));
        if (rc != SQLITE_OK)
            return rc;
    }
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, KEPStorage::kLongestUntrustedValue);
    sqlite3_progress_handler(db, KEPStorage::kStepsPerCheck, interruptRunaway, progressChecks);
    return KEPStorageConnection::refuseQuotedStrings(db);
}

} // namespace

bool KEPStorage::isUntrustedRefusal(const QString &error)
{
    return error.startsWith(kForeignObject) ||
           error.contains(QLatin1String(sqlite3_errstr(SQLITE_TOOBIG))) ||
           error.contains(QLatin1String(sqlite3_errstr(SQLITE_INTERRUPT)));
}

void KEPStorage::openUntrusted()
{
    // SQLite takes a zero-length file for an empty database.
    if (QFileInfo(m_path).size() == 0)
        throw KEPStorageError(SQLITE_NOTADB, QStringLiteral("file is not a database"));
    const QByteArray uri =
        QUrl::fromLocalFile(QFileInfo(m_path).absoluteFilePath()).toEncoded() + "?immutable=1";
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK)
        rc = distrustSchema(db, &m_progressChecks);
    if (rc != SQLITE_OK)
        KEPStorageConnection::failToOpen(db, rc);
    m_db = db;
    try {
        keyConnection();
        refuseForeignObjects();
    } catch (...) {
        closeConnection();
        throw;
    }
}

void KEPStorage::refuseForeignObjects()
{
    QSet<QString> names;
    for (const KEPTableDef *def : qAsConst(m_tables))
        names.insert(def->tableName.toLower());
    // Reading the schema also fails here for a wrong key or a damaged file.
    KEPStatement st(connection(), "SELECT type, name, sql FROM sqlite_master");
    while (st.step()) {
        const QString type = st.textAt(0);
        const QString name = st.textAt(1);
        if (!names.contains(name.toLower()))
            continue;
        const bool virtualTable = st.textAt(2).simplified().startsWith(
            QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive);
        if (type != QLatin1String("table") || virtualTable)
            throw KEPStorageError(SQLITE_NOTADB,
                                  kForeignObject + name + QStringLiteral(" is a ") +
                                      (virtualTable ? QStringLiteral("virtual table") : type));
    }
}
