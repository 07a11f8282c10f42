#include "KEPBaseLineEdit.h"

#include "KEPEntryMark.h"
#include "KEPLengthCut.h"

#include <QEvent>
#include <QVariant>

namespace {
const char *const placeholderProperty = "PlaceholderText";
const int defaultMaxLength = 9999;
} // namespace

KEPBaseLineEdit::KEPBaseLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setMaxLength(defaultMaxLength);
    KEPLengthCut::install(this);
    connect(this, &QLineEdit::textChanged, this, &KEPBaseLineEdit::onTextChanged);
}

QString KEPBaseLineEdit::getCustomKEPText() const
{
    return text();
}

void KEPBaseLineEdit::setCustomKEPText(const QString &text)
{
    KEPLengthCut::setText(this, text);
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

void KEPBaseLineEdit::onTextChanged()
{
    if (marksWhileTyping() || isCustomKEPFieldValid() || !hasFocus())
        applyValidityColour();
}
