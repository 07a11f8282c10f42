/*
 * Drives the report preview widget through its public slots and checks what comes out: files on
 * disk, message boxes and the widget's own state. The tests mostly build in one order: a
 * Declaration with its rows, a LoadedReport on its path, then a preview that is handed the
 * report's engine, so that destruction runs the other way and the preview goes first. No person
 * answers a dialog: a DialogAnswering is made, handlers, file names and answers are queued, and
 * only then is print() or printToPDF() called. The recorded boxes, dialog runs and filters are
 * compared afterwards. Helpers ahead of the class play the user of the print dialog and count the
 * pages of a finished PDF.
 */
#include "KEPCauseTexts.h"
#include "KEPReportEngine.h"
#include "KEPReportPreviewWidget.h"
#include "KEPTestSupport.h"
#include "ReportFixture.h"
#include "ReportTests.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <sqlcipher/sqlite3.h>

#include <QScopeGuard>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>

using namespace ReportFixture;
using KEPReport::Printed;

namespace {

// The length steers how many pages the report gets: 3000 is expected to give more than 4 and
// 400000 more than 50. It is called before the report is opened on the declaration's path, and a
// failed insert comes back as false, so callers wrap it in QVERIFY.
bool addStory(Declaration &declaration, int length)
{
    return declaration.execute(
        QStringLiteral("INSERT INTO Declarer_ImBasicInfo(name, time, mainStory) VALUES (?, ?, ?)"),
        {QStringLiteral("张三"), QStringLiteral("2025-03-01"), statement(length)});
}

// A preview handed the engine, as the print dialog builds it.
std::unique_ptr<KEPReport::PreviewReportWidget> previewOf(KEPReport::ReportEngine &engine,
                                                          QWidget *parent = nullptr)
{
    // With a parent, Qt owns the widget as well. The caller must then release() the pointer, or a
    // parent destroyed first would leave the unique_ptr to delete the widget a second time.
    auto preview = std::make_unique<KEPReport::PreviewReportWidget>(parent);
    // The layout is finished when setReport() returns, so callers read pageCount() straight away
    // without waiting.
    preview->setReport(&engine);
    return preview;
}

// What stands at the name the report is written to.
enum class Place { New, OverFile, OverLink, SharedFolder };

// The report's roads to the user, and what goes wrong on them.
enum class Road { Preview, Export, PrintToFile };
// UnreadableTemplate leaves a report with no pages at all, so it shows as soon as the preview is
// built; NoPageInRange needs a report that was laid out and fails only when a range is printed.
enum class Fault { UnreadableTemplate, NoPageInRange };

// Answers the next print dialog as a user who prints the pages from `from`
// to `to` into the file, or who cancels it there.
void answerPrintDialogWithRange(const QString &file, int from, int to, bool accepted = true)
{
    // The handler runs later, inside print(), when this function has long returned; hence the
    // captures by value.
    KEPModalRunner::pushHandler([file, from, to, accepted](QDialog *dialog) {
        auto *printDialog = qobject_cast<QPrintDialog *>(dialog);
        if (!printDialog) {
            // An unexpected dialog is cancelled rather than dereferenced as null, and the test
            // then fails on its own comparisons.
            return int(QDialog::Rejected);
        }
        // The settings go straight into the printer object, without a click on the dialog's OK
        // button.
        printDialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        printDialog->printer()->setOutputFileName(file);
        printDialog->printer()->setPrintRange(QPrinter::PageRange);
        // Both ends belong to the range: from 2 to 4 is three pages.
        printDialog->printer()->setFromTo(from, to);
        // The printer is already set up when a cancel is returned, so a cancelled run shows that
        // the dialog's result alone keeps the file from being written.
        return int(accepted ? QDialog::Accepted : QDialog::Rejected);
    });
}

// Words a user reads that came from below the client: Latin letters (Qt's,
// SQLite's, the template reader's own messages) where no path is named.
bool hasForeignWords(const QString &text)
{
    // One ASCII letter is enough: "打印失败" passes, "QPainter" is caught. Digits and punctuation do
    // not count as foreign.
    return text.contains(QRegularExpression(QStringLiteral("[A-Za-z]")));
}

// Answers the next print dialog as a user who picks "Print to File (PDF)",
// types the name and presses OK; where the dialog stays open (its question
// answered "取消"), the user then cancels it, and stayedOpen says so.
void answerPrintDialogWithFile(const QString &typed, bool *stayedOpen = nullptr)
{
    // stayedOpen is kept as a bare pointer and written during print(), so the caller's variable
    // must live until that call returns. It is only ever set to true; the caller starts it at
    // false.
    KEPModalRunner::pushHandler([typed, stayedOpen](QDialog *dialog) {
        // The widgets are found by their object names inside the dialog, which the compiler cannot
        // check. If one is missing the dialog is cancelled, and the test fails on its counts
        // instead of crashing.
        auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        if (printers == nullptr || name == nullptr || buttons == nullptr) {
            return int(QDialog::Rejected);
        }
        // The dialog has to be visible before the click, since visibility afterwards is the sign
        // that OK was not accepted. Without this, stayedOpen could not be set.
        dialog->show();
        // The PDF entry is taken to be the last of the list, whatever printers the machine has
        // before it.
        printers->setCurrentIndex(printers->count() - 1);
        name->setText(typed);
        // click() works synchronously: any question about an existing file has been asked and
        // answered when it returns.
        buttons->button(QDialogButtonBox::Ok)->click();
        if (dialog->isVisible()) {
            if (stayedOpen != nullptr) {
                *stayedOpen = true;
            }
            // Closes the dialog that OK left open, so that the result returned below is Rejected
            // and nothing is printed.
            dialog->reject();
        }
        return dialog->result();
    });
}

// Gives -1 for a file that is missing or is no readable PDF. No page count equals that, so a
// comparison with pageCount() fails, and a test can also ask for -1 to say that nothing was
// printed.
int pdfPages(const QString &path)
{
    QPdfDocument document;
    return document.load(path) == QPdfDocument::NoError ? document.pageCount() : -1;
}

} // namespace

// QFETCH and addColumn carry these enums through QVariant, which needs them declared as metatypes.
// The macro specialises a Qt template, so it stands outside the unnamed namespace and ahead of the
// first use in the class.
Q_DECLARE_METATYPE(Place)
Q_DECLARE_METATYPE(Road)
Q_DECLARE_METATYPE(Fault)

class PreviewTests : public QObject
{
    Q_OBJECT

private slots:
    // The widget must work as a plain object: no parent, no exec() and no running event loop
    // between its making and its end.
    void previewIsBuiltAndDestroyedWithoutExec()
    {
        Declaration declaration;
        QVERIFY(addStory(declaration, 3000));
        LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path());
        std::unique_ptr<KEPReport::PreviewReportWidget> preview(previewOf(report.engine()));
        QVERIFY(!preview->parent());
        // The widget's count is held against the engine's own layout, so neither can drop a page
        // unnoticed.
        QCOMPARE(preview->pageCount(), report.layout().pages.size());
        QVERIFY(preview->pageCount() > 4);
        // isHidden() tells whether the label itself was hidden, which can be asked before the
        // window is shown; isVisible() would be false for any child of an unshown window.
        QVERIFY(preview->findChild<QLabel *>(QStringLiteral("errorLabel"))->isHidden());
        preview->resize(900, 700);
        preview->show();
        // grab() renders the widget into a pixmap on the spot, so the painting code runs without
        // waiting for a paint event.
        QVERIFY(!preview->grab().isNull());
        // Destroyed here while the report still lives, the usual order; the next test takes the
        // opposite one.
        preview.reset();
    }

    void previewSurvivesItsEngine()
    {
        Declaration declaration;
        QVERIFY(addStory(declaration, 100));
        // Declared outside the block so that the LoadedReport, and the engine in it, is gone first
        // while the preview lives on.
        std::unique_ptr<KEPReport::PreviewReportWidget> preview;
        {
            LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path());
            preview = previewOf(report.engine());
        }
        preview->resize(600, 500);
        // Painting after the engine's end must not reach back into it.
        QVERIFY(!preview->grab().isNull());
        KEPTest::DialogAnswering answering;
        // With no engine left, both calls have to return before any dialog opens. Neither a
        // handler nor a file name is queued, and the counts below must stay at zero.
        preview->print();
        preview->printToPDF();
        QCOMPARE(KEPModalRunner::runCount(), 0);
        QVERIFY(KEPFileDialog::askedFilters().isEmpty());
    }

    // SLOT() names are looked up in the meta-object at run time, so a renamed slot or a changed
    // signature would still compile and fail only when connected. No row is added, as the
    // connections do not depend on the report's content.
    void slotsConnectByName()
    {
        Declaration declaration;
        LoadedReport report(QStringLiteral("bands.lrxml"), declaration.path());
        std::unique_ptr<KEPReport::PreviewReportWidget> preview(previewOf(report.engine()));
        QPushButton button;
        for (const char *slot :
             {SLOT(print()), SLOT(printToPDF()), SLOT(fitWidth()), SLOT(fitPage())}) {
            // The slot's text doubles as the failure message, so the output tells which name was
            // not found.
            QVERIFY2(connect(&button, SIGNAL(clicked()), preview.get(), slot), slot);
        }
    }

    void fitWidthAndFitPageScaleThePages()
    {
        Declaration declaration;
        QVERIFY(addStory(declaration, 1200));
        LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path());
        std::unique_ptr<KEPReport::PreviewReportWidget> preview(previewOf(report.engine()));
        preview->resize(1000, 500);
        preview->show();
        // The viewport has its real size only once the window is laid out and exposed; a zoom
        // compared before that would be measured against a stale size.
        QVERIFY(QTest::qWaitForWindowExposed(preview.get()));
        const QWidget *viewport =
            preview->findChild<QScrollArea *>(QStringLiteral("pageArea"))->viewport();
        // A4 is 2100 by 2970 tenths of a millimetre, and an inch is 254 of them. At 96 dpi the
        // width is 2100 / 254 * 96, about 794 pixels, and the height about 1123.
        const qreal a4Width = 2100 / 254.0 * preview->logicalDpiX();
        const qreal a4Height = 2970 / 254.0 * preview->logicalDpiY();

        preview->fitPage();
        // The two bounds belong together: the page must fit whole and still come within 40 pixels
        // of filling the viewport, so a zoom that is merely small does not pass.
        QVERIFY(a4Height * preview->zoom() <= viewport->height());
        QVERIFY(a4Height * preview->zoom() > viewport->height() - 40);
        const qreal pageZoom = preview->zoom();

        preview->fitWidth();
        QVERIFY(a4Width * preview->zoom() <= viewport->width());
        QVERIFY(a4Width * preview->zoom() > viewport->width() - 40);
        // The window is much wider than high, so the width fit must be the larger. For a viewport
        // near 1000 by 500 at 96 dpi, the width allows about 1000 / 794 = 1.26 and the height
        // about 500 / 1123 = 0.45.
        QVERIFY(preview->zoom() > pageZoom);

        // The fit holds when the window is resized.
        preview->resize(700, 500);
        // Runs the event loop so that the resize, and a fit that follows it, is handled before the
        // zoom is read. The viewport pointer stays valid and gives the new width.
        QTest::qWait(10);
        QVERIFY(a4Width * preview->zoom() <= viewport->width());
        QVERIFY(a4Width * preview->zoom() > viewport->width() - 40);
        QVERIFY(!preview->grab().isNull());
    }

    // Nothing here calls fitWidth(): the fit has to come from the first show alone, at a size the
    // dialog's layout decides.
    void firstShowInADialogFitsTheWidth()
    {
        Declaration declaration;
        QVERIFY(addStory(declaration, 1200));
        LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path());
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        // The dialog is the owner from here on. It is declared after the report, so it is
        // destroyed earlier and takes the preview with it while the engine still exists.
        KEPReport::PreviewReportWidget *preview = previewOf(report.engine(), &dialog).release();
        layout->addWidget(preview);
        dialog.resize(900, 700);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QWidget *viewport =
            preview->findChild<QScrollArea *>(QStringLiteral("pageArea"))->viewport();
        const qreal a4Width = 2100 / 254.0 * preview->logicalDpiX();
        // Retried, since the fit may arrive some events after the window is exposed. The upper
        // bound needs no retry once this one holds.
        QTRY_VERIFY(a4Width * preview->zoom() > viewport->width() - 40);
        QVERIFY(a4Width * preview->zoom() <= viewport->width());
    }

    void printToPdfAsksForAFile_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("written");
        // The suffix is added where it is missing and recognised in capitals: "report.PDF" keeps
        // its name and does not become "report.PDF.pdf". An empty answer stands for a cancelled
        // dialog.
        QTest::newRow("name without extension")
            << QStringLiteral("申报书") << QStringLiteral("申报书.pdf");
        QTest::newRow("name with extension")
            << QStringLiteral("report.PDF") << QStringLiteral("report.PDF");
        QTest::newRow("cancelled") << QString() << QString();
    }

    void printToPdfAsksForAFile()
    {
        QFETCH(QString, answer);
        QFETCH(QString, written);
        Declaration declaration;
        QVERIFY(addStory(declaration, 1200));
        LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path());
        std::unique_ptr<KEPReport::PreviewReportWidget> preview(previewOf(report.engine()));
        QTemporaryDir dir;
        KEPTest::DialogAnswering answering;
        // On the cancelled row no name is queued, so the save dialog has nothing to return.
        if (!answer.isEmpty()) {
            KEPFileDialog::pushFileName(dir.filePath(answer));
        }
        preview->printToPDF();
        // A cancelled dialog counts too: exactly one was asked for on each row.
        QCOMPARE(KEPFileDialog::askedFilters().size(), 1);
        // A new name needs no question, and cancelling is no failure to be told about.
        QVERIFY(KEPMessageBox::shown().isEmpty());
        if (written.isEmpty()) {
            QVERIFY(QDir(dir.path()).isEmpty());
        } else {
            QCOMPARE(pdfPages(dir.filePath(written)), preview->pageCount());
        }
    }

    // Five cases on each of two roads, ten rows in all. Only the last case has a typed name that
    // differs from the written one, to show that the mode also holds for a name completed with the
    // suffix.
    void exportedPdfIsTheOwnersAloneWhateverTheUmask_data()
    {
        // Through the print dialog's file output, or the export.
        QTest::addColumn<bool>("printed");
        QTest::addColumn<Place>("place");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        const QString name = QStringLiteral("申报书.pdf");
        for (const bool printed : {false, true}) {
            const char *road = printed ? "printed to a file" : "exported";
            QTest::addRow("%s, a new name", road) << printed << Place::New << name << name;
            QTest::addRow("%s, over a file of mode 644", road)
                << printed << Place::OverFile << name << name;
            QTest::addRow("%s, over a link to another user's file", road)
                << printed << Place::OverLink << name << name;
            QTest::addRow("%s, into a shared folder over a file planted there", road)
                << printed << Place::SharedFolder << name << name;
            QTest::addRow("%s, a name without the suffix", road)
                << printed << Place::New << QStringLiteral("申报书") << name;
        }
    }

    // The report's file is a new file of the owner's alone, written whole,
    // whatever stood at the name: a file or a link there is replaced, never
    // written through, and what the link led to stays as it was.
    void exportedPdfIsTheOwnersAloneWhateverTheUmask()
    {
        QFETCH(bool, printed);
        QFETCH(Place, place);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        // Stands for the whole test, so it is in force while either road writes. The 0600 asked
        // for below then has to come from the writing code and not from the process's default.
        const KEPTest::CarelessUmask umask;
        Declaration declaration;
        QVERIFY(addStory(declaration, 1200));
        LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path());
        std::unique_ptr<KEPReport::PreviewReportWidget> preview(previewOf(report.engine()));
        QTemporaryDir dir;
        QString folder = dir.path();
        if (place == Place::SharedFolder) {
            folder = dir.filePath(QStringLiteral("shared"));
            QVERIFY(QDir().mkdir(folder));
            // Open to everybody and with the sticky bit, as /tmp is. chmod() sets the mode
            // exactly, whereas the mode given at mkdir is cut by the umask.
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 01777) == 0);
        }
        const QString path = folder + QLatin1Char('/') + written;
        // Another user's file, which a link at the name leads to.
        const QString theirs = dir.filePath(QStringLiteral("theirs.pdf"));
        // Made on every row, though only the link case leads to it; that is why the listing at the
        // end expects it too.
        QVERIFY(KEPTest::writeFileBytes(theirs, "their own report"));
        // Writable by all on purpose: writing through the link would then succeed and show as a
        // changed hash, rather than be stopped by the file's permissions.
        QVERIFY(::chmod(QFile::encodeName(theirs).constData(), 0666) == 0);
        const QByteArray theirsBefore = KEPTest::fileHash(theirs);
        switch (place) {
        case Place::New:
            break;
        case Place::OverFile:
            QVERIFY(KEPTest::writeFileBytes(path, "an earlier report"));
            // A writer that merely truncated this file would leave its mode at 0644 and fail the
            // check for 0600.
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
            break;
        case Place::OverLink:
            // The link is made at the report's name and points to the other file, not the reverse.
            QVERIFY(QFile::link(theirs, path));
            break;
        case Place::SharedFolder:
            QVERIFY(KEPTest::writeFileBytes(path, "planted by another user"));
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0666) == 0);
            break;
        }
        // noOtherUser() gives the reason why no second user can be used, and an empty text when
        // one can. Without one, the rest still runs with files of the test's own user.
        const bool otherUser = KEPTest::noOtherUser().isEmpty();
        if (otherUser) {
            // Ownership changes come last, after contents, modes and the hash are settled.
            QVERIFY(KEPTest::giveToOtherUser(theirs));
            if (place == Place::SharedFolder) {
                QVERIFY(KEPTest::giveToOtherUser(folder));
                QVERIFY(KEPTest::giveToOtherUser(path));
            }
        }
        KEPTest::DialogAnswering answering;
        if (printed) {
            // The typed name goes in, while the checks below look at the written one; on the
            // suffix rows the two differ.
            answerPrintDialogWithFile(folder + QLatin1Char('/') + typed);
            preview->print();
            // Only the print dialog is counted here; the question about replacing is counted among
            // the message boxes.
            QCOMPARE(KEPModalRunner::runCount(), 1);
        } else {
            KEPFileDialog::pushFileName(folder + QLatin1Char('/') + typed);
            preview->printToPDF();
        }
        // Either road asks before it replaces what is at the name, "确定".
        QCOMPARE(KEPMessageBox::shown().size(), place == Place::New ? 0 : 1);
        struct stat status;
        // lstat() looks at the name itself. stat() would follow a link left in place and report
        // the regular file behind it, and the next check would pass wrongly.
        QVERIFY(::lstat(QFile::encodeName(path).constData(), &status) == 0);
        QVERIFY(S_ISREG(status.st_mode));
        // A file that was overwritten in place would keep its earlier owner, so this tells a new
        // file from a reused one.
        QCOMPARE(status.st_uid, ::geteuid());
        QCOMPARE(KEPTest::modeOf(path), 0600);
        QCOMPARE(pdfPages(path), preview->pageCount());
        QCOMPARE(KEPTest::fileHash(theirs), theirsBefore);
        // Nothing but the report at its name.
        QStringList expected{written};
        // In the shared case the listed folder is the subfolder, and theirs.pdf lies one level up.
        if (place != Place::SharedFolder) {
            expected << QStringLiteral("theirs.pdf");
        }
        expected.sort();
        // Hidden and System bring dot files and dangling links into the listing, so a temporary
        // file left beside the report would be seen. The listing comes sorted by name, hence the
        // sort of the expected names above.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                        QDir::NoDotAndDotDot),
                 expected);
        // Skipped only here, so that every check possible without a second user has already been
        // made.
        if (!otherUser) {
            QSKIP(qPrintable(KEPTest::noOtherUser()));
        }
        // A temporary directory is open to its owner alone. The way in is cleared first and the
        // folder proved readable, so that the refusal checked last can come only from the report's
        // own mode.
        QVERIFY(KEPTest::letOtherUsersThrough(dir.path()));
        QVERIFY(KEPTest::otherUserCanRead(folder));
        QVERIFY(!KEPTest::otherUserCanRead(path));
    }

    // A report file whose name cannot be taken says why, with the place
    // where the cause lies, and leaves nothing.
    void reportFileThatCannotTakeItsNameNamesItsCause_data()
    {
        QTest::addColumn<bool>("folderAtTheName");
        // The cause's words, after the box's lead and before the path.
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("name");
        QTest::newRow("a folder at the name")
            << true << QStringLiteral("已有同名的文件夹") << QStringLiteral("申报书.pdf");
        // 252 letters and the four characters of ".pdf" make 256 bytes, one more than the 255 that
        // common file systems allow for a name.
        QTest::newRow("a name of 256 bytes")
            << false << QStringLiteral("文件名过长") << QString(252, QLatin1Char('a')) + ".pdf";
    }

    void reportFileThatCannotTakeItsNameNamesItsCause()
    {
        QFETCH(bool, folderAtTheName);
        QFETCH(QString, words);
        QFETCH(QString, name);
        Declaration declaration;
        QVERIFY(addStory(declaration, 1200));
        LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path());
        std::unique_ptr<KEPReport::PreviewReportWidget> preview(previewOf(report.engine()));
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        if (folderAtTheName) {
            // The folder is given content, so it cannot vanish through a plain removal of an empty
            // directory.
            QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
        }
        // Taken after the folder is made, so the listing at the end must match it exactly: nothing
        // added, nothing removed.
        const QStringList before =
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        KEPTest::DialogAnswering answering;
        KEPFileDialog::pushFileName(path);
        preview->printToPDF();
        // Asked first about what stands at the name, then told why.
        QCOMPARE(KEPMessageBox::shown().size(), folderAtTheName ? 2 : 1);
        QCOMPARE(KEPMessageBox::last().title, QStringLiteral("无法写入报表文件"));
        // Both arguments go in with one arg() call, which fills the places in a single pass; a
        // percent sign in the path is not taken for another placeholder.
        QCOMPARE(KEPMessageBox::last().text,
                 QStringLiteral("无法写入报表文件：%1：%2").arg(words, path));
        QCOMPARE(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            before);
    }

    // A report file that cannot be written whole (a full file system) says
    // so with its cause and the folder, and leaves nothing.
    void reportFileOnAFullDiskNamesTheCauseAndLeavesNothing_data()
    {
        QTest::addColumn<bool>("printed");
        QTest::newRow("exported") << false;
        QTest::newRow("printed to a file") << true;
    }

    void reportFileOnAFullDiskNamesTheCauseAndLeavesNothing()
    {
        QFETCH(bool, printed);
        // Declared ahead of everything that writes to it, so it outlives them all.
        KEPTest::SmallFileSystem disk;
        if (!disk.isMounted()) {
            QSKIP("no small file system can be mounted here");
        }
        Declaration declaration;
        QVERIFY(addStory(declaration, 1200));
        LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path());
        std::unique_ptr<KEPReport::PreviewReportWidget> preview(previewOf(report.engine()));
        // Filled only after the report is laid out, so the lack of space can strike nothing but
        // the writing of the PDF.
        QVERIFY(disk.fill());
        const QString path = disk.filePath(QStringLiteral("e.pdf"));
        KEPTest::DialogAnswering answering;
        if (printed) {
            answerPrintDialogWithFile(path);
            preview->print();
        } else {
            KEPFileDialog::pushFileName(path);
            preview->printToPDF();
        }
        QCOMPARE(KEPMessageBox::shown().size(), 1);
        QCOMPARE(KEPMessageBox::last().title, QStringLiteral("无法写入报表文件"));
        // The path shown is the folder's and not that of e.pdf: the cause lies with the place, not
        // with the name.
        QCOMPARE(KEPMessageBox::last().text,
                 QStringLiteral("无法写入报表文件：磁盘空间不足：%1").arg(disk.path()));
        // The file that fill() left is the only entry allowed; a half-written e.pdf or a temporary
        // file would break the comparison.
        QCOMPARE(
            QDir(disk.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("filler")});
    }

    // The print dialog's file output asks as the export's save dialog does:
    // about the name with its suffix, "取消" keeping the dialog open and the
    // file as it was.
    void printToAFileAsksAsTheExportDoes_data()
    {
        // Each triple is the row's label, the typed name and the file it leads to. The third value
        // the test fetches, replace, comes from the helper.
        KEPTest::addReplaceQuestionRows({
            {"without suffix", "report", "report.pdf"},
            {"with suffix", "report.pdf", "report.pdf"},
            {"suffix in capitals", "report.PDF", "report.PDF"},
        });
    }

    void printToAFileAsksAsTheExportDoes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(bool, replace);
        Declaration declaration;
        QVERIFY(addStory(declaration, 1200));
        LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path());
        std::unique_ptr<KEPReport::PreviewReportWidget> preview(previewOf(report.engine()));
        QTemporaryDir dir;
        const QString path = dir.filePath(written);
        QVERIFY(KEPTest::writeFileBytes(path, "an earlier report"));
        const QByteArray before = KEPTest::fileHash(path);
        KEPTest::DialogAnswering answering;
        // Lives in the test's frame because the queued handler writes to it during print().
        bool stayedOpen = false;
        answerPrintDialogWithFile(dir.filePath(typed), &stayedOpen);
        KEPMessageBox::pushAnswer(replace);

        preview->print();
        QCOMPARE(KEPModalRunner::runCount(), 1);
        QCOMPARE(KEPMessageBox::shown().size(), 1);
        QCOMPARE(KEPMessageBox::last().icon, QMessageBox::Question);
        // The question has the bare file name with its suffix and without the folder: typing
        // "report" asks about “report.pdf”.
        QCOMPARE(KEPMessageBox::last().text,
                 QStringLiteral("文件“%1”已存在，是否替换？").arg(written));
        QCOMPARE(KEPMessageBox::last().buttons,
                 (QStringList{QStringLiteral("确定"), QStringLiteral("取消")}));
        // Agreeing lets OK close the dialog; refusing brings the user back to it, where another
        // name could be typed.
        QCOMPARE(stayedOpen, !replace);
        // Typing "report" must not leave a second file of that name beside report.pdf.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
        if (replace) {
            QCOMPARE(pdfPages(path), preview->pageCount());
            QCOMPARE(KEPTest::modeOf(path), 0600);
        } else {
            QCOMPARE(KEPTest::fileHash(path), before);
        }
    }

    // The name typed over an existing report: the question names the file
    // that is then written, and "取消" leaves it as it was.
    void exportAsksAboutTheFileItReplaces_data()
    {
        // In the last row ".v2" is not the PDF suffix, so ".pdf" is appended and nothing is cut
        // off: "report.v2" gives "report.v2.pdf".
        KEPTest::addReplaceQuestionRows({
            {"without suffix", "report", "report.pdf"},
            {"with suffix", "report.pdf", "report.pdf"},
            {"suffix in capitals", "report.PDF", "report.PDF"},
            {"dotted name without suffix", "report.v2", "report.v2.pdf"},
        });
    }

    void exportAsksAboutTheFileItReplaces()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(bool, replace);
        Declaration declaration;
        QVERIFY(addStory(declaration, 1200));
        LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path());
        std::unique_ptr<KEPReport::PreviewReportWidget> preview(previewOf(report.engine()));
        QTemporaryDir dir;
        const QString path = dir.filePath(written);
        QVERIFY(KEPTest::writeFileBytes(path, "an earlier report"));
        const QByteArray before = KEPTest::fileHash(path);
        KEPTest::DialogAnswering answering;
        KEPFileDialog::pushFileName(dir.filePath(typed));
        KEPMessageBox::pushAnswer(replace);

        preview->printToPDF();
        QCOMPARE(KEPMessageBox::shown().size(), 1);
        QCOMPARE(KEPMessageBox::last().icon, QMessageBox::Question);
        // The quotation marks are part of what is searched for, so a longer name that merely
        // contains the expected one does not match.
        QVERIFY2(KEPMessageBox::last().text.contains(QStringLiteral("“%1”").arg(written)),
                 qPrintable(KEPMessageBox::last().text));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
        if (replace) {
            QCOMPARE(pdfPages(path), preview->pageCount());
        } else {
            QCOMPARE(KEPTest::fileHash(path), before);
        }
    }

    // "..." beside the file name opens the client's save dialog: its name
    // takes the suffix, its question is the only one, and the file named
    // there is written.
    void printDialogsFileChooserIsTheSaveDialog()
    {
        Declaration declaration;
        QVERIFY(addStory(declaration, 1200));
        LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path());
        std::unique_ptr<KEPReport::PreviewReportWidget> preview(previewOf(report.engine()));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.pdf"));
        QVERIFY(KEPTest::writeFileBytes(path, "an earlier report"));
        KEPTest::DialogAnswering answering;
        // Typed without the suffix, so the name has to be completed before the existing report.pdf
        // can be noticed.
        KEPFileDialog::pushFileName(dir.filePath(QStringLiteral("report")));
        // A single answer is enough, because pressing OK later must not ask again about a file
        // already agreed on in the chooser.
        KEPMessageBox::pushAnswer(true);
        KEPModalRunner::pushHandler([](QDialog *dialog) {
            auto *browse = dialog->findChild<QToolButton *>(QStringLiteral("fileBrowser"));
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            if (browse == nullptr || buttons == nullptr) {
                return int(QDialog::Rejected);
            }
            dialog->show();
            // A dialog of Qt's own would wait for a user: it is closed.
            QTimer::singleShot(2000, dialog, [] {
                if (QWidget *modal = QApplication::activeModalWidget()) {
                    modal->close();
                }
            });
            // Returns only when the chooser is done, so the chosen name is in place before OK is
            // pressed.
            browse->click();
            buttons->button(QDialogButtonBox::Ok)->click();
            return dialog->result();
        });

        preview->print();
        QCOMPARE(KEPFileDialog::askedFilters().size(), 1);
        QCOMPARE(KEPMessageBox::shown().size(), 1);
        QCOMPARE(KEPMessageBox::last().text, QStringLiteral("文件“report.pdf”已存在，是否替换？"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 QStringList{QStringLiteral("report.pdf")});
        QCOMPARE(pdfPages(path), preview->pageCount());
        QCOMPARE(KEPTest::modeOf(path), 0600);
    }

    // Both rows set the same printer, file and range; only the dialog's result differs.
    void printGoesThroughThePrintDialog_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("printed") << true;
        QTest::newRow("cancelled") << false;
    }

    void printGoesThroughThePrintDialog()
    {
        QFETCH(bool, accepted);
        Declaration declaration;
        QVERIFY(addStory(declaration, 1200));
        LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path());
        std::unique_ptr<KEPReport::PreviewReportWidget> preview(previewOf(report.engine()));
        QTemporaryDir dir;
        const QString output = dir.filePath(QStringLiteral("printed.pdf"));
        KEPTest::DialogAnswering answering;
        // The printer the user chose: here a PDF file, pages 2 to 4.
        answerPrintDialogWithRange(output, 2, 4, accepted);
        preview->print();
        QCOMPARE(KEPModalRunner::runCount(), 1);
        QVERIFY(KEPMessageBox::shown().isEmpty());
        // Pages 2, 3 and 4 make three. After a cancel there is no file, so the count is -1.
        QCOMPARE(pdfPages(output), accepted ? 3 : -1);
    }

    // A print to a file that names no file writes nothing and says so, in
    // the words of the one table.
    void printToAFileWithoutANameSaysSo()
    {
        Declaration declaration;
        QVERIFY(addStory(declaration, 1200));
        LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path());
        std::unique_ptr<KEPReport::PreviewReportWidget> preview(previewOf(report.engine()));
        KEPTest::DialogAnswering answering;
        KEPModalRunner::pushHandler([](QDialog *dialog) {
            auto *printDialog = qobject_cast<QPrintDialog *>(dialog);
            if (!printDialog) {
                return int(QDialog::Rejected);
            }
            // The order matters: an empty file name switches output to a file off in Qt, so the
            // PDF format is set after it. That leaves a print to a file without a name.
            printDialog->printer()->setOutputFileName(QString());
            printDialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            return int(QDialog::Accepted);
        });
        preview->print();
        QCOMPARE(KEPModalRunner::runCount(), 1);
        QCOMPARE(KEPMessageBox::shown().size(), 1);
        const KEPCauseText said = causeText(KEPFailure::of(KEPCause::NoFileName, QString()));
        QCOMPARE(KEPMessageBox::last().title, said.title);
        QCOMPARE(KEPMessageBox::last().text, said.text);
        QCOMPARE(KEPMessageBox::last().icon, QMessageBox::Warning);
        // The checks above compare the box with the table, and this one pins the table's wording,
        // so a change to the table is noticed as well.
        QCOMPARE(said.text, QStringLiteral("打印失败：没有文件名"));
    }

    // While a long report is laid out, the window goes on serving its
    // events (here a timer's), and says that the report is being made.
    void theWindowServesItsEventsWhileThePagesAreLaidOut()
    {
        Declaration declaration;
        QVERIFY(addStory(declaration, 400000));
        LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path());
        // Built by hand and not through previewOf(), since the label and the timer must be ready
        // before setReport() starts the layout.
        KEPReport::PreviewReportWidget preview;
        const QLabel *label = preview.findChild<QLabel *>(QStringLiteral("errorLabel"));
        int ticks = 0;
        QStringList said;
        QTimer timer;
        timer.setInterval(10);
        connect(&timer, &QTimer::timeout, this, [&] {
            ++ticks;
            // Texts are gathered only while the layout is under way, and each once, so many ticks
            // still give a list of one entry. The captures by reference hold because the timer is
            // declared after what it uses and is destroyed before it.
            if (!preview.isLaidOut() && !said.contains(label->text())) {
                said.append(label->text());
            }
        });
        timer.start();
        QElapsedTimer clock;
        clock.start();
        // Nothing between the timer's start and stop runs an event loop except this call, so any
        // tick counted was let through by the layout itself.
        preview.setReport(&report.engine());
        const qint64 took = clock.elapsed();
        timer.stop();
        QVERIFY(preview.isLaidOut());
        QVERIFY2(preview.pageCount() > 50, qPrintable(QString::number(preview.pageCount())));
        // A layout that held the thread would let no tick through; how many
        // come depends on the machine's load, so only several are asked.
        QVERIFY2(ticks >= 2, qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(ticks).arg(took)));
        QCOMPARE(said, QStringList{QStringLiteral("正在生成报表……")});
        // The label that carried the progress text is put away once there are pages to see.
        QVERIFY(label->isHidden());
    }

    // A report whose data cannot be read whole is no report: the preview
    // shows the cause's words in its place and in one box, and printing and
    // export refuse with the same words, writing nothing.
    void dataNotReadWholeIsShownWithItsCauseAndNotPrinted_data()
    {
        // "how" selects the fault set up in the test; "words" is the expected message, with %1 for
        // the declaration's path.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("words");
        QTest::newRow("wrong key")
            << QStringLiteral("key")
            << QStringLiteral("无法读取申报文件，文件可能已损坏或不是本客户端的申报文件：\n%1");
        QTest::newRow("a query fails")
            << QStringLiteral("query") << QStringLiteral("读取申报文件失败：%1");
        QTest::newRow("file held by another program")
            << QStringLiteral("held") << QStringLiteral("申报文件正被其他程序使用：%1");
    }

    void dataNotReadWholeIsShownWithItsCauseAndNotPrinted()
    {
        QFETCH(QString, how);
        QFETCH(QString, words);
        Declaration declaration;
        QVERIFY(addStory(declaration, 200));
        // The third argument is the key the report opens the file with; the tests that use the
        // right one leave it out.
        LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path(),
                            how == QLatin1String("key") ? QStringLiteral("wrong12")
                                                        : QString::fromLatin1(kKey));
        sqlite3 *holder = nullptr;
        // sqlite3_close() accepts a null handle, so the guard does no harm on the rows that open
        // nothing. It also closes the handle that a failed sqlite3_open() can leave behind.
        const auto release = qScopeGuard([&holder] { sqlite3_close(holder); });
        if (how == QLatin1String("query")) {
            // The engine's own connection reads the file; one of its tables is gone.
            QVERIFY(declaration.execute(QStringLiteral("DROP TABLE Declarer_ImEntHonor")));
        } else if (how == QLatin1String("held")) {
            // The file the client holds open (its connection lent), held by
            // another program once the report was asked for.
            report.provider().lend(declaration.handle());
            const QByteArray path = declaration.path().toUtf8();
            QCOMPARE(sqlite3_open(path.constData(), &holder), SQLITE_OK);
            // SQLCipher needs the key before the first statement on the connection, hence its
            // place between the open and the lock.
            QCOMPARE(sqlite3_key(holder, kKey, int(qstrlen(kKey))), SQLITE_OK);
            // EXCLUSIVE takes the lock at once and not at a first write, so the file is already
            // held when the preview starts to read.
            QCOMPARE(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        // Must exist before the preview does: setReport() shows a box itself when the data cannot
        // be read.
        KEPTest::DialogAnswering answering;
        std::unique_ptr<KEPReport::PreviewReportWidget> preview(previewOf(report.engine()));
        const QString said = words.arg(declaration.path());
        QCOMPARE(preview->pageCount(), 0);
        const QLabel *error = preview->findChild<QLabel *>(QStringLiteral("errorLabel"));
        QVERIFY(!error->isHidden());
        QCOMPARE(error->text(), said);
        QCOMPARE(KEPMessageBox::shown().size(), 1);
        QCOMPARE(KEPMessageBox::last().text, said);

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        // A name is ready even though no dialog may ask for it; an export that went ahead after
        // all would write there and be found out.
        KEPFileDialog::pushFileName(pdf);
        preview->print();
        preview->printToPDF();
        QCOMPARE(KEPModalRunner::runCount(), 0);
        QVERIFY(KEPFileDialog::askedFilters().isEmpty());
        // One box from building the preview, one from print() and one from printToPDF().
        QCOMPARE(KEPMessageBox::shown().size(), 3);
        for (const KEPMessageBox::Shown &box : KEPMessageBox::shown()) {
            QCOMPARE(box.text, said);
        }
        QVERIFY(!QFile::exists(pdf));
        // The engine's own export refuses too.
        QVERIFY(!report.engine().printToPdf(pdf));
        QVERIFY(!QFile::exists(pdf));
    }

    // Every failure of the report on every road is told in the client's own
    // words for its cause, in its boxes (counted) and in the preview's
    // place; the words the engine or Qt gave go to the log only.
    void reportFailuresAreToldInTheClientsOwnWords_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("words");
        // Counts all boxes from the preview's making onward. An unreadable template is told once
        // there and once more by export or print, which makes 2; a bad range leaves the preview
        // intact, so only the print's box is counted.
        QTest::addColumn<int>("boxes");
        const QString unmade = QStringLiteral("报表无法生成");
        const QString noTemplate = QStringLiteral("报表模板无法读取，无法生成报表");
        QTest::newRow("unreadable template, preview")
            << Road::Preview << Fault::UnreadableTemplate << unmade << noTemplate << 1;
        QTest::newRow("unreadable template, export")
            << Road::Export << Fault::UnreadableTemplate << unmade << noTemplate << 2;
        QTest::newRow("unreadable template, print to a file")
            << Road::PrintToFile << Fault::UnreadableTemplate << unmade << noTemplate << 2;
        QTest::newRow("no page in the range, print to a file")
            << Road::PrintToFile << Fault::NoPageInRange << QStringLiteral("打印失败")
            << QStringLiteral("所选页码范围内没有报表页面") << 1;
    }

    void reportFailuresAreToldInTheClientsOwnWords()
    {
        QFETCH(Road, road);
        QFETCH(Fault, fault);
        QFETCH(QString, title);
        QFETCH(QString, words);
        QFETCH(int, boxes);
        Declaration declaration;
        QVERIFY(addStory(declaration, 200));
        LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path());
        if (fault == Fault::UnreadableTemplate) {
            // Qt's XML reader names the fault in English; only the log has it.
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("report template not loaded")));
            // Two elements are opened and never closed, which no XML reader accepts as a whole
            // document.
            QByteArray broken("<report><page>");
            // The report was loaded with a good template a moment ago; the failed load must not
            // leave that one in use, as the preview below has to show no pages.
            QVERIFY(!report.engine().loadFromByteArray(&broken));
        }
        KEPTest::DialogAnswering answering;
        std::unique_ptr<KEPReport::PreviewReportWidget> preview(previewOf(report.engine()));
        const QLabel *label = preview->findChild<QLabel *>(QStringLiteral("errorLabel"));
        if (fault == Fault::UnreadableTemplate) {
            QCOMPARE(preview->pageCount(), 0);
            QVERIFY(!label->isHidden());
            QCOMPARE(label->text(), words);
        } else {
            QVERIFY(preview->pageCount() > 0);
        }
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        if (road == Road::Export) {
            KEPFileDialog::pushFileName(pdf);
            preview->printToPDF();
        } else if (road == Road::PrintToFile) {
            // A report that cannot be made is refused before the dialog.
            if (fault == Fault::NoPageInRange) {
                // Far beyond the few pages that a story of length 200 fills, so the range picks
                // none of them.
                answerPrintDialogWithRange(pdf, 90, 99);
                QTest::ignoreMessage(QtWarningMsg,
                                     QRegularExpression(QStringLiteral("no pages from 90 to 99")));
            }
            preview->print();
            // The unreadable template is refused with no dialog run; the bad range can only be
            // known after the dialog has returned it.
            QCOMPARE(KEPModalRunner::runCount(), fault == Fault::NoPageInRange ? 1 : 0);
        }
        QCOMPARE(KEPMessageBox::shown().size(), boxes);
        for (const KEPMessageBox::Shown &box : KEPMessageBox::shown()) {
            QCOMPARE(box.title, title);
            QCOMPARE(box.text, words);
            QVERIFY2(!hasForeignWords(box.title + box.text), qPrintable(box.text));
        }
        QVERIFY(!hasForeignWords(label->text()));
        // A failed road leaves no empty or partial PDF either.
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    // A device on which the painting cannot begin (a printer that refuses
    // the job; here a PDF writer whose file cannot be made) is the printer's
    // refusal, in the client's words.
    void aDeviceThatRefusesThePaintingIsTheCauseOfThePrint()
    {
        Declaration declaration;
        QVERIFY(addStory(declaration, 200));
        LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path());
        QTemporaryDir dir;
        // The parent folder is never created, so the writer cannot open its file and painting on
        // it cannot begin.
        QPdfWriter refusing(dir.filePath(QStringLiteral("no-such-folder/report.pdf")));
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("painting did not begin")));
        // The result converts to bool for success and carries the cause in failure, which
        // causeText() turns into the words for the user.
        const Printed refused = report.engine().printReport(&refusing);
        QVERIFY(!refused);
        QCOMPARE(refused.failure.cause, KEPCause::PrintRefused);
        const KEPCauseText said = causeText(refused.failure);
        QCOMPARE(said.title, QStringLiteral("打印失败"));
        QCOMPARE(said.text, QStringLiteral("打印机未能开始打印，请检查打印机后重试"));
        // The next print that works is no longer the refused one.
        QTemporaryDir out;
        QPdfWriter writer(out.filePath(QStringLiteral("report.pdf")));
        // The same engine prints to a working device, which shows that neither the refusal nor its
        // cause stays behind in it.
        const Printed printed = report.engine().printReport(&writer);
        QVERIFY(printed);
        QCOMPARE(printed.failure.cause, KEPCause::None);
    }
};

// Lets other files run these tests without seeing the class, which is defined only here; its moc
// output is included below for the same reason. The object has no parent, so the caller owns it.
QObject *newPreviewTests()
{
    return new PreviewTests;
}

#include "tst_preview.moc"
