#include "KEPUserCommit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace {

// Input by which a user begins to change a box. Keys and an input method
// reach a box only while it has the focus; the mouse and the wheel reach
// any box under the pointer, so they begin an act only while the box has
// the focus or its list is open (the box takes the focus at the press if
// it takes any).
enum class UserInput { None, Keys, Pointer };

UserInput userInputOf(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
        return UserInput::Keys;
    // The open list takes Return and Escape as a shortcut override, before
    // any key press.
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return UserInput::Pointer;
    default:
        return UserInput::None;
    }
}

// A popup open over the box (its list, the completer's, the editor's context
// menu) takes the focus without the user leaving the box, whether the
// platform reports it as a popup or as a window made active.
bool aPopupHoldsTheFocus(Qt::FocusReason reason)
{
    const QWidget *active = QApplication::activeWindow();
    return reason == Qt::PopupFocusReason || QApplication::activePopupWidget() != nullptr ||
           (active != nullptr && active->windowType() == Qt::Popup);
}

} // namespace

KEPComboCommitWatcher::KEPComboCommitWatcher(QComboBox *comboBox, Commit onCommit)
    : QObject(comboBox), m_comboBox(comboBox), m_commit(std::move(onCommit)),
      m_before(comboBox->currentText())
{
    // The keys reach the open list itself, the mouse its viewport.
    comboBox->installEventFilter(this);
    comboBox->view()->installEventFilter(this);
    comboBox->view()->viewport()->installEventFilter(this);
    followEditor();
    connect(comboBox, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        followEditor();
        if (!m_userAtWork) {
            m_before = text;
        }
    });
    connect(comboBox, QOverload<int>::of(&QComboBox::activated), this, [this] { commit(); });
}

KEPComboCommitWatcher::~KEPComboCommitWatcher() = default;

void KEPComboCommitWatcher::takeFilledValue()
{
    m_userAtWork = false;
    if (const QComboBox *comboBox = m_comboBox.get()) {
        m_before = comboBox->currentText();
    }
}

void KEPComboCommitWatcher::takeFilledValuesBelow(QWidget *form)
{
    for (KEPComboCommitWatcher *watcher : form->findChildren<KEPComboCommitWatcher *>()) {
        watcher->takeFilledValue();
    }
}

// A box made editable (again) gets a new line edit, whose end of edit
// commits as well.
void KEPComboCommitWatcher::followEditor()
{
    const QComboBox *comboBox = m_comboBox.get();
    QLineEdit *editor = comboBox != nullptr ? comboBox->lineEdit() : nullptr;
    if (editor == m_editor.get()) {
        return;
    }
    m_editor = KEPWatchedWidget<QLineEdit>(editor);
    if (editor != nullptr) {
        editor->installEventFilter(this);
        // The editor also reports an end of edit when a popup opens.
        connect(editor, &QLineEdit::editingFinished, this, [this] {
            if (!aPopupHoldsTheFocus(Qt::OtherFocusReason)) {
                commit();
            }
        });
    }
}

bool KEPComboCommitWatcher::hasFocus(const QComboBox *comboBox) const
{
    const QLineEdit *editor = m_editor.get();
    return comboBox->hasFocus() || (editor != nullptr && editor->hasFocus()) ||
           comboBox->view()->isVisible();
}

bool KEPComboCommitWatcher::eventFilter(QObject *watched, QEvent *event)
{
    // A box in its destructor (or its editor or list then) has nothing left
    // to commit.
    const QComboBox *comboBox = m_comboBox.get();
    if (comboBox == nullptr) {
        return QObject::eventFilter(watched, event);
    }
    const UserInput input = userInputOf(event->type());
    if (input != UserInput::None) {
        // The wheel, a press or a shortcut over a box that has not the focus
        // changes nothing the user could commit.
        followEditor();
        if (input == UserInput::Keys || hasFocus(comboBox)) {
            m_userAtWork = true;
        }
    } else if (event->type() == QEvent::FocusOut &&
               (m_comboBox.is(watched) || m_editor.is(watched))) {
        if (m_userAtWork && !aPopupHoldsTheFocus(static_cast<QFocusEvent *>(event)->reason())) {
            commit();
        }
    }
    return QObject::eventFilter(watched, event);
}

void KEPComboCommitWatcher::commit()
{
    m_userAtWork = false;
    const QComboBox *comboBox = m_comboBox.get();
    if (comboBox == nullptr) {
        return;
    }
    const QString committed = comboBox->currentText();
    if (committed == m_before) {
        return;
    }
    const QString before = m_before;
    m_before = committed;
    m_commit(before, committed);
}

void bindKeyRules(QComboBox *key, std::function<void(const QString &text)> stateRule,
                  std::function<void(const QString &committed)> userRule)
{
    QObject::connect(key, &QComboBox::currentTextChanged, key, stateRule);
    if (userRule) {
        new KEPComboCommitWatcher(
            key, [userRule](const QString &, const QString &committed) { userRule(committed); });
    }
    stateRule(key->currentText());
}

void endFocusedEdit(QWidget *form)
{
    QWidget *focus = QApplication::focusWidget();
    if (form == nullptr || focus == nullptr || (focus != form && !form->isAncestorOf(focus))) {
        return;
    }
    // A button holds no edit; the one being clicked took the focus at the
    // press, and losing it would let go of the press.
    if (qobject_cast<QAbstractButton *>(focus) != nullptr) {
        return;
    }
    focus->clearFocus();
    focus->setFocus(Qt::OtherFocusReason);
}
