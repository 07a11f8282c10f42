/*
 * Checks how a field is marked as wrong and how that mark comes off again, by asking the marking
 * functions and by reading the colour the widget really draws. The first two tests run over five
 * kinds of field built by factories, once under a page's style sheets and once with a window
 * opened from the field. The others cover a sheet replaced over a mark, marks of several owners on
 * one field, marks that are judged again on change, combo box editors, table cells, and scrolling
 * to a field. Each test builds its own widgets, so no state passes between them.
 */
#include "KEPBaseLineEdit.h"
#include "KEPComboBoxes.h"
#include "KEPEntryMark.h"
#include "KEPTestRegistry.h"
#include "KEPTestSupport.h"

#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

using KEPTest::isMarked;

namespace {

using MarkedFieldFactory = std::function<QWidget *(QWidget *parent)>;

// The colour most pixels of the widget's middle show.
QColor middleColour(QWidget *widget)
{
    const QImage shot = widget->grab().toImage();
    // Leaving out a quarter on each side keeps frames and neighbouring edges out of the count. A
    // 200 by 30 image is counted over x 50 to 149 and y 7 to 22.
    const QRect middle = shot.rect().adjusted(shot.width() / 4, shot.height() / 4,
                                              -shot.width() / 4, -shot.height() / 4);
    QHash<QRgb, int> counts;
    for (int y = middle.top(); y <= middle.bottom(); ++y) {
        for (int x = middle.left(); x <= middle.right(); ++x) {
            ++counts[shot.pixel(x, y)];
        }
    }
    // The start value 0 is normally no key, so its count reads as 0 and the first real colour
    // replaces it. QColor built from a QRgb ignores alpha, so the result is opaque, and an empty
    // image gives black.
    QRgb most = 0;
    for (auto count = counts.cbegin(); count != counts.cend(); ++count) {
        if (count.value() > counts.value(most)) {
            most = count.key();
        }
    }
    return QColor(most);
}

// A line edit with a rule that fails while its text contains "x".
class RuledLineEdit : public KEPBaseLineEdit
{
public:
    bool isCustomKEPFieldValid() const override { return !text().contains(QLatin1Char('x')); }
};

} // namespace

// Lets a QtTest column carry the factory. The macro specialises a Qt template, so it has to stand
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(MarkedFieldFactory)

class EntryMarkTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs a slot ending in _data first and then the slot of the plain name once for each
    // row it added.
    void theMarkShowsWhateverSheetsSurroundTheField_data();
    void theMarkShowsWhateverSheetsSurroundTheField();
    void theMarkPaintsNoWindowItsFieldOpens_data();
    void theMarkPaintsNoWindowItsFieldOpens();
    void aSheetSetOverTheMarkKeepsIt();
    void oneOwnerTakingItsMarkAwayLeavesAnothersMark();
    void aJudgedMarkGoesAsSoonAsTheEntryIsAccepted();
    void aComboBoxEditorsMarkIsTheBoxs();
    void theFieldsOwnRuleMarksWithTheSameMark();
    void aCellIsMarkedInTheSameColour();
    void bringingIntoViewScrollsAndFocuses();
};

void EntryMarkTest::theMarkShowsWhateverSheetsSurroundTheField_data()
{
    QTest::addColumn<MarkedFieldFactory>("make");
    QTest::newRow("line edit") << MarkedFieldFactory([](QWidget *p) { return new QLineEdit(p); });
    QTest::newRow("editable combo box") << MarkedFieldFactory([](QWidget *p) {
        auto *box = new QComboBox(p);
        box->setEditable(true);
        return box;
    });
    QTest::newRow("text edit") << MarkedFieldFactory([](QWidget *p) { return new QTextEdit(p); });
    QTest::newRow("plain text edit")
        << MarkedFieldFactory([](QWidget *p) { return new QPlainTextEdit(p); });
    QTest::newRow("table") << MarkedFieldFactory([](QWidget *p) { return new QTableWidget(p); });
}

void EntryMarkTest::theMarkShowsWhateverSheetsSurroundTheField()
{
    QFETCH(MarkedFieldFactory, make);
    // As a page shows it: white scroll areas and a white body above it.
    QWidget page;
    // Both rules match the text edits and the table, which are scroll areas; the line edit and the
    // combo box are reached by the QWidget rule alone.
    page.setStyleSheet(QStringLiteral("QAbstractScrollArea{background-color:rgb(255,255,255);}"
                                      "QWidget{background-color:rgb(255,255,255);}"));
    auto *layout = new QVBoxLayout(&page);
    QWidget *field = make(&page);
    layout->addWidget(field);
    page.resize(300, 200);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    KEPEntryMark::mark(field, KEPEntryMark::declarationCheck, true);
    QVERIFY(isMarked(field));
    QCOMPARE(middleColour(field), KEPEntryMark::colour());
    KEPEntryMark::mark(field, KEPEntryMark::declarationCheck, false);
    QVERIFY(!isMarked(field));
    // Asking for the drawn colour as well catches a mark that is forgotten in the books but still
    // painted.
    QVERIFY(middleColour(field) != KEPEntryMark::colour());
}

void EntryMarkTest::theMarkPaintsNoWindowItsFieldOpens_data()
{
    theMarkShowsWhateverSheetsSurroundTheField_data();
}

// A window parented to a marked field (a chooser, a popup) takes the
// field's sheet by inheritance; none of its widgets shows the mark, those
// of the field's own kind included.
void EntryMarkTest::theMarkPaintsNoWindowItsFieldOpens()
{
    QFETCH(MarkedFieldFactory, make);
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    QWidget *field = make(&page);
    field->setObjectName(QStringLiteral("markedField"));
    layout->addWidget(field);
    page.resize(300, 200);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    KEPEntryMark::mark(field, KEPEntryMark::declarationCheck, true);

    // Declared after the page so that it is destroyed first and leaves the field's children;
    // otherwise the field would delete an object that lives on the stack.
    QWidget opened(field, Qt::Window);
    auto *inside = new QVBoxLayout(&opened);
    QWidget *sameKind = make(&opened);
    inside->addWidget(sameKind);
    inside->addWidget(new QLineEdit(&opened));
    opened.resize(300, 300);
    opened.show();
    QVERIFY(QTest::qWaitForWindowExposed(&opened));

    QCOMPARE(middleColour(field), KEPEntryMark::colour());
    QVERIFY(middleColour(sameKind) != KEPEntryMark::colour());
    QVERIFY(middleColour(&opened) != KEPEntryMark::colour());
    // The search is recursive, so in the editable combo box row it also finds the editor inside
    // the second box.
    for (QLineEdit *edit : opened.findChildren<QLineEdit *>()) {
        QVERIFY(middleColour(edit) != KEPEntryMark::colour());
    }
}

void EntryMarkTest::aSheetSetOverTheMarkKeepsIt()
{
    QLineEdit field;
    field.resize(200, 30);
    KEPEntryMark::mark(&field, KEPEntryMark::ownRule, true);
    // A bare declaration without a selector; the later sheet is a full rule with one. The mark has
    // to hold beside both forms.
    const QString own = QStringLiteral("color: green;");
    field.setStyleSheet(own);
    QVERIFY(isMarked(&field));
    // Drawn with both: the mark and the sheet's own colour of text.
    QCOMPARE(middleColour(&field), KEPEntryMark::colour());
    QCOMPARE(field.palette().color(QPalette::Text), QColor(QStringLiteral("green")));
    // From here the sheet is replaced on a visible widget, whereas the first replacement was made
    // before it was shown.
    field.show();
    field.setStyleSheet(QStringLiteral("QLineEdit { font-size: 15px; }"));
    QVERIFY(isMarked(&field));
    QCOMPARE(middleColour(&field), KEPEntryMark::colour());

    // Only the mark goes; the sheet that was set last stays.
    KEPEntryMark::mark(&field, KEPEntryMark::ownRule, false);
    QCOMPARE(field.styleSheet(), QStringLiteral("QLineEdit { font-size: 15px; }"));
}

void EntryMarkTest::oneOwnerTakingItsMarkAwayLeavesAnothersMark()
{
    QLineEdit field;
    KEPEntryMark::mark(&field, KEPEntryMark::declarationCheck, true);
    KEPEntryMark::mark(&field, KEPEntryMark::ownRule, true);
    KEPEntryMark::mark(&field, KEPEntryMark::ownRule, false);
    QVERIFY(isMarked(&field));
    QVERIFY(KEPEntryMark::isMarkedFor(&field, KEPEntryMark::declarationCheck));
    QVERIFY(!KEPEntryMark::isMarkedFor(&field, KEPEntryMark::ownRule));
    KEPEntryMark::mark(&field, KEPEntryMark::declarationCheck, false);
    QVERIFY(!isMarked(&field));
    // The field began without a sheet, so nothing of either mark may be left in it.
    QVERIFY(field.styleSheet().isEmpty());
}

void EntryMarkTest::aJudgedMarkGoesAsSoonAsTheEntryIsAccepted()
{
    // A pair refused together: each is judged again when either changes.
    QWidget form;
    auto *start = new QLineEdit(QStringLiteral("2020"), &form);
    auto *end = new QLineEdit(QStringLiteral("2019"), &form);
    // True means refused, and the texts compare character by character. "2020" is greater than
    // "2019" and "2019-12", so both marks stay; it is not greater than "2021", so they go. "2000"
    // would be refused again, yet must bring no mark back.
    const auto outOfOrder = [start, end] { return start->text() > end->text(); };
    // Both edits are given as the ones to watch, because only the end changes below and the
    // start's mark has to go too.
    KEPEntryMark::markUntilAccepted(start, KEPEntryMark::refusedSave, outOfOrder, {start, end});
    KEPEntryMark::markUntilAccepted(end, KEPEntryMark::refusedSave, outOfOrder, {start, end});

    end->setText(QStringLiteral("2019-12"));
    QCoreApplication::processEvents();
    QVERIFY(isMarked(start));
    QVERIFY(isMarked(end));

    end->setText(QStringLiteral("2021"));
    QCoreApplication::processEvents();
    QVERIFY(!isMarked(start));
    QVERIFY(!isMarked(end));

    // Once accepted, a later change marks nothing again by itself.
    end->setText(QStringLiteral("2000"));
    // Gives a wrongly returning mark the chance to appear before the check that there is none.
    QCoreApplication::processEvents();
    QVERIFY(!isMarked(start));
}

void EntryMarkTest::aComboBoxEditorsMarkIsTheBoxs()
{
    QComboBox box;
    box.setEditable(true);
    KEPEntryMark::mark(box.lineEdit(), KEPEntryMark::ownRule, true);
    QVERIFY(isMarked(&box));
    QVERIFY(KEPEntryMark::isMarked(box.lineEdit()));
    // The leading dot selects widgets of exactly this class, not of classes derived from it. The
    // sheet sits on the box, and the editor's own stays empty.
    QVERIFY(box.styleSheet().startsWith(QStringLiteral(".QComboBox:")));
    QVERIFY(box.lineEdit()->styleSheet().isEmpty());
    // Taken away through the box although it was set through the editor: both name the same mark.
    KEPEntryMark::mark(&box, KEPEntryMark::ownRule, false);
    QVERIFY(!isMarked(&box));
}

void EntryMarkTest::theFieldsOwnRuleMarksWithTheSameMark()
{
    RuledLineEdit field;
    KEPEntryMark::mark(&field, KEPEntryMark::declarationCheck, true);
    // "ax" breaks the rule and "a" keeps it, while the other owner's mark, set beforehand, is
    // there throughout.
    field.setKEPText(QStringLiteral("ax"));
    QVERIFY(KEPEntryMark::isMarkedFor(&field, KEPEntryMark::ownRule));
    // The rule passing again takes its own mark only.
    field.setKEPText(QStringLiteral("a"));
    QVERIFY(!KEPEntryMark::isMarkedFor(&field, KEPEntryMark::ownRule));
    QVERIFY(isMarked(&field));
}

void EntryMarkTest::aCellIsMarkedInTheSameColour()
{
    QTableWidgetItem cell;
    QVERIFY(!KEPEntryMark::isCellMarked(&cell));
    KEPEntryMark::markCell(&cell);
    QVERIFY(KEPEntryMark::isCellMarked(&cell));
    // A table item is no widget and has no style sheet, so its mark is read from the background
    // brush.
    QCOMPARE(cell.background().color(), KEPEntryMark::colour());
}

void EntryMarkTest::bringingIntoViewScrollsAndFocuses()
{
    QScrollArea area;
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    QLineEdit *last = nullptr;
    for (int row = 0; row < 60; ++row) {
        last = new QLineEdit(page);
        layout->addWidget(last);
    }
    // The scroll area takes ownership of the page, which is why it is created without a parent and
    // never deleted here.
    area.setWidget(page);
    area.setWidgetResizable(true);
    area.resize(300, 200);
    area.show();
    // Waits for an active window, not merely an exposed one, since a widget gets keyboard focus
    // only in the active window.
    QVERIFY(QTest::qWaitForWindowActive(&area));
    const auto inView = [&area, last] {
        // The edit's rectangle in viewport coordinates; it has to lie wholly inside, so a row cut
        // off at the edge counts as out of view.
        const QRect shown(last->mapTo(area.viewport(), QPoint()), last->size());
        return area.viewport()->rect().contains(shown);
    };
    // Without this the later check could pass with no scrolling at all; sixty rows do not fit into
    // a height of 200.
    QVERIFY(!inView());

    KEPEntryMark::bringIntoView(last);
    QVERIFY(inView());
    QTRY_VERIFY(last->hasFocus());
}

// The include below supplies the meta-object code, needed because the Q_OBJECT class is declared
// in a source file.
KEP_REGISTER_TEST(EntryMarkTest)
#include "test_entrymark.moc"
