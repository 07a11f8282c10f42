#include "KEPComboBoxes.h"
#include "KEPTestRegistry.h"
#include "KEPTyping.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

using ComboFactory = std::function<QComboBox *(QWidget *)>;
Q_DECLARE_METATYPE(ComboFactory)

namespace {

// Whether the widget took the wheel turn; an event it leaves is passed on to
// the form around it.
bool sendWheel(QWidget *widget)
{
    const QPoint centre = widget->rect().center();
    QWheelEvent event(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
    return event.isAccepted();
}

QStringList completions(QCompleter *completer)
{
    QStringList list;
    for (int row = 0; completer->setCurrentRow(row); ++row)
        list << completer->currentCompletion();
    return list;
}

bool activate(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

} // namespace

class ComboBoxesTest : public QObject
{
    Q_OBJECT

private slots:
    void wheelTurnsItemsOnlyWhileFocused();
    void tabNeverEntersAComboBox_data();
    void tabNeverEntersAComboBox();
    void returnThrowsAwayATextThatIsNoItem_data();
    void returnThrowsAwayATextThatIsNoItem();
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

void ComboBoxesTest::wheelTurnsItemsOnlyWhileFocused()
{
    QWidget form;
    auto *box = new KEPBaseComboBox(&form);
    box->addItems({"一", "二", "三"});
    QVERIFY(activate(&form));

    QVERIFY(!sendWheel(box));
    QCOMPARE(box->currentIndex(), 0);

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

void ComboBoxesTest::returnThrowsAwayATextThatIsNoItem_data()
{
    QTest::addColumn<bool>("clears");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("part of an item, Enter") << true << "北" << int(Qt::Key_Enter) << "";
    QTest::newRow("an item, Enter") << true << "北京" << int(Qt::Key_Enter) << "北京";
    QTest::newRow("an item, Return") << true << "上海" << int(Qt::Key_Return) << "上海";
    QTest::newRow("other letter case, Return") << true << "beijing" << int(Qt::Key_Return) << "";
    QTest::newRow("other key keeps the text") << true << "北" << int(Qt::Key_Left) << "北";
    QTest::newRow("clearing off, Enter keeps a text that is no item")
        << false << "北" << int(Qt::Key_Enter) << "北";
    QTest::newRow("clearing off, Return keeps a text that is no item")
        << false << "广州" << int(Qt::Key_Return) << "广州";
}

void ComboBoxesTest::returnThrowsAwayATextThatIsNoItem()
{
    QFETCH(bool, clears);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, expected);

    KEPExistItemComboBox box;
    QVERIFY(box.clearsUnlistedText());
    box.setClearsUnlistedText(clears);
    box.setEditable(true);
    // A box for free text adds no typed text to its items.
    box.setInsertPolicy(QComboBox::NoInsert);
    box.addItems({"北京", "上海", "Beijing"});
    box.setCurrentText(typed);
    QTest::keyClick(&box, Qt::Key(key));
    QCOMPARE(box.getKEPText(), expected);
    QCOMPARE(box.count(), 3);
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
    QCOMPARE(box.maxCount(), 2);
    QVERIFY(box.isEditable());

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
    QCOMPARE(box.maxCount(), 3);
    box.addItems({"", "丙"});
    QCOMPARE(box.count(), 2);
    QCOMPARE(box.itemText(1), QStringLiteral("丙"));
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
    const QString widest = QStringLiteral("中华人民共和国国家知识产权局专利复审委员会办公室");
    box->QComboBox::addItems({"", "短", widest});
    box->setFixedWidth(60);
    QVERIFY(activate(&form));

    box->showPopup();
    QAbstractItemView *list = box->view();
    const int needed = QFontMetrics(list->font()).horizontalAdvance(widest) +
                       list->verticalScrollBar()->sizeHint().width();
    QTRY_VERIFY(list->isVisible());
    QVERIFY2(list->width() >= needed,
             qPrintable(QString("%1 < %2").arg(list->width()).arg(needed)));
    box->hidePopup();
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

void ComboBoxesTest::runTimeClassNames()
{
    QFETCH(ComboFactory, factory);
    QFETCH(QString, className);
    QFETCH(QString, superClassName);

    std::unique_ptr<QComboBox> box(factory(nullptr));
    QCOMPARE(QString(box->metaObject()->className()), className);
    QCOMPARE(QString(box->metaObject()->superClass()->className()), superClassName);
    QCOMPARE(box->focusPolicy(), Qt::ClickFocus);
}

KEP_REGISTER_TEST(ComboBoxesTest)
#include "test_comboboxes.moc"
