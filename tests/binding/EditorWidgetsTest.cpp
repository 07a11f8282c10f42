/*
 * Checks the widgets that editing forms are built from: option boxes with fixed lists, a text edit
 * with a length limit and, for the most part, YYComboBox, a box with several answers. Its state
 * shows in three places that must agree: the ticks in its popup list, the joined text in its line
 * and the dataItemChanged signal. The tests tick items through helpers or real clicks and compare
 * these three. Text follows the order of ticking, while the list keeps its own: ticking C and then
 * A reads "C,A", yet the ticked items are listed as A, C. Each test makes its own widgets, so none
 * depends on another.
 */
#include "KEPControlAdapter.h"
#include "KEPLengthLimitTextEditTemplate.h"
#include "KEPTemplateComboBox.h"
#include "KEPTestSupport.h"
#include "YYComboBox.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using KEPTest::itemsOf;

using BoxFactory = std::function<QComboBox *()>;

// A multi-select box with the items A, B, C.
std::unique_ptr<YYComboBox> abcBox()
{
    auto box = std::make_unique<YYComboBox>(nullptr);
    for (const char *text : {"A", "B", "C"}) {
        // The user data is the lower-case text, so that a mix-up of text and data, "B" against
        // "b", shows in a comparison.
        box->addItem(QLatin1String(text), QString::fromLatin1(text).toLower());
    }
    return box;
}

// The cast gives null if the popup's view is not a QListWidget; the helpers below use the result
// without asking.
QListWidget *listOf(YYComboBox *box)
{
    return qobject_cast<QListWidget *>(box->view());
}

// Ticks the item itself, with no mouse and no open popup. The text must belong to an item, because
// first() needs a match.
void setChecked(YYComboBox *box, const QString &text, bool checked)
{
    listOf(box)
        ->findItems(text, Qt::MatchExactly)
        .first()
        ->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Returns the texts in list order, whatever the order of ticking, so it tells which items are
// ticked and not how the answer reads.
QStringList checkedItems(YYComboBox *box)
{
    QStringList checked;
    QListWidget *list = listOf(box);
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->checkState() == Qt::Checked) {
            checked.append(list->item(row)->text());
        }
    }
    return checked;
}

// Keeps repeats and order; a test that does not care how often a text was announced has to fold
// them itself.
QStringList signalTexts(const QSignalSpy &spy)
{
    QStringList texts;
    for (const QList<QVariant> &arguments : spy) {
        texts.append(arguments.at(0).toString());
    }
    return texts;
}

} // namespace

// Lets the factory type be stored in a QVariant, which addColumn and QFETCH need. It must stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(BoxFactory)

class EditorWidgetsTest : public QObject
{
    Q_OBJECT
private slots:
    void optionBoxesHoldTheirLists_data();
    void optionBoxesHoldTheirLists();
    void nationalityBoxSearchesTheWholeList();
    void lengthLimitIsFixedByTheType();

    void checksJoinInTheOrderTheyWereMade();
    void aBoxWithNothingTickedShowsNoAnswer();
    void restoringASelectionEmitsNothing_data();
    void restoringASelectionEmitsNothing();
    void uncheckingTheLastAnswerEmptiesTheBox();
    void rowMovesSnapBackToTheSelection();
    void wheelChangesNothing();
    void returnAddsNoItem();
    void pressOnTheLineOpensAndClosesThePopup();
    void aClickAnywhereOnAnEntryTogglesIt_data();
    void aClickAnywhereOnAnEntryTogglesIt();
    void adapterWritesTheStoredSelectionOverUnsavedTicks();
};

void EditorWidgetsTest::optionBoxesHoldTheirLists_data()
{
    // The table holds factories because its values are copied and a widget cannot be; the box is
    // made in the test itself.
    QTest::addColumn<BoxFactory>("make");
    QTest::addColumn<QStringList>("items");

    // As in the other lists here, an empty entry comes first, so a new box has a current item and
    // still gives no answer.
    QTest::newRow("yes or no") << BoxFactory([] { return new KEPOptionYesOrNoComboBox; })
                               << QStringList({"", "否", "是"});
    QTest::newRow("sex") << BoxFactory([] { return new KEPTemplateComboBox<2>; })
                         << QStringList({"", "男", "女"});
    QTest::newRow("identity document")
        << BoxFactory([] { return new KEPOptionIdTypeComboBox; })
        << QStringList({"", "居民身份证", "香港身份证", "澳门身份证", "台胞证", "护照"});
    QTest::newRow("post") << BoxFactory([] {
        return new KEPOptionPositionComboBox;
    }) << QStringList({"", "教授", "副教授", "讲师", "博士后", "企业高级职务", "其他"});
    // Same list as the one above with "未工作" put in before the last entry.
    QTest::newRow("post or not working")
        << BoxFactory([] { return new KEPOptionPositionOrNotWorkingComboBox; })
        << QStringList({"", "教授", "副教授", "讲师", "博士后", "企业高级职务", "未工作", "其他"});
    QTest::newRow("technology stage")
        << BoxFactory([] { return new KEPOptionTechnologyStageComboBox; })
        << QStringList({"", "中试", "产业化"});
}

void EditorWidgetsTest::optionBoxesHoldTheirLists()
{
    QFETCH(BoxFactory, make);
    QFETCH(QStringList, items);
    std::unique_ptr<QComboBox> box(make());
    QCOMPARE(itemsOf(box.get()), items);
    QCOMPARE(box->currentText(), QString());
    // The adapter must also report the unanswered box as an empty text, as the binding sees it.
    QCOMPARE(KEPControlAdapter(box.get()).getKEPData().toString(), QString());
}

void EditorWidgetsTest::nationalityBoxSearchesTheWholeList()
{
    KEPOptionNationalityComboBox box;
    // The 204 entries include the empty one at the top. maxCount is the same number, so the box is
    // full and Qt inserts nothing beyond it.
    QCOMPARE(box.count(), 204);
    QCOMPARE(box.maxCount(), 204);
    QCOMPARE(box.itemText(0), QString());
    QCOMPARE(box.itemText(1), QStringLiteral("中国"));
    QVERIFY(itemsOf(&box).contains(QStringLiteral("阿布哈兹")));
    QVERIFY(box.isEditable());
    QCOMPARE(box.currentText(), QString());

    KEPOptionAreasDevelopmentComboBox areas;
    QCOMPARE(areas.itemText(areas.count() - 1), QStringLiteral("否"));
}

// Tries both sides of a limit: 60 characters are cut to 50, while 300 in a box for 300 stay whole.
void EditorWidgetsTest::lengthLimitIsFixedByTheType()
{
    KEPLengthLimitTextEdit50 edit;
    edit.setProperty("KEPText", QString(60, QLatin1Char('x')));
    QCOMPARE(edit.toPlainText().length(), 50);
    KEPLengthLimitTextEditTemplate<300> wide;
    wide.setProperty("KEPText", QString(300, QLatin1Char('x')));
    QCOMPARE(wide.toPlainText().length(), 300);
}

void EditorWidgetsTest::checksJoinInTheOrderTheyWereMade()
{
    auto box = abcBox();
    QSignalSpy changed(box.get(), &YYComboBox::dataItemChanged);
    setChecked(box.get(), QStringLiteral("B"), true);
    setChecked(box.get(), QStringLiteral("A"), true);
    setChecked(box.get(), QStringLiteral("C"), true);
    QCOMPARE(box->currentText(), QStringLiteral("B,A,C"));
    // Qt also rewrites the line when the current row's item changes; the box
    // then announces the same selection once more.
    QStringList announced = signalTexts(changed);
    // std::unique drops only neighbouring repeats. A text that came back after a different one
    // would stay in the list and fail the comparison.
    announced.erase(std::unique(announced.begin(), announced.end()), announced.end());
    QCOMPARE(announced, QStringList({"B", "B,A", "B,A,C"}));

    // Taking out the middle answer of "B,A,C" leaves the others in their order. The texts and the
    // user data below follow that order too.
    setChecked(box.get(), QStringLiteral("A"), false);
    QCOMPARE(box->currentText(), QStringLiteral("B,C"));
    QCOMPARE(box->selectedDataText(), QStringList({"B", "C"}));
    QCOMPARE(box->selectedUserData(), QVariantList({"b", "c"}));
}

// Its entries added and none ticked, as a page shows it before its row is
// stored: the line shows no answer, not the first entry's text.
void EditorWidgetsTest::aBoxWithNothingTickedShowsNoAnswer()
{
    // A plain QComboBox makes its first item current when it is added to an empty box, which would
    // put "A" into the line.
    auto box = abcBox();
    QCOMPARE(box->lineEdit()->text(), QString());
    QCOMPARE(box->currentText(), QString());
    QCOMPARE(box->getKEPText(), QString());
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QCOMPARE(box->lineEdit()->text(), QString());

    setChecked(box.get(), QStringLiteral("B"), true);
    // Adding an entry later must not disturb an answer already given.
    box->addItem(QStringLiteral("D"), QStringLiteral("d"));
    QCOMPARE(box->lineEdit()->text(), QStringLiteral("B"));
}

// After restoring, each row ticks A and then unticks it. A stored text that no item has stays in
// the answer without a tick: "X" becomes "X,A" and then "X" again. When A is already ticked,
// ticking it changes nothing, so "C,A" stays.
void EditorWidgetsTest::restoringASelectionEmitsNothing_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QString>("thenCheckA");
    QTest::addColumn<QString>("thenUncheckA");

    QTest::newRow("empty parts dropped")
        << QStringList({"", "C", "A", ""}) << "C,A" << QStringList({"A", "C"}) << "C,A"
        << "C";
    QTest::newRow("a text no item has") << QStringList({"X"}) << "X" << QStringList() << "X,A"
                                        << "X";
    // A doubled text is kept twice but has one tick; unticking takes out one of the two, which
    // leaves "A".
    QTest::newRow("one text twice")
        << QStringList({"A", "A"}) << "A,A" << QStringList({"A"}) << "A,A"
        << "A";
    QTest::newRow("an empty stored text") << QStringList({""}) << "" << QStringList() << "A"
                                          << "";
}

void EditorWidgetsTest::restoringASelectionEmitsNothing()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, text);
    QFETCH(QStringList, checked);
    QFETCH(QString, thenCheckA);
    QFETCH(QString, thenUncheckA);

    auto box = abcBox();
    QSignalSpy changed(box.get(), &YYComboBox::dataItemChanged);
    box->setSelectedData(stored);
    QCOMPARE(box->currentText(), text);
    QCOMPARE(box->lineEdit()->text(), text);
    QCOMPARE(checkedItems(box.get()), checked);
    // Checked before any tick is made, so it concerns the restoring alone.
    QCOMPARE(changed.count(), 0);

    setChecked(box.get(), QStringLiteral("A"), true);
    QCOMPARE(box->currentText(), thenCheckA);
    setChecked(box.get(), QStringLiteral("A"), false);
    QCOMPARE(box->currentText(), thenUncheckA);
}

void EditorWidgetsTest::uncheckingTheLastAnswerEmptiesTheBox()
{
    auto box = abcBox();
    setChecked(box.get(), QStringLiteral("B"), true);
    // Made after B was ticked, so it records only the unticking.
    QSignalSpy changed(box.get(), &YYComboBox::dataItemChanged);
    setChecked(box.get(), QStringLiteral("B"), false);
    QCOMPARE(box->currentText(), QString());
    // No row is current any more; otherwise the box could show an item's text as its answer.
    QCOMPARE(box->currentIndex(), -1);
    // The exact number counts here: two announcements, both with the empty text.
    QCOMPARE(signalTexts(changed), QStringList({"", ""}));
}

void EditorWidgetsTest::rowMovesSnapBackToTheSelection()
{
    auto box = abcBox();
    setChecked(box.get(), QStringLiteral("C"), true);
    QSignalSpy changed(box.get(), &YYComboBox::dataItemChanged);
    // In a plain box this would show "A". Here the line must return to the ticked answer.
    box->setCurrentIndex(0);
    QCOMPARE(box->currentText(), QStringLiteral("C"));
    // Without this the loop below would pass on an empty list and prove nothing.
    QVERIFY(!signalTexts(changed).isEmpty());
    for (const QString &text : signalTexts(changed)) {
        QCOMPARE(text, QStringLiteral("C"));
    }
}

void EditorWidgetsTest::wheelChangesNothing()
{
    auto box = abcBox();
    setChecked(box.get(), QStringLiteral("A"), true);
    QSignalSpy changed(box.get(), &YYComboBox::dataItemChanged);
    // An angle of -120 is one notch downwards, which would move a plain combo box to its next
    // item.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box.get(), &wheel);
    // An event left unaccepted can go on to the parent, so a page can scroll while the pointer is
    // over the box.
    QVERIFY(!wheel.isAccepted());
    QCOMPARE(box->currentText(), QStringLiteral("A"));
    QCOMPARE(changed.count(), 0);
}

void EditorWidgetsTest::returnAddsNoItem()
{
    auto box = abcBox();
    setChecked(box.get(), QStringLiteral("C"), true);
    setChecked(box.get(), QStringLiteral("A"), true);
    QSignalSpy changed(box.get(), &YYComboBox::dataItemChanged);
    // By default an editable QComboBox adds its line's text as a new item on Return, which would
    // make "C,A" a fourth entry.
    QTest::keyClick(box.get(), Qt::Key_Return);
    QCOMPARE(box->count(), 3);
    QCOMPARE(box->currentText(), QStringLiteral("C,A"));
    QCOMPARE(checkedItems(box.get()), QStringList({"A", "C"}));
    QCOMPARE(changed.count(), 0);
}

void EditorWidgetsTest::pressOnTheLineOpensAndClosesThePopup()
{
    auto box = abcBox();
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QLineEdit *line = box->lineEdit();
    QTest::mouseClick(line, Qt::LeftButton);
    QTRY_VERIFY(box->view()->isVisible());

    // The press that closes the popup does not open it again; the next does.
    QComboBox *asCombo = box.get();
    // hidePopup is virtual, so calling it through the base type still reaches an override.
    asCombo->hidePopup();
    // This click follows the closing directly and so counts as the press that closed the popup. It
    // must leave the popup shut.
    QTest::mouseClick(line, Qt::LeftButton);
    QVERIFY(!box->view()->isVisible());
    QTest::mouseClick(line, Qt::LeftButton);
    QTRY_VERIFY(box->view()->isVisible());
    asCombo->hidePopup();
}

void EditorWidgetsTest::aClickAnywhereOnAnEntryTogglesIt_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("on its text") << "text";
    QTest::newRow("right of its text") << "right";
    QTest::newRow("on its square") << "square";
}

// The text of an entry, the room beside it and its small square take a
// click alike: once ticks, twice unticks, and the list stays open.
void EditorWidgetsTest::aClickAnywhereOnAnEntryTogglesIt()
{
    QFETCH(QString, where);
    auto box = abcBox();
    // Makes the entries wide enough to have free room to the right of their one-letter text.
    box->resize(300, box->sizeHint().height());
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    QListWidget *list = listOf(box.get());
    QTRY_VERIFY(list->isVisible());
    QSignalSpy changed(box.get(), &YYComboBox::dataItemChanged);

    // The second entry, B, so a click that fell on the first entry by mistake would be noticed.
    const QRect entry = list->visualItemRect(list->item(1));
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = entry;
    // The style leaves room for the square only if the option says that the entry has one beside
    // its text.
    option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    const QRect square =
        list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    // "right" lies 5 pixels inside the entry's right edge and "text" 12 pixels past the square;
    // both are at half the entry's height.
    const QPoint point = where == QLatin1String("square") ? square.center()
                         : where == QLatin1String("right")
                             ? QPoint(entry.right() - 5, entry.center().y())
                             : QPoint(square.right() + 12, entry.center().y());
    // Item views take their mouse events on the viewport, and visualItemRect uses its coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    QCOMPARE(checkedItems(box.get()), QStringList({"B"}));
    QCOMPARE(box->getKEPText(), QStringLiteral("B"));
    QVERIFY(list->isVisible());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    QCOMPARE(checkedItems(box.get()), QStringList());
    // Only the last announcement is looked at, so a repeated one does no harm.
    QCOMPARE(signalTexts(changed).last(), QString());
    QVERIFY(list->isVisible());
    static_cast<QComboBox *>(box.get())->hidePopup();
}

// Unlike setSelectedData, which is silent, a write through the adapter is announced, but only if
// it changes the selection.
void EditorWidgetsTest::adapterWritesTheStoredSelectionOverUnsavedTicks()
{
    auto box = abcBox();
    box->setObjectName(QStringLiteral("entRecogn"));
    setChecked(box.get(), QStringLiteral("C"), true);
    setChecked(box.get(), QStringLiteral("A"), true);
    KEPControlAdapter adapter(box.get());
    QCOMPARE(adapter.getKEPData().toString(), QStringLiteral("C,A"));

    // Made after the hand-made ticks, so that it records only what the adapter causes.
    QSignalSpy changed(box.get(), &YYComboBox::dataItemChanged);
    adapter.setKEPData(QStringLiteral("B,C"));
    // The stored text replaces "C,A" as a whole and brings its own order; nothing is merged.
    QCOMPARE(box->currentText(), QStringLiteral("B,C"));
    QCOMPARE(checkedItems(box.get()), QStringList({"B", "C"}));
    QCOMPARE(adapter.getKEPData().toString(), QStringLiteral("B,C"));
    QStringList announced = signalTexts(changed);
    // Drops repeats wherever they stand, so this checks which texts were announced and not how
    // often.
    announced.removeDuplicates();
    QCOMPARE(announced, QStringList({"B,C"}));
    // The same selection again announces nothing.
    const int announcements = changed.count();
    adapter.setKEPData(QStringLiteral("B,C"));
    QCOMPARE(changed.count(), announcements);
    // A null text clears ticks and line, just as an empty stored answer should leave them.
    adapter.setKEPData(QString());
    QCOMPARE(checkedItems(box.get()), QStringList());
    QCOMPARE(box->currentText(), QString());
    // Pins the class name that Qt's meta-object reports, which would change if the class were
    // renamed.
    QCOMPARE(QString::fromLatin1(box->metaObject()->className()), QStringLiteral("YYComboBox"));
}

#include "EditorWidgetsTest.moc"

// Hands the test out as a QObject, as the class itself is declared in no header.
QObject *makeEditorWidgetsTest()
{
    return new EditorWidgetsTest;
}
