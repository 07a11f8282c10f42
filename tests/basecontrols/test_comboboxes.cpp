/*
 * Drives the KEP combo boxes with key, mouse, wheel and focus events and checks what a user would
 * find afterwards: the text, the items, the mark on an unfitting entry and the width of the
 * drop-down. Data slots hand a factory to the test slot that shares their name, so one test body
 * runs against several box classes. Tests that depend on the focus make their form the active
 * window first, then type into the box and end the edit by Return or by moving the focus to a line
 * edit beside it. The box's state is compared after that, because judging an entry belongs to the
 * end of the edit.
 */
#include "KEPComboBoxes.h"
#include "KEPControlAdapter.h"
#include "KEPTestRegistry.h"
#include "KEPTestSupport.h"
#include "KEPTyping.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

using ComboFactory = std::function<QComboBox *(QWidget *)>;
// QTest columns and QFETCH store their values in a QVariant, which takes a std::function only once
// its type is declared as a metatype.
Q_DECLARE_METATYPE(ComboFactory)

namespace {

// Whether the widget took the wheel turn; an event it leaves is passed on to
// the form around it.
bool sendWheel(QWidget *widget)
{
    // The event carries the centre twice, in the widget's own coordinates and in those of the
    // screen, as a real wheel turn does.
    const QPoint centre = widget->rect().center();
    // The angle delta counts eighths of a degree, so -120 is one notch of 15 degrees towards the
    // user, which moves a combo box on by one item, for example from index 0 to index 1.
    QWheelEvent event(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers at once and leaves the event on the stack, so its accepted flag can be
    // read afterwards. The flag speaks for the box because the form around it is a plain QWidget,
    // which ignores wheel events.
    QApplication::sendEvent(widget, &event);
    return event.isAccepted();
}

// Walks the completer's matches for its present prefix. setCurrentRow returns false for a row past
// the last match, which ends the loop, and already for row 0 when nothing matches, which gives an
// empty list. The walk moves the completer's current row.
QStringList completions(QCompleter *completer)
{
    QStringList list;
    for (int row = 0; completer->setCurrentRow(row); ++row)
        list << completer->currentCompletion();
    return list;
}

using KEPTest::isMarked;

// Closes the list of matching items that typing opened, as a user does
// before ending the edit with no item chosen.
void hideCompletions(QComboBox *box)
{
    // A box that is not editable has no completer, and one that completes inline has no popup to
    // hide, so both are ruled out before popup() is used.
    QCompleter *completer = box->completer();
    if (completer != nullptr && completer->completionMode() == QCompleter::PopupCompletion)
        completer->popup()->hide();
    // Offscreen, no window becomes active again by itself.
    QApplication::setActiveWindow(box->window());
}

// Types into the box as a user does: click into it, clear it, type, and
// close the list of matches without choosing one.
void typeInto(QComboBox *box, const QString &text)
{
    // The focus arrives through the event loop, hence the waiting check. QTRY_VERIFY returns from
    // the function it stands in, so this helper has to return void, and a failure here ends the
    // helper and not the test that called it.
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    // The box may already show its first item; without clearing, the typed text would be added to
    // that.
    box->lineEdit()->clear();
    typeText(box, text);
    hideCompletions(box);
}

// Shows the window and waits until it is active. A widget has the focus only inside the active
// window, so the focus checks in the tests would time out without this. Returns false when the
// wait runs out, which the callers turn into a failure with QVERIFY.
bool activate(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// fills a table, and the slot without the ending runs once for each row of it.
class ComboBoxesTest : public QObject
{
    Q_OBJECT

private slots:
    void wheelTurnsItemsOnlyWhileFocused();
    void tabNeverEntersAComboBox_data();
    void tabNeverEntersAComboBox();
    void returnEndsTheEditAsLeavingDoes_data();
    void returnEndsTheEditAsLeavingDoes();
    void returnInTheListOfMatchesKeepsTheText_data();
    void returnInTheListOfMatchesKeepsTheText();
    void unlistedTextIsMarkedWhereAnItemIsDue_data();
    void unlistedTextIsMarkedWhereAnItemIsDue();
    void leavingKeepsATypedText();
    void autoMatchListsItemsContainingTheText_data();
    void autoMatchListsItemsContainingTheText();
    void addItemsReplacesTheList();
    void clearThenAddItemsShowsOnlyTheNewItems();
    void popupIsAsWideAsTheWidestItem_data();
    void popupIsAsWideAsTheWidestItem();
    void runTimeClassNames_data();
    void runTimeClassNames();
};

// The same wheel turn is sent twice: without the focus the box leaves it and stays on index 0, and
// with the focus it takes the turn and moves to index 1.
void ComboBoxesTest::wheelTurnsItemsOnlyWhileFocused()
{
    QWidget form;
    auto *box = new KEPBaseComboBox(&form);
    box->addItems({"一", "二", "三"});
    QVERIFY(activate(&form));

    QVERIFY(!sendWheel(box));
    QCOMPARE(box->currentIndex(), 0);

    // The click gives the box the focus. It may open the list as well, so the list is closed
    // before the wheel is tried on the box itself.
    QTest::mouseClick(box, Qt::LeftButton);
    box->hidePopup();
    QTRY_VERIFY(box->hasFocus());
    QVERIFY(sendWheel(box));
    QCOMPARE(box->currentIndex(), 1);
}

void ComboBoxesTest::tabNeverEntersAComboBox_data()
{
    QTest::addColumn<ComboFactory>("factory");
    QTest::newRow("KEPBaseComboBox")
        << ComboFactory([](QWidget *p) { return new KEPBaseComboBox(p); });
    QTest::newRow("KEPExistItemComboBox")
        << ComboFactory([](QWidget *p) { return new KEPExistItemComboBox(p); });
    QTest::newRow("KEPAutoMatchComboBox")
        << ComboFactory([](QWidget *p) { return new KEPAutoMatchComboBox(p); });
    QTest::newRow("KEPAutoMatchAdjustWithComboBox")
        << ComboFactory([](QWidget *p) { return new KEPAutoMatchAdjustWithComboBox(p); });
    QTest::newRow("KEPAutoItemWidthComboBox")
        << ComboFactory([](QWidget *p) { return new KEPAutoItemWidthComboBox(p); });
}

void ComboBoxesTest::tabNeverEntersAComboBox()
{
    QFETCH(ComboFactory, factory);
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *before = new QLineEdit(&form);
    // The box is created between the two line edits on purpose: Qt's default tab order follows the
    // order in which the widgets are created, not the layout. A box that took the Tab would
    // therefore get it before the second edit does.
    QComboBox *box = factory(&form);
    auto *after = new QLineEdit(&form);
    layout->addWidget(before);
    layout->addWidget(box);
    layout->addWidget(after);
    QVERIFY(activate(&form));
    before->setFocus();
    QTRY_VERIFY(before->hasFocus());

    QTest::keyClick(before, Qt::Key_Tab);
    QTRY_VERIFY(after->hasFocus());
}

// Crosses seven box set-ups with five texts and two places for the key to land, and adds two Enter
// rows for each set-up: 7 x (5 x 2 + 2) gives 84 rows.
void ComboBoxesTest::returnEndsTheEditAsLeavingDoes_data()
{
    QTest::addColumn<ComboFactory>("factory");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    // Where the key press lands: the box, or its editor directly (as a list
    // of matches or an input method hands it on).
    QTest::addColumn<bool>("toEditor");

    const QList<QPair<const char *, ComboFactory>> boxes{
        {"base", [](QWidget *p) { return new KEPBaseComboBox(p); }},
        {"focus wheel", [](QWidget *p) { return new KEPFocusWheelComboBox(p); }},
        {"exist item", [](QWidget *p) { return new KEPExistItemComboBox(p); }},
        {"exist item holding an item",
         [](QWidget *p) {
             auto *box = new KEPExistItemComboBox(p);
             // Tries the same class a second time with a listed item required, so that the two
             // ways of ending an edit are also compared where an unlisted text is refused.
             box->setListedItemRequired(true);
             return box;
         }},
        {"auto match", [](QWidget *p) { return new KEPAutoMatchComboBox(p); }},
        {"adjust width", [](QWidget *p) { return new KEPAutoMatchAdjustWithComboBox(p); }},
        {"item width", [](QWidget *p) { return new KEPAutoItemWidthComboBox(p); }},
    };
    // The texts are chosen against the test's items, which are an empty one, 北京, 上海 and Beijing:
    // 广州 and 无 match nothing, 北 begins an item, and beijing differs from one in letter case alone.
    const QList<QPair<const char *, QString>> texts{
        {"no item", QStringLiteral("广州")},
        {"part of an item", QStringLiteral("北")},
        {"none", QStringLiteral("无")},
        {"an item", QStringLiteral("北京")},
        {"other letter case", QStringLiteral("beijing")},
    };
    for (const auto &box : boxes) {
        for (const auto &text : texts) {
            QTest::addRow("%s, %s, Return", box.first, text.first)
                << box.second << text.second << int(Qt::Key_Return) << false;
            QTest::addRow("%s, %s, Return to the editor", box.first, text.first)
                << box.second << text.second << int(Qt::Key_Return) << true;
        }
        QTest::addRow("%s, no item, Enter", box.first)
            << box.second << QStringLiteral("广州") << int(Qt::Key_Enter) << false;
        QTest::addRow("%s, no item, Enter to the editor", box.first)
            << box.second << QStringLiteral("广州") << int(Qt::Key_Enter) << true;
    }
}

void ComboBoxesTest::returnEndsTheEditAsLeavingDoes()
{
    QFETCH(ComboFactory, factory);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(bool, toEditor);

    // One box ends the edit by the key, the other by losing the focus.
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    QComboBox *returned = factory(&form);
    QComboBox *left = factory(&form);
    auto *other = new QLineEdit(&form);
    for (QComboBox *box : {returned, left}) {
        // Return and typing need a line edit, so the box is made editable whatever its class sets
        // up.
        box->setEditable(true);
        // Called on QComboBox itself, addItems appends to the list. KEPAutoMatchComboBox has an
        // addItems of its own, which replaces the list and also sets the maximum count.
        box->QComboBox::addItems({"", "北京", "上海", "Beijing"});
        layout->addWidget(box);
    }
    layout->addWidget(other);
    QVERIFY(activate(&form));

    typeInto(returned, typed);
    // The spy is made after the typing, so what it counts comes from the key press alone.
    QSignalSpy finished(returned->lineEdit(), &QLineEdit::editingFinished);
    if (toEditor) {
        // As a list of matches hands a key on: to the editor alone.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        // Calling event() directly goes past event filters and the hand-over to the parent that
        // QApplication::sendEvent brings with it. The box has to end the edit without seeing the
        // key itself.
        static_cast<QObject *>(returned->lineEdit())->event(&press);
        static_cast<QObject *>(returned->lineEdit())->event(&release);
    } else {
        QTest::keyClick(returned, Qt::Key(key));
    }
    // Exactly one signal is wanted: with none the edit would still be open, and with two whatever
    // listens to the end of an edit would run twice.
    QCOMPARE(finished.count(), 1);

    typeInto(left, typed);
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());

    QCOMPARE(returned->currentText(), left->currentText());
    // By default an editable QComboBox inserts the typed text as a new item on Return. The four
    // items from the set-up must still be the whole list.
    QCOMPARE(returned->count(), 4);
    QCOMPARE(left->count(), 4);
    QCOMPARE(returned->property("KEPFieldValid"), left->property("KEPFieldValid"));
    QCOMPARE(isMarked(returned), isMarked(left));
    // Nothing typed is lost: the text stays, or grows into the item it
    // begins (a plain box completes inline).
    QVERIFY2(returned->currentText().startsWith(typed, Qt::CaseInsensitive),
             qPrintable(returned->currentText()));
    // MatchStartsWith ignores letter case here. For 广州 it finds nothing, so the text must be
    // exactly what was typed; for 北 it finds 北京, and then either the typed text or the completed
    // item passes.
    if (returned->findText(typed, Qt::MatchStartsWith) < 0) {
        QCOMPARE(returned->currentText(), typed);
    }
}

void ComboBoxesTest::returnInTheListOfMatchesKeepsTheText_data()
{
    QTest::addColumn<ComboFactory>("factory");
    QTest::newRow("auto match") << ComboFactory(
        [](QWidget *p) { return new KEPAutoMatchComboBox(p); });
    QTest::newRow("adjust width") << ComboFactory(
        [](QWidget *p) { return new KEPAutoMatchAdjustWithComboBox(p); });
}

void ComboBoxesTest::returnInTheListOfMatchesKeepsTheText()
{
    QFETCH(ComboFactory, factory);
    QWidget form;
    // The cast is unchecked, so a row added to the data must build a KEPAutoMatchComboBox or a
    // class derived from it. The type is needed for getKEPText and for the addItems that replaces
    // the list.
    auto *box = static_cast<KEPAutoMatchComboBox *>(factory(&form));
    box->addItems({"", "北京", "北海"});
    QVERIFY(activate(&form));
    box->setFocus();
    box->lineEdit()->clear();
    typeText(box, QStringLiteral("北"));
    QAbstractItemView *matches = box->completer()->popup();
    QTRY_VERIFY(matches->isVisible());

    // No match chosen: Return closes the list and keeps what was typed.
    QTest::keyClick(matches, Qt::Key_Return);
    // The key went to the list and not to the box. 北 is contained in both 北京 and 北海, yet neither
    // may be taken, and 北 may not become a fourth item.
    QVERIFY(!matches->isVisible());
    QCOMPARE(box->getKEPText(), QStringLiteral("北"));
    QCOMPARE(box->count(), 3);
}

void ComboBoxesTest::unlistedTextIsMarkedWhereAnItemIsDue_data()
{
    QTest::addColumn<bool>("required");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("valid");
    QTest::newRow("an item") << true << "北京"
                             << "北京" << true;
    QTest::newRow("no text") << true << ""
                             << "" << true;
    QTest::newRow("no item") << true << "广州"
                             << "广州" << false;
    QTest::newRow("part of an item") << true << "北"
                                     << "北" << false;
    // Leaving takes the item that differs in letter case only.
    QTest::newRow("other letter case") << true << "BEIJING"
                                       << "Beijing" << true;
    QTest::newRow("no item, free text taken") << false << "广州"
                                              << "广州" << true;
}

// Follows the mark through one entry. With 广州 where an item is required, typing brings no mark,
// leaving the box brings it, writing 北京 from the program takes it away, and writing 广州 again
// brings it back without a change of focus.
void ComboBoxesTest::unlistedTextIsMarkedWhereAnItemIsDue()
{
    QFETCH(bool, required);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(bool, valid);

    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *box = new KEPAutoMatchComboBox(&form);
    auto *other = new QLineEdit(&form);
    layout->addWidget(box);
    layout->addWidget(other);
    box->addItems({"", "北京", "Beijing"});
    box->setListedItemRequired(required);
    QVERIFY(activate(&form));

    typeInto(box, typed);
    QVERIFY(!isMarked(box));
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());

    QCOMPARE(box->getKEPText(), kept);
    QCOMPARE(box->isKEPFieldValid(), valid);
    // The adapter is asked as well as the box, since the two must give the same verdict.
    QCOMPARE(KEPControlAdapter(box).isKEPFieldValid(), valid);
    QCOMPARE(isMarked(box), !valid);
    // A style sheet that reaches the box later polishes it afresh.
    form.setStyleSheet(QStringLiteral("QWidget { font-size: 15px; }"));
    QCOMPARE(isMarked(box), !valid);
    // No combo box refuses a save: the whole-declaration check judges it.
    QVERIFY(box->getKEPEntryProblem().isEmpty());

    // Written by the program, the text is judged at once.
    box->setKEPText(QStringLiteral("北京"));
    QVERIFY(box->isKEPFieldValid());
    QVERIFY(!isMarked(box));
    box->setKEPText(kept);
    QCOMPARE(isMarked(box), !valid);
}

void ComboBoxesTest::leavingKeepsATypedText()
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *box = new KEPAutoMatchComboBox(&form);
    auto *other = new QLineEdit(&form);
    layout->addWidget(box);
    layout->addWidget(other);
    box->addItems({"", "北京", "上海"});
    QVERIFY(activate(&form));
    box->setFocus();
    // The box needs no clearing, as its first item is empty. No item contains 广州, so no list of
    // matches opens that would have to be closed before the focus moves on.
    typeText(box, QStringLiteral("广州"));
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QCOMPARE(box->getKEPText(), QStringLiteral("广州"));
}

void ComboBoxesTest::autoMatchListsItemsContainingTheText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("middle of the item") << "京" << QStringList{"北京市", "南京市"};
    QTest::newRow("any letter case") << "SHANG" << QStringList{"Shanghai", "Hong Shang"};
    QTest::newRow("no match") << "广" << QStringList{};
}

void ComboBoxesTest::autoMatchListsItemsContainingTheText()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);

    QWidget form;
    auto *box = new KEPAutoMatchComboBox(&form);
    box->addItems({"", "北京市", "南京市", "Shanghai", "Hong Shang"});
    QVERIFY(activate(&form));
    box->setFocus();
    box->lineEdit()->clear();
    typeText(box, typed);
    QCOMPARE(box->completer()->completionPrefix(), typed);
    // The matches are compared in the order of the items, so SHANG has to give Shanghai before
    // Hong Shang. The list of matches may be open only if there is something in it.
    QCOMPARE(completions(box->completer()), listed);
    QCOMPARE(box->completer()->popup()->isVisible(), !listed.isEmpty());
}

void ComboBoxesTest::addItemsReplacesTheList()
{
    KEPAutoMatchComboBox box;
    box.addItems({"", "甲", "乙"});
    box.addItems({"丙", "丁"});
    QCOMPARE(box.count(), 2);
    QCOMPARE(box.itemText(0), QStringLiteral("丙"));
    QCOMPARE(box.getKEPText(), QStringLiteral("丙"));
    // QComboBox takes no new item once maxCount is reached. A maximum equal to the number of
    // items, here two, leaves no room for a typed text to be added.
    QCOMPARE(box.maxCount(), 2);
    QVERIFY(box.isEditable());

    // An empty list is a valid argument: it empties the box and brings the maximum down to zero.
    box.addItems({});
    QCOMPARE(box.count(), 0);
    QCOMPARE(box.maxCount(), 0);
}

void ComboBoxesTest::clearThenAddItemsShowsOnlyTheNewItems()
{
    KEPAutoMatchComboBox box;
    box.addItems({"", "甲", "乙"});
    box.clear();
    QCOMPARE(box.count(), 0);
    // clear() takes the items away but leaves the maximum at 3 from the first list. The next
    // addItems has to set its own maximum, or a longer list would be cut at the old one.
    QCOMPARE(box.maxCount(), 3);
    box.addItems({"", "丙"});
    QCOMPARE(box.count(), 2);
    QCOMPARE(box.itemText(1), QStringLiteral("丙"));
    // With an empty prefix the completer offers its whole list, so two matches show that none of
    // the old items is left in it.
    QCOMPARE(completions(box.completer()).size(), 2);
}

void ComboBoxesTest::popupIsAsWideAsTheWidestItem_data()
{
    QTest::addColumn<ComboFactory>("factory");
    QTest::newRow("KEPAutoMatchAdjustWithComboBox")
        << ComboFactory([](QWidget *p) { return new KEPAutoMatchAdjustWithComboBox(p); });
    QTest::newRow("KEPAutoItemWidthComboBox")
        << ComboFactory([](QWidget *p) { return new KEPAutoItemWidthComboBox(p); });
}

void ComboBoxesTest::popupIsAsWideAsTheWidestItem()
{
    QFETCH(ComboFactory, factory);
    QWidget form;
    QComboBox *box = factory(&form);
    const QString widest = QStringLiteral("国家知识产权局专利复审委员会");
    box->QComboBox::addItems({"", "短", widest});
    // The box is held at 60 pixels so that the list cannot get enough width from the box for a
    // text of fourteen characters.
    box->setFixedWidth(60);
    QVERIFY(activate(&form));

    // Measured when it opens, in the font it has then: a larger font (or a
    // screen of higher resolution) opens a wider list.
    for (const qreal scale : {1.0, 2.0}) {
        // The base is the form's font, which setFont on the box does not touch, so the second
        // round gives twice the original size and does not build on the first round.
        QFont font = form.font();
        font.setPointSizeF(font.pointSizeF() * scale);
        box->setFont(font);
        box->showPopup();
        QAbstractItemView *list = box->view();
        QTRY_VERIFY(list->isVisible());
        // The list needs the wider of the plain text and the column's own hint, which includes the
        // item's margins, and beside it the room of a vertical scroll bar.
        const int needed =
            qMax(QFontMetrics(list->font()).horizontalAdvance(widest), list->sizeHintForColumn(0)) +
            list->verticalScrollBar()->sizeHint().width();
        QVERIFY2(list->width() >= needed,
                 qPrintable(QString("%1 < %2 at %3").arg(list->width()).arg(needed).arg(scale)));
        box->hidePopup();
    }
}

void ComboBoxesTest::runTimeClassNames_data()
{
    QTest::addColumn<ComboFactory>("factory");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("superClassName");
    QTest::newRow("base") << ComboFactory([](QWidget *p) { return new KEPBaseComboBox(p); })
                          << "KEPBaseComboBox"
                          << "QComboBox";
    QTest::newRow("focus wheel") << ComboFactory([](QWidget *p) {
        return new KEPFocusWheelComboBox(p);
    }) << "KEPFocusWheelComboBox"
                                 << "KEPBaseComboBox";
    QTest::newRow("exist item") << ComboFactory([](QWidget *p) {
        return new KEPExistItemComboBox(p);
    }) << "KEPExistItemComboBox"
                                << "KEPFocusWheelComboBox";
    QTest::newRow("auto match reports its base")
        << ComboFactory([](QWidget *p) { return new KEPAutoMatchComboBox(p); })
        << "KEPExistItemComboBox"
        << "KEPFocusWheelComboBox";
    QTest::newRow("adjust width") << ComboFactory([](QWidget *p) {
        return new KEPAutoMatchAdjustWithComboBox(p);
    }) << "KEPAutoMatchAdjustWithComboBox"
                                  << "KEPExistItemComboBox";
    QTest::newRow("item width reports its base")
        << ComboFactory([](QWidget *p) { return new KEPAutoItemWidthComboBox(p); })
        << "KEPExistItemComboBox"
        << "KEPFocusWheelComboBox";
}

// Style sheet type selectors go by the names that metaObject() reports, so a class that reports
// its base is styled by the rules of that base. The reported super class skips such a class too,
// which is why KEPAutoMatchAdjustWithComboBox names KEPExistItemComboBox above it.
void ComboBoxesTest::runTimeClassNames()
{
    QFETCH(ComboFactory, factory);
    QFETCH(QString, className);
    QFETCH(QString, superClassName);

    std::unique_ptr<QComboBox> box(factory(nullptr));
    QCOMPARE(QString(box->metaObject()->className()), className);
    QCOMPARE(QString(box->metaObject()->superClass()->className()), superClassName);
    // ClickFocus leaves out the Tab key, which is what makes Tab step over these boxes.
    QCOMPARE(box->focusPolicy(), Qt::ClickFocus);
}

// The registration is a static object, so it is carried out before main walks through the list of
// factories.
KEP_REGISTER_TEST(ComboBoxesTest)
#include "test_comboboxes.moc"
