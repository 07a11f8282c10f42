// The client's own program with every dialog seam answering, for tests that
// start the client as a process: the options and the token are judged as
// the client judges them, the start runs as the client's, and what the user
// would have seen is printed instead of shown, one line each, then the
// program ends:
//   box<TAB>title<TAB>text   every message box, its line breaks as " | "
//   window<TAB>title<TAB>page class<TAB>read-only   every window run modally
//   open<TAB>title<TAB>page class                   main windows left open
// With KEP_DRIVER_PEAK set, a last line gives the peak the process held and
// the processor time it took, and the peak of its address space:
//   peak<TAB>KiB<TAB>ms<TAB>address space KiB
// With KEP_DRIVER_SWAP_JUDGED set, a chosen file is replaced by a pipe of the
// same name right after its descriptor was judged (the original moves to
// "<file>.judged"), as another program could do at that moment. With
// KEP_DRIVER_QUERY set to an SQL query, every window is followed by the rows
// that query reads from the file the window shows, one line each:
//   row<TAB>value<TAB>value...   text as it stands, a blob as
//                                blob:<bytes>:<SHA-256 in hexadecimal>
// With KEP_DRIVER_REPORT set to a folder, the first window (or the main
// window left open) is followed by its report as the finished page's 预览打印 makes it: its
// preview, then an export to exported.pdf and a print to printed.pdf through the print dialog, in
// that folder:
//   report<TAB>pages<TAB>exported.pdf written<TAB>printed.pdf written
// the preview's and the refusals' boxes following at the end with the
// others. With KEP_DRIVER_HOLDER naming a program too, that program is
// started with KEP_TEST_HOLD_TRANSACTION naming the window's file before
// the preview lays the report out, and holds it until the report is done.
// With KEP_DRIVER_REPLACE_VIEWED set, the file a window shows is removed
// before its rows and its report are read, and the file the variable names
// (unless it is "-") is renamed into its place, as another program could do
// while the window is open:
//   replaced   or   removed
// With KEP_DRIVER_SAVE set, a start that leaves a main window open saves
// the page it shows (its 保存 clicked) before the boxes are printed; a value
// of KEP_DRIVER_SAVE is an octal mode the working file's folder is given
// first, as the user or another program could do while the client runs.
// With KEP_DRIVER_GENERATE set to a file name, a start that leaves a main
// window open presses its finished page's 数据校验, then its 生成申报文件
// with that file chosen as the target, before the boxes are printed.
// With KEP_DRIVER_HOLD_FIRST_START set to a folder, a start that finds no
// working file makes the file "held" in that folder and waits there, before
// it builds the working file, until a file "go" appears in it.
#include "KEPApplication.h"
#include "KEPClientMain.h"
#include "KEPDialogs.h"
#include "KEPDriverOutput.h"
#include "KEPEdit.h"
#include "KEPFileUtils.h"
#include "KEPMainModel.h"
#include "KEPPrintPreviewDialog.h"
#include "KEPReportEngine.h"
#include "KEPReportLoading.h"
#include "KEPReportPreviewWidget.h"
#include "KEPResource.h"
#include "KEPSingletonManager.h"
#include "SharedFinishedPage.h"

#include <sqlcipher/sqlite3.h>

#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTextStream>
#include <QThread>

#include <cstdio>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

QTextStream &out()
{
    return KEPTest::driverOut();
}

QString oneLine(QString text)
{
    return text.replace(QLatin1Char('\n'), QStringLiteral(" | "));
}

QString pageClass(const QWidget *window)
{
    const QWidget *page = window->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    return page != nullptr ? QString::fromLatin1(page->metaObject()->className()) : QString();
}

// The line of /proc/self/status named (VmHWM: the resident peak, VmPeak:
// the address space's), in KiB.
QByteArray peakKiB(const char *name = "VmHWM:")
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(name)) {
            return line.mid(int(qstrlen(name))).trimmed().split(' ').value(0);
        }
    }
    return QByteArray();
}

qint64 processorMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

// The rows of KEP_DRIVER_QUERY, read through the connection the window reads.
void reportRows()
{
    const QByteArray query = qgetenv("KEP_DRIVER_QUERY");
    const KEPMainModel *model = KEPMainModel::madeModel();
    if (query.isEmpty() || model == nullptr || !model->m_pStorageWapper) {
        return;
    }
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(model->m_pStorageWapper->storage()->handle(), query.constData(), -1,
                           &statement, nullptr) != SQLITE_OK) {
        out() << "query failed\n";
        return;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        out() << "row";
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            out() << '\t';
            if (sqlite3_column_type(statement, i) == SQLITE_BLOB) {
                const QByteArray bytes(static_cast<const char *>(sqlite3_column_blob(statement, i)),
                                       sqlite3_column_bytes(statement, i));
                out() << "blob:" << bytes.size() << ':'
                      << QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
            } else {
                out() << QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(statement, i)));
            }
        }
        out() << '\n';
    }
    sqlite3_finalize(statement);
}

// Where the print dialog of the report prints to, while the report prints.
QString &printedFile()
{
    static QString file;
    return file;
}

// Another program holding the window's file, started by reportReport.
void holdTheFile(QProcess *holder)
{
    const QString program = qEnvironmentVariable("KEP_DRIVER_HOLDER");
    if (program.isEmpty()) {
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KEP_TEST_HOLD_TRANSACTION"),
                       KEPMainModel::getModel()->m_pStorageWapper->filePath());
    holder->setProcessEnvironment(environment);
    holder->start(program, QStringList());
    while (holder->waitForReadyRead(10000) && !holder->canReadLine()) {
    }
    out() << "holder\t" << QString::fromUtf8(holder->readLine()).trimmed() << '\n';
}

// The report of the window's file, as the finished page's 预览打印 makes it
// once its check has passed.
void reportReport()
{
    const QString folder = qEnvironmentVariable("KEP_DRIVER_REPORT");
    static bool reported = false;
    if (folder.isEmpty() || reported) {
        return;
    }
    reported = true;
    KEPPrintPreviewDialog dialog(nullptr);
    dialog.setCredentialsProvider(std::make_unique<KEPDbCredentialsProvider>());
    const KEP_Table_Registration &registration = KEPMainModel::getModel()->getRegistration();
    const int code =
        int(registration.ShenBaoZiLeiXingBianMa) | int(registration.ShenBaoLeiXingBianMa);
    QByteArray pointed = KEPReportLoading::pointAtDeclarationFile(
        KEPResource::getResource()->getPrintTemplate(code), KEPReportLoading::modelReadFile());
    dialog.getReportEngine()->loadFromByteArray(&pointed);
    QProcess holder;
    holdTheFile(&holder);
    KEPReport::PreviewReportWidget preview;
    preview.setReport(dialog.getReportEngine());
    const QString exported = QDir(folder).filePath(QStringLiteral("exported.pdf"));
    const QString printed = QDir(folder).filePath(QStringLiteral("printed.pdf"));
    KEPFileDialog::pushFileName(exported);
    preview.printToPDF();
    printedFile() = printed;
    preview.print();
    printedFile().clear();
    if (holder.state() != QProcess::NotRunning) {
        holder.closeWriteChannel();
        holder.waitForFinished(10000);
    }
    out() << "report\t" << preview.pageCount() << '\t' << QFile::exists(exported) << '\t'
          << QFile::exists(printed) << '\n';
}

// Clicks the 保存 of the page the open main window shows, after the folder
// of the working file got the mode KEP_DRIVER_SAVE gives (if any).
void saveShownPage()
{
    const QByteArray mode = qgetenv("KEP_DRIVER_SAVE");
    if (!mode.isEmpty()) {
        const QByteArray folder = QFile::encodeName(QFileInfo(currentDbFilePath).absolutePath());
        if (::chmod(folder.constData(), mode_t(mode.toUInt(nullptr, 8))) != 0) {
            out() << "folder mode not given\n";
        }
    }
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog *>(widget) == nullptr || !widget->isVisible()) {
            continue;
        }
        for (QPushButton *button :
             widget->findChildren<QPushButton *>(QStringLiteral("saveButton"))) {
            if (button->isVisible() && button->isEnabled()) {
                button->click();
                return;
            }
        }
    }
    out() << "no save button shown\n";
}

// The check and the generation of the open main window, as the user
// presses them (KEP_DRIVER_GENERATE).
void checkAndGenerate()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *finished = qobject_cast<QDialog *>(widget) != nullptr && widget->isVisible()
                             ? widget->findChild<SharedFinishedPage *>()
                             : nullptr;
        if (finished != nullptr) {
            finished->onVerifyData();
            KEPFileDialog::pushFileName(qEnvironmentVariable("KEP_DRIVER_GENERATE"));
            finished->onCreateFile();
            return;
        }
    }
    out() << "no finished page\n";
}

// Takes the window's file away from under it (KEP_DRIVER_REPLACE_VIEWED).
void replaceTheFile()
{
    if (!qEnvironmentVariableIsSet("KEP_DRIVER_REPLACE_VIEWED")) {
        return;
    }
    const KEPMainModel *model = KEPMainModel::madeModel();
    if (model == nullptr || !model->m_pStorageWapper) {
        out() << "nothing to replace\n";
        return;
    }
    const QString path = model->m_pStorageWapper->filePath();
    const QString other = qEnvironmentVariable("KEP_DRIVER_REPLACE_VIEWED");
    const bool removing = other == QLatin1String("-");
    if (!QFile::remove(path) || (!removing && !QFile::rename(other, path))) {
        out() << "not replaced\n";
        return;
    }
    out() << (removing ? "removed\n" : "replaced\n");
}

int reportWindow(QDialog *dialog)
{
    // The user chooses to print the report to a file.
    if (auto *printDialog = qobject_cast<QPrintDialog *>(dialog)) {
        if (printedFile().isEmpty()) {
            return QDialog::Rejected;
        }
        printDialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        printDialog->printer()->setOutputFileName(printedFile());
        return QDialog::Accepted;
    }
    out() << "window\t" << oneLine(dialog->windowTitle()) << '\t' << pageClass(dialog) << '\t'
          << (KEPEdit::getEdit()->isReadOnlyMode() ? "read-only" : "editable") << '\n';
    replaceTheFile();
    reportRows();
    reportReport();
    out().flush();
    return QDialog::Rejected;
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    if (const std::optional<int> answer = KEPClientMain::answerBeforeDisplay(arguments)) {
        return *answer;
    }
    if (qEnvironmentVariableIsSet("KEP_DRIVER_SWAP_JUDGED")) {
        KEPFileUtils::setJudgedHookForTesting([](const QString &path) {
            const QByteArray name = QFile::encodeName(path);
            if (std::rename(name.constData(), (name + ".judged").constData()) == 0) {
                ::mkfifo(name.constData(), 0644);
            }
        });
    }
    if (qEnvironmentVariableIsSet("KEP_DRIVER_HOLD_FIRST_START")) {
        KEPSingletonManager::setNoWorkingFileHookForTesting([] {
            const QDir folder(qEnvironmentVariable("KEP_DRIVER_HOLD_FIRST_START"));
            QFile held(folder.filePath(QStringLiteral("held")));
            held.open(QIODevice::WriteOnly);
            held.close();
            // Never past the time a test waits for it.
            for (int waited = 0; waited < 120000 && !folder.exists(QStringLiteral("go"));
                 waited += 20) {
                QThread::msleep(20);
            }
        });
    }
    KEPApplication app(argc, argv);
    KEPMessageBox::setAnswering(true);
    KEPFileDialog::setAnswering(true);
    KEPModalRunner::setAnswering(true);
    for (int i = 0; i < 8; ++i) {
        KEPModalRunner::pushHandler(reportWindow);
    }
    const std::optional<int> exitCode = KEPClientMain::start(QCoreApplication::arguments());
    // The editor's main window is left open, not run: its report follows.
    if (exitCode.value_or(0) == 0 && KEPMainModel::madeModel() != nullptr &&
        KEPMainModel::madeModel()->m_pStorageWapper) {
        reportReport();
    }
    if (!exitCode && qEnvironmentVariableIsSet("KEP_DRIVER_SAVE")) {
        saveShownPage();
    }
    if (!exitCode && qEnvironmentVariableIsSet("KEP_DRIVER_GENERATE")) {
        checkAndGenerate();
    }
    for (const KEPMessageBox::Shown &box : KEPMessageBox::shown()) {
        out() << "box\t" << oneLine(box.title) << '\t' << oneLine(box.text) << '\n';
    }
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog *>(widget) != nullptr && widget->isVisible()) {
            out() << "open\t" << oneLine(widget->windowTitle()) << '\t' << pageClass(widget)
                  << '\n';
        }
    }
    if (qEnvironmentVariableIsSet("KEP_DRIVER_PEAK")) {
        out() << "peak\t" << peakKiB() << '\t' << processorMs() << '\t' << peakKiB("VmPeak:")
              << '\n';
    }
    out().flush();
    return exitCode.value_or(0);
}
