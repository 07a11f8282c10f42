#include "KEPBaseTextEdit.h"

#include "KEPLengthCut.h"
#include "KEPTextBounds.h"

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

// Run on every change of the edit's text: takes out what lies beyond the
// edit's counted limit (negative: none) or its bytes.
void cutToBounds(QTextEdit *edit, int limit, qint64 mostBytes)
{
    // Each character of the document is at most three bytes.
    if (limit < 0 && (mostBytes < 0 || qint64(edit->document()->characterCount()) * 3 <= mostBytes))
        return;
    const QString text = edit->toPlainText();
    const int cursorPosition = qBound(0, edit->textCursor().position(), int(text.size()));
    const QVector<KEPLengthCut::Span> spans =
        KEPLengthCut::excessSpans(text, cursorPosition, limit, mostBytes);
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

KEPBaseTextEdit::KEPBaseTextEdit(QWidget *parent)
    : QTextEdit(parent), m_mostBytes(KEPTextBounds::kMostFreeTextBytes)
{
    connect(this, &QTextEdit::textChanged, this, [this] {
        // A stored text is shown within the counted limit and with its
        // white space as it stands: the saves and the check say when it is
        // beyond the bound.
        if (m_filling)
            cutToBounds(this, m_countedLimit, -1);
        else if (!isReadOnly())
            cutToBounds(this, m_countedLimit, m_mostBytes);
    });
}

void KEPBaseTextEdit::setBounds(int limit, qint64 mostBytes)
{
    m_countedLimit = limit;
    m_mostBytes = mostBytes;
}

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
    m_filling = true;
    setPlainText(text);
    m_filling = false;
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
    setBounds(limit, KEPTextBounds::limitedTextBytes(limit));
}

void KEPLengthLimitTextEdit::setCustomKEPText(const QString &text)
{
    // A stored text over the limit shows cut; showing it again keeps the
    // document when the cut text is what it holds.
    if (documentShowsAsIs(text) && KEPLengthCut::withinCountedLimit(text, m_limit) == toPlainText())
        return;
    KEPBaseTextEdit::setCustomKEPText(text);
}
