#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The save check of the manufacturing figure pages: a figure may keep at
// most two digits after its point. Fields only let the user type fewer, so
// the check catches values that came in from a stored row.
namespace ImDecimalCheck {

// True for a text without "." and for one with at most two characters
// between its first "." and the next "." or its end. The text is taken as
// it stands: no trimming, no sign, no number conversion.
bool keepsTwoDecimals(const QString &text);

// The warning for a figure of the pages that keeps more decimals; empty
// when the text passes.
QString problem(const QString &field, const QString &text);

// Tests the page's fields in the order given and warns once for every
// field that fails, so several boxes may follow one another; false when
// any failed.
bool check(QWidget *page, const QStringList &fields);

} // namespace ImDecimalCheck
