/*
 * Translates between the answer texts and the checked state of buttons, in both directions. A
 * check box needs only its own state, while a radio button also looks up its counterpart through
 * partner() on each read and write, so a change of group takes effect at once. No answer is stored
 * apart from the buttons themselves.
 */
#include "KEPBaseButtons.h"

#include <QButtonGroup>

namespace {
const QString yesText = QStringLiteral("是");
const QString noText = QStringLiteral("否");

// A written answer checks its button without a click: what a click does is
// the user's choice, and a row filled in is none.
void check(QAbstractButton *button)
{
    button->setChecked(true);
}
} // namespace

KEPBaseCheckBox::KEPBaseCheckBox(QWidget *parent) : QCheckBox(parent) {}

QString KEPBaseCheckBox::getCustomKEPText() const
{
    return isChecked() ? yesText : noText;
}

void KEPBaseCheckBox::setCustomKEPText(const QString &text)
{
    // Any text but "是" unchecks the box, so an empty text reads back as "否".
    setChecked(text == yesText);
}

bool KEPBaseCheckBox::isCustomKEPTextAvailable() const
{
    return true;
}

KEPBaseRadioButton::KEPBaseRadioButton(QWidget *parent) : QRadioButton(parent) {}

QString KEPBaseRadioButton::getCustomKEPText() const
{
    if (isChecked())
        return yesText;
    const QAbstractButton *no = partner();
    return no && no->isChecked() ? noText : QString();
}

void KEPBaseRadioButton::setCustomKEPText(const QString &text)
{
    // A text that is neither answer nor empty changes nothing.
    if (text == yesText) {
        check(this);
    } else if (text == noText) {
        if (QAbstractButton *no = partner())
            check(no);
    } else if (text.isEmpty()) {
        // An exclusive group keeps one button checked unless told otherwise.
        QButtonGroup *buttons = group();
        // Remembered so that a group that was not exclusive stays that way afterwards.
        const bool exclusive = buttons && buttons->exclusive();
        if (exclusive)
            buttons->setExclusive(false);
        setChecked(false);
        if (QAbstractButton *no = partner())
            no->setChecked(false);
        if (exclusive)
            buttons->setExclusive(true);
    }
}

bool KEPBaseRadioButton::isCustomKEPTextAvailable() const
{
    return true;
}

QAbstractButton *KEPBaseRadioButton::partner() const
{
    const QButtonGroup *buttons = group();
    // In a group of three, no single other button could stand for "否", so callers get null and
    // must test for it.
    if (!buttons || buttons->buttons().size() != 2)
        return nullptr;
    for (QAbstractButton *button : buttons->buttons()) {
        if (button != this)
            return button;
    }
    return nullptr;
}
