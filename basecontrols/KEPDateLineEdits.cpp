#include "KEPDateLineEdits.h"

#include "KEPDateSections.h"
#include "KEPEntryMark.h"

#include <QDate>
#include <QKeyEvent>

namespace {

bool withoutCommandModifier(const QKeyEvent *event)
{
    return !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// Backspace and Delete as such, not the word-wise forms that hold Ctrl.
bool isCharacterRemoval(const QKeyEvent *event)
{
    return (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) &&
           withoutCommandModifier(event);
}

// A key that types its text, as a line edit takes it.
bool isTyping(const QKeyEvent *event)
{
    const QString text = event->text();
    return withoutCommandModifier(event) && !text.isEmpty() &&
           QChar::isPrint(text.toUcs4().value(0));
}

bool isDateCharacter(const QString &text)
{
    return text.size() == 1 && (text.at(0) == QLatin1Char('-') ||
                                (text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9')));
}

} // namespace

KEPMaskedDateLineEdit::KEPMaskedDateLineEdit(const Shape &shape, QWidget *parent)
    : QLineEdit(parent), m_shape(shape)
{
    setMaxLength(shape.maxLength);
    setPlaceholderText(shape.placeholder);
}

KEPDateEntry KEPMaskedDateLineEdit::entry() const
{
    return m_shape.rule.judge(text());
}

void KEPMaskedDateLineEdit::setLatest(const QDate &date)
{
    m_shape.rule.latest = date;
}

void KEPMaskedDateLineEdit::setColumnRule(const KEPDateRule &rule)
{
    m_shape.rule.acceptsNow = rule.acceptsNow;
    m_shape.rule.untilToday = rule.untilToday;
}

void KEPMaskedDateLineEdit::showValidity()
{
    KEPEntryMark::mark(this, KEPEntryMark::ownRule, !isDateValue(entry()));
}

void KEPMaskedDateLineEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The line edit ends the edit and passes the key on (a dialog's
        // default button takes it).
        QLineEdit::keyPressEvent(event);
        showValidity();
        return;
    }
    if (isReadOnly() || !(isCharacterRemoval(event) || isTyping(event))) {
        // Moving, selecting, copying, cutting, pasting and undoing are the
        // line edit's own; what they leave is judged when the edit ends.
        // Keys the line edit does not take go on to the box.
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (isTyping(event) && !isDateCharacter(event->text())) {
        event->ignore();
        return;
    }

    KEPDateHelper helper(text(), cursorPosition(), selectionStart(), selectionLength());
    if (key == Qt::Key_Backspace) {
        helper.backspace();
    } else if (key == Qt::Key_Delete) {
        helper.deleteChar();
    } else {
        // A full field takes no digit at its end; typed over a selection,
        // a digit replaces it.
        const bool full =
            m_shape.fullAtMaxLength && !hasSelectedText() && cursorPosition() == maxLength();
        if (!full)
            helper.input(event->text().at(0));
    }
    applyEdit(helper.text(), helper.cursorPosition());
}

void KEPMaskedDateLineEdit::applyEdit(const QString &composed, int cursor)
{
    // The line edit cuts a separator composed after the last section.
    // Written as typing writes, so that textEdited tells the user's edit
    // and the edit can be undone.
    if (composed.left(maxLength()) != text()) {
        selectAll();
        insert(composed);
    }
    setCursorPosition(cursor);
}

void KEPMaskedDateLineEdit::focusInEvent(QFocusEvent *event)
{
    KEPEntryMark::mark(this, KEPEntryMark::ownRule, false);
    QLineEdit::focusInEvent(event);
}

void KEPMaskedDateLineEdit::focusOutEvent(QFocusEvent *event)
{
    showValidity();
    QLineEdit::focusOutEvent(event);
}

KEPYearMonthDayLineEdit::KEPYearMonthDayLineEdit(bool allowNow, QWidget *parent)
    : KEPMaskedDateLineEdit({10,
                             QStringLiteral("格式:2023-01-01"),
                             {KEPDateRule::Kind::Day, allowNow, QDate()},
                             true},
                            parent)
{
}

KEPYearMonthLineEdit::KEPYearMonthLineEdit(QWidget *parent)
    : KEPMaskedDateLineEdit(
          {7, QStringLiteral("格式:2023-01"), {KEPDateRule::Kind::Month, true, QDate()}, false},
          parent)
{
}
