#pragma once

#include <QString>
#include <QStringList>

// Texts that several manufacturing row dialogs share.
namespace ImListTexts {

// The ranking test's message of the standards and patent dialogs.
QString participationRankingMessage();

// The declarer's roles in an undertaken project, an empty entry first.
QStringList projectRoles();

} // namespace ImListTexts
