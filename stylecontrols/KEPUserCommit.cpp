#include "KEPUserCommit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace {

// The events by which a user begins to change a box: keys, the mouse on the
// box or in its list, the wheel, an input method.
bool beginsUserAct(QEvent::Type type)
{
    switch (type) {
    // The open list takes Return and Escape as a shortcut override, before
    // any key press.
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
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

// A box made editable (again) gets a new line edit, whose end of edit
// commits as well.
void KEPComboCommitWatcher::followEditor()
{
    QLineEdit *editor = m_comboBox->lineEdit();
    if (editor == m_editor) {
        return;
    }
    m_editor = editor;
    if (editor != nullptr) {
        editor->installEventFilter(this);
        // The editor reports an end of edit also when the window is left.
        connect(editor, &QLineEdit::editingFinished, this, [this] {
            if (!m_paused) {
                commit();
            }
        });
    }
}

bool KEPComboCommitWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (beginsUserAct(event->type())) {
        followEditor();
        m_userAtWork = true;
        m_paused = false;
    } else if (event->type() == QEvent::FocusOut &&
               (watched == m_comboBox || watched == m_editor)) {
        // Opening its own list or the completer's is no end of the edit,
        // whichever reason the platform gives for the focus the popup takes,
        // and neither is leaving the window: the user comes back to the box.
        // Leaving the box ends the edit, whether or not its editor reports
        // the end first.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        m_paused = reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason ||
                   QApplication::activePopupWidget() != nullptr;
        if (m_userAtWork && !m_paused) {
            commit();
        }
    }
    return QObject::eventFilter(watched, event);
}

void KEPComboCommitWatcher::commit()
{
    m_userAtWork = false;
    const QString committed = m_comboBox->currentText();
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
        new KEPComboCommitWatcher(key, [userRule](const QString &, const QString &committed) {
            userRule(committed);
        });
    }
    stateRule(key->currentText());
}
