#pragma once

#include <QStringList>

// The identity documents of the manufacturing plan's personal pages. Their
// number field follows the identity table of the field rules
// (KEPIdNumberField), as on every page of every plan.
namespace ImIdDocumentRules {

// The types these pages offer, the empty entry first (no type chosen).
const QStringList &offeredTypes();

} // namespace ImIdDocumentRules
