// The road of opening a file that may come from anyone (a file chosen for
// viewing, through its private copy): the one untrusted opening that the
// report engine's driver takes too, judged against the table definitions
// and within what a declaration can hold.
#include "KEPStorage.h"

#include "KEPDatabaseKey.h"
#include "KEPDeclarationBounds.h"
#include "KEPUntrustedDatabase.h"

#include <sqlcipher/sqlite3.h>

void KEPStorage::openUntrusted()
{
    static const char key[] = KEP_DATABASE_KEY;
    sqlite3 *db = nullptr;
    QString error;
    KEPFailure refusal;
    const int rc = KEPUntrustedDatabase::open(m_path, QByteArray(key),
                                              KEPDeclarationBounds::untrustedTables(m_tables), &db,
                                              &error, &refusal);
    if (rc != SQLITE_OK)
        throw KEPStorageError(rc, error, refusal);
    m_db = db;
    m_untrusted = true;
}
