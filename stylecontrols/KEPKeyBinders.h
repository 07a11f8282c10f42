#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTextEdit;
class QWidget;

// The shape shared by the combo-key binders: a rule over one combo box in
// two halves. The state rule sets what follows from the key alone (enabled,
// visible); it runs at construction, on every change of the text, the
// page's fill included, and for the visibility binders also when the combo
// box is shown (Qt marks a widget visible before it delivers the Show
// event). The user rule empties the governed fields; it runs only when the
// user commits a different value in the box, never when a row is filled in.
// Owned by the combo box.
class KEPComboKeyBinder : public QObject
{
public:
    ~KEPComboKeyBinder() override;

protected:
    using Rule = std::function<void()>;

    enum class ShowEvent { Ignored, RunsTheRule };

    KEPComboKeyBinder(QComboBox *comboBox, ShowEvent showEvent);
    // Stores the state rule, follows the combo box's text with it and runs
    // it once; the user rule (may be empty) follows the user's commits.
    void bindRules(Rule stateRule, Rule userRule);
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The rules of every visibility binder; `emptyHidden` empties the widgets
    // that the user's choice hides.
    void bindVisibility(const QStringList &keys, const QList<QWidget *> &widgets,
                        std::function<void(QWidget *widget)> extra, bool emptyHidden);

    QComboBox *m_comboBox;

private:
    Rule m_stateRule;
};

// The edit applies only while the combo box shows the key; otherwise it is
// disabled, and emptied when the user chooses another text.
class KEPBindComboBoxKeyLineEnable : public KEPComboKeyBinder
{
public:
    KEPBindComboBoxKeyLineEnable(QComboBox *comboBox, QString key, QLineEdit *lineEdit);
    KEPBindComboBoxKeyLineEnable(QComboBox *comboBox, QString key, QTextEdit *textEdit);
};

// The edit is disabled while the combo box's text starts with the key, and
// emptied when the user chooses such a text.
class KEPBindComboBoxStartWithKeyLineDisable : public KEPComboKeyBinder
{
public:
    KEPBindComboBoxStartWithKeyLineDisable(QComboBox *comboBox, QString key, QLineEdit *lineEdit);
};

// The widget is disabled while the combo box shows one of the keys; a line
// edit or combo box is emptied when the user chooses one of them.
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

// The visibility rule; line edits and combo boxes that the user's choice
// hides are also emptied.
class KEPBindComboBoxKeyVisibleText : public KEPComboKeyBinder
{
public:
    KEPBindComboBoxKeyVisibleText(QComboBox *comboBox, QString key, QWidget *widget);
    KEPBindComboBoxKeyVisibleText(QComboBox *comboBox, QStringList keys, QList<QWidget *> widgets);
};

// A yes/no pair over a text edit: the user's "no" writes "无" into the
// disabled edit; the user's switch from "no" to "yes" empties it for the
// user's own text. The edit is enabled only while "yes" is checked, also
// when a row filled in checks a button or leaves neither checked.
class KEPBindAvoidance : public QObject
{
    Q_OBJECT

public:
    KEPBindAvoidance(QRadioButton *yesButton, QRadioButton *noButton, QTextEdit *textEdit);
    ~KEPBindAvoidance() override;

    // The edit a "yes" asks to be filled, of the pair whose yes button this
    // is; null for any other button.
    static QTextEdit *listOf(const QAbstractButton *yesButton);

private:
    QPointer<QTextEdit> m_list;
    // Whether "no" was checked when the user began the click.
    bool m_noBeforeClick = false;
};

// Someone who has not worked has no previous employer: while the type is
// "未工作" the four employer fields are locked. The user's choice of
// "未工作" fills them with "none" and "未工作"; the user's choice of another
// type after it empties them for the real employer.
class KEPBindNotWorkPreviousEmployerType : public QObject
{
public:
    KEPBindNotWorkPreviousEmployerType(QComboBox *employerType, QLineEdit *nameInEnglish,
                                       QLineEdit *nameInChinese, QLineEdit *positionInEnglish,
                                       QLineEdit *positionInChinese);
    ~KEPBindNotWorkPreviousEmployerType() override;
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
