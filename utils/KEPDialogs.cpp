/*
 * Opens message boxes, file choosers and modal dialogs, and can instead answer them from queues
 * without opening anything. Each of the three families has its own process-wide state: a switch
 * for the answering mode, a queue of prepared answers and a record of what was asked. A caller
 * turns the switch on, queues answers in the order the dialogs will come, runs the code and reads
 * the record. The switches are independent, though the families meet: a save dialog runs through
 * KEPModalRunner and asks about replacing a file through KEPMessageBox. Clearing a state empties
 * it but leaves its switch as it was.
 */
#include "KEPDialogs.h"

#include "KEPUserFolders.h"
#include "KEPUtils.h"

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QQueue>

namespace {

struct MessageState
{
    bool answering = false;
    // The index of the button pressed: 0 for the first.
    QQueue<int> answers;
    // Grows by one entry for each box answered, until clear().
    QList<KEPMessageBox::Shown> shown;
};

// The state is made on first use and lives to the end of the process. It has no lock, so it
// belongs to the GUI thread like the boxes themselves.
MessageState &messages()
{
    static MessageState state;
    return state;
}

struct FileState
{
    bool answering = false;
    QQueue<QString> names;
    QStringList filters;
    QStringList folders;
};

FileState &files()
{
    static FileState state;
    return state;
}

struct ModalState
{
    bool answering = false;
    QQueue<KEPModalRunner::Handler> handlers;
    int runs = 0;
};

ModalState &modal()
{
    static ModalState state;
    return state;
}

} // namespace

bool KEPMessageBox::show(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                         const QString &text, bool withCancel, bool withDefault)
{
    const QString okText = QStringLiteral("确定");
    const QString cancelText = QStringLiteral("取消");
    MessageState &state = messages();
    // In answering mode each box takes one answer, also one that only informs and whose result is
    // dropped. Answers must therefore be queued for those boxes too, or a later question gets the
    // wrong one.
    if (state.answering) {
        state.shown.append({icon, title, text, okText, withDefault,
                            withCancel ? QStringList{okText, cancelText} : QStringList()});
        // An empty queue counts as the first button, so an unprepared question is accepted.
        return state.answers.isEmpty() || state.answers.dequeue() == 0;
    }
    QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    QPushButton *ok = box.addButton(okText, QMessageBox::AcceptRole);
    if (withCancel) {
        box.addButton(cancelText, QMessageBox::RejectRole);
    }
    if (withDefault) {
        box.setDefaultButton(ok);
    }
    box.exec();
    // With a cancel button, closing the box or pressing Escape counts as that button and gives
    // false.
    return box.clickedButton() == ok;
}

void KEPMessageBox::information(QWidget *parent, const QString &title, const QString &text)
{
    show(parent, QMessageBox::Information, title, text, false);
}

void KEPMessageBox::informationWithoutDefault(QWidget *parent, const QString &title,
                                              const QString &text)
{
    show(parent, QMessageBox::Information, title, text, false, false);
}

void KEPMessageBox::warning(QWidget *parent, const QString &title, const QString &text)
{
    show(parent, QMessageBox::Warning, title, text, false);
}

void KEPMessageBox::critical(QWidget *parent, const QString &title, const QString &text)
{
    show(parent, QMessageBox::Critical, title, text, false);
}

bool KEPMessageBox::question(QWidget *parent, const QString &title, const QString &text)
{
    return show(parent, QMessageBox::Question, title, text, true);
}

KEPMessageBox::SaveChoice KEPMessageBox::askToSave(QWidget *parent, const QString &text)
{
    const QString title = QStringLiteral("提示");
    const QStringList captions{QStringLiteral("保存"), QStringLiteral("不保存"),
                               QStringLiteral("取消")};
    MessageState &state = messages();
    if (state.answering) {
        state.shown.append({QMessageBox::Question, title, text, captions.first(), true, captions});
        // The answer is an index into captions, 0 when none is queued. It is clamped to 0..2, so a
        // stray 7 becomes 2; the cast needs SaveChoice to number its values in the order of the
        // captions.
        const int answer = state.answers.isEmpty() ? 0 : state.answers.dequeue();
        return static_cast<SaveChoice>(qBound(0, answer, 2));
    }
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QPushButton *save = box.addButton(captions.at(0), QMessageBox::AcceptRole);
    QPushButton *discard = box.addButton(captions.at(1), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(captions.at(2), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save) {
        return SaveChoice::Save;
    }
    // Whatever is neither save nor discard counts as cancel, so closing the box never throws
    // changes away.
    return box.clickedButton() == discard ? SaveChoice::Discard : SaveChoice::Cancel;
}

void KEPMessageBox::setAnswering(bool on)
{
    messages().answering = on;
}

bool KEPMessageBox::isAnswering()
{
    return messages().answering;
}

void KEPMessageBox::pushAnswer(bool accept)
{
    // A refusal is queued as 1, the cancel button of a question but the second button, 不保存, of
    // askToSave. The overload for SaveChoice can name the third.
    messages().answers.enqueue(accept ? 0 : 1);
}

void KEPMessageBox::pushAnswer(SaveChoice choice)
{
    messages().answers.enqueue(static_cast<int>(choice));
}

QList<KEPMessageBox::Shown> KEPMessageBox::shown()
{
    return messages().shown;
}

KEPMessageBox::Shown KEPMessageBox::last()
{
    const auto &all = messages().shown;
    // With no box recorded, an entry with NoIcon and empty texts is returned, so callers need no
    // check before reading it.
    return all.isEmpty() ? Shown{QMessageBox::NoIcon, {}, {}} : all.last();
}

void KEPMessageBox::clear()
{
    messages().answers.clear();
    messages().shown.clear();
}

namespace {

// The save dialog: the name the user gives takes the suffix before the
// question about an existing file, so that the question is about the file
// returned. Qt's own question would come first and only knows of its own
// rule (a suffix for a name without any dot).
class SaveFileDialog : public QFileDialog
{
public:
    SaveFileDialog(QWidget *parent, const QString &caption, const QString &folder,
                   const QString &filter, const QString &suffix)
        : QFileDialog(parent, caption, folder, filter), m_suffix(suffix)
    {
        setAcceptMode(QFileDialog::AcceptSave);
        setDefaultSuffix(suffix);
        // Qt's own dialog passes a confirmed name through accept() below, which can refuse it and
        // keep the dialog open.
        setOption(QFileDialog::DontUseNativeDialog);
        setOption(QFileDialog::DontConfirmOverwrite);
    }

    QString target() const { return m_target; }

    // Closes the dialog only once the final name is settled; on the other paths m_target is left
    // alone and the user can go on choosing.
    void accept() override
    {
        const QString chosen = selectedFiles().value(0);
        if (chosen.isEmpty() || QFileInfo(chosen).isDir()) {
            // Qt moves into a folder that is named.
            QFileDialog::accept();
            return;
        }
        // With the suffix pdf, “a.b” becomes “a.b.pdf”, a name Qt's default suffix would leave
        // alone because it has a dot.
        const QString target = KEPFileDialog::withSuffix(chosen, m_suffix);
        // The name may become a folder's only now that the suffix is on, so it is tested again and
        // the dialog moves into that folder.
        if (QFileInfo(target).isDir()) {
            setDirectory(target);
            return;
        }
        if (!KEPFileDialog::replaceAllowed(this, windowTitle(), target)) {
            return;
        }
        m_target = target;
        // QDialog's accept closes at once; QFileDialog's would examine the typed name again
        // instead of the target.
        QDialog::accept();
    }

private:
    QString m_suffix;
    QString m_target;
};

// A dialog answered in answering mode: the next queued path, the caption
// and start recorded.
bool answered(const QString &caption, const QString &folder, const QString &filter, QString *path)
{
    FileState &state = files();
    if (!state.answering) {
        return false;
    }
    // Both lists grow together, so entries at the same index describe the same dialog. An empty
    // queue then gives an empty path, as a cancelled dialog does.
    state.filters.append(caption + QLatin1Char('|') + filter);
    state.folders.append(folder);
    *path = state.names.isEmpty() ? QString() : state.names.dequeue();
    return true;
}

} // namespace

QString KEPFileDialog::getOpenFileName(QWidget *parent, const QString &caption,
                                       const QString &start, const QString &filter)
{
    const QString folder = startFolder(start);
    QString path;
    if (answered(caption, folder, filter, &path)) {
        return path;
    }
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString KEPFileDialog::selectPhoto(QWidget *parent, const QString &folder)
{
    return getOpenFileName(parent, QStringLiteral("选择文件"), folder, KEPUtils::photoFilter());
}

QString KEPFileDialog::getSaveFileName(QWidget *parent, const QString &caption,
                                       const QString &start, const QString &filter,
                                       const QString &suffix)
{
    const QString folder = startFolder(start);
    QString typed;
    if (answered(caption, folder, filter, &typed)) {
        // The name as the user typed it goes the dialog's way.
        if (typed.isEmpty()) {
            return QString();
        }
        const QString target = withSuffix(typed, suffix);
        // A refused replacement ends the call with an empty name, whereas the real dialog stays
        // open for another one.
        return replaceAllowed(parent, caption, target) ? target : QString();
    }
    SaveFileDialog dialog(parent, caption, folder, filter, suffix);
    // A handler of KEPModalRunner that returns Accepted must also have driven the dialog's
    // accept(), or target() is still empty.
    if (KEPModalRunner::exec(&dialog) != QDialog::Accepted) {
        return QString();
    }
    return dialog.target();
}

// The comparison ignores case, so “a.PDF” stays as it is for pdf; an empty suffix leaves every
// path unchanged.
QString KEPFileDialog::withSuffix(const QString &path, const QString &suffix)
{
    const QString ending = QLatin1Char('.') + suffix;
    return suffix.isEmpty() || path.endsWith(ending, Qt::CaseInsensitive) ? path : path + ending;
}

bool KEPFileDialog::replaceAllowed(QWidget *parent, const QString &caption, const QString &path)
{
    // A link counts as what is there, whether or not it leads anywhere.
    const QFileInfo file(path);
    return !(file.exists() || file.isSymLink()) ||
           KEPMessageBox::question(
               parent, caption, QStringLiteral("文件“%1”已存在，是否替换？").arg(file.fileName()));
}

QString KEPFileDialog::startFolder(const QString &start)
{
    // The process's current folder is wherever the client was started from,
    // for an installed client often its own read-only folder. A start that
    // is not there (a pictures folder never made) would stand as a file name
    // in the dialog's name box, the dialog opening in the folder above; an
    // existing file (the last one chosen) is the dialog's selection.
    if (start.isEmpty() || start == QLatin1String(".") || !QFileInfo::exists(start)) {
        return KEPUserFolders::homeFolder();
    }
    return start;
}

void KEPFileDialog::setAnswering(bool on)
{
    files().answering = on;
}

void KEPFileDialog::pushFileName(const QString &path)
{
    files().names.enqueue(path);
}

QStringList KEPFileDialog::askedFilters()
{
    return files().filters;
}

QStringList KEPFileDialog::askedFolders()
{
    return files().folders;
}

void KEPFileDialog::clear()
{
    files().names.clear();
    files().filters.clear();
    files().folders.clear();
}

int KEPModalRunner::exec(QDialog *dialog)
{
    ModalState &state = modal();
    if (state.answering) {
        ++state.runs;
        // Without a handler the dialog is rejected as if the user had cancelled it, so the caller
        // never waits.
        if (state.handlers.isEmpty()) {
            dialog->reject();
            return QDialog::Rejected;
        }
        // The handler leaves the queue before it runs, so a dialog opened inside it takes the next
        // one.
        const Handler handler = state.handlers.dequeue();
        const int result = handler(dialog);
        // This sets the result alone; the dialog's accepted and finished signals come only if the
        // handler itself calls accept() or reject().
        dialog->setResult(result);
        return result;
    }
    return dialog->exec();
}

void KEPModalRunner::setAnswering(bool on)
{
    modal().answering = on;
}

void KEPModalRunner::pushHandler(Handler handler)
{
    modal().handlers.enqueue(std::move(handler));
}

void KEPModalRunner::clear()
{
    modal().handlers.clear();
    modal().runs = 0;
}

// Counts the dialogs run in answering mode since the last clear(); those really opened are not
// included.
int KEPModalRunner::runCount()
{
    return modal().runs;
}
