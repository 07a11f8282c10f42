#include "KEPBaseTextEdit.h"

#include <QMimeData>
#include <QSignalBlocker>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QVector>

#include <algorithm>

namespace {

// The white space that does not count: the ASCII blanks and line ends. A
// full-width space is a character like any other.
bool isFreeWhiteSpace(QChar ch)
{
    switch (ch.unicode()) {
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
        return true;
    default:
        return false;
    }
}

int countedLength(const QString &text)
{
    int count = 0;
    for (const QChar ch : text)
        count += isFreeWhiteSpace(ch) ? 0 : 1;
    return count;
}

struct Cut
{
    int position;
    int length;
};

// Walks from `from` down to `to` (both inclusive) and collects counted
// characters until `excess` code units are covered. A surrogate pair goes as
// a whole, so no half of a character is left behind.
void collectCuts(const QString &text, int from, int to, int &excess, QVector<Cut> &cuts)
{
    for (int i = from; i >= to && excess > 0; --i) {
        if (isFreeWhiteSpace(text.at(i)))
            continue;
        if (text.at(i).isLowSurrogate() && i > to && text.at(i - 1).isHighSurrogate()) {
            cuts.append({i - 1, 2});
            excess -= 2;
            --i;
        } else {
            cuts.append({i, 1});
            excess -= 1;
        }
    }
}

// What the limit leaves of `text` set as a whole: the cursor then stands at
// the start, so the excess goes from the end.
QString textWithinLimit(const QString &text, int limit)
{
    int excess = countedLength(text) - limit;
    if (excess <= 0)
        return text;
    QVector<Cut> cuts;
    collectCuts(text, text.size() - 1, 0, excess, cuts);
    QString kept = text;
    // The cuts run from the end backwards, so each position is still valid.
    for (const Cut &cut : qAsConst(cuts))
        kept.remove(cut.position, cut.length);
    return kept;
}

// Whether the document shows `text` as the same characters: it shows a
// no-break space as a space and breaks lines at carriage returns and
// Unicode separators.
bool documentShowsAsIs(const QString &text)
{
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case '\r':
        case QChar::Nbsp:
        case QChar::LineSeparator:
        case QChar::ParagraphSeparator:
            return false;
        default:
            break;
        }
    }
    return true;
}

// Run on every change of the edit's text.
void onLengthLimitTextChanged(QTextEdit *edit, int limit)
{
    const QString text = edit->toPlainText();
    int excess = countedLength(text) - limit;
    if (excess <= 0)
        return;

    const int cursorPosition = qBound(0, edit->textCursor().position(), text.size());
    QVector<Cut> cuts;
    collectCuts(text, cursorPosition - 1, 0, excess, cuts);
    collectCuts(text, text.size() - 1, cursorPosition, excess, cuts);
    // Cuts before the cursor come first, from the cursor backwards; the ones
    // after it from the end backwards. Removing from the highest position
    // down keeps the lower positions valid.
    std::sort(cuts.begin(), cuts.end(),
              [](const Cut &a, const Cut &b) { return a.position > b.position; });

    int removedBeforeCursor = 0;
    const QSignalBlocker blocker(edit);
    QTextCursor editing(edit->document());
    editing.beginEditBlock();
    for (const Cut &cut : cuts) {
        editing.setPosition(cut.position);
        editing.setPosition(cut.position + cut.length, QTextCursor::KeepAnchor);
        editing.removeSelectedText();
        if (cut.position < cursorPosition)
            removedBeforeCursor += cut.length;
    }
    editing.endEditBlock();

    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(cursorPosition - removedBeforeCursor);
    edit->setTextCursor(cursor);
}

} // namespace

KEPBaseTextEdit::KEPBaseTextEdit(QWidget *parent) : QTextEdit(parent) {}

QString KEPBaseTextEdit::getCustomKEPText() const
{
    return toPlainText();
}

void KEPBaseTextEdit::setCustomKEPText(const QString &text)
{
    // Showing the text the edit already holds keeps its document: laying out
    // a long text again is dear, and the cursor, the scroll position and the
    // undo history stay where the user left them.
    if (text == toPlainText())
        return;
    setPlainText(text);
}

bool KEPBaseTextEdit::isCustomKEPTextAvailable() const
{
    return true;
}

void KEPBaseTextEdit::insertFromMimeData(const QMimeData *source)
{
    QTextEdit::insertFromMimeData(source);
    // Formatting that came with a paste or a drop is dropped from the whole
    // document; the cursor stays where the insertion left it.
    const int position = textCursor().position();
    setCurrentCharFormat(QTextCharFormat());
    setPlainText(toPlainText());
    QTextCursor cursor = textCursor();
    cursor.setPosition(qMin(position, document()->characterCount() - 1));
    setTextCursor(cursor);
}

KEPLengthLimitTextEdit::KEPLengthLimitTextEdit(int limit, QWidget *parent)
    : KEPBaseTextEdit(parent), m_limit(limit)
{
    setAcceptRichText(false);
    connect(this, &QTextEdit::textChanged, this,
            [this, limit] { onLengthLimitTextChanged(this, limit); });
}

void KEPLengthLimitTextEdit::setCustomKEPText(const QString &text)
{
    // A stored text over the limit shows cut; showing it again keeps the
    // document when the cut text is what it holds.
    if (documentShowsAsIs(text) && textWithinLimit(text, m_limit) == toPlainText())
        return;
    KEPBaseTextEdit::setCustomKEPText(text);
}
