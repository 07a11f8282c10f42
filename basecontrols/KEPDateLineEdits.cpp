#include "KEPDateLineEdits.h"

#include "KEPDateSections.h"
#include "KEPEntryMark.h"

#include <QDate>
#include <QKeyEvent>
#include <QSet>

namespace {

const QSet<int> &acceptedKeys()
{
    static const QSet<int> keys{Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Right,
                                Qt::Key_Minus,     Qt::Key_0,      Qt::Key_1,    Qt::Key_2,
                                Qt::Key_3,         Qt::Key_4,      Qt::Key_5,    Qt::Key_6,
                                Qt::Key_7,         Qt::Key_8,      Qt::Key_9};
    return keys;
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
    if (!acceptedKeys().contains(key)) {
        event->ignore();
        return;
    }
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        QLineEdit::keyPressEvent(event);
        return;
    }

    const QString before = text();
    KEPDateHelper helper(text(), cursorPosition(), selectionStart(), selectionLength());
    if (key == Qt::Key_Backspace) {
        helper.backspace();
    } else if (key == Qt::Key_Delete) {
        helper.deleteChar();
    } else {
        const bool full = m_shape.fullAtMaxLength && cursorPosition() == maxLength();
        if (!full && !event->text().isEmpty())
            helper.input(event->text().at(0));
    }
    // The line edit cuts a separator composed after the last section.
    setText(helper.text());
    setCursorPosition(helper.cursorPosition());
    // The user's edit, announced as a line edit announces typing.
    if (text() != before) {
        emit textEdited(text());
    }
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
