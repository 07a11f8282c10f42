#pragma once

#include "ReportFixtures.h"

#include <QString>
#include <QStringList>
#include <QVector>

struct KEPTableDef;

// The declaration files the benchmarks of a manufacturing item's window
// open: the report fixtures' complete declaration of the item, every list
// holding `listRows` copies of its first row and every attachment filled, as
// the client leaves it after registration and a complete declaration.
namespace BenchDeclaration {

// The definition of the declaration table of that name, or null.
const KEPTableDef *tableDef(const QString &name);

// What a list row's attachment holds: its bytes alone, or also the name it
// was chosen under, as in a declaration that passes the check.
enum class ListAttachments { BytesOnly, Named };

// The declaration's rows; the names of its list tables go to `listTables`
// where one is given.
QVector<ReportFixtures::Row> rows(int item, int listRows, ListAttachments attachments,
                                  QStringList *listTables = nullptr);

// Writes the declaration into a new file at `path`, makes it the working
// file the model opens and registers the item under its name. False, with
// the reason on stderr, when the file could not be written.
bool write(const QString &path, int item, const QString &itemName, int listRows,
           ListAttachments attachments, QStringList *listTables = nullptr);

} // namespace BenchDeclaration
