#pragma once

#include "KEPCause.h"

#include <QString>

// The cause SQLite's result code names (extended codes included), with the
// errno SQLite met behind it for a file it could not open, read or write:
// held, a full disk, read-only (a folder in which no journal can be made
// names the folder: no permission), no permission, damaged, and the file
// system's own cause behind an I/O error. Failed for any other code, None
// for success. The storage and the report's driver both map through it.
KEPFailure sqliteFailure(int code, int systemError, const QString &path);
