/*
 * Checks the list of study periods and the dialog that edits one of them: the order of the rows,
 * how a college is shown and stored, which dialog fields are open or visible, and what a save
 * writes. Rows are stored through a Declaration before the page is built, and the table is then
 * read back by column. Tests that go through the page queue a handler for the modal dialog first
 * and only then click the button that opens it. Tests of the dialog alone show it without running
 * it modally and set its fields directly.
 */
#include "KEPPageTestSupport.h"

#include "ImEduBackgroudDialog.h"
#include "ImEduBackgroudPage.h"
#include "KEPAttachmentFields.h"
#include "KEPAutoTableWidget.h"
#include "KEPEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace KEPPageTest;
using KEPTest::itemsOf;

namespace {

// Zero-based positions in the page's table, for the college text and the field of study. They must
// follow the table's layout if columns are added or moved.
constexpr int kCollegeColumn = 3;
constexpr int kFieldColumn = 5;

// Keys pressed with their modifiers.
using Chords = QList<QPair<int, int>>;

// A period of study; the field of study tells the rows apart.
Declarer_ImEduBackground period(const QString &start, const QString &field)
{
    Declarer_ImEduBackground row;
    row.startTime = start;
    row.professionalField = field;
    return row;
}

std::unique_ptr<ImEduBackgroudDialog> shownDialog()
{
    // Shown because isVisible() is false for every child of a dialog that is not on screen, so
    // checks for hidden fields would pass without proving anything. show() also returns at once,
    // where exec() would block the test.
    auto dialog = std::make_unique<ImEduBackgroudDialog>();
    dialog->show();
    return dialog;
}

} // namespace

class EducationTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    void rowsStandLatestStartFirst_data()
    {
        // The first column is the order of storing, the second the order expected from the top. In
        // the first case a is 2015-09, b is 2019-09 and c is 2010-09, which gives b, a, c.
        QTest::addColumn<QStringList>("starts");
        QTest::addColumn<QStringList>("shownFields");
        // Stored in this order; the fields name the rows a, b, c, ...
        QTest::newRow("months, latest first")
            << QStringList{"2015-09", "2019-09", "2010-09"} << QStringList{"b", "a", "c"};
        QTest::newRow("an empty start last")
            << QStringList{"2015-09", "", "2019-09"} << QStringList{"c", "a", "b"};
        // 至今 means "until now" and is no month, yet it has to rank above 2021-03, the latest month
        // here.
        QTest::newRow("至今 before every month")
            << QStringList{"2019-09", "至今", "2021-03"} << QStringList{"b", "c", "a"};
        // Row b leads with 2019-09, and a, c and d share 2015-09. They must stay in that order, so
        // the sort has to be stable.
        QTest::newRow("equal starts keep their stored order")
            << QStringList{"2015-09", "2019-09", "2015-09", "2015-09"}
            << QStringList{"b", "a", "c", "d"};
        QTest::newRow("equal empty starts keep their stored order")
            << QStringList{"", "2019-09", ""} << QStringList{"b", "a", "c"};
    }
    void rowsStandLatestStartFirst()
    {
        QFETCH(QStringList, starts);
        QFETCH(QStringList, shownFields);
        Declaration declaration;
        for (int i = 0; i < starts.size(); ++i) {
            // Names the rows by position: index 0 becomes "a", index 1 "b". All rows must be
            // stored before the page is built below, which is never shown here and so has to fill
            // its table without that.
            declaration.store(period(starts.at(i), QString(QChar('a' + i))));
        }
        ImEduBackgroudPage page;
        QCOMPARE(columnTexts(tableOf(&page), kFieldColumn), shownFields);
    }

    void aCollegeOutsideTheListsIsShownWithItsNameAndEditedInTwoColumns_data()
    {
        QTest::addColumn<QString>("college");
        QTest::addColumn<QString>("otherName");
        // The list joins both names with a colon in one cell, while the record and the dialog keep
        // them in two fields.
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("otherNameShown");
        QTest::newRow("其他 and its name") << "其他"
                                           << "光明职业技术学院"
                                           << "其他:光明职业技术学院" << true;
        QTest::newRow("a listed college") << "清华大学"
                                          << ""
                                          << "清华大学" << false;
    }
    void aCollegeOutsideTheListsIsShownWithItsNameAndEditedInTwoColumns()
    {
        QFETCH(QString, college);
        QFETCH(QString, otherName);
        QFETCH(QString, shown);
        QFETCH(bool, otherNameShown);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        Declarer_ImEduBackground row = filledRecord<Declarer_ImEduBackground>();
        row.startTime = QStringLiteral("2008-09");
        row.endTime = QStringLiteral("2012-07");
        row.country = QStringLiteral("中国");
        row.nameOfCollegeInChinese = college;
        row.nameOfCollegeInChineseOther = otherName;
        row.nameOfCollegeInEnglish = QString();
        declaration.store(row);
        ImEduBackgroudPage page;
        page.show();
        KEPAutoTableWidget *table = tableOf(&page);
        QCOMPARE(table->item(0, kCollegeColumn)->text(), shown);

        table->selectRow(0);
        QString collegeInDialog;
        QString otherInDialog;
        bool otherVisible = false;
        // Queued before the click, because the click opens a modal dialog and returns only once
        // that is finished. The values are copied out and compared afterwards: QCOMPARE leaves
        // just the function it stands in, so a failure inside the lambda would not stop the test.
        // The empty braces mean that no field is changed before saving.
        KEPModalRunner::pushHandler(saving({}, [&](QDialog *dialog) {
            // Without this, isVisible() below would be false for both cases.
            dialog->show();
            collegeInDialog = textOf(dialog, QStringLiteral("nameOfCollegeInChinese"));
            otherInDialog = textOf(dialog, QStringLiteral("nameOfCollegeInChineseOther"));
            otherVisible =
                child(dialog, QStringLiteral("nameOfCollegeInChineseOther"))->isVisible();
        }));
        // On the page this button opens the dialog for the selected row, so selectRow must come
        // first.
        clickButton(&page, QStringLiteral("saveButton"));
        QCOMPARE(collegeInDialog, college);
        QCOMPARE(otherInDialog, otherName);
        QCOMPARE(otherVisible, otherNameShown);
        QCOMPARE(shownTexts(), QStringList({QStringLiteral("修改成功")}));
        // An unchanged save must return both fields as they were. The joined text 其他:光明职业技术学院
        // belongs to the list alone and must not end up in nameOfCollegeInChinese.
        const Declarer_ImEduBackground stored = declaration.first<Declarer_ImEduBackground>();
        QCOMPARE(stored.nameOfCollegeInChinese, college);
        QCOMPARE(stored.nameOfCollegeInChineseOther, otherName);
        QCOMPARE(table->item(0, kCollegeColumn)->text(), shown);
    }

    // A name typed for a country the lists do not know is kept whole,
    // colon and all.
    void aCollegeNameHoldingAColonIsListedAndEditedWhole()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        Declarer_ImEduBackground row = filledRecord<Declarer_ImEduBackground>();
        // Uses the same colon that the list puts between 其他 and a name, so code that splits the
        // shown text at a colon would cut this one down to 某大学.
        row.nameOfCollegeInChinese = QStringLiteral("某大学:研究生院");
        declaration.store(row);
        ImEduBackgroudPage page;
        page.show();
        QCOMPARE(tableOf(&page)->item(0, kCollegeColumn)->text(),
                 QStringLiteral("某大学:研究生院"));
        tableOf(&page)->selectRow(0);
        KEPModalRunner::pushHandler(saving({}));
        clickButton(&page, QStringLiteral("saveButton"));
        QCOMPARE(declaration.first<Declarer_ImEduBackground>().nameOfCollegeInChinese,
                 QStringLiteral("某大学:研究生院"));
    }

    void aNewDialogOffersTheSevenLevelsAndHidesMentorAndPractice()
    {
        Declaration declaration;
        auto dialog = shownDialog();
        // The seven entries include the leading empty one, which leaves the level open in a new
        // dialog; six are named levels.
        QCOMPARE(itemsOf(child<QComboBox>(dialog.get(), QStringLiteral("eduLevel"))),
                 QStringList({"", "研究生", "本科", "大专", "中专", "高中", "初中及以下"}));
        for (const char *hidden :
             {"mentor", "label_mentor", "practiceSituations", "practiceSituationsLabel"}) {
            // Passes the widget's name as the message, so a failure tells which of the four was
            // visible.
            QVERIFY2(!child(dialog.get(), QString::fromLatin1(hidden))->isVisible(), hidden);
        }
        // Both names stay closed while no country is chosen; the next test shows what opens them.
        QVERIFY(!child(dialog.get(), QStringLiteral("nameOfCollegeInChinese"))->isEnabled());
        QVERIFY(!child(dialog.get(), QStringLiteral("nameOfCollegeInEnglish"))->isEnabled());
        QVERIFY(!child(dialog.get(), QStringLiteral("nameOfCollegeInChineseOther"))->isVisible());
        // The expected limit is 2 * 1024 * 1024. The cast gives QCOMPARE a 64-bit value instead of
        // a plain int.
        QCOMPARE(
            child<KEPPdfWidget>(dialog.get(), QStringLiteral("FuJianShuJu"))->getPdfFileLimitSize(),
            qint64(2097152));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("主要学历"));
    }

    void countryAndCollegeDecideTheEnglishName_data()
    {
        // The English name can be typed only for a country abroad, and only while the college is
        // not a known one. A known college fills it in and locks it, as 哈佛大学 does with Harvard
        // University. For China it stays locked even when it is empty. The field for another name
        // appears with 其他 alone, whatever the country.
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("college");
        QTest::addColumn<bool>("collegeEnabled");
        QTest::addColumn<bool>("englishEnabled");
        QTest::addColumn<QString>("english");
        QTest::addColumn<bool>("otherNameShown");
        QTest::newRow("China, no college yet") << "中国"
                                               << "" << true << false << "" << false;
        QTest::newRow("abroad, no college yet") << "美国"
                                                << "" << true << true << "" << false;
        QTest::newRow("a known college")
            << "中国"
            << "清华大学" << true << false << "Tsinghua University" << false;
        QTest::newRow("a known college abroad")
            << "美国"
            << "哈佛大学" << true << false << "Harvard University" << false;
        QTest::newRow("China, a college outside the list") << "中国"
                                                           << "其他" << true << false << "" << true;
        QTest::newRow("abroad, a college outside the list") << "美国"
                                                            << "其他" << true << true << "" << true;
    }
    void countryAndCollegeDecideTheEnglishName()
    {
        QFETCH(QString, country);
        QFETCH(QString, college);
        QFETCH(bool, collegeEnabled);
        QFETCH(bool, englishEnabled);
        QFETCH(QString, english);
        QFETCH(bool, otherNameShown);
        Declaration declaration;
        auto dialog = shownDialog();
        // The country goes first, since the college field is disabled until one is chosen.
        setText(dialog.get(), QStringLiteral("country"), country);
        // Rows without a college leave the field untouched, so they check the state that the
        // country alone brings about.
        if (!college.isEmpty()) {
            setText(dialog.get(), QStringLiteral("nameOfCollegeInChinese"), college);
        }
        QCOMPARE(child(dialog.get(), QStringLiteral("nameOfCollegeInChinese"))->isEnabled(),
                 collegeEnabled);
        QCOMPARE(child(dialog.get(), QStringLiteral("nameOfCollegeInEnglish"))->isEnabled(),
                 englishEnabled);
        QCOMPARE(textOf(dialog.get(), QStringLiteral("nameOfCollegeInEnglish")), english);
        QCOMPARE(child(dialog.get(), QStringLiteral("nameOfCollegeInChineseOther"))->isVisible(),
                 otherNameShown);
    }

    void leavingFullTimeStudyEmptiesThePractice()
    {
        Declaration declaration;
        auto dialog = shownDialog();
        setText(dialog.get(), QStringLiteral("fullTime"), QStringLiteral("是"));
        setText(dialog.get(), QStringLiteral("practiceSituations"), QStringLiteral("车间实习"));
        // Switching to 否 has to clear the text as well as disable the field; otherwise 车间实习 would
        // remain where the user can no longer remove it.
        setText(dialog.get(), QStringLiteral("fullTime"), QStringLiteral("否"));
        QCOMPARE(textOf(dialog.get(), QStringLiteral("practiceSituations")), QString());
        QVERIFY(!child(dialog.get(), QStringLiteral("practiceSituations"))->isEnabled());
    }

    // 编辑 on a stored period: the end month is selected and typed over from
    // the keyboard alone, and 保存 stores what was typed.
    void theEndOfAStoredPeriodIsOverwrittenFromTheKeyboard_data()
    {
        // Keys and modifiers are held as plain ints, which Qt can carry in a data table without a
        // metatype declaration. They are cast back when pressed.
        QTest::addColumn<Chords>("selecting");
        QTest::addColumn<QString>("typed");
        QTest::newRow("Ctrl+A") << Chords{{Qt::Key_A, Qt::ControlModifier}} << "2013-07";
        QTest::newRow("Home, Shift+End")
            << Chords{{Qt::Key_Home, Qt::NoModifier}, {Qt::Key_End, Qt::ShiftModifier}}
            << "2013-07";
        // Six digits without a hyphen must still read 2013-07, so the field has to put in the
        // separator itself while typing.
        QTest::newRow("End, Shift+Home, digits only")
            << Chords{{Qt::Key_End, Qt::NoModifier}, {Qt::Key_Home, Qt::ShiftModifier}} << "201307";
    }
    void theEndOfAStoredPeriodIsOverwrittenFromTheKeyboard()
    {
        QFETCH(Chords, selecting);
        QFETCH(QString, typed);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        Declarer_ImEduBackground row = filledRecord<Declarer_ImEduBackground>();
        row.startTime = QStringLiteral("2008-09");
        // Differs from the typed month, so a field that ignored the keys would still show 2010-03
        // and fail.
        row.endTime = QStringLiteral("2010-03");
        declaration.store(row);
        ImEduBackgroudPage page;
        page.show();
        tableOf(&page)->selectRow(0);
        QString shown;
        KEPModalRunner::pushHandler(saving({}, [&](QDialog *dialog) {
            dialog->show();
            // A combo box has a line edit only when it is editable; the keys go straight to that
            // inner widget.
            QLineEdit *end = child<QComboBox>(dialog, QStringLiteral("endTime"))->lineEdit();
            end->setFocus();
            // Home merely moves the cursor, and Shift+End then selects from there to the end. With
            // all of 2010-03 selected, the first typed character replaces it whole. If the
            // selection were lost or partial, old characters would mix with the new ones.
            for (const auto &chord : selecting) {
                QTest::keyClick(end, Qt::Key(chord.first), Qt::KeyboardModifiers(chord.second));
            }
            QTest::keyClicks(end, typed);
            // Read inside the handler, while the dialog still exists. This separates a fault in
            // typing from one in saving, which the stored endTime checks below.
            shown = end->text();
        }));
        clickButton(&page, QStringLiteral("saveButton"));
        QCOMPARE(shown, QStringLiteral("2013-07"));
        QCOMPARE(shownTexts(), QStringList({QStringLiteral("修改成功")}));
        QCOMPARE(declaration.first<Declarer_ImEduBackground>().endTime, QStringLiteral("2013-07"));
    }

    // A dialog saved with nothing filled stores no blank row: it says so
    // and stays open; the list stays empty.
    void anEmptyDialogStoresNoRow()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        ImEduBackgroudPage page;
        page.show();
        KEPModalRunner::pushHandler(saving({}));
        clickButton(&page, QStringLiteral("addButton"));
        // Compares the complete list of messages, so a confirmation shown after the refusal would
        // fail too.
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("未填写任何内容，无法保存。")});
        QCOMPARE(declaration.count<Declarer_ImEduBackground>(), 0);
    }
};

// The moc file is included below because a class with Q_OBJECT is defined in this source file and
// not in a header.
KEP_REGISTER_PAGE_TEST(EducationTest)
#include "test_education.moc"
