#pragma once

#include "KEPStorage.h"

#include <QString>
#include <QVector>

#include <memory>

// The definitions of the 60 declaration tables, in the storage's order.
const QVector<const KEPTableDef *> &declarationTables();

// A storage over the file at `path` with every declaration table, not yet
// opened.
std::unique_ptr<KEPStorage> initStorage(const QString &path);
