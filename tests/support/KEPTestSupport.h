#pragma once

#include "KEPDialogs.h"

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>
#include <QtGlobal>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QObject;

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
// page's queued set-up; the layouts asked for are run first in each round,
// so that what a shown or hidden field changes is laid out when it returns.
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

// A digest of the file's bytes in hexadecimal, that tells one content from
// another (SHA-1: no file here is made to collide); empty when it cannot be
// read.
QByteArray fileHash(const QString &path);
// The file's bytes; empty when it cannot be read.
QByteArray readFileBytes(const QString &path);
// Writes the bytes into a new file at the path, replacing what was there;
// true when all of them were written.
bool writeFileBytes(const QString &path, const QByteArray &bytes);

// The inputs that once found a fault in a fuzz target, kept among its seeds
// in the source tree (fuzz/corpus/<target>/found-*), read afresh at each
// run: file names and bytes, in the names' order. A test makes a row of
// each, and a row that fails of none, so that a file added there is judged
// by itself and a moved folder is noticed.
QVector<QPair<QString, QByteArray>> foundFuzzInputs(const QString &target);
// Where foundFuzzInputs() reads the target's inputs, for a test to name.
QString fuzzCorpusFolder(const QString &target);

// A second local user, for what another user may do with the test user's
// files. The suite runs as root, which runs that user (nobody, group
// nogroup, no other groups) through setpriv. Empty when the user can be
// had; else why not, for the test to name in its skip.
QString noOtherUser();
// Arguments that run the program as that user: setpriv's program and its
// arguments, for a QProcess the caller starts.
QPair<QString, QStringList> asOtherUser(const QString &program, const QStringList &arguments);
// Runs the program as that user and waits for its end; its exit code, -1
// when it did not run or end.
int runAsOtherUser(const QString &program, const QStringList &arguments);
// Whether that user can read the file's first byte, or list the folder.
bool otherUserCanRead(const QString &path);
// Makes the file (a link itself) that user's.
bool giveToOtherUser(const QString &path);
// Lets every user through the folder (QTemporaryDir makes its folder 700),
// so that what another user is refused inside it is refused by the modes
// of what lies there.
bool letOtherUsersThrough(const QString &folder);
// The file's or folder's mode bits (a link not followed), -1 when absent.
int modeOf(const QString &path);
// The umask a careless session has (022: new files readable by all), for
// the life of the object.
class CarelessUmask
{
public:
    CarelessUmask();
    ~CarelessUmask();
    CarelessUmask(const CarelessUmask &) = delete;
    CarelessUmask &operator=(const CarelessUmask &) = delete;

private:
    unsigned m_old;
};

// Answers the next file dialog (through the file-dialog seam, in answering
// mode) with the path, as a user types a name and accepts.
void answerFileDialog(const QString &path);

// A name typed into a save dialog and the file it stands for.
struct TypedName
{
    const char *row;
    const char *typed;
    const char *written;
};
// Rows of the columns "typed", "written" and "replace" (bool): each name once
// answered 确定 and once 取消 where the dialog asks whether the file that is
// there may be replaced.
void addReplaceQuestionRows(std::initializer_list<TypedName> names);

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

// Sets the process's environment variables (a null value removes one) for
// the life of the object; each gets back the value it had, or goes again.
class EnvironmentChanged
{
public:
    explicit EnvironmentChanged(std::initializer_list<QPair<const char *, QByteArray>> values);
    ~EnvironmentChanged();
    EnvironmentChanged(const EnvironmentChanged &) = delete;
    EnvironmentChanged &operator=(const EnvironmentChanged &) = delete;

private:
    QVector<QPair<const char *, QByteArray>> m_before;
};

// Switches the client's debug lines (its "kep.*" categories, off by
// default) on while it lives, as QT_LOGGING_RULES="kep.*.debug=true" does,
// for a test that expects one.
class DebugLinesOn
{
public:
    DebugLinesOn();
    ~DebugLinesOn();
    DebugLinesOn(const DebugLinesOn &) = delete;
    DebugLinesOn &operator=(const DebugLinesOn &) = delete;
};

// Keeps the messages written while it lives, from any thread (they still
// reach the test log); with debugLines, the client's debug lines are
// switched on meanwhile.
class MessageLog
{
public:
    struct Message
    {
        QtMsgType type;
        QString category;
        QString text;
    };

    explicit MessageLog(bool debugLines = false);
    ~MessageLog();
    MessageLog(const MessageLog &) = delete;
    MessageLog &operator=(const MessageLog &) = delete;

    QVector<Message> messages() const;
    // The messages below warnings ("debug" and "info"), "category: text" each.
    QStringList quietLines() const;
    // Whether any message's text holds the part.
    bool contains(const QString &part) const;

private:
    std::unique_ptr<DebugLinesOn> m_debugLines;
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

// A small file system of the test's own (tmpfs of 2 MiB), mounted on a
// temporary folder: full or read-only as a real disk is, for the root user
// as well (whom file modes do not stop). Unmounted when it goes.
class SmallFileSystem
{
public:
    SmallFileSystem();
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool isMounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    bool makeReadOnly();
    // Writes a filler file ("filler") until the file system has no room
    // left.
    bool fill();

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

// Runs one test class of a program that runs several, naming it first on
// standard output ("ran class: <class>"): CI holds the classes that ran
// against the suite's list (tests/suite/classes.txt). Returns what
// QTest::qExec returns.
int runTestClass(QObject *test, const QStringList &arguments);
int runTestClass(QObject *test, int argc, char *argv[]);

// Makes one test class of a program that runs several.
using TestFactory = std::function<std::unique_ptr<QObject>()>;
// Runs the classes the factories make, in turn, each through runTestClass;
// nonzero when any failed. KEP_TEST_CLASS runs only the class of that name,
// so that its functions can be named on the command line. With
// KEP_TEST_SHARD=i/n only every n-th test function from the i-th on
// (counted over all classes in turn) runs, so that n ctest entries share
// one program's cases; a malformed value stops the program, so that no case
// is silently left out.
int runTestClasses(const std::vector<TestFactory> &factories, int argc, char *argv[]);

} // namespace KEPTest
