#pragma once

#include "KEPDialogs.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class QComboBox;
class QLineEdit;
class QWidget;

namespace KEPTest {

// Whether the field shows the mark of a refused entry, for any reason, as
// the mark itself records it (KEPEntryMark). A combo box shows the mark of
// its editor. The one way tests recognise a mark.
bool isMarked(const QWidget *field);
// Sends the field the focus-out a user's leaving it with Tab sends.
void focusOut(QWidget *widget);
// Lets the calls queued so far run: the read-only pass after a show, a
// page's queued set-up.
void settle();

// The texts of the box's items, in order.
QStringList itemsOf(const QComboBox *box);

// Whether a user can get at the widget: enabled, and shown once its window
// is (not hidden by a rule, nor on a tab not open).
bool canBeReached(const QWidget *widget);
// Chooses the entry of that text as a user does, from the box's open list
// (or by the arrow keys where the box is not on screen), so that the box
// announces it as activated. False when
// the box has no such entry, or a user cannot get at the box.
bool chooseEntry(QComboBox *box, const QString &text);
// Types the text into an editable box as a user with an input method does
// (each character committed on its own) and ends the edit with Return. The
// box's current text is first selected, so the typing replaces it. Fails
// the test when the box takes no typing or a user cannot get at it.
void typeInto(QComboBox *box, const QString &text);
// Replaces a line edit's text as a user does: its text selected, the new
// text committed as an input method commits it (Delete for an empty one).
// The edit is not ended.
void typeInto(QLineEdit *edit, const QString &text);

// The SHA-256 of the file's bytes in hexadecimal; empty when it cannot be read.
QByteArray fileHash(const QString &path);
// Writes the bytes into a new file at the path, replacing what was there;
// true when all of them were written.
bool writeFileBytes(const QString &path, const QByteArray &bytes);

// Switches every dialog seam (message boxes, file dialogs, modal runs) into
// answering mode for the life of the object, starting from empty queues.
class DialogAnswering
{
public:
    DialogAnswering();
    ~DialogAnswering();
    DialogAnswering(const DialogAnswering &) = delete;
    DialogAnswering &operator=(const DialogAnswering &) = delete;
};

// A temporary application folder laid out like the user's:
// KEPEditDatabase/, cfg.dat, data/<item>/Notices.html.
class AppFolder
{
public:
    AppFolder();

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &relative) const { return m_dir.filePath(relative); }
    QString databasePath() const { return filePath(QStringLiteral("KEPEditDatabase/db")); }

    void writeConfig(const QString &iniText) const;
    void writeNotices(int item, const QString &html) const;
    void writeFile(const QString &relative, const QByteArray &bytes) const;
    // Copies a program of the build into the folder and returns the copy's
    // path (empty on failure). A copy started from here takes this folder as
    // its application folder, so it never touches the build's own, where the
    // user's working file lives; the build's run path still finds the
    // libraries.
    QString installProgram(const QString &program) const;
    // Copies the program's whole application folder into this one, as a
    // user moves it: the program, its libraries and reference data, but not
    // the working file, configuration or logs kept there. Returns the
    // copy's program (empty on failure); it finds its libraries in this
    // folder alone.
    QString installApplication(const QString &program) const;

private:
    QTemporaryDir m_dir;
};

} // namespace KEPTest
