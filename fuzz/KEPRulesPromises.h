#pragma once

#include <QByteArray>
#include <QString>

// The promises of the field rules, the length cut and the line edits, over
// an input as the fuzz target takes it: the first two bytes (little-endian)
// the cut's limit, modulo 64, and above it (divided by 64) the choice of the
// line edit's kind and document type; the rest UTF-16 code units,
// little-endian (lone surrogates and unassigned characters among them).
// The line edits need a QApplication.
namespace KEPRulesPromises {

// What promise the input broke, with the code units of the text it broke
// it on; empty where it kept them all (and for an input shorter than two
// bytes, which stands for no text).
QString broken(const QByteArray &input);

} // namespace KEPRulesPromises
