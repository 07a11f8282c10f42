#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QDialog;

// What every dialog that edits declaration input does with Return and with
// closing. Return ends the edit in its field, as leaving the field does, and
// presses nothing: no push button of the dialog is a default or auto-default
// button, now or when it is shown. A button captioned 保存 reads "保存(&S)",
// so that Alt+S presses it while it is shown, and its press ends the edit of
// the focused field first, as a click, which takes the focus, does. Once
// told what input it holds that was never saved, a close (title bar, Alt+F4,
// the session ending, and Escape where the dialog closes on it) ends the
// focused field's edit, then while there is such input asks one box under
// "提示" with 保存, 不保存 and 取消. A dialog without such input closes at
// once; reject() and accept() called by the dialog's own buttons never ask.
//
// The guard is a child of its dialog; each dialog has at most one.
class KEPDialogGuard : public QObject
{
    Q_OBJECT

public:
    enum class Escape {
        // Escape reaches the dialog as before (a main window swallows it).
        Unchanged,
        // Escape closes the dialog as its title bar's button does, asking
        // first where there is unsaved input.
        Closes,
    };

    // The box's text about the input never saved; empty when there is none.
    using UnsavedText = std::function<QString()>;
    // Saves that input through the dialog's own save, which may refuse and
    // say why; true when everything was stored.
    using Save = std::function<bool()>;

    // The dialog's guard, made on the first call.
    static KEPDialogGuard *guard(QDialog *dialog, Escape escape = Escape::Unchanged);

    // Ask before closing over what these report. Called again, the new
    // functions replace the old ones.
    void askBeforeClosing(UnsavedText unsaved, Save save);

    // The box's text for pages named by their captions, and for a dialog
    // named by its title.
    static QString unsavedPagesText(const QStringList &captions);
    static QString unsavedDialogText(const QString &title);

    // A save button's caption as forms give it, and as the guard shows it,
    // with its mnemonic Alt+S.
    static QString saveCaption();
    static QString saveCaptionWithMnemonic();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KEPDialogGuard(QDialog *dialog, Escape escape);

    // False when the dialog is to stay open.
    bool mayClose();
    void setUpButtons();
    void endFocusedEditOfDialog();

    QDialog *m_dialog;
    Escape m_escape;
    UnsavedText m_unsaved;
    Save m_save;
    bool m_asking = false;
};
