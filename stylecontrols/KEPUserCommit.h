#pragma once

#include "KEPWatchedWidget.h"

#include <QObject>
#include <QString>

#include <functional>

class QComboBox;
class QLineEdit;
class QWidget;

// Tells a user's choice in a combo box from a value put in by the program
// (a page filled from its row, a cascade refilling its list). The callback
// runs when the user commits a value that differs from the one the box held
// before the user began: a pick from the list or by the arrow keys
// (`activated`), or typed text whose edit ends (Return, leaving the box or
// its window, or a save ending it). Programmatic sets never run it, and
// neither does typing that ends on the value the box held before. Owned by
// the box.
//
// A user's act begins only by input that reaches the box while it has the
// focus, or its own open list; every focus-out ends it, except the one to
// the box's own list or completer, which belong to the box.
class KEPComboCommitWatcher : public QObject
{
    Q_OBJECT

public:
    using Commit = std::function<void(const QString &before, const QString &committed)>;

    KEPComboCommitWatcher(QComboBox *comboBox, Commit onCommit);
    ~KEPComboCommitWatcher() override;

    // The box was filled: what it shows now is the value before the user's
    // next act, and an act under way is over without a commit.
    void takeFilledValue();
    // Every watcher of a box below the form (the form's own included) takes
    // what its box shows now.
    static void takeFilledValuesBelow(QWidget *form);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followEditor();
    void commit();
    bool hasFocus(const QComboBox *comboBox) const;
    bool ownPopupIsOpen() const;

    KEPWatchedWidget<QComboBox> m_comboBox;
    KEPWatchedWidget<QLineEdit> m_editor;
    Commit m_commit;
    // The value before the user's act: follows every programmatic change
    // while the user is not at work in the box.
    QString m_before;
    bool m_userAtWork = false;
};

// The two rules of a key field over a combo box. The state rule (what is
// enabled, shown or offered) is a pure function of the text: it runs now
// and on every change of the text, a row being filled in included. The user
// rule (emptying or presetting the governed fields) runs only on the user's
// commit of a different text; a key may have none.
void bindKeyRules(QComboBox *key, std::function<void(const QString &text)> stateRule,
                  std::function<void(const QString &committed)> userRule);

// Ends the edit of the form's focused entry as leaving it does, and gives
// the entry the focus back: a key box runs its user rule, a line edit
// finishes its edit. Every road that saves calls it before the form is read,
// so that a save pressed from the keyboard (Alt+S, which moves no focus)
// stores what a click on the button stores. Nothing happens when the focus
// is outside the form.
void endFocusedEdit(QWidget *form);
