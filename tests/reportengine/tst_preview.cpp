#include "KEPReportEngine.h"
#include "KEPReportPreviewWidget.h"
#include "KEPTestSupport.h"
#include "ReportFixture.h"
#include "ReportTests.h"

#include <QFile>
#include <QLabel>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QDialog>
#include <QVBoxLayout>

#include <sys/stat.h>

#include <memory>

using namespace ReportFixture;

namespace {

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
    auto preview = std::make_unique<KEPReport::PreviewReportWidget>(parent);
    preview->setReport(&engine);
    return preview;
}

int pdfPages(const QString &path)
{
    QPdfDocument document;
    return document.load(path) == QPdfDocument::NoError ? document.pageCount() : -1;
}

} // namespace

class PreviewTests : public QObject
{
    Q_OBJECT

private slots:
    void previewIsBuiltAndDestroyedWithoutExec()
    {
        Declaration declaration;
        QVERIFY(addStory(declaration, 3000));
        LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path());
        std::unique_ptr<KEPReport::PreviewReportWidget> preview(previewOf(report.engine()));
        QVERIFY(!preview->parent());
        QCOMPARE(preview->pageCount(), report.layout().pages.size());
        QVERIFY(preview->pageCount() > 4);
        QVERIFY(preview->findChild<QLabel *>(QStringLiteral("errorLabel"))->isHidden());
        preview->resize(900, 700);
        preview->show();
        QVERIFY(!preview->grab().isNull());
        preview.reset();
    }

    void previewSurvivesItsEngine()
    {
        Declaration declaration;
        QVERIFY(addStory(declaration, 100));
        std::unique_ptr<KEPReport::PreviewReportWidget> preview;
        {
            LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path());
            preview = previewOf(report.engine());
        }
        preview->resize(600, 500);
        QVERIFY(!preview->grab().isNull());
        KEPTest::DialogAnswering answering;
        preview->print();
        preview->printToPDF();
        QCOMPARE(KEPModalRunner::runCount(), 0);
        QVERIFY(KEPFileDialog::askedFilters().isEmpty());
    }

    void slotsConnectByName()
    {
        Declaration declaration;
        LoadedReport report(QStringLiteral("bands.lrxml"), declaration.path());
        std::unique_ptr<KEPReport::PreviewReportWidget> preview(previewOf(report.engine()));
        QPushButton button;
        for (const char *slot : {SLOT(print()), SLOT(printToPDF()), SLOT(fitWidth()), SLOT(fitPage())}) {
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
        QVERIFY(QTest::qWaitForWindowExposed(preview.get()));
        const QWidget *viewport = preview->findChild<QScrollArea *>(QStringLiteral("pageArea"))->viewport();
        const qreal a4Width = 2100 / 254.0 * preview->logicalDpiX();
        const qreal a4Height = 2970 / 254.0 * preview->logicalDpiY();

        preview->fitPage();
        QVERIFY(a4Height * preview->zoom() <= viewport->height());
        QVERIFY(a4Height * preview->zoom() > viewport->height() - 40);
        const qreal pageZoom = preview->zoom();

        preview->fitWidth();
        QVERIFY(a4Width * preview->zoom() <= viewport->width());
        QVERIFY(a4Width * preview->zoom() > viewport->width() - 40);
        QVERIFY(preview->zoom() > pageZoom);

        // The fit holds when the window is resized.
        preview->resize(700, 500);
        QTest::qWait(10);
        QVERIFY(a4Width * preview->zoom() <= viewport->width());
        QVERIFY(a4Width * preview->zoom() > viewport->width() - 40);
        QVERIFY(!preview->grab().isNull());
    }

    void firstShowInADialogFitsTheWidth()
    {
        Declaration declaration;
        QVERIFY(addStory(declaration, 1200));
        LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path());
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        KEPReport::PreviewReportWidget *preview = previewOf(report.engine(), &dialog).release();
        layout->addWidget(preview);
        dialog.resize(900, 700);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QWidget *viewport = preview->findChild<QScrollArea *>(QStringLiteral("pageArea"))->viewport();
        const qreal a4Width = 2100 / 254.0 * preview->logicalDpiX();
        QTRY_VERIFY(a4Width * preview->zoom() > viewport->width() - 40);
        QVERIFY(a4Width * preview->zoom() <= viewport->width());
    }

    void printToPdfAsksForAFile_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("written");
        QTest::newRow("name without extension") << QStringLiteral("申报书") << QStringLiteral("申报书.pdf");
        QTest::newRow("name with extension") << QStringLiteral("report.PDF") << QStringLiteral("report.PDF");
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
        if (!answer.isEmpty()) {
            KEPFileDialog::pushFileName(dir.filePath(answer));
        }
        preview->printToPDF();
        QCOMPARE(KEPFileDialog::askedFilters().size(), 1);
        QVERIFY(KEPMessageBox::shown().isEmpty());
        if (written.isEmpty()) {
            QVERIFY(QDir(dir.path()).isEmpty());
        } else {
            QCOMPARE(pdfPages(dir.filePath(written)), preview->pageCount());
        }
    }

    void exportedPdfIsTheOwnersAloneWhateverTheUmask_data()
    {
        // Through the print dialog's file output, or the export.
        QTest::addColumn<bool>("printed");
        // The mode of a file already at the chosen path, -1 for none.
        QTest::addColumn<int>("existing");
        QTest::addColumn<int>("expected");
        for (const bool printed : {false, true}) {
            const char *road = printed ? "printed to a file" : "exported";
            QTest::addRow("%s, a new file", road) << printed << -1 << 0600;
            // An existing file's mode is never widened, nor changed.
            QTest::addRow("%s, an existing file of mode 640", road) << printed << 0640 << 0640;
        }
    }

    void exportedPdfIsTheOwnersAloneWhateverTheUmask()
    {
        QFETCH(bool, printed);
        QFETCH(int, existing);
        QFETCH(int, expected);
        const KEPTest::CarelessUmask umask;
        Declaration declaration;
        QVERIFY(addStory(declaration, 1200));
        LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path());
        std::unique_ptr<KEPReport::PreviewReportWidget> preview(previewOf(report.engine()));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("申报书.pdf"));
        if (existing >= 0) {
            QVERIFY(KEPTest::writeFileBytes(path, "an earlier report"));
            QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(existing)) == 0);
        }
        KEPTest::DialogAnswering answering;
        if (printed) {
            // "打印到文件(PDF)" in the print dialog, the file named there.
            KEPModalRunner::pushHandler([&path](QDialog *dialog) {
                auto *printDialog = qobject_cast<QPrintDialog *>(dialog);
                if (!printDialog) {
                    return int(QDialog::Rejected);
                }
                printDialog->printer()->setOutputFormat(QPrinter::PdfFormat);
                printDialog->printer()->setOutputFileName(path);
                return int(QDialog::Accepted);
            });
            preview->print();
            QCOMPARE(KEPModalRunner::runCount(), 1);
        } else {
            KEPFileDialog::pushFileName(path);
            preview->printToPDF();
        }
        // The export asks before it replaces the earlier report, "确定".
        QCOMPARE(KEPMessageBox::shown().size(), printed || existing < 0 ? 0 : 1);
        QCOMPARE(pdfPages(path), preview->pageCount());
        QCOMPARE(KEPTest::modeOf(path), expected);
        if (existing >= 0) {
            return;
        }
        const QString noOtherUser = KEPTest::noOtherUser();
        if (!noOtherUser.isEmpty()) {
            QSKIP(qPrintable(noOtherUser));
        }
        QVERIFY(KEPTest::letOtherUsersThrough(dir.path()));
        QVERIFY(KEPTest::otherUserCanRead(dir.path()));
        QVERIFY(!KEPTest::otherUserCanRead(path));
    }

    // The name typed over an existing report: the question names the file
    // that is then written, and "取消" leaves it as it was.
    void exportAsksAboutTheFileItReplaces_data()
    {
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
        QVERIFY2(KEPMessageBox::last().text.contains(QStringLiteral("“%1”").arg(written)),
                 qPrintable(KEPMessageBox::last().text));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
        if (replace) {
            QCOMPARE(pdfPages(path), preview->pageCount());
        } else {
            QCOMPARE(KEPTest::fileHash(path), before);
        }
    }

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
        KEPModalRunner::pushHandler([&](QDialog *dialog) {
            auto *printDialog = qobject_cast<QPrintDialog *>(dialog);
            if (!printDialog) {
                return int(QDialog::Rejected);
            }
            // The printer the user chose: here a PDF file, pages 2 to 4.
            printDialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            printDialog->printer()->setOutputFileName(output);
            printDialog->printer()->setPrintRange(QPrinter::PageRange);
            printDialog->printer()->setFromTo(2, 4);
            return int(accepted ? QDialog::Accepted : QDialog::Rejected);
        });
        preview->print();
        QCOMPARE(KEPModalRunner::runCount(), 1);
        QVERIFY(KEPMessageBox::shown().isEmpty());
        QCOMPARE(pdfPages(output), accepted ? 3 : -1);
    }

    void unreadableDataIsShownAndNotPrinted()
    {
        Declaration declaration;
        LoadedReport report(QStringLiteral("pages.lrxml"), declaration.path(), QStringLiteral("wrong12"));
        std::unique_ptr<KEPReport::PreviewReportWidget> preview(previewOf(report.engine()));
        QCOMPARE(preview->pageCount(), 0);
        const QLabel *error = preview->findChild<QLabel *>(QStringLiteral("errorLabel"));
        QVERIFY(!error->isHidden());
        QVERIFY(error->text().contains(QStringLiteral("PrintView")));
        KEPTest::DialogAnswering answering;
        preview->print();
        preview->printToPDF();
        QCOMPARE(KEPModalRunner::runCount(), 0);
        QVERIFY(KEPFileDialog::askedFilters().isEmpty());
        QCOMPARE(KEPMessageBox::shown().size(), 2);
        QCOMPARE(KEPMessageBox::last().title, QStringLiteral("提示"));
        QVERIFY(KEPMessageBox::last().text.contains(QStringLiteral("PrintView")));
    }
};

QObject *newPreviewTests()
{
    return new PreviewTests;
}

#include "tst_preview.moc"
