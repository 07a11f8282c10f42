/*
 * Drives the PDF viewer through its own controls, such as typed text, list items, actions and
 * buttons, and then compares the QPdfView behind them with the texts on show. makePdf builds the
 * input in memory and Viewer wraps it in a shown widget with its parts looked up. The document
 * loads from the event loop, so a test that needs pages has to wait for them first. Page numbers
 * run from 0 in the navigation and from 1 in the page field.
 */
#include "KEPPDFViewer.h"
#include "KEPPDFWidget.h"
#include "KEPPageSelector.h"
#include "KEPTestSupport.h"
#include "KEPZoomSelector.h"

#include <QAction>
#include <QBuffer>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigation>
#include <QPdfView>
#include <QPdfWriter>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

// Lets the enum travel in a QVariant, which the spies' recorded arguments and the "mode" test
// column need. It has to stand outside any namespace and before the first such use.
Q_DECLARE_METATYPE(QPdfView::ZoomMode)

namespace {

// Returns a PDF with the given number of pages, each with its own number as text. Beginning the
// painter already opens a page, so 0 still gives one blank page.
QByteArray makePdf(int pages)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        // The first page is open already. A newPage() for it too would put a blank page in front
        // and turn 3 pages into 4.
        if (page > 0) {
            writer.newPage();
        }
        painter.drawText(100, 100, QStringLiteral("page %1").arg(page + 1));
    }
    // Ending the painter writes the rest of the PDF into the buffer. The return value is taken
    // while painter and writer still live, so without this the bytes would be cut short.
    painter.end();
    return bytes;
}

// Replaces the whole text by key events, as a user would, and commits it with Return.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// The pointers belong to the widget and are valid as long as it is. They are not checked: a
// selector that isn't found crashes the constructor at the lookups below it.
struct Viewer
{
    explicit Viewer(const QByteArray &bytes) : widget(bytes)
    {
        view = widget.findChild<QPdfView *>(QStringLiteral("pdfView"));
        zoom = widget.findChild<KEPZoomSelector *>();
        pages = widget.findChild<KEPPageSelector *>();
        pageEdit = pages->findChild<QLineEdit *>();
        countLabel = pages->findChild<QLabel *>();
        // No events are processed on purpose here, so a test can still look at the state before
        // the document has loaded.
        widget.show();
    }

    KEPPDFWidget widget;
    QPdfView *view;
    KEPZoomSelector *zoom;
    KEPPageSelector *pages;
    QLineEdit *pageEdit;
    QLabel *countLabel;
};

} // namespace

class TestPdfViewer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void typedZoomTextsSetModeAndFactor_data();
    void typedZoomTextsSetModeAndFactor();
    void fitItemsSwitchTheZoomMode_data();
    void fitItemsSwitchTheZoomMode();
    void zoomFactorOnlyRewritesTheText();
    void viewerOpensAtHundredPercentAndZoomsByRootTwo();
    void zoomActionsStayWithinTheBounds();
    void pageSelectorFollowsTheDocument();
    void typedPageNumbersAreClamped_data();
    void typedPageNumbersAreClamped();
    void unreadableBytesLeaveAnEmptyView();
    void closingWhileTheViewRendersIsSafe();
    void modalViewerIsAMaximisedDialogTitledWithTheName();
};

void TestPdfViewer::initTestCase()
{
    // QSignalSpy can record an argument only if its type is registered at run time.
    qRegisterMetaType<QPdfView::ZoomMode>();
}

// A typed number is a percentage with or without the sign, so 150 gives 1.5. Text without a number
// falls back to 1.0. Out of range values end on the bound itself: 100000 would be a factor of 1000
// and becomes the maximum.
void TestPdfViewer::typedZoomTextsSetModeAndFactor_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("factor");

    QTest::newRow("number") << "150" << 1.5;
    QTest::newRow("percentage") << "150%" << 1.5;
    QTest::newRow("word") << "abc" << 1.0;
    QTest::newRow("zero is bounded") << "0" << KEPZoomSelector::minimumZoomFactor;
    QTest::newRow("negative is bounded") << "-40%" << KEPZoomSelector::minimumZoomFactor;
    QTest::newRow("huge is bounded") << "100000" << KEPZoomSelector::maximumZoomFactor;
}

void TestPdfViewer::typedZoomTextsSetModeAndFactor()
{
    QFETCH(QString, typed);
    QFETCH(double, factor);

    KEPZoomSelector selector;
    const int items = selector.count();
    QSignalSpy modes(&selector, &KEPZoomSelector::zoomModeChanged);
    QSignalSpy factors(&selector, &KEPZoomSelector::zoomFactorChanged);
    typeInto(selector.lineEdit(), typed);
    // Return ends the edit; the typed text becomes no item of the list.
    QCOMPARE(selector.count(), items);

    // The last emission counts, since that is the state a listener is left with. Even text that is
    // no number has to end in custom zoom.
    QVERIFY(!modes.isEmpty());
    QCOMPARE(modes.last().at(0).value<QPdfView::ZoomMode>(), QPdfView::CustomZoom);
    QVERIFY(!factors.isEmpty());
    QCOMPARE(factors.last().at(0).toDouble(), factor);
}

void TestPdfViewer::fitItemsSwitchTheZoomMode_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QPdfView::ZoomMode>("mode");

    QTest::newRow("适合页宽") << 0 << QPdfView::FitToWidth;
    QTest::newRow("适合页高") << 1 << QPdfView::FitInView;
}

// Runs on a whole viewer, so the path from the selector to the view is covered too. The spy starts
// after the viewer has opened; choosing a fit may then send a mode but no factor.
void TestPdfViewer::fitItemsSwitchTheZoomMode()
{
    QFETCH(int, index);
    QFETCH(QPdfView::ZoomMode, mode);

    Viewer viewer(makePdf(1));
    QSignalSpy factors(viewer.zoom, &KEPZoomSelector::zoomFactorChanged);
    viewer.zoom->setCurrentIndex(index);

    QCOMPARE(viewer.view->zoomMode(), mode);
    QVERIFY(factors.isEmpty());
}

// Setting a factor from outside changes the text alone. 0.125 is 12.5 percent and shows as 13%,
// while the current item stays the one reset() chose. As no signal goes out, the factor can't come
// back to the caller as a new request.
void TestPdfViewer::zoomFactorOnlyRewritesTheText()
{
    KEPZoomSelector selector;
    selector.reset();
    QSignalSpy modes(&selector, &KEPZoomSelector::zoomModeChanged);
    QSignalSpy factors(&selector, &KEPZoomSelector::zoomFactorChanged);

    selector.setZoomFactor(0.125);

    QCOMPARE(selector.currentText(), QStringLiteral("13%"));
    QCOMPARE(selector.currentIndex(), 8);
    QVERIFY(modes.isEmpty());
    QVERIFY(factors.isEmpty());
}

// Each step multiplies or divides by the root of two: 1.0 becomes 1.414 (141%), then 2.0 (200%),
// and one step out leads back to 141%. QCOMPARE allows doubles a tiny relative difference, so the
// rounding of the steps does no harm.
void TestPdfViewer::viewerOpensAtHundredPercentAndZoomsByRootTwo()
{
    Viewer viewer(makePdf(1));
    QCOMPARE(viewer.zoom->currentText(), QStringLiteral("100%"));
    QCOMPARE(viewer.view->zoomMode(), QPdfView::CustomZoom);
    QCOMPARE(viewer.view->zoomFactor(), 1.0);

    auto *zoomIn = viewer.widget.findChild<QAction *>(QStringLiteral("actionZoom_In"));
    zoomIn->trigger();
    QCOMPARE(viewer.view->zoomFactor(), 1.4142135623730951);
    QCOMPARE(viewer.zoom->currentText(), QStringLiteral("141%"));
    zoomIn->trigger();
    QCOMPARE(viewer.zoom->currentText(), QStringLiteral("200%"));

    viewer.widget.findChild<QAction *>(QStringLiteral("actionZoom_Out"))->trigger();
    QCOMPARE(viewer.zoom->currentText(), QStringLiteral("141%"));
}

// Twenty steps out would divide the factor by 1024 and forty steps in would multiply it by
// 1048576, so both runs go past the bounds. The view has to end exactly on the bound, not on the
// last whole step before it.
void TestPdfViewer::zoomActionsStayWithinTheBounds()
{
    Viewer viewer(makePdf(1));
    auto *zoomIn = viewer.widget.findChild<QAction *>(QStringLiteral("actionZoom_In"));
    auto *zoomOut = viewer.widget.findChild<QAction *>(QStringLiteral("actionZoom_Out"));
    for (int i = 0; i < 20; ++i) {
        zoomOut->trigger();
    }
    QCOMPARE(viewer.view->zoomFactor(), KEPZoomSelector::minimumZoomFactor);
    for (int i = 0; i < 40; ++i) {
        zoomIn->trigger();
    }
    QCOMPARE(viewer.view->zoomFactor(), KEPZoomSelector::maximumZoomFactor);
}

void TestPdfViewer::pageSelectorFollowsTheDocument()
{
    Viewer viewer(makePdf(3));
    // Built: nothing loaded yet.
    QCOMPARE(viewer.pageEdit->text(), QStringLiteral("0"));
    // Both texts have to be read before the next wait, which runs the event loop and lets the
    // document load.
    QCOMPARE(viewer.countLabel->text(), QStringLiteral("0"));

    QTRY_COMPARE(viewer.countLabel->text(), QStringLiteral("/ 3"));
    QCOMPARE(viewer.pageEdit->text(), QStringLiteral("1"));

    const auto buttons = viewer.pages->findChildren<QToolButton *>();
    // The buttons are told apart by their text, so their order among the children doesn't matter.
    QToolButton *previous =
        buttons.at(0)->text() == QLatin1String("<") ? buttons.at(0) : buttons.at(1);
    QToolButton *next = previous == buttons.at(0) ? buttons.at(1) : buttons.at(0);
    QVERIFY(!previous->isEnabled());
    QVERIFY(next->isEnabled());

    // The walk goes over indexes 0, 1, 2 and back to 1, with the field showing 2 at the end. Each
    // end of the document disables the button that would lead beyond it.
    next->click();
    QCOMPARE(viewer.view->pageNavigation()->currentPage(), 1);
    QCOMPARE(viewer.pageEdit->text(), QStringLiteral("2"));
    QVERIFY(previous->isEnabled());
    next->click();
    QVERIFY(!next->isEnabled());
    previous->click();
    QCOMPARE(viewer.pageEdit->text(), QStringLiteral("2"));
}

// Typed numbers count from 1 and the page column from 0. With 3 pages, 9 ends on index 2 and shows
// 3; text that is no number leaves the page and puts its number back.
void TestPdfViewer::typedPageNumbersAreClamped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("shown");

    QTest::newRow("inside") << "2" << 1 << "2";
    QTest::newRow("beyond the last") << "9" << 2 << "3";
    QTest::newRow("zero") << "0" << 0 << "1";
    QTest::newRow("negative") << "-4" << 0 << "1";
    QTest::newRow("letters restore the page") << "ab" << 1 << "2";
}

void TestPdfViewer::typedPageNumbersAreClamped()
{
    QFETCH(QString, typed);
    QFETCH(int, page);
    QFETCH(QString, shown);

    Viewer viewer(makePdf(3));
    QPdfPageNavigation *navigation = viewer.view->pageNavigation();
    QTRY_COMPARE(navigation->pageCount(), 3);
    // Starting in the middle, the clamped rows have to move to an end, and letters have to stay
    // rather than fall to the first page. The page can be set only once the count is known.
    navigation->setCurrentPage(1);

    typeInto(viewer.pageEdit, typed);

    QCOMPARE(navigation->currentPage(), page);
    QCOMPARE(viewer.pageEdit->text(), shown);
}

void TestPdfViewer::unreadableBytesLeaveAnEmptyView()
{
    Viewer viewer(QByteArrayLiteral("this is no pdf"));
    // The document reads the bytes behind the event loop: the view is empty
    // before that as well, so what is asserted waits for the refusal.
    QTRY_COMPARE(viewer.view->document()->status(), QPdfDocument::Error);
    QCOMPARE(viewer.view->pageNavigation()->pageCount(), 0);
    QCOMPARE(viewer.pageEdit->text(), QStringLiteral("0"));
    QCOMPARE(viewer.countLabel->text(), QStringLiteral("0"));
    for (QToolButton *button : viewer.pages->findChildren<QToolButton *>()) {
        QVERIFY(!button->isEnabled());
    }
    // Without pages there is nothing to clamp to, so the field goes back to 0 and not to 1.
    typeInto(viewer.pageEdit, QStringLiteral("2"));
    QCOMPARE(viewer.pageEdit->text(), QStringLiteral("0"));
}

void TestPdfViewer::closingWhileTheViewRendersIsSafe()
{
    for (int round = 0; round < 5; ++round) {
        auto viewer = std::make_unique<Viewer>(makePdf(3));
        QTRY_COMPARE(viewer->view->pageNavigation()->pageCount(), 3);
        // The new fit makes the view lay out its pages again. The reset follows without a return
        // to the event loop, so whatever was queued is still pending when the widget goes. Several
        // rounds are run because the timing varies.
        viewer->zoom->setCurrentIndex(0);
        viewer.reset();
    }
}

void TestPdfViewer::modalViewerIsAMaximisedDialogTitledWithTheName()
{
    KEPTest::DialogAnswering answering;
    Qt::WindowFlags flags;
    QString title;
    bool maximised = false;
    // A value no document can have, which tells a handler that never ran from one that saw no
    // pages.
    int pageCount = -1;
    // The handler stands in for the dialog's modal run. It only records, because the dialog may be
    // gone later and a failing QVERIFY can't return from a lambda that yields an int. The window
    // state is read before show(), so it is what the viewer asked for and not what the platform
    // made of it.
    KEPModalRunner::pushHandler([&](QDialog *dialog) {
        flags = dialog->windowFlags();
        title = dialog->windowTitle();
        maximised = dialog->windowState().testFlag(Qt::WindowMaximized);
        dialog->show();
        auto *view = dialog->findChild<QPdfView *>();
        // Waiting serves the events that load the document. A timeout needs no check of its own:
        // the count stays 0 and fails the comparison with 3.
        const bool loaded =
            QTest::qWaitFor([view]() { return view->pageNavigation()->pageCount() > 0; }, 5000);
        Q_UNUSED(loaded)
        pageCount = view->pageNavigation()->pageCount();
        return int(QDialog::Rejected);
    });

    // Has to return true although the handler rejects the dialog, so the result doesn't mirror how
    // the dialog was closed.
    QVERIFY(KEPPDFViewer::getViewer()->execDisplayPdfData(makePdf(3), QStringLiteral("合同.pdf")));

    QCOMPARE(KEPModalRunner::runCount(), 1);
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    const Qt::WindowFlags buttons =
        Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
    // Only these three hints are required; the platform or toolkit may add others.
    QCOMPARE(flags & buttons, buttons);
    QCOMPARE(title, QStringLiteral("合同.pdf"));
    QVERIFY(maximised);
    QCOMPARE(pageCount, 3);
    QCOMPARE(KEPPDFViewer::getViewer(), KEPPDFViewer::getViewer());
}

QTEST_MAIN(TestPdfViewer)
#include "test_pdfviewer.moc"
