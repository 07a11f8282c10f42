#include "KEPBaseLineEdit.h"

#include "KEPEntryMark.h"
#include "KEPLengthCut.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVariant>

namespace {
const char *const placeholderProperty = "PlaceholderText";
const int defaultMaxLength = 9999;
} // namespace

KEPBaseLineEdit::KEPBaseLineEdit(QWidget *parent) : QLineEdit(parent)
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

void KEPBaseLineEdit::setLeastCharacters(int count)
{
    m_leastCharacters = qMax(0, count);
    updateGeometry();
}

// A change of font reaches the layout through updateGeometry, which asks
// for this size again.
QSize KEPBaseLineEdit::minimumSizeHint() const
{
    QSize least = QLineEdit::minimumSizeHint();
    if (m_leastCharacters == 0) {
        return least;
    }
    // Chinese characters are set on a square body, so any one of them
    // stands for all; QLineEdit keeps two pixels of room on either side.
    constexpr int sideRoom = 2;
    const QMargins margins = textMargins();
    const int text = fontMetrics().horizontalAdvance(QString(m_leastCharacters, QChar(0x4E2D))) + 1;
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QSize contents(text + margins.left() + margins.right() + 2 * sideRoom, least.height());
    const QSize wanted = style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, this);
    least.setWidth(qMax(least.width(), wanted.width()));
    return least;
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
