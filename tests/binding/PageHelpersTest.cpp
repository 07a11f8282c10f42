/*
 * Tests the helpers that list pages, row dialogs and attachment pages are set up with. Pure rules,
 * such as column widths, rankings and periods, run from tables of input and expected result. The
 * other tests build a small page or dialog, let the helper work on it and then inspect the
 * widgets, the handed-over record or the rows in the file. Records a page should show are stored
 * before that page is built. The end of the file passes the fixture award list to the generic list
 * pair runner.
 */
#include "BindingFixtures.h"
#include "KEPAttachmentFields.h"
#include "KEPComboBoxes.h"
#include "KEPListPages.h"
#include "KEPListPairRunner.h"
#include "KEPRowDialogs.h"
#include "KEPTestSupport.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

// Lets QtTest carry the type in a data column. It specializes a Qt template and therefore has to
// stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(KEPColumnWidth)

namespace {

using KEPPageTest::WriteCounter;

// A row dialog of Declarer_Award built in code: a form layout with a combo
// box and a line edit, a grid row, and an own check on the ranking.
class HelperAwardDialog : public QDialog, public KEPSaveCheck
{
public:
    // The object names are the keys that the setup below and the record's fields go by, so each
    // widget gets its name before setUpRowDialog() runs.
    explicit HelperAwardDialog(QWidget *parent = nullptr) : QDialog(parent)
    {
        auto *layout = new QVBoxLayout(this);
        auto *form = new QFormLayout;
        layout->addLayout(form);
        m_name = new KEPBaseComboBox(this);
        m_name->setObjectName(QStringLiteral("name"));
        // Passing the caption as a widget to addRow() ties it to its field, so that
        // labelForField() finds it in fieldsHideWithTheirCaptions().
        form->addRow(new QLabel(QStringLiteral("名称"), this), m_name);
        m_ranking = new QLineEdit(this);
        m_ranking->setObjectName(QStringLiteral("ranking"));
        form->addRow(new QLabel(QStringLiteral("排名"), this), m_ranking);
        auto *grid = new QGridLayout;
        layout->addLayout(grid);
        m_departmentLabel = new QLabel(QStringLiteral("授予单位"), this);
        m_department = new QLineEdit(this);
        m_department->setObjectName(QStringLiteral("department"));
        // In a grid nothing ties a caption to its field except its place, here the cell to the
        // left in the same row.
        grid->addWidget(m_departmentLabel, 0, 0);
        grid->addWidget(m_department, 0, 1);
        auto *save = new QPushButton(QStringLiteral("保存"), this);
        save->setObjectName(QStringLiteral("saveButton"));
        layout->addWidget(save);

        // The list starts with a blank entry, so the combo box can stay unanswered. It counts as
        // an entry: three in all, with 乙 at index 2.
        KEPRowDialogSetup setup;
        setup.options = {
            {QStringLiteral("name"), {QString(), QStringLiteral("甲"), QStringLiteral("乙")}}};
        setup.maxLengths = {{QStringLiteral("ranking"), 8}};
        // Comes last, when the fields and the save button exist.
        KEPRowDialogs::setUpRowDialog<Declarer_Award>(this, save, setup);
    }

    // Returning false keeps the dialog open with its input. The text passed here is the one shown
    // for a ranking of the wrong form, such as 3/1.
    bool checkBeforeSave() override
    {
        return KEPRowDialogs::checkRanking(this, m_ranking, QStringLiteral("排名不符合格式"));
    }

    KEPBaseComboBox *m_name;
    QLineEdit *m_ranking;
    QLabel *m_departmentLabel;
    QLineEdit *m_department;
};

// The award page's form, set up and bound in one step.
class SpecAwardPage : public QWidget
{
public:
    // The row limit comes from the provider if there is one, otherwise it is fixed at 5. setupUi()
    // must run first, because binding works on the widgets it creates.
    SpecAwardPage(const KEPListPageSetup &setup, ITableMetaDataProvider *provider = nullptr)
        : m_ui(new Ui::FixtureAwardPage)
    {
        m_ui->setupUi(this);
        if (provider != nullptr) {
            KEPListPages::bindListPage<Declarer_Award, FixtureAwardDialog>(this, m_ui.get(), setup,
                                                                           provider);
        } else {
            KEPListPages::bindListPage<Declarer_Award, FixtureAwardDialog>(this, m_ui.get(), setup,
                                                                           5);
        }
    }
    KEPAutoTableWidget *table() const { return m_ui->tableWidget; }

private:
    // Owns only the struct of pointers; the widgets themselves belong to the page.
    std::unique_ptr<Ui::FixtureAwardPage> m_ui;
};

// A template because both education record types have these two members. The other members keep
// their defaults.
template <typename T> T education(const QString &start, const QString &college)
{
    T record;
    record.startTime = start;
    record.nameOfCollegeInChinese = college;
    return record;
}

// Joins start and college, as in 2019-09:乙. The college is needed to tell rows with the same start
// apart and so to see their order.
template <typename T> QStringList loadedOrder()
{
    QStringList order;
    for (const T &record : loadEducationSorted<T>().value()) {
        order << record.startTime + QLatin1Char(':') + record.nameOfCollegeInChinese;
    }
    return order;
}

} // namespace

class PageHelpersTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void columnWidthsFollowTheScreenWidth_data();
    void columnWidthsFollowTheScreenWidth();
    void aListPageTakesItsCaptionsWidthsAndHiddenColumns();
    void theButtonsStayTogetherAndANoteBesideThemWraps_data();
    void theButtonsStayTogetherAndANoteBesideThemWraps();
    void aRowDialogGetsItsListsLimitsBackgroundAndBinding();
    void aRefusedCheckWarnsAndKeepsTheDialogOpen();
    void fieldsHideWithTheirCaptions();
    void rankingTest_data();
    void rankingTest();
    void periodTest_data();
    void periodTest();
    void attachmentSlotsAreSetUpFromTheirTable();
    void switchingASlotOffKeepsOrEmptiesItsFileAndWritesNothing_data();
    void switchingASlotOffKeepsOrEmptiesItsFileAndWritesNothing();
    void educationListsPutTheLatestStartFirstInStoredOrder();

private:
    // Created before m_file and destroyed after it.
    std::unique_ptr<KEPTest::DialogAnswering> m_answering;
    std::unique_ptr<Declaration> m_file;
};

void PageHelpersTest::init()
{
    m_answering = std::make_unique<KEPTest::DialogAnswering>();
    m_file = std::make_unique<Declaration>();
}

void PageHelpersTest::cleanup()
{
    m_file.reset();
    m_answering.reset();
}

void PageHelpersTest::columnWidthsFollowTheScreenWidth_data()
{
    QTest::addColumn<KEPColumnWidth>("width");
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("expected");
    // The arguments are column, amount taken off the screen width, divisor and, optionally, a
    // smallest width. The division is an integer one: (1366-100)/4 is 316.5 and gives 316.
    const KEPColumnWidth quarterLess100 = KEPColumnWidth::screenShare(0, 100, 4);
    const KEPColumnWidth thirdLess220 = KEPColumnWidth::screenShare(2, 220, 3);
    const KEPColumnWidth quarterLess200 = KEPColumnWidth::screenShare(0, 200, 4);
    const KEPColumnWidth quarterLess220 = KEPColumnWidth::screenShare(2, 220, 4);
    // The lower bound counts only on narrow screens: (1024-600)/2 is 212 and is raised to 300,
    // while (1366-600)/2 is 383 and stays.
    const KEPColumnWidth halfLess600AtLeast300 = KEPColumnWidth::screenShare(3, 600, 2, 300);
    QTest::newRow("(W-100)/4 at 1920") << quarterLess100 << 1920 << 455;
    QTest::newRow("(W-100)/4 at 1366") << quarterLess100 << 1366 << 316;
    QTest::newRow("(W-220)/3 at 1920") << thirdLess220 << 1920 << 566;
    QTest::newRow("(W-220)/3 at 1366") << thirdLess220 << 1366 << 382;
    QTest::newRow("(W-200)/4 at 1920") << quarterLess200 << 1920 << 430;
    QTest::newRow("(W-200)/4 at 1366") << quarterLess200 << 1366 << 291;
    QTest::newRow("(W-220)/4 at 1920") << quarterLess220 << 1920 << 425;
    QTest::newRow("(W-220)/4 at 1366") << quarterLess220 << 1366 << 286;
    QTest::newRow("(W-600)/2 at 1920") << halfLess600AtLeast300 << 1920 << 660;
    QTest::newRow("(W-600)/2 at 1366") << halfLess600AtLeast300 << 1366 << 383;
    QTest::newRow("(W-600)/2 raised to 300 at 1024") << halfLess600AtLeast300 << 1024 << 300;
    QTest::newRow("fixed") << KEPColumnWidth::fixedAt(1, 150) << 1366 << 150;
    // (98-100)/4 is -0.5. C++ division cuts that to 0, where rounding down would give -1, a
    // negative width.
    QTest::newRow("truncated toward zero below the subtrahend")
        << KEPColumnWidth::screenShare(0, 100, 4) << 98 << 0;
}

void PageHelpersTest::columnWidthsFollowTheScreenWidth()
{
    QFETCH(KEPColumnWidth, width);
    QFETCH(int, screen);
    QFETCH(int, expected);
    QCOMPARE(width.widthOn(screen), expected);
    // The list form pairs each width with its column, for example {2, 382} for (W-220)/3 at 1366.
    // The outer parentheses keep the macro from splitting the expected value at its commas.
    QCOMPARE(KEPListPages::columnWidths({width}, screen),
             (QVector<QPair<int, int>>{{width.column, expected}}));
}

void PageHelpersTest::theButtonsStayTogetherAndANoteBesideThemWraps_data()
{
    QTest::addColumn<QString>("note");
    QTest::newRow("a note beside the buttons")
        << QStringLiteral("说明：（同一成果物勿需重复填写，限填10项，注意:成果物包括论文、著作、"
                          "研究技术报告、邀请报告，总计限制10项）");
    QTest::newRow("no note") << QString();
}

void PageHelpersTest::theButtonsStayTogetherAndANoteBesideThemWraps()
{
    QFETCH(QString, note);
    QWidget page;
    auto *column = new QVBoxLayout(&page);
    auto *row = new QHBoxLayout;
    column->addLayout(row);
    QList<QPushButton *> buttons;
    // setUpListPage() is not passed the buttons, and all three show the same caption, so only
    // their object names tell them apart.
    for (const char *name : {"addButton", "delButton", "editButton"}) {
        auto *button = new QPushButton(QStringLiteral("新增"), &page);
        button->setObjectName(QLatin1String(name));
        row->addWidget(button);
        buttons << button;
    }
    QLabel *label = nullptr;
    if (!note.isEmpty()) {
        label = new QLabel(note, &page);
        row->addWidget(label);
    }
    // The expanding spacer is there to take the spare width, which the buttons must not share.
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *table = new KEPAutoTableWidget(&page);
    column->addWidget(table);

    KEPListPages::setUpListPage(&page, table, KEPListPageSetup());
    // Wide enough to leave plenty of spare room, so a button that stretches would show it. Widths
    // are compared only once the window is exposed and its layout has been applied.
    page.resize(1800, 400);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    for (const QPushButton *button : buttons) {
        QCOMPARE(button->width(), button->sizeHint().width());
    }
    if (label != nullptr) {
        QVERIFY(label->wordWrap());
        // On a narrow page the note wraps instead of widening it.
        page.resize(700, 400);
        // The window system may apply a resize of a shown window later, hence the polling. A label
        // that could not wrap would hold the window wider than 700.
        QTRY_COMPARE(page.width(), 700);
        QVERIFY(label->x() + label->width() <= page.width());
    }
}

void PageHelpersTest::aListPageTakesItsCaptionsWidthsAndHiddenColumns()
{
    // One blank record is enough to see that binding fills the table; it has to be stored before
    // the page is built.
    m_file->store(Declarer_Award());
    KEPListPageSetup setup;
    // Five captions for a form that brings four columns, so the set-up has to extend the table as
    // well as rename its headers.
    setup.captions =
        QStringList{QStringLiteral("获奖时间"), QStringLiteral("奖项名称"), QStringLiteral("单位"),
                    QStringLiteral("排名"), QStringLiteral("说明")};
    setup.widths = {KEPColumnWidth::fixedAt(0, 120), KEPColumnWidth::screenShare(1, 100, 4)};
    setup.hiddenColumns = QList<int>{3};
    SpecAwardPage page(setup);
    page.show();

    KEPAutoTableWidget *table = page.table();
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->maxRowCount(), 5);
    QCOMPARE(table->columnCount(), 5);
    for (int column = 0; column < 5; ++column) {
        QCOMPARE(table->horizontalHeaderItem(column)->text(), setup.captions.at(column));
        // A hidden column keeps its place and its caption: columnCount() is still 5, and only
        // index 3 is hidden.
        QCOMPARE(table->isColumnHidden(column), column == 3);
    }
    QCOMPARE(table->columnWidth(0), 120);
    // Depends on the screen the test runs on, so the expected width is worked out here from the
    // same formula, (W-100)/4.
    QCOMPARE(table->columnWidth(1), (KEPListPages::primaryScreenWidth() - 100) / 4);

    // Without captions of its own the form's stay.
    SpecAwardPage plain({}, new KEPAchievementRowLimitProvider);
    QCOMPARE(plain.table()->columnCount(), 4);
    QCOMPARE(plain.table()->horizontalHeaderItem(1)->text(), QStringLiteral("名称"));
    QVERIFY(plain.table()->metaDataProvider() != nullptr);
    // The provider's limit of 10 applies here, not the fixed 5 of the page above.
    QCOMPARE(plain.table()->maxRowCount(), 10);
}

void PageHelpersTest::aRowDialogGetsItsListsLimitsBackgroundAndBinding()
{
    HelperAwardDialog dialog;
    QCOMPARE(dialog.m_name->count(), 3);
    QCOMPARE(dialog.m_name->itemText(2), QStringLiteral("乙"));
    QCOMPARE(dialog.m_ranking->maxLength(), 8);
    // Sends the polish event that otherwise comes with the first show, so the background can be
    // checked before the dialog is visible.
    dialog.ensurePolished();
    QVERIFY(dialog.styleSheet().contains(QStringLiteral("rgb(255,255,255)")));

    dialog.resize(420, 260);
    dialog.show();
    // Once shown, the dialog may not be made smaller than it opened. Polled, because the limit may
    // be set only after show() has returned.
    QTRY_COMPARE(dialog.minimumSize(), dialog.size());

    dialog.m_name->setKEPText(QStringLiteral("甲"));
    dialog.m_ranking->setText(QStringLiteral("1/3"));
    child<QPushButton>(&dialog, QStringLiteral("saveButton"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // department was left empty, and that stops neither the save nor the hand-over.
    Declarer_Award handed;
    QVERIFY(takeDialogEntity(&handed, &dialog));
    QCOMPARE(handed.name, QStringLiteral("甲"));
    QCOMPARE(handed.ranking, QStringLiteral("1/3"));
    QVERIFY(KEPMessageBox::shown().isEmpty());
}

void PageHelpersTest::aRefusedCheckWarnsAndKeepsTheDialogOpen()
{
    HelperAwardDialog dialog;
    dialog.show();
    dialog.m_name->setKEPText(QStringLiteral("乙"));
    // Rank 3 out of 1 has the right shape but cannot be true, so the dialog's own check refuses
    // it.
    dialog.m_ranking->setText(QStringLiteral("3/1"));
    child<QPushButton>(&dialog, QStringLiteral("saveButton"))->click();

    QVERIFY(dialog.isVisible());
    // QDialog starts with result 0, which equals Rejected. It is isVisible() above that shows the
    // dialog was not closed.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.property("KEPEntity").isValid());
    QCOMPARE(dialog.m_ranking->text(), QStringLiteral("3/1"));
    QCOMPARE(dialog.m_name->currentText(), QStringLiteral("乙"));
    const KEPMessageBox::Shown warning = KEPMessageBox::last();
    QCOMPARE(warning.icon, QMessageBox::Warning);
    QCOMPARE(warning.title, QStringLiteral("警告"));
    QCOMPARE(warning.button, QStringLiteral("确定"));
    QCOMPARE(warning.text, QStringLiteral("排名不符合格式"));
    // Marked until the rule takes the text.
    QVERIFY(KEPTest::isMarked(dialog.m_ranking));
    dialog.m_ranking->setText(QStringLiteral("1/3"));
    QTRY_VERIFY(!KEPTest::isMarked(dialog.m_ranking));
}

void PageHelpersTest::fieldsHideWithTheirCaptions()
{
    HelperAwardDialog dialog;
    // isVisible() is false for every child of a window that is not shown, so without this line the
    // checks for visible fields would fail.
    dialog.show();
    auto *form = dialog.findChild<QFormLayout *>();
    // Fetched before the row is hidden and kept, so the same label can be checked again after it
    // is shown.
    QWidget *rankingLabel = form->labelForField(dialog.m_ranking);

    // The two calls cover both ways of finding a caption: through the form layout for ranking,
    // through the neighbouring cell for department. The name field must stay as it was.
    KEPRowDialogs::setFieldRowVisible(dialog.m_ranking, false);
    QVERIFY(!dialog.m_ranking->isVisible());
    QVERIFY(!rankingLabel->isVisible());
    KEPRowDialogs::setFieldRowVisible(dialog.m_department, false);
    QVERIFY(!dialog.m_departmentLabel->isVisible());
    QVERIFY(dialog.m_name->isVisible());

    KEPRowDialogs::setFieldRowVisible(dialog.m_ranking, true);
    KEPRowDialogs::setFieldRowVisible(dialog.m_department, true);
    QVERIFY(rankingLabel->isVisible());
    QVERIFY(dialog.m_departmentLabel->isVisible());
}

// The rows also fix which problem is named when several apply. 0/a is reported for its letter and
// not for the zero, 5/0 for the zero and not for a rank above the total, and 12345/6 for its
// length.
void PageHelpersTest::rankingTest_data()
{
    const QString slash = QStringLiteral("参与排名（个人排序/总人数） 不符合格式");
    const QString tooLong = QStringLiteral("个人排序或总人数长度过大，请检查");
    const QString notDigits = QStringLiteral("个人排序或总人数含非数字字符");
    const QString zero = QStringLiteral("个人排序或总人数不能为0");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem");
    // 无 is accepted as a whole text without a slash; with a blank after it, it is refused like any
    // other text without one.
    QTest::newRow("无") << QStringLiteral("无") << QString();
    QTest::newRow("1/3") << "1/3" << QString();
    QTest::newRow("equal rank and total") << "5/5" << QString();
    // Four digits on each side are the longest accepted, and equal numbers are fine. Five digits
    // are too long, as 12345 shows below.
    QTest::newRow("four digits each") << "9999/9999" << QString();
    QTest::newRow("leading zero") << "01/3" << QString();
    QTest::newRow("empty") << "" << slash;
    QTest::newRow("no slash") << "13" << slash;
    QTest::newRow("full-width slash") << QStringLiteral("1／3") << slash;
    QTest::newRow("无 with a blank") << QStringLiteral("无 ") << slash;
    QTest::newRow("three parts") << "1/2/3" << slash;
    // Gets the same message as a missing slash.
    QTest::newRow("rank above the total") << "3/1" << slash;
    QTest::newRow("rank too long") << "12345/6" << tooLong;
    QTest::newRow("total too long") << "1/12345" << tooLong;
    QTest::newRow("no rank") << "/5" << notDigits;
    QTest::newRow("no total") << "5/" << notDigits;
    QTest::newRow("letter") << "a/5" << notDigits;
    QTest::newRow("conversion before zero") << "0/a" << notDigits;
    // QString::toInt() alone would take -1, +1 and a leading blank. The rule refuses them as
    // characters that are not digits.
    QTest::newRow("negative") << "-1/3" << notDigits;
    QTest::newRow("plus sign") << "+1/3" << notDigits;
    QTest::newRow("blank around") << " 1/3" << notDigits;
    QTest::newRow("zero rank") << "0/5" << zero;
    QTest::newRow("zero total") << "5/0" << zero;
    // Zero is judged by value and not by the text 0, so 00 is refused while 01 passes above.
    QTest::newRow("zeros") << "00/5" << zero;
}

void PageHelpersTest::rankingTest()
{
    QFETCH(QString, text);
    QFETCH(QString, problem);
    const QString slash = QStringLiteral("参与排名（个人排序/总人数） 不符合格式");
    // The caller supplies the text for a wrong form, the other messages come from the function
    // itself. An empty result means there is no problem.
    QCOMPARE(KEPRowDialogs::rankingProblem(text, slash), problem);
}

// Months are written as year-month, and 至今 stands for an open end. It is allowed only as the end,
// and a start equal to the end passes.
void PageHelpersTest::periodTest_data()
{
    const QString invalid = QStringLiteral("起止年月不合法");
    const QString reversed = QStringLiteral("开始年月大于结束年月");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("problem");
    QTest::newRow("equal months") << "2020-03"
                                  << "2020-03" << QString();
    QTest::newRow("in order") << "2019-12"
                              << "2020-01" << QString();
    QTest::newRow("until now") << "2020-03" << QStringLiteral("至今") << QString();
    // The year decides before the month: 2021-05 is later than 2020-12 although 05 is less than
    // 12.
    QTest::newRow("reversed") << "2021-05"
                              << "2020-12" << reversed;
    QTest::newRow("empty start") << ""
                                 << "2020-12" << invalid;
    QTest::newRow("empty start, until now") << "" << QStringLiteral("至今") << invalid;
    QTest::newRow("start now") << QStringLiteral("至今") << "2020-12" << invalid;
    QTest::newRow("empty end") << "2020-03"
                               << "" << invalid;
    // The two texts are in order, but 13 is no month, so the period is refused for its start.
    QTest::newRow("no month") << "2020-13"
                              << "2021-01" << invalid;
}

void PageHelpersTest::periodTest()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, problem);
    QCOMPARE(KEPRowDialogs::periodProblem(from, to), problem);
}

// Each table entry joins a data column, which finds the field, to a name column, which finds the
// line edit inside it. The rest of the entry must arrive unchanged in the field.
void PageHelpersTest::attachmentSlotsAreSetUpFromTheirTable()
{
    FixtureAttachmentPage page;
    for (const KEPAttachmentSlot &slot : FixtureAttachmentPage::slotTable()) {
        KEPPdfWidget *field = page.field(slot.dataColumn);
        // Returns from the test if the field is missing, before the pointer is used below.
        QVERIFY(field != nullptr);
        QCOMPARE(field->getPdfFileNameCtrlName(), slot.nameColumn);
        QVERIFY(child<QLineEdit>(field, slot.nameColumn) != nullptr);
        QCOMPARE(field->whatsThis(), slot.materialName);
        QCOMPARE(field->getPdfFileLimitSize(), slot.limitBytes);
        QCOMPARE(field->isKEPFieldEmptySupported(), slot.mayStayEmpty);
    }

    QWidget empty;
    // None of the fields the table names exist in this widget, and the set-up reports that with
    // false.
    QVERIFY(!KEPAttachmentSlots::setUpSlots(&empty, FixtureAttachmentPage::slotTable()));
}

void PageHelpersTest::switchingASlotOffKeepsOrEmptiesItsFileAndWritesNothing_data()
{
    QTest::addColumn<int>("whenOff");
    QTest::addColumn<bool>("kept");
    QTest::newRow("kept while off") << int(KEPAttachmentSlots::WhenOff::KeepFile) << true;
    QTest::newRow("emptied before off") << int(KEPAttachmentSlots::WhenOff::EmptyField) << false;
}

// Follows one slot through its whole life: filled from the file, switched on, switched off, saved,
// and switched on again. Switching changes only the field; the file changes with the page's save.
void PageHelpersTest::switchingASlotOffKeepsOrEmptiesItsFileAndWritesNothing()
{
    QFETCH(int, whenOff);
    QFETCH(bool, kept);
    const QString data = QStringLiteral("PoGeCaiLiaoShuJu");
    const QString name = QStringLiteral("PoGeCaiLiaoMingCheng");
    KEP_Table_FuJian_Im stored;
    stored.PoGeCaiLiaoShuJu = KEPPageTest::pdfBytes();
    stored.PoGeCaiLiaoMingCheng = QStringLiteral("破格说明材料.pdf");
    // Stored before the page is built, so that the field starts out with a file in it.
    m_file->storeFirst(stored);

    FixtureAttachmentPage page;
    page.show();
    KEPPdfWidget *field = page.field(data);
    // Puts the slot into the on state, enabled and required, whatever state the page gave it.
    KEPAttachmentSlots::switchSlot(field, true, KEPAttachmentSlots::WhenOff(whenOff));
    QVERIFY(field->isEnabled());
    QVERIFY(!field->isKEPFieldEmptySupported());

    {
        // The block ends the counter's life right after the switch, so the save further down is
        // not counted.
        WriteCounter writes;
        KEPAttachmentSlots::switchSlot(field, false, KEPAttachmentSlots::WhenOff(whenOff));
        QCOMPARE(writes.writes(), 0);
    }
    QVERIFY(!field->isEnabled());
    // The name edit lies inside the field, and Qt disables the children of a disabled widget with
    // it.
    QVERIFY(!child<QLineEdit>(&page, name)->isEnabled());
    QVERIFY(field->isKEPFieldEmptySupported());
    QCOMPARE(textOf(&page, name), kept ? stored.PoGeCaiLiaoMingCheng : QString());
    QCOMPARE(field->property("KEPData").toByteArray(),
             kept ? stored.PoGeCaiLiaoShuJu : QByteArray());
    // Even where the field was emptied, the stored bytes are still there, because nothing has been
    // saved yet.
    QCOMPARE(m_file->first<KEP_Table_FuJian_Im>().PoGeCaiLiaoShuJu, stored.PoGeCaiLiaoShuJu);

    // The page's save stores what the field holds, no longer required.
    child<QPushButton>(&page, QStringLiteral("saveButton"))->click();
    const KEP_Table_FuJian_Im saved = m_file->first<KEP_Table_FuJian_Im>();
    QCOMPARE(saved.PoGeCaiLiaoShuJu, kept ? stored.PoGeCaiLiaoShuJu : QByteArray());
    QCOMPARE(saved.PoGeCaiLiaoMingCheng, kept ? stored.PoGeCaiLiaoMingCheng : QString());
    // The names are separated by bars. Splitting compares whole names, where a text search would
    // also hit a longer name that contains this one.
    QVERIFY(!saved._USE_FOR_CHECK.split(QLatin1Char('|')).contains(data));

    // Switched on again, an empty slot counts as missing.
    KEPAttachmentSlots::switchSlot(field, true, KEPAttachmentSlots::WhenOff(whenOff));
    // In the first data row the field still holds its file at this point, so it is emptied here
    // for both.
    field->clear();
    QList<QWidget *> invalid;
    KEP_Table_FuJian_Im record;
    PageToEntity(&page, &record, &invalid);
    QVERIFY(invalid.contains(field));
    // This slot holds no file either, as the stored record set none, yet it must not be reported.
    QVERIFY(!invalid.contains(page.field(QStringLiteral("QiTaCaiLiaoShuJu"))));
}

void PageHelpersTest::educationListsPutTheLatestStartFirstInStoredOrder()
{
    // 至今 comes first, then later months before earlier ones, and rows without a start come last.
    // Rows with equal starts keep the order in which they were stored, 乙, 丙, 丁 and likewise 己, 庚,
    // so the sort has to be stable.
    const QStringList expected = {QStringLiteral("至今:甲"),    QStringLiteral("2019-09:乙"),
                                  QStringLiteral("2019-09:丙"), QStringLiteral("2019-09:丁"),
                                  QStringLiteral("2015-09:戊"), QStringLiteral(":己"),
                                  QStringLiteral(":庚")};
    const QList<QPair<QString, QString>> rows = {
        {"2019-09", "乙"}, {"", "己"},        {"2015-09", "戊"}, {"2019-09", "丙"},
        {"至今", "甲"},    {"2019-09", "丁"}, {"", "庚"}};
    // Both tables get the same rows in turn, so each loader must find its own seven and none of
    // the other's.
    for (const auto &row : rows) {
        m_file->store(education<Declarer_EducationBackground>(row.first, row.second));
        m_file->store(education<Declarer_ImEduBackground>(row.first, row.second));
    }
    QCOMPARE(loadedOrder<Declarer_EducationBackground>(), expected);
    QCOMPARE(loadedOrder<Declarer_ImEduBackground>(), expected);
    // Called without a type, the loader still returns one table's 7 rows and not the 14 of both.
    QCOMPARE(loadEducationSorted().value().size(), rows.size());
}

#include "PageHelpersTest.moc"

// Gives other code the test object without the class, which only this source file knows. It has no
// parent, so the caller has to delete it.
QObject *makePageHelpersTest()
{
    return new PageHelpersTest;
}

// The runner on the fixture pair, so that it is known to work before the
// plans' pairs use it.
QVector<KEPPageTest::ListPair> fixturePairs()
{
    // Captions and field values stand in the same order: 时间 for time, 名称 for name, 授予单位 for
    // department, 排名 for ranking. A change to one list needs the same change in the other.
    return {KEPPageTest::listPair<FixtureAwardListPage, Declarer_Award>(
        KEPPageTest::RowLimit{5, {}},
        {QStringLiteral("时间"), QStringLiteral("名称"), QStringLiteral("授予单位"),
         QStringLiteral("排名")},
        {},
        {{QStringLiteral("time"), QStringLiteral("2020-01")},
         {QStringLiteral("name"), QStringLiteral("技术能手")},
         {QStringLiteral("department"), QStringLiteral("某某部")},
         {QStringLiteral("ranking"), QStringLiteral("1/3")}})};
}

QObject *makeListPairRunnerTest()
{
    // Passes the function itself and not its result, so no pair is built at this point.
    return new KEPPageTest::ListPairTest(fixturePairs);
}
