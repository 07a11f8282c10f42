#include "KEPBaseTextEdit.h"

#include "KEPLengthCut.h"

#include <QMimeData>
#include <QSignalBlocker>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QVector>

namespace {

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
    const int cursorPosition = qBound(0, edit->textCursor().position(), int(text.size()));
    const QVector<KEPLengthCut::Span> spans =
        KEPLengthCut::excessSpans(text, cursorPosition, limit);
    if (spans.isEmpty())
        return;

    int removedBeforeCursor = 0;
    const QSignalBlocker blocker(edit);
    QTextCursor editing(edit->document());
    editing.beginEditBlock();
    // Highest first, so that each lower position stays valid.
    for (const KEPLengthCut::Span &span : spans) {
        editing.setPosition(span.position);
        editing.setPosition(span.position + span.length, QTextCursor::KeepAnchor);
        editing.removeSelectedText();
        if (span.position < cursorPosition)
            removedBeforeCursor += qMin(span.length, cursorPosition - span.position);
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
    if (documentShowsAsIs(text) && KEPLengthCut::withinCountedLimit(text, m_limit) == toPlainText())
        return;
    KEPBaseTextEdit::setCustomKEPText(text);
}
