#pragma once

#include <QString>

// The promises of the line edits that the field rules stand behind, over any
// text: the validated line edits of every kind with their validators, the
// length cut of a limited edit and the rewriting when the edit ends, the
// identity-number field under each document type, and the date rule of
// every kind. Needs a QApplication.
namespace KEPLineEditPromises {

// What promise the fields broke over the text, `selector` choosing the kind
// of line edit and the document type, `limit` the length the line edit is
// limited to (0: none); empty where they kept them all.
QString broken(const QString &text, int selector, int limit);

} // namespace KEPLineEditPromises
