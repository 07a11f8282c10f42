#include "KEPTestSupport.h"
#include "KEPUserCommit.h"
#include "StyleControlsTests.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// A window with an editable key box holding "A" and a line edit to move
// the focus to; the watcher counts the user rule's runs.
struct WatchedBox
{
    WatchedBox()
    {
        auto *layout = new QVBoxLayout(&window);
        box = new QComboBox(&window);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("中国香港")});
        other = new QLineEdit(&window);
        layout->addWidget(box);
        layout->addWidget(other);
        new KEPComboCommitWatcher(box, [this](const QString &, const QString &) { ++runs; });
    }

    QWidget window;
    QWidget elsewhere;
    QComboBox *box;
    QLineEdit *other;
    int runs = 0;
};

// One step of a user or of the program on the box; false when the step is
// unknown or could not be made.
bool act(WatchedBox &form, const QString &step)
{
    const QString verb = step.section(QLatin1Char(' '), 0, 0);
    const QString text = step.section(QLatin1Char(' '), 1);
    QLineEdit *editor = form.box->lineEdit();
    if (verb == QLatin1String("focus")) {
        form.box->setFocus(Qt::TabFocusReason);
        return form.box->hasFocus();
    }
    if (verb == QLatin1String("type")) {
        // As an input method commits text over the selection.
        editor->selectAll();
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(form.box, &commit);
        return form.box->currentText() == text;
    }
    if (verb == QLatin1String("return")) {
        QTest::keyClick(editor, Qt::Key_Return);
        return true;
    }
    if (verb == QLatin1String("leave")) {
        form.other->setFocus(Qt::TabFocusReason);
        return form.other->hasFocus();
    }
    if (verb == QLatin1String("leaveWindow")) {
        form.elsewhere.show();
        QApplication::setActiveWindow(&form.elsewhere);
        return !form.box->hasFocus();
    }
    if (verb == QLatin1String("save")) {
        endFocusedEdit(&form.window);
        return form.box->hasFocus();
    }
    if (verb == QLatin1String("openList")) {
        // The window made active by the platform may be the list itself.
        form.box->showPopup();
        QTest::qWait(50);
        return form.box->view()->isVisible();
    }
    if (verb == QLatin1String("closeList")) {
        form.box->hidePopup();
        QTest::qWait(50);
        return !form.box->view()->isVisible();
    }
    if (verb == QLatin1String("choose")) {
        return KEPTest::chooseEntry(form.box, text);
    }
    if (verb == QLatin1String("set")) {
        form.box->setCurrentText(text);
        return true;
    }
    if (verb == QLatin1String("fill")) {
        form.box->setCurrentText(text);
        KEPComboCommitWatcher::takeFilledValuesBelow(&form.window);
        return true;
    }
    if (verb == QLatin1String("wheel")) {
        // Over the box, which has not the focus.
        const QPoint at = form.box->rect().center();
        QWheelEvent wheel(QPointF(at), QPointF(form.box->mapToGlobal(at)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form.box, &wheel);
        return !form.box->hasFocus();
    }
    if (verb == QLatin1String("shortcut")) {
        QKeyEvent shortcut(QEvent::ShortcutOverride, Qt::Key_S, Qt::AltModifier);
        QApplication::sendEvent(form.box, &shortcut);
        return !form.box->hasFocus();
    }
    return false;
}

} // namespace

class TestCommitWatcher : public QObject
{
    Q_OBJECT

private slots:
    void theUserRuleRunsOncePerCommittedChange_data();
    void theUserRuleRunsOncePerCommittedChange();
};

void TestCommitWatcher::theUserRuleRunsOncePerCommittedChange_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("runs");

    QTest::newRow("typed, not yet ended") << QStringList{"focus", "type B"} << 0;
    QTest::newRow("typed and left") << QStringList{"focus", "type B", "leave"} << 1;
    QTest::newRow("typed, Return, left") << QStringList{"focus", "type B", "return", "leave"} << 1;
    QTest::newRow("Chinese typed and left") << QStringList{"focus", "type 中国香港", "leave"} << 1;
    QTest::newRow("typed back and left") << QStringList{"focus", "type B", "type A", "leave"} << 0;
    QTest::newRow("typed, ended by a save") << QStringList{"focus", "type B", "save"} << 1;
    QTest::newRow("typed, saved, left") << QStringList{"focus", "type B", "save", "leave"} << 1;
    QTest::newRow("typed, window left") << QStringList{"focus", "type B", "leaveWindow"} << 1;
    // A text the list does not hold: one it holds is taken as chosen when
    // the list opens, as Qt's box takes it.
    QTest::newRow("typed, own list opened") << QStringList{"focus", "type C", "openList"} << 0;
    QTest::newRow("typed, own list opened and closed, left")
        << QStringList{"focus", "type C", "openList", "closeList", "leave"} << 1;
    QTest::newRow("chosen from the list") << QStringList{"choose B"} << 1;
    QTest::newRow("chosen, then left") << QStringList{"choose B", "focus", "leave"} << 1;
    QTest::newRow("set by the program, passed through")
        << QStringList{"set B", "focus", "leave"} << 0;
    QTest::newRow("typed, then filled, left")
        << QStringList{"focus", "type B", "fill 中国香港", "leave"} << 0;
    QTest::newRow("wheel without focus, set, passed through")
        << QStringList{"leave", "wheel", "set B", "focus", "leave"} << 0;
    QTest::newRow("shortcut without focus, filled, passed through")
        << QStringList{"leave", "shortcut", "fill B", "focus", "leave"} << 0;
    QTest::newRow("saved without an edit") << QStringList{"focus", "save", "leave"} << 0;
}

// The user rule runs once for each value the user commits that differs from
// the one before the act, whichever way the edit ends; the program's values,
// input that reaches a box without the focus and a fill run nothing.
void TestCommitWatcher::theUserRuleRunsOncePerCommittedChange()
{
    QFETCH(QStringList, steps);
    QFETCH(int, runs);
    WatchedBox form;
    form.box->setCurrentText(QStringLiteral("A"));
    form.window.show();
    QApplication::setActiveWindow(&form.window);
    QVERIFY(QTest::qWaitForWindowActive(&form.window));

    for (const QString &step : steps) {
        QVERIFY2(act(form, step), qPrintable(step));
    }

    QCOMPARE(form.runs, runs);
}

static RegisterStyleControlsTest<TestCommitWatcher> registerTestCommitWatcher;
#include "test_commitwatcher.moc"
