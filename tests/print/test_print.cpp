/*
 * Checks the print preview dialog from construction through a modal run to destruction. The
 * preview widget exists only once exec() is under way, so whileRunning posts a check into the
 * dialog's own event loop, waits for the page layout and then closes the dialog. Checks mostly
 * copy what they see into locals, which the test compares after exec() has returned. The
 * destruction tests share a log that the provider and the destroyed signals write to.
 */
#include "KEPBlueButton.h"
#include "KEPPrintPreviewDialog.h"
#include "KEPReportEngine.h"
#include "KEPReportPreviewWidget.h"
#include "KEPTestSupport.h"

#include <QFile>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Writes into a shared log when it goes, so the order of destruction shows.
class LoggingProvider : public KEPReport::IDbCredentialsProvider
{
public:
    // The log is borrowed and has to outlive the provider, which writes to it last of all in its
    // destructor.
    explicit LoggingProvider(QStringList *log) : m_log(log) {}
    ~LoggingProvider() override { m_log->append(QStringLiteral("provider")); }
    QString getUserName(const QString &) override { return QString(); }
    QString getPassword(const QString &) override { return QString(); }

private:
    QStringList *m_log;
};

// The folder macro has to be a string literal, as it is joined with the file name at compile time.
QByteArray onePageTemplate()
{
    return KEPTest::readFileBytes(QStringLiteral(KEP_PRINT_FIXTURES "/onepage.lrxml"));
}

// Runs the dialog; the check runs inside its event loop and the dialog is
// closed right after, whatever the check found.
// The check runs once the preview's pages are laid out: the dialog serves
// its events meanwhile.
void whileRunning(KEPPrintPreviewDialog *dialog, const std::function<void()> &check)
{
    // The lambda below is copied into the timer and the connection. The shared flag keeps all
    // copies to one run, so a second layout signal can't click the buttons again.
    auto ran = std::make_shared<bool>(false);
    const std::function<void()> run = [dialog, check, ran] {
        if (*ran) {
            return;
        }
        *ran = true;
        check();
        dialog->reject();
    };
    // The timer fires inside exec(), the first moment at which there can be a preview to ask. With
    // the dialog as context it is dropped if the dialog goes first.
    QTimer::singleShot(0, dialog, [dialog, run] {
        KEPReport::PreviewReportWidget *preview = dialog->previewWidget();
        // A finished layout may not signal again, so waiting for it could hang the test. A missing
        // preview runs the check as well, which lets the test fail instead of waiting forever.
        if (preview == nullptr || preview->isLaidOut()) {
            run();
            return;
        }
        // Queued, so the check and the closing of the dialog run after the layout code has
        // returned and not in the middle of it.
        QObject::connect(preview, &KEPReport::PreviewReportWidget::laidOut, dialog, run,
                         Qt::QueuedConnection);
    });
    dialog->exec();
}

// Gives null if there is no push button of that name; most callers use the result unchecked.
QPushButton *button(QDialog *dialog, const char *name)
{
    return dialog->findChild<QPushButton *>(QLatin1String(name));
}

} // namespace

class PrintPreviewDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void placedOnAFifthOfTheScreen_data();
    void placedOnAFifthOfTheScreen();
    void builtWithEngineAndWithoutPreview();
    void escapeClosesTheDialog();
    void execOffersPrintingAndTheTwoFits();
    void buttonsReachThePreview();
    void previewGoesBeforeEngineBeforeProvider();
    void dialogNeverRunIsDestroyedCleanly();

private:
    // Lives for one test function or data row: init() makes it and cleanup() drops it, also after
    // a failure. Without the drop, the next one would be built while the old one still exists.
    std::unique_ptr<KEPTest::DialogAnswering> m_answering;
};

void PrintPreviewDialogTest::init()
{
    m_answering = std::make_unique<KEPTest::DialogAnswering>();
}

void PrintPreviewDialogTest::cleanup()
{
    m_answering.reset();
}

// A tenth of the screen stays free on each side and the dialog takes the remaining four fifths.
// Fractions are cut, not rounded: 1366 gives 136.6 and 1092.8, which become 136 and 1092.
void PrintPreviewDialogTest::placedOnAFifthOfTheScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QRect>("placed");
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QRect(192, 108, 1536, 864);
    QTest::newRow("1366 x 768, truncated") << QSize(1366, 768) << QRect(136, 76, 1092, 614);
}

void PrintPreviewDialogTest::placedOnAFifthOfTheScreen()
{
    QFETCH(QSize, screen);
    QFETCH(QRect, placed);
    QCOMPARE(KEPPrintPreviewDialog::geometryForScreen(screen), placed);
}

void PrintPreviewDialogTest::builtWithEngineAndWithoutPreview()
{
    KEPPrintPreviewDialog dialog(nullptr);
    QVERIFY(dialog.getReportEngine() != nullptr);
    // Construction makes the engine only; the preview comes with exec().
    QVERIFY(dialog.previewWidget() == nullptr);
    // A dialog with the minimise, maximise and close buttons (the toolkit
    // adds the title and system menu those need).
    const Qt::WindowFlags wanted = Qt::Dialog | Qt::WindowMinimizeButtonHint |
                                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
    // The sum of Dialog 0x3, minimise 0x4000, maximise 0x8000 and close 0x08000000.
    QCOMPARE(int(wanted), 0x0800C003);
    QCOMPARE(dialog.windowFlags() & wanted, wanted);
    QCOMPARE(dialog.windowType(), Qt::Dialog);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("打印预览"));
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    QVERIFY(dialog.isSizeGripEnabled());
    // The full screen is the measure, not the part left free by panels. Only the size is compared,
    // as the position is up to the window manager.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(dialog.size(), KEPPrintPreviewDialog::geometryForScreen(screen.size()).size());

    const QList<QPair<const char *, QString>> captions = {
        {"printButton", QStringLiteral("打印")},
        {"exportPDFButton", QStringLiteral("导出PDF")},
        {"fitWidthButton", QStringLiteral("适合页宽")},
        {"fitHeightButton", QStringLiteral("适合页高")},
    };
    for (const auto &caption : captions) {
        // The cast gives null for a missing button and for one of another class, so the one check
        // below covers both and names the button.
        auto *blue = qobject_cast<KEPBlueButton *>(button(&dialog, caption.first));
        QVERIFY2(blue != nullptr, caption.first);
        QCOMPARE(blue->text(), caption.second);
    }
}

// Escape closes the preview as it closes a row dialog, from the preview or
// from a button alike; nothing in it can be lost.
void PrintPreviewDialogTest::escapeClosesTheDialog()
{
    for (const char *focus : {"preview", "printButton"}) {
        KEPPrintPreviewDialog dialog(nullptr);
        QByteArray bytes = onePageTemplate();
        QVERIFY(dialog.getReportEngine()->loadFromByteArray(&bytes));
        bool stillOpen = false;
        // The preview can take the focus only once exec() has built it, hence the timer. The cast
        // gives both branches the common type QWidget.
        QTimer::singleShot(0, &dialog, [&dialog, focus] {
            QWidget *target = qstrcmp(focus, "preview") == 0
                                  ? static_cast<QWidget *>(dialog.previewWidget())
                                  : button(&dialog, focus);
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Escape);
        });
        // Whatever the key did, the run ends.
        QTimer::singleShot(2000, &dialog, [&dialog, &stillOpen] {
            stillOpen = dialog.isVisible();
            dialog.done(QDialog::Accepted);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QVERIFY2(!stillOpen, focus);
    }
}

void PrintPreviewDialogTest::execOffersPrintingAndTheTwoFits()
{
    KEPPrintPreviewDialog dialog(nullptr);
    KEPReport::ReportEngine *engine = dialog.getReportEngine();
    bool inSplitter = false;
    QStringList shown;
    // A failing QVERIFY in here would leave just the lambda and not the test, so the findings are
    // compared after the run.
    whileRunning(&dialog, [&] {
        inSplitter = dialog.previewWidget() != nullptr &&
                     dialog.previewWidget()->parentWidget() ==
                         dialog.findChild<QSplitter *>(QStringLiteral("splitter"));
        QList<QPushButton *> visible;
        for (const char *name :
             {"printButton", "exportPDFButton", "fitWidthButton", "fitHeightButton"}) {
            // A widget counts as visible only while its window is shown, so this has to be asked
            // during the run.
            if (button(&dialog, name)->isVisible()) {
                visible.append(button(&dialog, name));
            }
        }
        // Sorted from left to right, so the comparison below covers the order on screen as well as
        // which buttons show. The export button is missing there because it is hidden.
        std::sort(visible.begin(), visible.end(),
                  [](QPushButton *a, QPushButton *b) { return a->x() < b->x(); });
        for (QPushButton *b : qAsConst(visible)) {
            shown << b->objectName();
        }
    });
    QVERIFY(inSplitter);
    QCOMPARE(shown, QStringList({"printButton", "fitWidthButton", "fitHeightButton"}));
    // Running the dialog has to keep the engine, or a report loaded before exec() would be lost.
    QCOMPARE(dialog.getReportEngine(), engine);
}

void PrintPreviewDialogTest::buttonsReachThePreview()
{
    KEPPrintPreviewDialog dialog(nullptr);
    QByteArray bytes = onePageTemplate();
    QVERIFY(dialog.getReportEngine()->loadFromByteArray(&bytes));
    bool printDialogRan = false;
    // Answers the dialog opened by the print button and notes whether it is a print dialog.
    // Rejecting it cancels the printing.
    KEPModalRunner::pushHandler([&printDialogRan](QDialog *run) {
        printDialogRan = qobject_cast<QPrintDialog *>(run) != nullptr;
        return int(QDialog::Rejected);
    });
    qreal widthZoom = 0;
    qreal pageZoom = 0;
    int pages = 0;
    // Each click runs its slots before it returns, so the zoom can be read straight after it.
    whileRunning(&dialog, [&] {
        KEPReport::PreviewReportWidget *preview = dialog.previewWidget();
        pages = preview->pageCount();
        button(&dialog, "fitWidthButton")->click();
        widthZoom = preview->zoom();
        button(&dialog, "fitHeightButton")->click();
        pageZoom = preview->zoom();
        button(&dialog, "printButton")->click();
        // Hidden, but still wired to the export.
        button(&dialog, "exportPDFButton")->click();
    });
    QCOMPARE(pages, 1);
    // A portrait page in a landscape window: the whole page is smaller.
    QVERIFY2(pageZoom < widthZoom,
             qPrintable(QStringLiteral("%1 %2").arg(pageZoom).arg(widthZoom)));
    QVERIFY(printDialogRan);
    // The export has to ask for a file exactly once.
    QCOMPARE(KEPFileDialog::askedFilters().size(), 1);
    QVERIFY(KEPFileDialog::askedFilters().first().startsWith(QStringLiteral("导出PDF|")));
}

void PrintPreviewDialogTest::previewGoesBeforeEngineBeforeProvider()
{
    // Declared outside the inner block, so it outlives the dialog and everything that logs while
    // the dialog is torn down.
    QStringList log;
    {
        KEPPrintPreviewDialog dialog(nullptr);
        dialog.setCredentialsProvider(std::make_unique<LoggingProvider>(&log));
        // The destroyed signal comes from the QObject base destructor, after the engine's own
        // destructor has run.
        connect(dialog.getReportEngine(), &QObject::destroyed, this,
                [&log] { log << QStringLiteral("engine"); });
        // The preview has to be hooked up during the run, as it doesn't exist earlier.
        whileRunning(&dialog, [&] {
            connect(dialog.previewWidget(), &QObject::destroyed, this,
                    [&log] { log << QStringLiteral("preview"); });
        });
    }
    QCOMPARE(log, QStringList({"preview", "engine", "provider"}));
}

// Without exec() there is no preview, so the log holds just the engine and then the provider, in
// the same order as after a run.
void PrintPreviewDialogTest::dialogNeverRunIsDestroyedCleanly()
{
    QStringList log;
    {
        KEPPrintPreviewDialog dialog(nullptr);
        dialog.setCredentialsProvider(std::make_unique<LoggingProvider>(&log));
        connect(dialog.getReportEngine(), &QObject::destroyed, this,
                [&log] { log << QStringLiteral("engine"); });
    }
    QCOMPARE(log, QStringList({"engine", "provider"}));
}

// The test class is declared in a source file, so its moc output has to be included here, after
// the class.
QTEST_MAIN(PrintPreviewDialogTest)

#include "test_print.moc"
