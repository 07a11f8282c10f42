#include "KEPBaseLineEdit.h"

#include "KEPEntryMark.h"

#include <QEvent>
#include <QVariant>

namespace {
const char *const placeholderProperty = "PlaceholderText";
const int defaultMaxLength = 9999;

// Where a text of at most `limit` code units that Qt cut at `limit` left the
// first half of a character without its second: -1 when it left none. Qt
// cuts typed, pasted and set text by code units, and an emoji takes two.
int halfCharacterAt(const QString &text, int limit)
{
    if (text.size() != limit)
        return -1;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() &&
            (i + 1 == text.size() || !text.at(i + 1).isLowSurrogate()))
            return i;
        if (text.at(i).isHighSurrogate())
            ++i;
    }
    return -1;
}
} // namespace

KEPBaseLineEdit::KEPBaseLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setMaxLength(defaultMaxLength);
    connect(this, &QLineEdit::textChanged, this, &KEPBaseLineEdit::onTextChanged);
}

QString KEPBaseLineEdit::getCustomKEPText() const
{
    return text();
}

void KEPBaseLineEdit::setCustomKEPText(const QString &text)
{
    // Cut here, at a character boundary, before Qt cuts by code units.
    int length = qMin(text.size(), maxLength());
    if (length < text.size() && length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    setText(text.left(length));
    // An unchanged text emits nothing, so the colour is chosen here as well.
    applyValidityColour();
}

bool KEPBaseLineEdit::isCustomKEPTextAvailable() const
{
    return true;
}

bool KEPBaseLineEdit::isCustomKEPFieldValid() const
{
    return true;
}

bool KEPBaseLineEdit::isCustomKEPFieldEmptySupported() const
{
    return m_fieldEmptySupported;
}

void KEPBaseLineEdit::setCustomKEPFieldEmptySupported(bool supported)
{
    m_fieldEmptySupported = supported;
}

void KEPBaseLineEdit::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        if (isEnabled()) {
            // An edit built inside a disabled form was never disabled itself
            // and keeps its own hint.
            const QVariant stored = property(placeholderProperty);
            if (stored.isValid())
                setPlaceholderText(stored.toString());
        } else {
            setProperty(placeholderProperty, placeholderText());
            setPlaceholderText(QString());
        }
    }
    QLineEdit::changeEvent(event);
}

void KEPBaseLineEdit::applyValidityColour()
{
    KEPEntryMark::mark(this, KEPEntryMark::ownRule, !isCustomKEPFieldValid());
}

bool KEPBaseLineEdit::marksWhileTyping() const
{
    return true;
}

void KEPBaseLineEdit::onTextChanged(const QString &text)
{
    const int half = halfCharacterAt(text, maxLength());
    if (half >= 0) {
        // What was cut goes whole: the half left behind goes as well.
        const int cursor = cursorPosition();
        QString whole = text;
        whole.remove(half, 1);
        setText(whole);
        setCursorPosition(cursor > half ? cursor - 1 : cursor);
        return;
    }
    if (marksWhileTyping() || isCustomKEPFieldValid() || !hasFocus())
        applyValidityColour();
}
