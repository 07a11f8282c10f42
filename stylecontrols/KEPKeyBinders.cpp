/*
 * Ties form fields to a combo box's text, a pair of radio buttons or another label, so that they
 * are enabled, shown, emptied or sized along with it. The combo box binders split the work in two:
 * a state rule derives how a widget appears from the current text, and a user rule, handed over as
 * the commit callback, changes what the widget holds. bindVisibility builds both rules for the
 * binders that show and hide, and bindRules connects them. Each binder is a child of a widget it
 * serves, so deleting that widget ends the binding.
 */
#include "KEPKeyBinders.h"

#include "KEPUserCommit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace {

// Compared exactly with the employer type's text and also written into the Chinese fields. It has
// to stay equal to the entry that KEPQiMingChuangYePreviousEmployerTypeComboBox appends to its
// list, or choosing that entry locks nothing.
const QString notWorking = QStringLiteral("未工作");
const QString noneInEnglish = QStringLiteral("none");

QStringList oneKey(const QString &key)
{
    return QStringList{key};
}

QList<QWidget *> oneWidget(QWidget *widget)
{
    return QList<QWidget *>{widget};
}

// Empties line edits and combo boxes; a widget of another kind, a QTextEdit for one, keeps its
// content. A combo box that is not editable changes only if its list has an empty entry, since
// setCurrentText otherwise finds nothing to select.
void emptyWidget(QWidget *widget)
{
    if (auto *lineEdit = qobject_cast<QLineEdit *>(widget)) {
        lineEdit->setText(QString());
    } else if (auto *comboBox = qobject_cast<QComboBox *>(widget)) {
        comboBox->setCurrentText(QString());
    }
}

} // namespace

KEPComboKeyBinder::KEPComboKeyBinder(QComboBox *comboBox, ShowEvent showEvent)
    : QObject(comboBox), m_comboBox(comboBox)
{
    // Rules that read nothing but the text need no filter. Those that also ask whether the box is
    // visible do, because showing the box changes their outcome without changing its text.
    if (showEvent == ShowEvent::RunsTheRule) {
        comboBox->installEventFilter(this);
    }
}

KEPComboKeyBinder::~KEPComboKeyBinder() = default;

void KEPComboKeyBinder::bindRules(Rule stateRule, Rule userRule)
{
    // Kept to be run again when the box is shown.
    m_stateRule = std::move(stateRule);
    // Stays empty when there is no user rule, so a binder without one passes on no commit
    // callback.
    std::function<void(const QString &)> onCommit;
    if (userRule) {
        onCommit = [userRule](const QString &) { userRule(); };
    }
    // The lambda calls the member rather than a copy of the rule, so m_stateRule must be filled
    // before this call: an empty std::function throws when called.
    bindKeyRules(
        m_comboBox, [this](const QString &) { m_stateRule(); }, onCommit);
}

bool KEPComboKeyBinder::eventFilter(QObject *watched, QEvent *event)
{
    // Qt marks a widget visible before it sends the Show event, so a rule that asks isVisible()
    // here already gets true. The last test covers a box shown before bindRules has stored a rule.
    if (watched == m_comboBox && event->type() == QEvent::Show && m_stateRule) {
        m_stateRule();
    }
    return QObject::eventFilter(watched, event);
}

void KEPComboKeyBinder::bindVisibility(const QStringList &keys, const QList<QWidget *> &widgets,
                                       std::function<void(QWidget *)> extra, bool emptyHidden)
{
    QComboBox *comboBox = m_comboBox;
    // isVisible() is also false while a parent of the box is hidden, so on a page not yet shown
    // the widgets are hidden even if the text is one of the keys. The Show event then brings them
    // back.
    const auto visible = [comboBox, keys]() {
        return keys.contains(comboBox->currentText()) && comboBox->isVisible();
    };
    Rule userRule;
    if (emptyHidden) {
        userRule = [keys, widgets, comboBox]() {
            // Asks about the text alone, unlike the state rule: a box that is merely hidden while
            // holding one of the keys must not cost the widgets their content.
            if (!keys.contains(comboBox->currentText())) {
                for (QWidget *widget : widgets) {
                    emptyWidget(widget);
                }
            }
        };
    }
    bindRules(
        [visible, widgets, extra]() {
            const bool shown = visible();
            for (QWidget *widget : widgets) {
                widget->setVisible(shown);
                // Runs for hidden widgets too, after their visibility is set.
                if (extra) {
                    extra(widget);
                }
            }
        },
        userRule);
}

KEPBindComboBoxKeyLineEnable::KEPBindComboBoxKeyLineEnable(QComboBox *comboBox, QString key,
                                                           QLineEdit *lineEdit)
    : KEPComboKeyBinder(comboBox, ShowEvent::Ignored)
{
    // The state rule only switches the field on or off. Clearing is left to the user rule, so a
    // text that is merely out of step with the box survives a run of the state rule.
    bindRules([comboBox, key, lineEdit]() { lineEdit->setEnabled(comboBox->currentText() == key); },
              [comboBox, key, lineEdit]() {
                  if (comboBox->currentText() != key) {
                      lineEdit->setText(QString());
                  }
              });
}

KEPBindComboBoxKeyLineEnable::KEPBindComboBoxKeyLineEnable(QComboBox *comboBox, QString key,
                                                           QTextEdit *textEdit)
    : KEPComboKeyBinder(comboBox, ShowEvent::Ignored)
{
    bindRules([comboBox, key, textEdit]() { textEdit->setEnabled(comboBox->currentText() == key); },
              [comboBox, key, textEdit]() {
                  if (comboBox->currentText() != key) {
                      textEdit->setText(QString());
                  }
              });
}

KEPBindComboBoxStartWithKeyLineDisable::KEPBindComboBoxStartWithKeyLineDisable(QComboBox *comboBox,
                                                                               QString key,
                                                                               QLineEdit *lineEdit)
    : KEPComboKeyBinder(comboBox, ShowEvent::Ignored)
{
    // A prefix is enough, and case counts: with the key "Ab", the texts "Ab" and "Abc" disable the
    // field, "abc" does not.
    const auto disabled = [comboBox, key]() {
        return comboBox->currentText().startsWith(key, Qt::CaseSensitive);
    };
    bindRules([disabled, lineEdit]() { lineEdit->setDisabled(disabled()); },
              [disabled, lineEdit]() {
                  if (disabled()) {
                      lineEdit->setText(QString());
                  }
              });
}

KEPBindComboBoxKeyWidgetDisable::KEPBindComboBoxKeyWidgetDisable(QComboBox *comboBox,
                                                                 QStringList keys, QWidget *widget)
    : KEPComboKeyBinder(comboBox, ShowEvent::Ignored)
{
    bindRules(
        [comboBox, keys, widget]() { widget->setDisabled(keys.contains(comboBox->currentText())); },
        [comboBox, keys, widget]() {
            // Here the keys name the texts that lock the widget, the reverse of the enabling
            // binders above, so a match is what empties it.
            if (keys.contains(comboBox->currentText())) {
                emptyWidget(widget);
            }
        });
}

KEPBindComboBoxKeyVisible::KEPBindComboBoxKeyVisible(QComboBox *comboBox, QString key,
                                                     QWidget *widget)
    : KEPBindComboBoxKeyVisible(comboBox, oneKey(key), oneWidget(widget))
{
}

KEPBindComboBoxKeyVisible::KEPBindComboBoxKeyVisible(QComboBox *comboBox, QStringList keys,
                                                     QList<QWidget *> widgets)
    : KEPComboKeyBinder(comboBox, ShowEvent::RunsTheRule)
{
    // Without emptying, a hidden widget keeps its value and shows it again when the box returns to
    // a key.
    bindVisibility(keys, widgets, nullptr, false);
}

KEPBindComboBoxKeyVisibleSameHeight::KEPBindComboBoxKeyVisibleSameHeight(QComboBox *comboBox,
                                                                         QString key,
                                                                         QWidget *widget)
    : KEPBindComboBoxKeyVisibleSameHeight(comboBox, oneKey(key), oneWidget(widget))
{
}

KEPBindComboBoxKeyVisibleSameHeight::KEPBindComboBoxKeyVisibleSameHeight(QComboBox *comboBox,
                                                                         QStringList keys,
                                                                         QList<QWidget *> widgets)
    : KEPComboKeyBinder(comboBox, ShowEvent::RunsTheRule)
{
    // The height is read whenever the state rule runs, not once at construction, when the box may
    // not have been laid out yet.
    bindVisibility(
        keys, widgets, [comboBox](QWidget *widget) { widget->setFixedHeight(comboBox->height()); },
        false);
}

KEPBindComboBoxKeyVisibleText::KEPBindComboBoxKeyVisibleText(QComboBox *comboBox, QString key,
                                                             QWidget *widget)
    : KEPBindComboBoxKeyVisibleText(comboBox, oneKey(key), oneWidget(widget))
{
}

KEPBindComboBoxKeyVisibleText::KEPBindComboBoxKeyVisibleText(QComboBox *comboBox, QStringList keys,
                                                             QList<QWidget *> widgets)
    : KEPComboKeyBinder(comboBox, ShowEvent::RunsTheRule)
{
    bindVisibility(keys, widgets, nullptr, true);
}

KEPBindAvoidance::KEPBindAvoidance(QRadioButton *yesButton, QRadioButton *noButton,
                                   QTextEdit *textEdit)
    : QObject(yesButton), m_list(textEdit)
{
    // The group makes the two exclusive even when they sit in different
    // containers, and is how a field radio button finds its partner.
    QObject *groupParent = yesButton->parentWidget();
    auto *group = new QButtonGroup(groupParent != nullptr ? groupParent : this);
    group->addButton(yesButton);
    group->addButton(noButton);
    // A click checks its button before it is announced; what was checked
    // before is taken when the click begins.
    const auto remember = [this, noButton]() { m_noBeforeClick = noButton->isChecked(); };
    // Without this, a click on "yes" could not tell a change from "no" from a repeated click,
    // since "no" is already unchecked when clicked arrives. Coming from "no", the "无" is cleared;
    // clicking "yes" again keeps the list typed so far.
    connect(yesButton, &QRadioButton::pressed, this, remember);
    connect(noButton, &QRadioButton::pressed, this, remember);
    connect(yesButton, &QRadioButton::clicked, this, [this, textEdit]() {
        if (m_noBeforeClick) {
            textEdit->setPlainText(QString());
        }
    });
    // Uses clicked, which setChecked() in code does not emit, so checking a button while filling
    // the form leaves the text alone.
    connect(noButton, &QRadioButton::clicked, this,
            [textEdit]() { textEdit->setPlainText(QStringLiteral("无")); });
    // The edit applies while "yes" is checked, however it came to be.
    textEdit->setEnabled(yesButton->isChecked());
    connect(yesButton, &QRadioButton::toggled, textEdit,
            [textEdit](bool checked) { textEdit->setEnabled(checked); });
}

KEPBindAvoidance::~KEPBindAvoidance() = default;

// Works because the binder is a direct child of its "yes" button. Null, a "no" button or a button
// without a binder gives null.
QTextEdit *KEPBindAvoidance::listOf(const QAbstractButton *yesButton)
{
    const auto *binder =
        yesButton == nullptr
            ? nullptr
            : yesButton->findChild<KEPBindAvoidance *>(QString(), Qt::FindDirectChildrenOnly);
    return binder != nullptr ? binder->m_list.data() : nullptr;
}

KEPBindNotWorkPreviousEmployerType::KEPBindNotWorkPreviousEmployerType(QComboBox *employerType,
                                                                       QLineEdit *nameInEnglish,
                                                                       QLineEdit *nameInChinese,
                                                                       QLineEdit *positionInEnglish,
                                                                       QLineEdit *positionInChinese)
    : QObject(employerType)
{
    // Each field with the text it is locked at, in the order they are set.
    const QList<QPair<QLineEdit *, QString>> lockedTexts{{nameInChinese, notWorking},
                                                         {nameInEnglish, noneInEnglish},
                                                         {positionInChinese, notWorking},
                                                         {positionInEnglish, noneInEnglish}};
    const auto lock = [lockedTexts](const QString &type) {
        for (const auto &field : lockedTexts) {
            field.first->setEnabled(type != notWorking);
        }
    };
    // Locking follows every change of the text, by code as well, while the texts are replaced only
    // in the watcher's callback below.
    connect(employerType, &QComboBox::currentTextChanged, employerType, lock);
    lock(employerType->currentText());
    new KEPComboCommitWatcher(
        employerType, [lockedTexts](const QString &before, const QString &type) {
            // Acts only on entering or leaving "未工作". Entering writes the locked texts, leaving
            // empties the four fields, and a switch between two other types keeps what was typed.
            if (type == notWorking || before == notWorking) {
                for (const auto &field : lockedTexts) {
                    field.first->setText(type == notWorking ? field.second : QString());
                }
            }
        });
}

KEPBindNotWorkPreviousEmployerType::~KEPBindNotWorkPreviousEmployerType() = default;

KEPBindLabeWidth::KEPBindLabeWidth(QLabel *follower, QLabel *reference)
    : QObject(follower), m_follower(follower), m_reference(reference)
{
    reference->installEventFilter(this);
}

KEPBindLabeWidth::~KEPBindLabeWidth() = default;

bool KEPBindLabeWidth::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_reference && event->type() == QEvent::Resize) {
        // Sets an upper limit, not a width: with the reference at 80 pixels the follower may still
        // be narrower. It is first applied at the reference's next resize, not at construction.
        m_follower->setMaximumWidth(m_reference->width());
    }
    return QObject::eventFilter(watched, event);
}
