/*
 * Stands in for sqlite3_key: each call is tallied under the file of its connection, then passed on
 * to the next definition in the library search order. Tests read that tally by path or as a sum,
 * and clear it.
 */
#include "KEPKeyedOpens.h"

#include <sqlcipher/sqlite3.h>

#include <QFileInfo>
#include <QHash>

#include <dlfcn.h>

namespace {

QHash<QString, int> &counts()
{
    static QHash<QString, int> opens;
    return opens;
}

QString fileKey(const QString &path)
{
    // The canonical path is empty for a file that does not exist, so the absolute path stands in.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical;
}

} // namespace

extern "C" int sqlite3_key(sqlite3 *db, const void *key, int size)
{
    using Key = int (*)(sqlite3 *, const void *, int);
    static const Key real = reinterpret_cast<Key>(dlsym(RTLD_NEXT, "sqlite3_key"));
    const char *file = sqlite3_db_filename(db, "main");
    ++counts()[fileKey(QString::fromUtf8(file ? file : ""))];
    return real ? real(db, key, size) : SQLITE_MISUSE;
}

namespace KEPTest {

int keyedOpens(const QString &path)
{
    return counts().value(fileKey(path));
}

int keyedOpensOfAnyFile()
{
    int opens = 0;
    for (const int count : qAsConst(counts())) {
        opens += count;
    }
    return opens;
}

void resetKeyedOpens()
{
    counts().clear();
}

} // namespace KEPTest
