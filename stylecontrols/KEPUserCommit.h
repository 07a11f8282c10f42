#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QComboBox;
class QLineEdit;

// Tells a user's choice in a combo box from a value put in by the program
// (a page filled from its row, a cascade refilling its list). The callback
// runs when the user commits a value that differs from the one the box held
// before the user began: a pick from the list or by the arrow keys
// (`activated`), or typed text whose edit ends (Return, or leaving the box).
// Programmatic sets never run it, and neither does typing that ends on the
// value the box held before. Owned by the box.
class KEPComboCommitWatcher : public QObject
{
public:
    using Commit = std::function<void(const QString &before, const QString &committed)>;

    KEPComboCommitWatcher(QComboBox *comboBox, Commit onCommit);
    ~KEPComboCommitWatcher() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followEditor();
    void commit();

    QComboBox *m_comboBox;
    QPointer<QLineEdit> m_editor;
    Commit m_commit;
    // The value before the user's act: follows every programmatic change
    // while the user is not at work in the box.
    QString m_before;
    bool m_userAtWork = false;
    // The box lost the focus to a popup or another window, mid-edit.
    bool m_paused = false;
};

// The two rules of a key field over a combo box. The state rule (what is
// enabled, shown or offered) is a pure function of the text: it runs now
// and on every change of the text, a row being filled in included. The user
// rule (emptying or presetting the governed fields) runs only on the user's
// commit of a different text; a key may have none.
void bindKeyRules(QComboBox *key, std::function<void(const QString &text)> stateRule,
                  std::function<void(const QString &committed)> userRule);
