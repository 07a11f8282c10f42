#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

// One road for every message box of the client. A box has the system's own
// buttons ("确定", and "取消" where a question asks for it), whatever its
// title: a box titled "警告" still answers with "确定". Tests switch on
// the answering mode: nothing is shown, each box is recorded and answered
// from a queue (an empty queue answers with the first button).
class KEPMessageBox
{
public:
    struct Shown
    {
        QMessageBox::Icon icon;
        QString title;
        QString text;
        QString button = QStringLiteral("确定");
        bool defaultButton = true;
        // Every button of the box, in order, where it has more than one.
        QStringList buttons{};
    };

    // The answers to the box that asks about input never saved.
    enum class SaveChoice { Save, Discard, Cancel };

    static void information(QWidget *parent, const QString &title, const QString &text);
    // The same box with no default button.
    static void informationWithoutDefault(QWidget *parent, const QString &title,
                                          const QString &text);
    static void warning(QWidget *parent, const QString &title, const QString &text);
    static void critical(QWidget *parent, const QString &title, const QString &text);
    // "确定" and "取消": true for "确定".
    static bool question(QWidget *parent, const QString &title, const QString &text);
    // "保存" (the default), "不保存" and "取消" under "提示"; Escape and the
    // title bar's close answer "取消".
    static SaveChoice askToSave(QWidget *parent, const QString &text);

    // Test answering mode.
    static void setAnswering(bool on);
    static bool isAnswering();
    static void pushAnswer(bool accept);
    static void pushAnswer(SaveChoice choice);
    static QList<Shown> shown();
    static Shown last();
    static void clear();

private:
    static bool show(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                     const QString &text, bool withCancel, bool withDefault = true);
};

// One road for the file dialogs. In answering mode the next queued path is
// returned (the empty text, as on cancel, when the queue is empty).
class KEPFileDialog
{
public:
    static QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                                   const QString &filter);
    // The save dialog. A name that does not end with the suffix (given
    // without its dot; letter case aside) takes it before the dialog asks
    // whether an existing file may be replaced, so the question names the
    // very file returned, which the caller writes as it is. In answering mode
    // the queued path is the name typed and goes the same way; the question
    // is a message box ("确定" replaces, "取消" returns the empty text).
    static QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                   const QString &filter, const QString &suffix);
    // The path with "." and the suffix appended unless it already ends so,
    // letter case aside.
    static QString withSuffix(const QString &path, const QString &suffix);
    // Whether the file at the path may be replaced: the save dialog's
    // question ("确定" / "取消"), asked only where something is there.
    static bool replaceAllowed(QWidget *parent, const QString &caption, const QString &path);
    // The picture chooser: "选择文件" over the pictures of the folder, or of
    // the home folder when that folder is not there; the chosen path, or the
    // empty text when cancelled.
    static QString selectPhoto(QWidget *parent, const QString &folder);

    // The folder (or file) a dialog asked to start in: none, the current
    // folder or a path that is not there gives the user's home folder.
    static QString startFolder(const QString &start);

    static void setAnswering(bool on);
    static void pushFileName(const QString &path);
    // The caption and filter of every dialog asked for in answering mode.
    static QStringList askedFilters();
    // The folder or path each of those dialogs was to start in.
    static QStringList askedFolders();
    static void clear();
};

// One road for running a dialog modally. In answering mode the installed
// handler plays the user (it may fill the dialog's widgets) and returns the
// result; without a handler the dialog is rejected.
class KEPModalRunner
{
public:
    using Handler = std::function<int(QDialog *)>;

    static int exec(QDialog *dialog);

    static void setAnswering(bool on);
    static void pushHandler(Handler handler);
    static void clear();
    static int runCount();
};
