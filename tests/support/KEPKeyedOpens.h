#pragma once

#include <QString>

// Counts the keyed opens of declaration files in this process: every call of
// SQLCipher's sqlite3_key, by the file of its connection. Each one costs a
// whole key derivation at the connection's first read.
//
// A test executable that uses it lists KEPKeyedOpens.cpp among its own
// sources and exports its symbols (ENABLE_EXPORTS), so that the counting
// sqlite3_key stands before SQLCipher's for the shared libraries too.
namespace KEPTest {

// Keyed opens of the file at the path (any spelling of it) since the last
// reset.
int keyedOpens(const QString &path);
// Keyed opens of any file since the last reset: a viewed file is read
// through private copies, each under a name of its own.
int keyedOpensOfAnyFile();
void resetKeyedOpens();

} // namespace KEPTest
