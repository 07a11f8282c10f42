#pragma once

#include <QString>
#include <QVector>

class QLineEdit;
class QWidget;

// The one cut of every length-limited entry. What a user sees as one
// character (a flag, a joined emoji such as a family, a letter with its
// combining marks, a character outside the basic plane) is kept whole or
// dropped whole, so that no half of one is shown or stored: a half pair
// reaches the file as "?".
namespace KEPLengthCut {

// The positions between the characters of the text, in order, 0 and its
// length included.
QVector<int> characterBoundaries(const QString &text);
// The longest start of the text that has at most `limit` code units and
// ends between two characters.
QString wholeCharacters(const QString &text, int limit);

// A line edit's limit is its maximum length. Qt cuts at that length by code
// units; once installed, every road by which the user puts text in (typing,
// an input method, Ctrl+V or Shift+Insert, the context menu's paste, the
// middle button, a drop) puts in only what fits whole. Installing twice
// installs once.
void install(QLineEdit *edit);
bool isInstalled(const QLineEdit *edit);
// Installs the cut in every line edit below the form but a combo box's
// editor, those that keep Qt's own limit of 32767 included.
void installBelow(QWidget *form);
// Gives the edit its limit and installs the cut; a longer text it holds is
// cut at whole characters.
void limit(QLineEdit *edit, int maxLength);
// Shows as much of the text as fits whole: what a fill shows is what the
// field then holds.
void setText(QLineEdit *edit, const QString &text);

// The limit of a text edit counts every character but the ASCII blanks and
// line ends, which are free.
int countedLength(const QString &text);

struct Span
{
    int position;
    int length;
};
// What a text edit's bounds take out of its text, with the cursor where the
// last change left it: the characters just before the cursor (and, when
// there are not enough of them, the last ones of the text), each whole,
// that the text holds beyond `limit` counted code units or beyond
// `mostBytes` UTF-8 bytes, together with the white space among them and
// between them and the cursor or the end; a negative bound bounds nothing.
// Highest position first; empty within the bounds.
QVector<Span> excessSpans(const QString &text, int cursor, int limit, qint64 mostBytes = -1);
// The text as a text edit with the limit keeps it when the text is set as a
// whole (the cursor then stands at its start).
QString withinCountedLimit(const QString &text, int limit);

} // namespace KEPLengthCut
