#pragma once

#include <QHash>
#include <QString>

namespace KEPPageTest {

// The columns that a form of the product edits in a decimal field (one that
// holds a number or nothing, KEPValidatedLineEdit::decimals() above 0), with
// the decimals that field shows; read from the forms' own field classes
// when the build is configured. Where two forms edit a column in fields of
// different decimals, the first form's count stands.
const QHash<QString, int> &formDecimals();

// A number of the column that a decimal field of `decimals` takes and shows
// as it stands: from 10 to under 100, so a share takes it as well, and one
// of its own for most columns, so that a test can tell the columns apart
// by their numbers as it could by the texts naming them.
QString decimalText(const QString &column, int decimals);

} // namespace KEPPageTest
