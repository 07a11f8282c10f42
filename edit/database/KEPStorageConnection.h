#pragma once

struct sqlite3;

// What every road of opening a storage's connection does alike.
namespace KEPStorageConnection {

// SQLite by default takes a double-quoted name it cannot resolve for a
// string literal, so a column a file lacks would read as its own name.
int refuseQuotedStrings(sqlite3 *db);
// Closes a connection that failed to open (db may be null) and throws the
// failure of rc.
[[noreturn]] void failToOpen(sqlite3 *db, int rc);

} // namespace KEPStorageConnection
