#include "KEPKeyBinders.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>

namespace {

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
    if (showEvent == ShowEvent::RunsTheRule) {
        comboBox->installEventFilter(this);
    }
}

KEPComboKeyBinder::~KEPComboKeyBinder() = default;

void KEPComboKeyBinder::bindRule(Rule rule)
{
    m_rule = std::move(rule);
    connect(m_comboBox, &QComboBox::currentTextChanged, m_comboBox, [this]() { m_rule(); });
    m_rule();
}

bool KEPComboKeyBinder::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_comboBox && event->type() == QEvent::Show && m_rule) {
        m_rule();
    }
    return QObject::eventFilter(watched, event);
}

void KEPComboKeyBinder::bindVisibility(const QStringList &keys, const QList<QWidget *> &widgets,
                                       std::function<void(QWidget *, bool)> extra)
{
    QComboBox *comboBox = m_comboBox;
    bindRule([comboBox, keys, widgets, extra]() {
        const bool visible = keys.contains(comboBox->currentText()) && comboBox->isVisible();
        for (QWidget *widget : widgets) {
            widget->setVisible(visible);
            if (extra) {
                extra(widget, visible);
            }
        }
    });
}

KEPBindComboBoxKeyLineEnable::KEPBindComboBoxKeyLineEnable(QComboBox *comboBox, QString key,
                                                           QLineEdit *lineEdit)
    : KEPComboKeyBinder(comboBox, ShowEvent::Ignored)
{
    bindRule([comboBox, key, lineEdit]() {
        const bool applies = comboBox->currentText() == key;
        lineEdit->setEnabled(applies);
        if (!applies) {
            lineEdit->setText(QString());
        }
    });
}

KEPBindComboBoxKeyLineEnable::KEPBindComboBoxKeyLineEnable(QComboBox *comboBox, QString key,
                                                           QTextEdit *textEdit)
    : KEPComboKeyBinder(comboBox, ShowEvent::Ignored)
{
    bindRule([comboBox, key, textEdit]() {
        const bool applies = comboBox->currentText() == key;
        textEdit->setEnabled(applies);
        if (!applies) {
            textEdit->setText(QString());
        }
    });
}

KEPBindComboBoxStartWithKeyLineDisable::KEPBindComboBoxStartWithKeyLineDisable(
    QComboBox *comboBox, QString key, QLineEdit *lineEdit)
    : KEPComboKeyBinder(comboBox, ShowEvent::Ignored)
{
    bindRule([comboBox, key, lineEdit]() {
        const bool disabled = comboBox->currentText().startsWith(key, Qt::CaseSensitive);
        lineEdit->setDisabled(disabled);
        if (disabled) {
            lineEdit->setText(QString());
        }
    });
}

KEPBindComboBoxKeyWidgetDisable::KEPBindComboBoxKeyWidgetDisable(QComboBox *comboBox,
                                                                 QStringList keys, QWidget *widget)
    : KEPComboKeyBinder(comboBox, ShowEvent::Ignored)
{
    bindRule([comboBox, keys, widget]() {
        const bool disabled = keys.contains(comboBox->currentText());
        widget->setDisabled(disabled);
        if (disabled) {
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
    bindVisibility(keys, widgets, nullptr);
}

KEPBindComboBoxKeyVisibleSameHeight::KEPBindComboBoxKeyVisibleSameHeight(QComboBox *comboBox,
                                                                         QString key,
                                                                         QWidget *widget)
    : KEPBindComboBoxKeyVisibleSameHeight(comboBox, oneKey(key), oneWidget(widget))
{
}

KEPBindComboBoxKeyVisibleSameHeight::KEPBindComboBoxKeyVisibleSameHeight(
    QComboBox *comboBox, QStringList keys, QList<QWidget *> widgets)
    : KEPComboKeyBinder(comboBox, ShowEvent::RunsTheRule)
{
    bindVisibility(keys, widgets,
                   [comboBox](QWidget *widget, bool) { widget->setFixedHeight(comboBox->height()); });
}

KEPBindComboBoxKeyVisibleText::KEPBindComboBoxKeyVisibleText(QComboBox *comboBox, QString key,
                                                             QWidget *widget)
    : KEPBindComboBoxKeyVisibleText(comboBox, oneKey(key), oneWidget(widget))
{
}

KEPBindComboBoxKeyVisibleText::KEPBindComboBoxKeyVisibleText(QComboBox *comboBox,
                                                             QStringList keys,
                                                             QList<QWidget *> widgets)
    : KEPComboKeyBinder(comboBox, ShowEvent::RunsTheRule)
{
    bindVisibility(keys, widgets, [](QWidget *widget, bool visible) {
        if (!visible) {
            emptyWidget(widget);
        }
    });
}

KEPBindAvoidance::KEPBindAvoidance(QRadioButton *yesButton, QRadioButton *noButton,
                                   QTextEdit *textEdit)
    : QObject(yesButton)
{
    // The group makes the two exclusive even when they sit in different
    // containers, and is how a field radio button finds its partner.
    QObject *groupParent = yesButton->parentWidget();
    auto *group = new QButtonGroup(groupParent != nullptr ? groupParent : this);
    group->addButton(yesButton);
    group->addButton(noButton);
    const auto rule = [this, yesButton, noButton, textEdit]() {
        const bool yes = yesButton->isChecked();
        textEdit->setEnabled(yes);
        if (yes && m_noChosen) {
            textEdit->setPlainText(QString());
        } else if (!yes) {
            textEdit->setPlainText(noButton->isChecked() ? QStringLiteral("无") : QString());
        }
        m_noChosen = noButton->isChecked();
    };
    connect(yesButton, &QRadioButton::clicked, this, rule);
    connect(noButton, &QRadioButton::clicked, this, rule);
    // Filling in an empty answer unchecks both without a click.
    connect(yesButton, &QRadioButton::toggled, textEdit,
            [textEdit](bool checked) { textEdit->setEnabled(checked); });
}

KEPBindAvoidance::~KEPBindAvoidance() = default;

KEPBindNotWorkPreviousEmployerType::KEPBindNotWorkPreviousEmployerType(
    QComboBox *employerType, QLineEdit *nameInEnglish, QLineEdit *nameInChinese,
    QLineEdit *positionInEnglish, QLineEdit *positionInChinese)
    : QObject(employerType)
{
    // Each field with the text it is locked at, in the order they are set.
    const QList<QPair<QLineEdit *, QString>> lockedTexts{{nameInChinese, notWorking},
                                                         {nameInEnglish, noneInEnglish},
                                                         {positionInChinese, notWorking},
                                                         {positionInEnglish, noneInEnglish}};
    connect(employerType, &QComboBox::currentTextChanged, employerType,
            [this, lockedTexts](const QString &type) {
                if (type == notWorking) {
                    for (const auto &field : lockedTexts) {
                        field.first->setText(field.second);
                        field.first->setEnabled(false);
                    }
                } else if (m_previousType == notWorking) {
                    for (const auto &field : lockedTexts) {
                        field.first->setText(QString());
                        field.first->setEnabled(true);
                    }
                }
                m_previousType = type;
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
        m_follower->setMaximumWidth(m_reference->width());
    }
    return QObject::eventFilter(watched, event);
}
