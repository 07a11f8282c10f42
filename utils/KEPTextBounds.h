#pragma once

#include <QString>
#include <QtGlobal>

// The bound of a text column in UTF-8 bytes, as its field holds it and as
// the saves, the check and the viewing of a declaration judge it: one
// figure, whoever asks.
namespace KEPTextBounds {

// A text field with a limit of `limit` counted characters (every character
// but the ASCII blanks and line ends) holds at most 8 bytes for each, in
// whole KiB: its counted characters of up to four bytes, and at least as
// many bytes of blanks and line ends.
constexpr qint64 limitedTextBytes(qint64 limit)
{
    return (limit * 8 + 1023) / 1024 * 1024;
}

// A text field without a limit of its own holds at most 1 MiB.
constexpr qint64 kMostFreeTextBytes = qint64(1) << 20;

// The UTF-8 bytes of the code units [from, to) of the text as it is stored:
// a surrogate pair takes four, a lone surrogate three (more than the
// replacement it is stored as), so a text within a bound by this count is
// within it stored.
inline qint64 utf8Bytes(const QString &text, int from, int to)
{
    qint64 bytes = 0;
    for (int i = from; i < to; ++i) {
        const ushort unit = text.at(i).unicode();
        if (unit < 0x80) {
            bytes += 1;
        } else if (unit < 0x800) {
            bytes += 2;
        } else if (QChar::isHighSurrogate(unit) && i + 1 < to &&
                   QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            bytes += 4;
            ++i;
        } else {
            bytes += 3;
        }
    }
    return bytes;
}

inline qint64 utf8Bytes(const QString &text)
{
    return utf8Bytes(text, 0, text.size());
}

} // namespace KEPTextBounds
