#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTextEdit;
class QWidget;

// The shape shared by the combo-key binders: a rule over one combo box,
// run at construction and on every change of its text, and for the
// visibility binders also when the combo box is shown (Qt marks a widget
// visible before it delivers the Show event). Owned by the combo box.
class KEPComboKeyBinder : public QObject
{
public:
    ~KEPComboKeyBinder() override;

protected:
    using Rule = std::function<void()>;

    enum class ShowEvent { Ignored, RunsTheRule };

    KEPComboKeyBinder(QComboBox *comboBox, ShowEvent showEvent);
    // Stores the rule, follows the combo box's text with it and runs it once.
    void bindRule(Rule rule);
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The visibility rule of every visibility binder; `extra` is applied to
    // each widget after its visibility is set.
    void bindVisibility(const QStringList &keys, const QList<QWidget *> &widgets,
                        std::function<void(QWidget *widget, bool visible)> extra);

    QComboBox *m_comboBox;

private:
    Rule m_rule;
};

// The edit applies only while the combo box shows the key; otherwise it is
// disabled and emptied.
class KEPBindComboBoxKeyLineEnable : public KEPComboKeyBinder
{
public:
    KEPBindComboBoxKeyLineEnable(QComboBox *comboBox, QString key, QLineEdit *lineEdit);
    KEPBindComboBoxKeyLineEnable(QComboBox *comboBox, QString key, QTextEdit *textEdit);
};

// The edit is disabled and emptied while the combo box's text starts with
// the key.
class KEPBindComboBoxStartWithKeyLineDisable : public KEPComboKeyBinder
{
public:
    KEPBindComboBoxStartWithKeyLineDisable(QComboBox *comboBox, QString key, QLineEdit *lineEdit);
};

// The widget is disabled, and a line edit or combo box emptied, while the
// combo box shows one of the keys.
class KEPBindComboBoxKeyWidgetDisable : public KEPComboKeyBinder
{
public:
    KEPBindComboBoxKeyWidgetDisable(QComboBox *comboBox, QStringList keys, QWidget *widget);
};

// The widgets are visible only while the combo box is visible and shows one
// of the keys.
class KEPBindComboBoxKeyVisible : public KEPComboKeyBinder
{
public:
    KEPBindComboBoxKeyVisible(QComboBox *comboBox, QString key, QWidget *widget);
    KEPBindComboBoxKeyVisible(QComboBox *comboBox, QStringList keys, QList<QWidget *> widgets);
};

class KEPComboBoxKeyVisibleBinder : public KEPBindComboBoxKeyVisible
{
public:
    using KEPBindComboBoxKeyVisible::KEPBindComboBoxKeyVisible;
};

// The visibility rule; the widgets also take the combo box's height.
class KEPBindComboBoxKeyVisibleSameHeight : public KEPComboKeyBinder
{
public:
    KEPBindComboBoxKeyVisibleSameHeight(QComboBox *comboBox, QString key, QWidget *widget);
    KEPBindComboBoxKeyVisibleSameHeight(QComboBox *comboBox, QStringList keys,
                                        QList<QWidget *> widgets);
};

// The visibility rule; hidden line edits and combo boxes are also emptied.
class KEPBindComboBoxKeyVisibleText : public KEPComboKeyBinder
{
public:
    KEPBindComboBoxKeyVisibleText(QComboBox *comboBox, QString key, QWidget *widget);
    KEPBindComboBoxKeyVisibleText(QComboBox *comboBox, QStringList keys, QList<QWidget *> widgets);
};

// A yes/no pair over a text edit: "no" writes "无" into the disabled edit;
// switching from "no" to "yes" empties it for the user's own text. The edit
// is enabled only while "yes" is checked, also when a row filled in leaves
// neither button checked.
class KEPBindAvoidance : public QObject
{
public:
    KEPBindAvoidance(QRadioButton *yesButton, QRadioButton *noButton, QTextEdit *textEdit);
    ~KEPBindAvoidance() override;

private:
    bool m_noChosen = false;
};

// Someone who has not worked has no previous employer: the four employer
// fields are filled with "none" and "未工作" and locked, and unlocked empty
// again when another type is chosen.
class KEPBindNotWorkPreviousEmployerType : public QObject
{
public:
    KEPBindNotWorkPreviousEmployerType(QComboBox *employerType, QLineEdit *nameInEnglish,
                                       QLineEdit *nameInChinese, QLineEdit *positionInEnglish,
                                       QLineEdit *positionInChinese);
    ~KEPBindNotWorkPreviousEmployerType() override;

private:
    QString m_previousType;
};

// The follower label is never wider than the reference label.
class KEPBindLabeWidth : public QObject
{
public:
    KEPBindLabeWidth(QLabel *follower, QLabel *reference);
    ~KEPBindLabeWidth() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_follower;
    QLabel *m_reference;
};

// Kept for the library's interface; it binds nothing.
class KEPBindControlReadOnly : public QObject
{
public:
    KEPBindControlReadOnly() = default;
};
