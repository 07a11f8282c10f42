// Writes the fixture declarations of the manufacturing items 16, 32 and 64
// (registered, each of the item's lists with a row as its dialog fills it,
// as the page tests store them) as seeds of the untrusted opening's fuzz
// target: unkeyed, in pages of 512 bytes, each after the byte of both its
// roads. Not run by ctest; fuzz/seeds.py names it:
//   kep_fuzz_seeds <folder>
#include "KEPApplication.h"
#include "KEPBaseData.h"
#include "KEPDatabaseKey.h"
#include "KEPPageTestSupport.h"
#include "PageFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlcipher/sqlite3.h>

#include <cstdio>

namespace {

// The file's rows as a plain SQLite file at `plain` (its connection writes
// only there).
bool exportUnkeyed(const QString &path, const QString &plain)
{
    sqlite3 *db = nullptr;
    bool done = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
                sqlite3_key(db, KEP_DATABASE_KEY, int(sizeof(KEP_DATABASE_KEY) - 1)) == SQLITE_OK;
    const QByteArray sql = "ATTACH '" + QFile::encodeName(plain) +
                           "' AS plain KEY ''; PRAGMA plain.page_size = 512; "
                           "SELECT sqlcipher_export('plain'); DETACH plain";
    char *message = nullptr;
    done = done && sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message) == SQLITE_OK;
    if (message)
        std::fprintf(stderr, "kep_fuzz_seeds: %s\n", message);
    sqlite3_free(message);
    sqlite3_close_v2(db);
    return done;
}

} // namespace

int main(int argc, char *argv[])
{
    KEPApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir work;
    for (const qint64 item : {16, 32, 64}) {
        KEPPageTest::Declaration declaration;
        currentDbFilePath = declaration.path();
        declaration.registerItem(ProjectPlanIm, item, QStringLiteral("李明"));
        PageFixture::storeItemLists(declaration, item);
        const QString plain = work.filePath(QStringLiteral("item%1.db").arg(item));
        QFile bytes(plain);
        if (!exportUnkeyed(declaration.path(), plain) || !bytes.open(QIODevice::ReadOnly))
            return 1;
        const QByteArray file = bytes.readAll();
        for (const char road : {0, 1}) {
            QFile seed(
                folder.filePath(QStringLiteral("fixture-item%1-%2").arg(item).arg(int(road))));
            if (!seed.open(QIODevice::WriteOnly) || seed.write(QByteArray(1, road) + file) < 0)
                return 1;
        }
    }
    return 0;
}
