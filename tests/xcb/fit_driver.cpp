// The client's own program, started as users start it, that judges its own
// main window once the window manager has maximised it: the short values of
// the window's pages (ShortValueFit) in every state the pages' answers give
// them. It prints, one line each, then ends:
//   window<TAB>frame width<TAB>frame height     the maximised window
//   state<TAB>name                              each state judged
//   short<TAB>shortfall                         each value not shown whole
//   judged<TAB>fields<TAB>states
//   boxes<TAB>judgments<TAB>boxes judged<TAB>boxes there<TAB>states
//                                               every box of every page, each
//                                               in every state of its page
//   box<TAB>title<TAB>text                      any message box it met
//   failed<TAB>why                              no window to judge
// The message boxes and modal windows answer through the dialog seams, so
// that nothing waits for a user.
#include "KEPApplication.h"
#include "KEPClientMain.h"
#include "KEPDialogs.h"
#include "KEPDriverOutput.h"
#include "KEPMainModel.h"
#include "KEPTestSupport.h"
#include "ShortValueFit.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTextStream>
#include <QThread>

namespace {

QTextStream &out()
{
    return KEPTest::driverOut();
}

// Whether the manager has framed the window and given its frame the work
// area, as it does a maximised window.
bool maximisedByTheManager(const QWidget *window)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    return window->isMaximized() && window->frameGeometry() == area &&
           window->geometry() != window->frameGeometry();
}

bool waitFor(const std::function<bool()> &done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    return true;
}

QDialog *openMainWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QDialog *>(widget);
            dialog != nullptr && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

int judgeTheWindow()
{
    QDialog *window = openMainWindow();
    if (window == nullptr) {
        out() << "failed\tno main window open\n";
        return 1;
    }
    if (!waitFor([window] { return maximisedByTheManager(window); }, 20000)) {
        out() << "failed\tthe window was not maximised by the manager\n";
        return 1;
    }
    KEPTest::settle();
    out() << "window\t" << window->frameGeometry().width() << '\t'
          << window->frameGeometry().height() << '\n';

    using namespace ShortValueFit;
    const qint64 item = KEPMainModel::getModel()->getRegistration().ShenBaoLeiXingBianMa;
    const QVector<ShortValue> values = shortValues(item);
    QList<QWidget *> pages;
    for (QWidget *page : leafPages(window)) {
        for (const ShortValue &value : values) {
            if (page->findChild<QWidget *>(value.field) != nullptr) {
                pages << page;
                break;
            }
        }
    }
    QStringList shortfalls;
    int judged = 0;
    int states = 0;
    judgeInEveryState(window, pages, values, showingAnswers(window, pages),
                      QStringLiteral("maximised"), &shortfalls, &judged, &states,
                      [](const QString &state) { out() << "state\t" << state << '\n'; });
    BoxesJudged boxes;
    judgeBoxesInEveryState(window, leafPages(window), QStringLiteral("maximised"), &shortfalls,
                           &boxes);
    for (const QString &shortfall : qAsConst(shortfalls)) {
        out() << "short\t" << shortfall << '\n';
    }
    out() << "judged\t" << judged << '\t' << states << '\n';
    out() << "boxes\t" << boxes.judged << '\t' << boxes.boxes.size() << '\t' << boxes.there.size()
          << '\t' << boxes.states << '\n';
    return 0;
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
    KEPApplication app(argc, argv);
    KEPMessageBox::setAnswering(true);
    KEPFileDialog::setAnswering(true);
    KEPModalRunner::setAnswering(true);
    const std::optional<int> exitCode = KEPClientMain::start(QCoreApplication::arguments());
    int code = exitCode.value_or(0);
    if (exitCode) {
        out() << "failed\tthe start ended with " << *exitCode << '\n';
    } else {
        code = judgeTheWindow();
    }
    for (const KEPMessageBox::Shown &box : KEPMessageBox::shown()) {
        out() << "box\t" << box.title << '\t' << QString(box.text).replace('\n', " | ") << '\n';
    }
    out().flush();
    return code;
}
