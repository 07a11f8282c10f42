// Another program that writes the working file and holds its transaction
// open: its cache of two pages spills the pages it changed into the file
// before any commit (the registration's name set to "HOT", a header text of
// 3 MB). It says "held" once the pages are in the file and waits until it is
// killed; nothing it wrote is ever committed.
#include "KEPDatabaseKey.h"

#include <sqlcipher/sqlite3.h>

#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        return 2;
    }
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        return 3;
    }
    static const char key[] = KEP_DATABASE_KEY;
    char *message = nullptr;
    if (sqlite3_key(db, key, int(std::strlen(key))) != SQLITE_OK ||
        sqlite3_exec(db,
                     "PRAGMA cache_size = 2; BEGIN;"
                     "UPDATE KEP_Table_Registration SET ShenBaoRenXingMing = 'HOT';"
                     "UPDATE KEP_Table_Header SET DianNaoMingCheng = printf('%.*c', 3000000, 'x');",
                     nullptr, nullptr, &message) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", message != nullptr ? message : "no key");
        return 4;
    }
    std::printf("held\n");
    std::fflush(stdout);
    for (;;) {
        ::pause();
    }
}
