/*
 * Drives the modal progress and loading dialogs and checks what a user and a running task see of
 * them. KEPProgressDialog::run blocks the test inside a modal loop while its task runs on a worker
 * thread, so a check is queued with whileOpen before run is called and executes inside that loop.
 * Semaphores hold the task until the check has looked. The check copies what it sees into locals
 * of the test, which are compared after run has returned. cleanup then confirms that no worker and
 * no current dialog is left for the next test.
 */
#include "KEPProgressDialog.h"
#include "KEPProgressDialogInner.h"
#include "StyleControlsTests.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <atomic>

namespace {

// Runs the check inside the modal loop of the dialog about to be opened.
void whileOpen(std::function<void()> check)
{
    // The zero timer cannot fire before an event loop spins, so this has to be called before run.
    // Lambdas may capture the test's locals by reference, because run keeps the test function on
    // the stack while they execute.
    QTimer::singleShot(0, std::move(check));
}

// Goes through the current dialog on every call, so it may be used only while a dialog is open;
// otherwise it would dereference null.
QProgressBar *bar()
{
    return KEPProgressDialog::getCurDialog()->findChild<QProgressBar *>();
}

QPushButton *cancelButton()
{
    return KEPProgressDialog::getCurDialog()->findChild<QPushButton *>();
}

// Processes events while it polls, so updates the worker has queued for the GUI thread can arrive.
// Gives false after five seconds.
bool waitUntil(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, 5000);
}

} // namespace

class TestProgressDialog : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void runGivesTheTasksResult_data();
    void runGivesTheTasksResult();
    void busyFormKeepsTheRequestedCancelButton_data();
    void busyFormKeepsTheRequestedCancelButton();
    void barRangeIsOneBeyondTheCount();
    void dialogTakesHalfTheParentsWidthAndCentresOnIt();
    void secondRunIsRefusedWithoutRunningItsTask();
    void cancelWaitsForTheTaskToStop();
    void closeAndEscapeAreIgnoredWhileTheTaskRuns();
    void progressCallsOutsideAnyDialogDoNothing();
    void loadingTextCyclesItsDots();
    void loadingIgnoresCloseAndReturnsAfterTheTask();
};

// Qt Test calls this after every test function, and after each row of those with data.
void TestProgressDialog::cleanup()
{
    // No worker may outlive its dialog.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(5000));
    // The cast gives both arguments of QCOMPARE the same type.
    QCOMPARE(KEPProgressDialog::getCurDialog(), static_cast<QDialog *>(nullptr));
}

void TestProgressDialog::runGivesTheTasksResult_data()
{
    QTest::addColumn<bool>("taskResult");
    QTest::newRow("success") << true;
    QTest::newRow("failure") << false;
}

void TestProgressDialog::runGivesTheTasksResult()
{
    QFETCH(bool, taskResult);
    // Atomic because the worker writes these and the GUI thread reads them.
    std::atomic_bool ran{false};
    std::atomic_bool onWorker{false};
    QThread *guiThread = QThread::currentThread();

    const bool result = KEPProgressDialog::run(
        nullptr, QStringLiteral("导出"), 3,
        [&]() {
            ran = true;
            onWorker = QThread::currentThread() != guiThread;
            return taskResult;
        },
        true);

    QCOMPARE(result, taskResult);
    QVERIFY(ran);
    QVERIFY(onWorker);
}

void TestProgressDialog::busyFormKeepsTheRequestedCancelButton_data()
{
    QTest::addColumn<bool>("showCancel");
    QTest::newRow("with cancel") << true;
    QTest::newRow("without cancel") << false;
}

void TestProgressDialog::busyFormKeepsTheRequestedCancelButton()
{
    QFETCH(bool, showCancel);
    // Starts with nothing to acquire, so the task blocks until the check releases it. If the check
    // never runs, tryAcquire gives up after five seconds, the task returns false and the test
    // fails instead of hanging.
    QSemaphore release;
    int minimum = -1;
    int maximum = -1;
    // Starts as the opposite of what is expected, so a check that never ran cannot pass.
    bool cancelShown = !showCancel;
    int width = 0;
    QString title;
    whileOpen([&]() {
        minimum = bar()->minimum();
        maximum = bar()->maximum();
        cancelShown = cancelButton()->isVisible();
        width = KEPProgressDialog::getCurDialog()->width();
        title = KEPProgressDialog::getCurDialog()->windowTitle();
        release.release();
    });

    QVERIFY(KEPProgressDialog::run(
        nullptr, QStringLiteral("请稍候"), -1, [&]() { return release.tryAcquire(1, 5000); },
        showCancel));

    // A count of -1 gives the range 0 to 0, which QProgressBar draws as a busy indicator without a
    // percentage.
    QCOMPARE(minimum, 0);
    QCOMPARE(maximum, 0);
    QCOMPARE(cancelShown, showCancel);
    QCOMPARE(width, 200);
    QCOMPARE(title, QStringLiteral("请稍候"));
}

void TestProgressDialog::barRangeIsOneBeyondTheCount()
{
    // Two-way handshake: the task signals that it has made its calls, then stays alive until the
    // check has read the widgets.
    QSemaphore reported;
    QSemaphore checked;
    int maximum = -1;
    int value = -1;
    QString label;
    whileOpen([&]() {
        // Blocks the GUI thread, so setLabelText and setValue must return on the worker without
        // waiting for that thread. A failing QVERIFY leaves only this lambda; checked is then
        // never released, the task times out and run gives false.
        QVERIFY(reported.tryAcquire(1, 5000));
        // The calls being made does not mean the bar has changed yet, so the value is awaited with
        // events running.
        QVERIFY(waitUntil([&]() { return bar()->value() == 10; }));
        maximum = bar()->maximum();
        value = bar()->value();
        label = KEPProgressDialog::getCurDialog()->findChild<QLabel *>()->text();
        checked.release();
    });

    QVERIFY(KEPProgressDialog::run(
        nullptr, QStringLiteral("导出"), 10,
        [&]() {
            KEPProgressDialog::setLabelText(QStringLiteral("第10项"));
            KEPProgressDialog::setValue(10);
            reported.release();
            return checked.tryAcquire(1, 5000);
        },
        false));

    // A count of 10 gives a maximum of 11, so reporting the tenth item still leaves the bar one
    // step short of full.
    QCOMPARE(maximum, 11);
    QCOMPARE(value, 10);
    QCOMPARE(label, QStringLiteral("第10项"));
}

void TestProgressDialog::dialogTakesHalfTheParentsWidthAndCentresOnIt()
{
    QWidget parent;
    parent.setGeometry(100, 100, 800, 600);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QSemaphore release;
    int width = 0;
    QPoint centre;
    whileOpen([&]() {
        QDialog *dialog = KEPProgressDialog::getCurDialog();
        width = dialog->width();
        centre = dialog->geometry().center();
        release.release();
    });

    QVERIFY(KEPProgressDialog::run(
        &parent, QStringLiteral("导出"), 5, [&]() { return release.tryAcquire(1, 5000); }, true));

    // Half of the parent's 800 pixels.
    QCOMPARE(width, 400);
    // The dialog's geometry is in screen coordinates, so the parent's rectangle is mapped to them
    // before the centres are compared.
    const QPoint parentCentre = QRect(parent.mapToGlobal(QPoint(0, 0)), parent.size()).center();
    // A move places the window frame, whose width the platform decides.
    QVERIFY((centre - parentCentre).manhattanLength() <= 8);
}

void TestProgressDialog::secondRunIsRefusedWithoutRunningItsTask()
{
    QSemaphore release;
    bool secondResult = true;
    std::atomic_bool secondRan{false};
    QDialog *first = nullptr;
    QDialog *duringSecond = nullptr;
    whileOpen([&]() {
        first = KEPProgressDialog::getCurDialog();
        // Called from within the first dialog's loop. The first task is released only further
        // down, so it is still running when the second run is refused.
        secondResult = KEPProgressDialog::run(
            nullptr, QStringLiteral("第二个"), 1,
            [&]() {
                secondRan = true;
                return true;
            },
            true);
        duringSecond = KEPProgressDialog::getCurDialog();
        release.release();
    });

    QVERIFY(KEPProgressDialog::run(
        nullptr, QStringLiteral("第一个"), 1, [&]() { return release.tryAcquire(1, 5000); }, true));

    QVERIFY(!secondResult);
    QVERIFY(!secondRan);
    // The refused run must leave the first dialog as the current one.
    QCOMPARE(duringSecond, first);
}

void TestProgressDialog::cancelWaitsForTheTaskToStop()
{
    // Any value within the bar's range that the bar does not hold already would do as a signal.
    constexpr int kSeenCancel = 42;
    QSemaphore canceledSeen;
    QSemaphore stop;
    bool buttonEnabledAfter = true;
    bool canceledAfter = false;
    bool openWhileTaskRuns = false;
    whileOpen([&]() {
        QVERIFY(!KEPProgressDialog::isCanceled());
        QTest::mouseClick(cancelButton(), Qt::LeftButton);
        buttonEnabledAfter = cancelButton()->isEnabled();
        canceledAfter = KEPProgressDialog::isCanceled();
        QVERIFY(canceledSeen.tryAcquire(1, 5000));
        // The task reports once it has seen the cancel; its report is
        // delivered after anything the click posted, so once the bar shows
        // it, a close the cancel had caused would have happened.
        QTRY_COMPARE(bar()->value(), kSeenCancel);
        openWhileTaskRuns = KEPProgressDialog::getCurDialog()->isVisible();
        stop.release();
    });

    const bool result = KEPProgressDialog::run(
        nullptr, QStringLiteral("导入"), 100,
        [&]() {
            // Polls from the worker; a click on the cancel button sets a flag and does not
            // interrupt the task.
            while (!KEPProgressDialog::isCanceled()) {
                QThread::msleep(1);
            }
            KEPProgressDialog::setValue(kSeenCancel);
            canceledSeen.release();
            // Finish the step under way before stopping.
            return !stop.tryAcquire(1, 5000);
        },
        true);

    QVERIFY(!result);
    QVERIFY(!buttonEnabledAfter);
    QVERIFY(canceledAfter);
    QVERIFY(openWhileTaskRuns);
}

void TestProgressDialog::closeAndEscapeAreIgnoredWhileTheTaskRuns()
{
    QSemaphore release;
    bool visibleAfterClose = false;
    bool canceledByKeys = true;
    whileOpen([&]() {
        QDialog *dialog = KEPProgressDialog::getCurDialog();
        // Covers the ways a user might dismiss the dialog: the close request, Escape, and Space or
        // Return, which could press the cancel button if it had the focus or were the default.
        dialog->close();
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTest::keyClick(dialog, Qt::Key_Space);
        QTest::keyClick(dialog, Qt::Key_Return);
        QCoreApplication::processEvents();
        visibleAfterClose = dialog->isVisible();
        canceledByKeys = KEPProgressDialog::isCanceled();
        release.release();
    });

    QVERIFY(KEPProgressDialog::run(
        nullptr, QStringLiteral("导出"), 1, [&]() { return release.tryAcquire(1, 5000); }, true));

    QVERIFY(visibleAfterClose);
    QVERIFY(!canceledByKeys);
}

void TestProgressDialog::progressCallsOutsideAnyDialogDoNothing()
{
    KEPProgressDialog::setLabelText(QStringLiteral("无"));
    KEPProgressDialog::setRange(0, 0);
    KEPProgressDialog::setValue(3);
    // Without a dialog the answer is canceled, so a loop that polls it comes to an end.
    QVERIFY(KEPProgressDialog::isCanceled());
    QCOMPARE(KEPProgressDialog::getCurDialog(), static_cast<QDialog *>(nullptr));
}

void TestProgressDialog::loadingTextCyclesItsDots()
{
    // The dialog is never executed here; the test calls updateContent itself instead of waiting
    // for ticks.
    KEPLoadingDialog dialog(nullptr, QStringLiteral("加载中"), []() {});
    const QPixmap background(QStringLiteral(":/image/resources/image/bk.png"));
    // A null pixmap would make the size comparison below meaningless.
    QVERIFY(!background.isNull());
    QCOMPARE(dialog.size(), background.size());
    auto *label = dialog.findChild<QLabel *>();
    QCOMPARE(label->text(), QStringLiteral("加载中."));

    QStringList shown;
    for (int tick = 0; tick < 11; ++tick) {
        // Called by name, so updateContent has to stay known to the meta-object system. Within one
        // thread the call is direct, and the label can be read straight after it.
        QMetaObject::invokeMethod(&dialog, "updateContent");
        shown << label->text();
    }

    // The constructor shows one dot. The first tick shows none, the tenth nine and the eleventh
    // none again, a cycle of ten.
    QCOMPARE(shown.first(), QStringLiteral("加载中"));
    QCOMPARE(shown.at(9), QStringLiteral("加载中........."));
    QCOMPARE(shown.at(10), QStringLiteral("加载中"));
}

void TestProgressDialog::loadingIgnoresCloseAndReturnsAfterTheTask()
{
    QSemaphore release;
    std::atomic_bool finished{false};
    bool visibleAfterClose = false;
    whileOpen([&]() {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog != nullptr);
        dialog->close();
        QTest::keyClick(dialog, Qt::Key_Escape);
        visibleAfterClose = dialog->isVisible();
        release.release();
    });

    KEPProgressDialog::showLoading(nullptr, QStringLiteral("加载中"), [&]() {
        // The task can finish only after the attempts to close, so finished being true also proves
        // that showLoading waited for it.
        if (release.tryAcquire(1, 5000)) {
            finished = true;
        }
    });

    QVERIFY(finished);
    QVERIFY(visibleAfterClose);
}

// A static object, constructed before main runs. The include below supplies the meta-object code a
// Q_OBJECT class in a .cpp file needs.
static RegisterStyleControlsTest<TestProgressDialog> registerTestProgressDialog;
#include "test_progressdialog.moc"
