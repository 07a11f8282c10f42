#pragma once

#include <QByteArray>
#include <QString>

// The promises of the field rules and the length cut, over an input as the
// fuzz target takes it: the first two bytes (little-endian) the cut's limit,
// modulo 64, the rest UTF-16 code units, little-endian (lone surrogates and
// unassigned characters among them).
namespace KEPRulesPromises {

// What promise the input broke, with the code units of the text it broke
// it on; empty where it kept them all (and for an input shorter than two
// bytes, which stands for no text).
QString broken(const QByteArray &input);

} // namespace KEPRulesPromises
