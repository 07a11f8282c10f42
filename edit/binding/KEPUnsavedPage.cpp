#include "KEPUnsavedPage.h"

#include "KEPEditContext.h"
#include "KEPLengthCut.h"
#include "KEPUserCommit.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QSet>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

namespace {

Q_LOGGING_CATEGORY(lcUnsavedInput, "kep.binding.unsaved", QtWarningMsg)

// The names of the widgets below the form that are shown and enabled.
QSet<QString> editableNamesOf(const QWidget *form)
{
    QSet<QString> names;
    for (const QWidget *widget : form->findChildren<QWidget *>()) {
        if (widget->isVisibleTo(form) && widget->isEnabled()) {
            names.insert(widget->objectName());
        }
    }
    return names;
}

} // namespace

KEPUnsavedInput::KEPUnsavedInput(QWidget *form, Values shown, StoredValues stored)
    : QObject(form), m_form(form), m_shown(std::move(shown)), m_stored(std::move(stored))
{
    m_filled = m_shown();
    watchFields();
    form->installEventFilter(this);
}

KEPUnsavedInput *KEPUnsavedInput::track(QWidget *form, Values shown, StoredValues stored)
{
    if (KEPUnsavedInput *existing = of(form)) {
        return existing;
    }
    return new KEPUnsavedInput(form, std::move(shown), std::move(stored));
}

KEPUnsavedInput *KEPUnsavedInput::of(const QWidget *form)
{
    return form->findChild<KEPUnsavedInput *>(QString(), Qt::FindDirectChildrenOnly);
}

bool KEPUnsavedInput::holdsUnsavedInputBelow(const QWidget *root)
{
    const KEPUnsavedInput *own = of(root);
    if (own != nullptr && own->holdsUnsavedInput()) {
        return true;
    }
    for (const KEPUnsavedInput *owner : root->findChildren<KEPUnsavedInput *>()) {
        if (owner->holdsUnsavedInput()) {
            return true;
        }
    }
    return false;
}

void KEPUnsavedInput::filled(QWidget *form)
{
    KEPComboCommitWatcher::takeFilledValuesBelow(form);
    if (KEPUnsavedInput *owner = of(form)) {
        owner->m_filled = owner->m_shown();
        owner->setModified(false);
    }
}

void KEPUnsavedInput::setModified(bool modified)
{
    m_modified = modified;
    if (!modified) {
        m_untouched.clear();
    }
}

// Every field of the form's own window; a row dialog opened over a page has
// its own owner. Each field is connected once, however often the form is
// shown.
void KEPUnsavedInput::watchFields()
{
    // This walk reaches every field of every form, also those built later:
    // a line edit that keeps Qt's own limit cuts at whole characters too.
    KEPLengthCut::installBelow(m_form);
    for (QWidget *widget : m_form->findChildren<QWidget *>()) {
        if (widget->window() != m_form->window() || m_watched.contains(widget)) {
            continue;
        }
        m_watched.insert(widget);
        connect(widget, &QObject::destroyed, this,
                [this](QObject *gone) { m_watched.remove(gone); });
        const auto mark = [this, widget] { markModified(widget); };
        if (auto *lineEdit = qobject_cast<QLineEdit *>(widget)) {
            connect(lineEdit, &QLineEdit::textEdited, this, mark);
        } else if (auto *comboBox = qobject_cast<QComboBox *>(widget)) {
            connect(comboBox, QOverload<int>::of(&QComboBox::activated), this, mark);
            // A date picked, an answer ticked: the box's open list is the
            // user's alone.
            const auto markWhileListOpen = [this, comboBox] {
                if (comboBox->view()->isVisible()) {
                    markModified(comboBox);
                }
            };
            connect(comboBox, &QComboBox::currentTextChanged, this, markWhileListOpen);
            connect(comboBox->model(), &QAbstractItemModel::dataChanged, this, markWhileListOpen);
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            connect(button, &QAbstractButton::clicked, this, mark);
        } else if (auto *textEdit = qobject_cast<QTextEdit *>(widget)) {
            // A text set by the program is no undoable edit.
            connect(textEdit->document(), &QTextDocument::undoCommandAdded, this, mark);
        } else if (auto *plainEdit = qobject_cast<QPlainTextEdit *>(widget)) {
            connect(plainEdit->document(), &QTextDocument::undoCommandAdded, this, mark);
        }
    }
}

void KEPUnsavedInput::markModified(const QWidget *field)
{
    if (m_modified) {
        return;
    }
    // What the form shows now is what it showed untouched, but for the field
    // the user began in (and the widgets around it).
    m_untouched = m_shown();
    for (const QWidget *widget = field; widget != nullptr && widget != m_form;
         widget = widget->parentWidget()) {
        m_untouched.remove(widget->objectName());
    }
    m_modified = true;
}

bool KEPUnsavedInput::holdsUnsavedInput() const
{
    if (!m_modified || KEPEditContext::isReadOnlyMode()) {
        return false;
    }
    const QVariantHash shown = m_shown();
    QVariantHash stored = m_filled;
    if (m_stored) {
        const KEPResult<QVariantHash> read = m_stored();
        if (!read.failed()) {
            stored = read.value();
        }
    }
    const QSet<QString> editable = editableNamesOf(m_form);
    for (auto it = shown.constBegin(); it != shown.constEnd(); ++it) {
        const QString &name = it.key();
        if (!editable.contains(name) || it.value() == stored.value(name)) {
            continue;
        }
        if (m_untouched.contains(name) && m_untouched.value(name) == it.value()) {
            continue;
        }
        // Names only: the values are often personal data.
        qCDebug(lcUnsavedInput) << "unsaved column" << name;
        return true;
    }
    return false;
}

bool KEPUnsavedInput::eventFilter(QObject *watched, QEvent *event)
{
    // Fields a page built into the form since it was made.
    if (watched == m_form && event->type() == QEvent::Show) {
        watchFields();
    }
    return QObject::eventFilter(watched, event);
}

KEPUnsavedPage::KEPUnsavedPage(QWidget *page, QAbstractButton *saveButton)
    : QObject(page), m_saveButton(saveButton)
{
}

QWidget *KEPUnsavedPage::page() const
{
    return static_cast<QWidget *>(parent());
}

bool KEPUnsavedPage::showsUnsavedInput() const
{
    const KEPUnsavedInput *owner = KEPUnsavedInput::of(page());
    return owner != nullptr && owner->holdsUnsavedInput();
}

bool KEPUnsavedPage::save()
{
    if (m_saveButton) {
        m_saveButton->click();
    }
    return !showsUnsavedInput();
}

QList<KEPUnsavedPage *> KEPUnsavedPage::below(const QWidget *root)
{
    return root->findChildren<KEPUnsavedPage *>();
}
