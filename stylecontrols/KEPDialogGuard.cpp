#include "KEPDialogGuard.h"

#include "KEPDialogs.h"
#include "KEPUserCommit.h"
#include "KEPWindowUtils.h"

#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>

namespace {

// Return or Enter as a dialog's default button would take it.
bool pressesDefaultButton(const QKeyEvent *event)
{
    const int key = event->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) {
        return false;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    return modifiers == Qt::NoModifier || (modifiers == Qt::KeypadModifier && key == Qt::Key_Enter);
}

} // namespace

KEPDialogGuard::KEPDialogGuard(QDialog *dialog, Escape escape)
    : QObject(dialog), m_dialog(dialog), m_escape(escape)
{
    dialog->installEventFilter(this);
    setUpButtons();
}

// What the dialog's buttons are: none of them default, and every 保存 button
// pressed by Alt+S as well as by a click. Only a shown, enabled button takes
// its mnemonic, so of the pages that share a window only the one in front
// saves. A message box open over the dialog is its child too: its buttons
// keep their own captions.
void KEPDialogGuard::setUpButtons()
{
    for (QPushButton *button : KEPWindowUtils::ownPushButtons(m_dialog)) {
        KEPWindowUtils::removeDefault(button);
        const QString caption = button->text();
        if (caption == saveCaption()) {
            button->setText(saveCaptionWithMnemonic());
        }
        if (caption == saveCaption() || caption == saveCaptionWithMnemonic()) {
            // Before any slot of the button reads the form.
            connect(button, &QAbstractButton::pressed, this,
                    &KEPDialogGuard::endFocusedEditOfDialog, Qt::UniqueConnection);
        }
    }
}

void KEPDialogGuard::endFocusedEditOfDialog()
{
    endFocusedEdit(m_dialog);
}

QString KEPDialogGuard::saveCaption()
{
    return QStringLiteral("保存");
}

QString KEPDialogGuard::saveCaptionWithMnemonic()
{
    return QStringLiteral("保存(&S)");
}

KEPDialogGuard *KEPDialogGuard::guard(QDialog *dialog, Escape escape)
{
    if (auto *existing =
            dialog->findChild<KEPDialogGuard *>(QString(), Qt::FindDirectChildrenOnly)) {
        return existing;
    }
    return new KEPDialogGuard(dialog, escape);
}

void KEPDialogGuard::askBeforeClosing(UnsavedText unsaved, Save save)
{
    m_unsaved = std::move(unsaved);
    m_save = std::move(save);
    // First among the dialog's filters, so that a close kept open reaches no
    // other filter as a close.
    m_dialog->installEventFilter(this);
}

QString KEPDialogGuard::unsavedPagesText(const QStringList &captions)
{
    return QStringLiteral("以下页面有未保存的修改：") + captions.join(QStringLiteral("、"));
}

QString KEPDialogGuard::unsavedDialogText(const QString &title)
{
    return QStringLiteral("“%1”有未保存的修改。").arg(title);
}

bool KEPDialogGuard::mayClose()
{
    // A second close while the box is open waits for its answer.
    if (m_asking) {
        return false;
    }
    if (!m_unsaved) {
        return true;
    }
    // What the focused field holds is judged as the field will hold it.
    endFocusedEdit(m_dialog);
    const QString text = m_unsaved();
    if (text.isEmpty()) {
        return true;
    }
    m_asking = true;
    const KEPMessageBox::SaveChoice choice = KEPMessageBox::askToSave(m_dialog, text);
    bool closes = choice == KEPMessageBox::SaveChoice::Discard;
    if (choice == KEPMessageBox::SaveChoice::Save) {
        closes = !m_save || m_save();
    }
    m_asking = false;
    return closes;
}

bool KEPDialogGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_dialog) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::LayoutRequest:
        // A page built into the dialog later brings buttons of its own.
        setUpButtons();
        break;
    case QEvent::Show:
        // Before the dialog picks its first auto-default button as default;
        // also the buttons of pages built since are covered.
        setUpButtons();
        break;
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The field has ended its edit and passed the key on: no button takes it.
        if (pressesDefaultButton(key)) {
            return true;
        }
        if (m_escape == Escape::Closes && key->matches(QKeySequence::Cancel)) {
            m_dialog->close();
            return true;
        }
        break;
    }
    case QEvent::Close:
        // A hidden dialog shows nothing that could be lost.
        if (!m_dialog->isVisible()) {
            break;
        }
        if (!mayClose()) {
            event->ignore();
            return true;
        }
        // A save that accepted the dialog has hidden it; the close must not
        // turn that into a rejection.
        if (!m_dialog->isVisible()) {
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
