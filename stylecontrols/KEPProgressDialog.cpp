/*
 * Runs a caller's task on a pool thread through QtConcurrent while a modal dialog keeps the GUI
 * thread's events flowing. Either dialog starts its task when first shown, and the finished signal
 * of its QFutureWatcher clears m_running and ends the dialog; until then close events are ignored.
 * The progress form is also published in currentDialog, so the static functions can reach it from
 * the task without being handed a pointer. What they change on widgets is passed to the dialog's
 * own thread.
 */
#include "KEPProgressDialog.h"

#include "KEPDialogEscFilter.h"
#include "KEPDialogs.h"
#include "KEPProgressDialogInner.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Written on the GUI thread only, before a dialog is shown and after its
// modal loop has ended; read by the task's thread in between.
std::atomic<KEPProgressInner *> currentDialog{nullptr};

const QString loadingDots = QStringLiteral("............");
constexpr int loadingTickMs = 200;
// Ticks show 0 to 9 dots in turn, so loadingDots must hold at least nine; at 200 ms a tick one
// cycle lasts two seconds.
constexpr int dotCycle = 10;
constexpr int progressHeight = 80;
constexpr int busyWidth = 200;
constexpr int busyHeight = 40;
// Width of a progress dialog that has no parent to take half of.
constexpr int unparentedWidth = 400;

// Runs the call at once on the dialog's thread, otherwise queues it there, so the worker never
// waits for the GUI. The call must capture its arguments by value, because it may run after the
// caller has returned. Calls still queued when the dialog is destroyed are dropped, since the
// dialog is their context object.
template <typename Call> void onDialogThread(QDialog *dialog, Call call)
{
    if (QThread::currentThread() == dialog->thread()) {
        call();
    } else {
        QMetaObject::invokeMethod(dialog, call, Qt::QueuedConnection);
    }
}

} // namespace

KEPLoadingDialog::KEPLoadingDialog(QWidget *parent, const QString &text, std::function<void()> task)
    : QDialog(parent), m_text(text), m_task(std::move(task)), m_label(new QLabel(this)),
      m_timer(new QTimer(this))
{
    auto *layout = new QVBoxLayout(this);
    m_label->setText(m_text + QLatin1Char('.'));
    m_label->setAlignment(Qt::AlignLeft);
    layout->addWidget(m_label, 1, Qt::AlignCenter);

    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    m_background.load(QStringLiteral(":/image/resources/image/bk.png"));
    // The window is frameless and translucent, so the picture gives it its visible shape and size;
    // if the picture does not load, the layout decides the size.
    if (!m_background.isNull()) {
        setFixedSize(m_background.size());
    }

    m_timer->setInterval(loadingTickMs);
    connect(m_timer, &QTimer::timeout, this, &KEPLoadingDialog::updateContent);
    m_timer->start();

    new KEPDialogEscFilter(this);
    connect(&m_watcher, &QFutureWatcher<void>::finished, this, [this]() {
        // Cleared before accept, so that closeEvent no longer refuses once the task has ended.
        m_running = false;
        accept();
    });
}

void KEPLoadingDialog::run()
{
    m_watcher.setFuture(QtConcurrent::run(m_task));
}

void KEPLoadingDialog::updateContent()
{
    const int dots = m_tickCount % dotCycle;
    ++m_tickCount;
    m_label->setText(m_text + loadingDots.left(dots));
}

void KEPLoadingDialog::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(0, 0, m_background);
    painter.end();
    QDialog::paintEvent(event);
}

void KEPLoadingDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Showing the dialog again must not start the task twice. m_running is set already here,
    // before the queued run() is reached, so a close event arriving in between is refused too.
    if (!m_started) {
        m_started = true;
        m_running = true;
        QMetaObject::invokeMethod(this, &KEPLoadingDialog::run, Qt::QueuedConnection);
    }
}

void KEPLoadingDialog::closeEvent(QCloseEvent *event)
{
    // The task still uses the dialog's copy of itself: only its end closes.
    if (m_running) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Qt::CustomizeWindowHint with only the title hint leaves out the close button of the title bar.
KEPProgressInner::KEPProgressInner(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint),
      m_label(new QLabel(QStringLiteral("准备中..."), this)), m_progressBar(new QProgressBar(this)),
      m_cancelButton(new QPushButton(QStringLiteral("取消"), this))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label, 0, Qt::AlignHCenter);
    layout->addWidget(m_progressBar);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(m_cancelButton);
    buttonRow->addSpacing(50);
    layout->addLayout(buttonRow);

    // The keyboard must not press the button either.
    m_cancelButton->setFocusPolicy(Qt::NoFocus);
    connect(m_cancelButton, &QPushButton::clicked, this, &KEPProgressInner::cancel);
    connect(&m_watcher, &QFutureWatcher<bool>::finished, this, [this]() {
        m_running = false;
        // The result is read only after finished, so result() does not block here; it becomes the
        // dialog code that KEPProgressDialog::run turns back into a bool.
        if (m_watcher.result()) {
            accept();
        } else {
            reject();
        }
    });

    // A parent 1000 pixels wide gives a dialog of 500 by 80.
    placeOnParent(parent != nullptr ? parent->width() / 2 : unparentedWidth, progressHeight);
}

void KEPProgressInner::setTask(std::function<bool()> task)
{
    m_task = std::move(task);
}

void KEPProgressInner::setCancelVisible(bool visible)
{
    m_cancelButton->setVisible(visible);
}

void KEPProgressInner::placeOnParent(int width, int height)
{
    resize(width, height);
    centreOnParent();
}

void KEPProgressInner::centreOnParent()
{
    QWidget *parent = parentWidget();
    QRect area;
    if (parent != nullptr) {
        area = QRect(parent->mapToGlobal(QPoint(0, 0)), parent->size());
    } else if (QScreen *screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    // Aligns the two centres: for an area of 1000 by 600 at the origin and a dialog of 500 by 80,
    // (499, 299) minus (249, 39) moves it to (250, 260).
    move(area.center() - rect().center());
}

// Only raises the flag. The dialog stays open until the task notices it through isCanceled and
// returns, and the task's return value, not the flag, decides between accept and reject. The
// disabled button shows that the press was taken.
void KEPProgressInner::cancel()
{
    m_cancelButton->setEnabled(false);
    m_canceled.store(true);
}

void KEPProgressInner::setValueInner(int nValue)
{
    m_progressBar->setValue(nValue);
}

void KEPProgressInner::setLabelTextInner(const QString &strLabelText)
{
    m_label->setText(strLabelText);
}

void KEPProgressInner::setRangeInner(int nMin, int nMax)
{
    m_progressBar->setRange(nMin, nMax);
}

void KEPProgressInner::keyPressEvent(QKeyEvent *event)
{
    // Neither Escape nor any other key closes the dialog while its task runs.
    event->accept();
}

void KEPProgressInner::showEvent(QShowEvent *event)
{
    // The layout may have grown the dialog beyond the size asked for.
    centreOnParent();
    QDialog::showEvent(event);
    // The task must have been set before the dialog is shown; without one, nothing is started
    // here.
    if (!m_running && m_task) {
        m_running = true;
        m_watcher.setFuture(QtConcurrent::run(std::move(m_task)));
        // A moved-from std::function is left in an unspecified state, so it is emptied explicitly;
        // a later show then finds no task to start.
        m_task = nullptr;
    }
}

void KEPProgressInner::closeEvent(QCloseEvent *event)
{
    if (m_running) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void KEPProgressDialog::showLoading(QWidget *parent, const QString &text,
                                    std::function<void()> task)
{
    // Without a task nothing would ever close the dialog.
    if (!task) {
        return;
    }
    KEPLoadingDialog dialog(parent, text, std::move(task));
    KEPModalRunner::exec(&dialog);
}

bool KEPProgressDialog::run(QWidget *parent, const QString &title, int n,
                            std::function<bool()> task, bool showCancel)
{
    if (currentDialog.load() != nullptr || !task) {
        return false;
    }
    auto *dialog = new KEPProgressInner(parent);
    // Published before setRange below, which finds the dialog through this pointer and would
    // otherwise do nothing.
    currentDialog.store(dialog);
    dialog->setWindowTitle(title);
    // With n = 9 the range is 0 to 10; with n = -1 it is 0 to 0, which Qt draws as a busy bar.
    setRange(0, n + 1);
    dialog->setTask(std::move(task));
    // Set after the range, because a maximum of 0 hides the button.
    dialog->setCancelVisible(showCancel);
    const int result = KEPModalRunner::exec(dialog);
    // deleteLater leaves the object alive until control is back in an event loop, so currentDialog
    // still points to a live dialog until it is cleared on the next line.
    dialog->deleteLater();
    currentDialog.store(nullptr);
    return result == QDialog::Accepted;
}

void KEPProgressDialog::setLabelText(const QString &text)
{
    if (KEPProgressInner *dialog = currentDialog.load()) {
        onDialogThread(dialog, [dialog, text]() { dialog->setLabelTextInner(text); });
    }
}

void KEPProgressDialog::setRange(int minimum, int maximum)
{
    if (KEPProgressInner *dialog = currentDialog.load()) {
        onDialogThread(dialog, [dialog, minimum, maximum]() {
            if (maximum == 0) {
                dialog->setCancelVisible(false);
                dialog->placeOnParent(busyWidth, busyHeight);
            }
            dialog->setRangeInner(minimum, maximum);
        });
    }
}

void KEPProgressDialog::setValue(int value)
{
    if (KEPProgressInner *dialog = currentDialog.load()) {
        onDialogThread(dialog, [dialog, value]() { dialog->setValueInner(value); });
    }
}

bool KEPProgressDialog::isCanceled()
{
    // Pointer and flag are both atomic, so a polling task reads them directly from its own thread
    // without going through the event loop.
    KEPProgressInner *dialog = currentDialog.load();
    return dialog == nullptr || dialog->isCanceled();
}

QDialog *KEPProgressDialog::getCurDialog()
{
    return currentDialog.load();
}
