/*
 * Tests the education, work experience and personal honour lists where they go beyond the shared
 * list tests, which are supplied by specialSupportPairs. Rows are stored in a Declaration before
 * the page is built and are then read from its table. Dialogs are driven by a handler pushed onto
 * KEPModalRunner before the click that opens them; it works inside the dialog, and its return
 * value tells the page whether the entry was accepted. What the handler sees is copied into locals
 * of the test and compared after the click.
 */
#include "KEPListPairRunner.h"
#include "TeltPageTests.h"

#include "KEPAutoTableWidget.h"
#include "KEPEdit.h"
#include "KEPFieldCheckService.h"
#include "KEPRecords.h"
#include "TeltEduBackgroudPage.h"
#include "TeltPersonHonorPage.h"
#include "TeltWorkExperiencePage.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace KEPPageTest;
using KEPTest::itemsOf;

namespace {

// Serves both as the choice in the school list and as the prefix of the text in the table, as in
// 其他:某某工业学院.
const QString kOther = QStringLiteral("其他");

QVector<ListPair> specialSupportPairs()
{
    // The values are those entered and stored. Where a cell shows something else, shownAs gives
    // its text: the school 其他 and the separate name appear together. The limit of 99999999 for
    // work experience amounts to no limit in practice.
    return {
        listPair<TeltEduBackgroudPage, Declarer_EducationBackground>(
            RowLimit{10, {}},
            {"开始时间", "结束时间", "所在国家", "院校名称", "院校名称（英文）", "专业领域", "学位",
             "学历", "导师", "是否为全日制", "实践情况（200字以内）", "选择高校（院）",
             "校（院）名称（中文）-其他", "附件"},
            {11, 12},
            {{"startTime", "2010-09-01"},
             {"endTime", "2014-07-01"},
             {"country", "中国"},
             {"nameOfCollegeInChinese", kOther},
             {"nameOfCollegeInEnglish", ""},
             {"nameOfCollegeInChineseOther", "某某工业学院"},
             {"professionalField", "工程科学"},
             {"degree", "学士"},
             {"eduLevel", "本科"},
             {"mentor", "张教授"},
             {"fullTime", "是"},
             {"practiceSituations", "在某某研究所实习半年"},
             {"FuJianMingCheng", "学位证书.pdf"},
             {"FuJianShuJu", "%PDF-1.4 学位证书"}})
            .shownAs({{"nameOfCollegeInChinese", "其他:某某工业学院"}}),
        listPair<TeltWorkExperiencePage, Declarer_WorkExperience>(
            RowLimit{99999999, {}},
            {"开始时间", "结束时间", "所在国家", "工作单位", "工作单位（英文）", "担任职务",
             "担任职务（英文）", "相当于国内职务", "职务职责和贡献", "是否全职", "附件"},
            {7},
            {{"startTime", "2014-08-01"},
             {"endTime", "至今"},
             {"country", "美国"},
             {"employerChinese", "某某半导体公司"},
             {"employerEnglish", "Some Semiconductor Inc."},
             {"positionChinese", "首席工程师"},
             {"positionEnglish", "Chief Engineer"},
             {"responsibilitiesAndContributions", "负责芯片架构设计"},
             {"fullTime", "全职"},
             {"FuJianMingCheng", "工作证明.pdf"},
             {"FuJianShuJu", "%PDF-1.4 工作证明"}}),
        listPair<TeltPersonHonorPage, Declarer_TeltPersonHonor>(
            RowLimit{5, {}},
            {"获奖时间", "获奖名称", "颁发部门", "获奖排序（个人排序/总人数）",
             "简述奖项重要性和个人主要贡献（限200字）"},
            {},
            {{"time", "2020年"},
             {"honorname", "国家技术发明奖二等奖"},
             {"department", "国务院"},
             {"ranking", "1/3"},
             {"resume", "主持完成芯片关键技术"}}),
    };
}
KEP_REGISTER_LIST_PAIRS(specialSupportPairs)

Declarer_EducationBackground educationStarting(const QString &start, const QString &mentor)
{
    // The record is filled completely first, so that rows differ in nothing but start and mentor.
    // The mentor then tells apart rows with equal starts.
    Declarer_EducationBackground row = filledRecord<Declarer_EducationBackground>();
    row.startTime = start;
    row.mentor = mentor;
    return row;
}

// Opens the add dialog, lets `look` see it shown and rejects it.
void lookAtAddDialog(QWidget *page, std::function<void(QDialog *)> look)
{
    // The callback is copied into the handler, which runs later, during the click below.
    KEPModalRunner::pushHandler([look](QDialog *dialog) {
        // Shown before the callback runs, because isVisible is false for the children of a hidden
        // dialog.
        dialog->show();
        look(dialog);
        return int(QDialog::Rejected);
    });
    clickButton(page, QStringLiteral("addButton"));
}

} // namespace

// Covers what is special to education entries: the order by start date, a school outside the list,
// and the practice text that full-time study requires.
class EducationListTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    void theLatestStartComesFirstAndEqualStartsKeepTheirOrder()
    {
        Declaration declaration;
        // Two rows start on 2010-09-01, with 丙 stored before 戊, and one has no start. The sorted
        // list must keep 丙 ahead of 戊 and put the row without a start last.
        for (const auto &start : {qMakePair(QStringLiteral("2015-09-01"), QStringLiteral("甲")),
                                  qMakePair(QString(), QStringLiteral("乙")),
                                  qMakePair(QStringLiteral("2010-09-01"), QStringLiteral("丙")),
                                  qMakePair(QStringLiteral("2019-09-01"), QStringLiteral("丁")),
                                  qMakePair(QStringLiteral("2010-09-01"), QStringLiteral("戊")),
                                  qMakePair(QStringLiteral("2012-09-01"), QStringLiteral("己"))}) {
            declaration.store(educationStarting(start.first, start.second));
        }
        TeltEduBackgroudPage page;
        KEPAutoTableWidget *table = tableOf(&page);
        QCOMPARE(columnTexts(table, 0), (QStringList{"2019-09-01", "2015-09-01", "2012-09-01",
                                                     "2010-09-01", "2010-09-01", ""}));
        // Column 0 reads the same whichever of the equal rows comes first; the mentors in column 8
        // show the difference.
        QCOMPARE(columnTexts(table, 8), (QStringList{"丁", "甲", "己", "丙", "戊", "乙"}));
    }

    // The list shows "其他:name"; the stored row and the edit dialog keep the
    // school and the name apart, and saving writes "其他" back.
    void anOtherSchoolShowsWithItsNameAndIsSavedAsOther()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        Declarer_EducationBackground row = filledRecord<Declarer_EducationBackground>();
        row.startTime = QStringLiteral("2008-09-01");
        row.endTime = QStringLiteral("2012-07-01");
        row.country = QStringLiteral("中国");
        row.nameOfCollegeInChinese = kOther;
        row.nameOfCollegeInChineseOther = QStringLiteral("某某工业学院");
        declaration.store(row);
        TeltEduBackgroudPage page;
        page.show();
        KEPAutoTableWidget *table = tableOf(&page);
        QCOMPARE(table->item(0, 3)->text(), QStringLiteral("其他:某某工业学院"));

        // The page's saveButton opens the edit dialog for the selected row, so the selection has
        // to come first.
        table->selectRow(0);
        QString school;
        QString otherName;
        bool otherShown = false;
        // The first argument changes the mentor alone, so the school is saved just as the dialog
        // loaded it; the callback looks at the dialog on the way.
        KEPModalRunner::pushHandler(saving({{"mentor", "李教授"}}, [&](QDialog *dialog) {
            dialog->show();
            school = textOf(dialog, QStringLiteral("nameOfCollegeInChinese"));
            otherName = textOf(dialog, QStringLiteral("nameOfCollegeInChineseOther"));
            otherShown = child(dialog, QStringLiteral("nameOfCollegeInChineseOther"))->isVisible();
        }));
        clickButton(&page, QStringLiteral("saveButton"));
        QCOMPARE(school, kOther);
        QCOMPARE(otherName, QStringLiteral("某某工业学院"));
        QVERIFY(otherShown);
        const Declarer_EducationBackground stored =
            declaration.first<Declarer_EducationBackground>();
        // Writing the cell's text back instead would leave 其他:某某工业学院 in the school's column.
        QCOMPARE(stored.nameOfCollegeInChinese, kOther);
        QCOMPARE(stored.nameOfCollegeInChineseOther, QStringLiteral("某某工业学院"));
        QCOMPARE(stored.mentor, QStringLiteral("李教授"));
        QCOMPARE(table->item(0, 3)->text(), QStringLiteral("其他:某某工业学院"));
    }

    // A full-time period needs its practice: the warning keeps the dialog
    // open with what was entered, and the completed entry is stored.
    void aFullTimePeriodWithoutPracticeKeepsTheDialogOpen()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        TeltEduBackgroudPage page;
        page.show();
        bool stayedOpen = false;
        QString mentorKept;
        // The handler presses the dialog's own save button, because the check under test runs on
        // that click. The first click is to be refused, the second accepted.
        KEPModalRunner::pushHandler([&](QDialog *dialog) {
            dialog->show();
            setText(dialog, QStringLiteral("fullTime"), QStringLiteral("是"));
            setText(dialog, QStringLiteral("mentor"), QStringLiteral("张教授"));
            child<QPushButton>(dialog, QStringLiteral("saveButton"))->click();
            // A hidden dialog or a result of Accepted would mean that the first save went through
            // despite the empty practice text.
            stayedOpen = dialog->isVisible() && dialog->result() != QDialog::Accepted;
            mentorKept = textOf(dialog, QStringLiteral("mentor"));
            setText(dialog, QStringLiteral("practiceSituations"), QStringLiteral("实习半年"));
            child<QPushButton>(dialog, QStringLiteral("saveButton"))->click();
            // The second click has accepted the dialog by now, and passing its result on makes the
            // page store the entry.
            return dialog->result();
        });
        clickButton(&page, QStringLiteral("addButton"));
        QVERIFY(stayedOpen);
        QCOMPARE(mentorKept, QStringLiteral("张教授"));
        const QList<KEPMessageBox::Shown> shown = KEPMessageBox::shown();
        // One box for two clicks: the first save warned and the second did not.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().title, QStringLiteral("警告"));
        QCOMPARE(shown.first().text, QStringLiteral("实践情况不能为空！"));
        QCOMPARE(shown.first().button, QStringLiteral("确定"));
        QCOMPARE(declaration.count<Declarer_EducationBackground>(), 1);
        QCOMPARE(declaration.first<Declarer_EducationBackground>().practiceSituations,
                 QStringLiteral("实习半年"));
    }

    void aRefusedEditLeavesTheRowAsItWas()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        Declarer_EducationBackground row = filledRecord<Declarer_EducationBackground>();
        row.startTime = QStringLiteral("2008-09-01");
        row.endTime = QStringLiteral("2012-07-01");
        // The row is valid as stored, since with 否 the practice may be empty. It becomes a fault
        // when the dialog switches to 是.
        row.fullTime = QStringLiteral("否");
        row.practiceSituations.clear();
        declaration.store(row);
        TeltEduBackgroudPage page;
        page.show();
        tableOf(&page)->selectRow(0);
        KEPModalRunner::pushHandler([](QDialog *dialog) {
            dialog->show();
            setText(dialog, QStringLiteral("fullTime"), QStringLiteral("是"));
            child<QPushButton>(dialog, QStringLiteral("saveButton"))->click();
            // The refused save has not accepted the dialog, so this result tells the page to drop
            // the edit.
            return dialog->result();
        });
        clickButton(&page, QStringLiteral("saveButton"));
        QCOMPARE(shownTexts(), QStringList{QStringLiteral("实践情况不能为空！")});
        QCOMPARE(declaration.first<Declarer_EducationBackground>().fullTime, QStringLiteral("否"));
    }

    void theDialogOffersItsOwnLevelsAndFollowsTheCountryAndFullTime()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        TeltEduBackgroudPage page;
        QStringList levels;
        // The three flags start as the opposite of what is expected, so the test also fails if the
        // callback does not run.
        bool practiceAtStart = true;
        bool practiceWhenFullTime = false;
        bool englishForHongKong = true;
        lookAtAddDialog(&page, [&](QDialog *dialog) {
            levels = itemsOf(child<QComboBox>(dialog, QStringLiteral("eduLevel")));
            QWidget *practice = child(dialog, QStringLiteral("practiceSituations"));
            practiceAtStart = practice->isEnabled();
            setText(dialog, QStringLiteral("fullTime"), QStringLiteral("是"));
            practiceWhenFullTime = practice->isEnabled();
            // 中国香港 is treated as part of China, so the English school name is closed for it.
            setText(dialog, QStringLiteral("country"), QStringLiteral("中国香港"));
            englishForHongKong =
                child(dialog, QStringLiteral("nameOfCollegeInEnglish"))->isEnabled();
        });
        QCOMPARE(levels, (QStringList{"", "研究生", "本科", "大专", "中专", "高中", "初中及以下"}));
        QVERIFY(!practiceAtStart);
        QVERIFY(practiceWhenFullTime);
        QVERIFY(!englishForHongKong);
    }
};
KEP_REGISTER_PAGE_TEST(EducationListTest)

class WorkExperienceListTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    void rowsStayInTheOrderTheyWereEntered()
    {
        Declaration declaration;
        // The dates neither rise nor fall throughout, so a sort in either direction would change
        // the order. Unlike the education list, this one keeps the rows as stored.
        for (const char *start : {"2018-01-01", "2010-01-01", "2022-01-01"}) {
            Declarer_WorkExperience row = filledRecord<Declarer_WorkExperience>();
            row.startTime = QString::fromUtf8(start);
            declaration.store(row);
        }
        TeltWorkExperiencePage page;
        QCOMPARE(columnTexts(tableOf(&page), 0),
                 (QStringList{"2018-01-01", "2010-01-01", "2022-01-01"}));
    }

    void theEnglishNamesFollowTheCountryAndKeepTheirText()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        TeltWorkExperiencePage page;
        // Holds three readings: at the start, after 中国台湾 and after 美国.
        QList<bool> states;
        QString kept;
        QStringList fullTimeItems;
        bool postShown = true;
        lookAtAddDialog(&page, [&](QDialog *dialog) {
            QWidget *employer = child(dialog, QStringLiteral("employerEnglish"));
            QWidget *position = child(dialog, QStringLiteral("positionEnglish"));
            states << (employer->isEnabled() && position->isEnabled());
            setText(dialog, QStringLiteral("employerEnglish"), QStringLiteral("Some Inc."));
            setText(dialog, QStringLiteral("country"), QStringLiteral("中国台湾"));
            // With || a single field left enabled gives true and fails the test. The other two
            // readings use &&, because there both fields must be enabled.
            states << (employer->isEnabled() || position->isEnabled());
            // Closing the field does not empty it here, unlike the dependent fields of the
            // enterprise form, so changing the country back loses nothing.
            kept = textOf(dialog, QStringLiteral("employerEnglish"));
            setText(dialog, QStringLiteral("country"), QStringLiteral("美国"));
            states << (employer->isEnabled() && position->isEnabled());
            fullTimeItems = itemsOf(child<QComboBox>(dialog, QStringLiteral("fullTime")));
            // The field and label_3 must both be hidden, since one of them visible is enough to
            // give true.
            postShown = child(dialog, QStringLiteral("XiangDangYuGuoNeiZhiWu"))->isVisible() ||
                        child(dialog, QStringLiteral("label_3"))->isVisible();
        });
        QCOMPARE(states, (QList<bool>{true, false, true}));
        QCOMPARE(kept, QStringLiteral("Some Inc."));
        QCOMPARE(fullTimeItems, (QStringList{"", "全职", "兼职"}));
        QVERIFY(!postShown);
    }

    // In check mode a foreign job's empty English names are marked; a job in
    // China needs none.
    void checkModeMarksTheEnglishNamesOfForeignJobsOnly()
    {
        Declaration declaration;
        // The rows differ in the country alone. As the list keeps the order of entry, 美国 is row 0
        // and 中国澳门 is row 1.
        for (const char *country : {"美国", "中国澳门"}) {
            Declarer_WorkExperience row = filledRecord<Declarer_WorkExperience>();
            row.country = QString::fromUtf8(country);
            row.employerEnglish.clear();
            row.positionEnglish.clear();
            declaration.store(row);
        }
        TeltWorkExperiencePage page;
        KEPAutoTableWidget *table = tableOf(&page);
        // The signal is emitted by hand with the table as its argument, so check mode starts
        // without going through the interface.
        emit KEPFieldCheckService::getService()->tableCheckModeChanged(table, true);
        // The full list is compared, so a mark on one of the filled fields would fail the test
        // too.
        QCOMPARE(markedColumns(table, 0), (QStringList{"employerEnglish", "positionEnglish"}));
        QVERIFY(markedColumns(table, 1).isEmpty());
    }
};
KEP_REGISTER_PAGE_TEST(WorkExperienceListTest)

class PersonHonorListTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    // A ranking the ranking rule refuses warns, marks the field and keeps
    // the dialog open with the text as typed: nothing is stored.
    void aRefusedRankingKeepsTheDialogAndStoresNothing_data()
    {
        QTest::addColumn<QString>("ranking");
        QTest::addColumn<QString>("warning");
        // The four texts are told apart by the cases below; an empty warning stands for a ranking
        // that is accepted.
        const QString format = QStringLiteral("排名（个人排序/总人数） 不符合格式");
        const QString tooLong = QStringLiteral("个人排序或总人数长度过大，请检查");
        const QString notDigits = QStringLiteral("个人排序或总人数含非数字字符");
        const QString zero = QStringLiteral("个人排序或总人数不能为0");
        QTest::newRow("none") << "无" << QString();
        QTest::newRow("1/3") << "1/3" << QString();
        // Four digits in the total still pass, while the five of 12345/1 are refused.
        QTest::newRow("four places each") << "567/1234" << QString();
        QTest::newRow("a date") << "20120315" << format;
        QTest::newRow("empty") << "" << format;
        QTest::newRow("full-width slash") << "1／3" << format;
        QTest::newRow("no total") << "3" << format;
        // A rank above its total is reported as a wrong format and has no message of its own.
        QTest::newRow("rank above the total") << "5/3" << format;
        QTest::newRow("a third part") << "1/3/5" << format;
        // 12345 is also greater than 1, yet the length is what gets reported, so it takes
        // precedence over comparing the rank with the total.
        QTest::newRow("five places") << "12345/1" << tooLong;
        // The slash is there, but the empty part after it counts as not made of digits.
        QTest::newRow("empty total") << "3/" << notDigits;
        QTest::newRow("no number") << "a/3" << notDigits;
        QTest::newRow("rank 0") << "0/3" << zero;
    }
    void aRefusedRankingKeepsTheDialogAndStoresNothing()
    {
        QFETCH(QString, ranking);
        QFETCH(QString, warning);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        TeltPersonHonorPage page;
        page.show();
        bool openAfterSave = false;
        bool marked = false;
        QString kept;
        KEPModalRunner::pushHandler([&](QDialog *dialog) {
            dialog->show();
            // The other fields are filled in so that the ranking alone decides whether the save
            // goes through.
            setText(dialog, QStringLiteral("time"), QStringLiteral("2012年"));
            setText(dialog, QStringLiteral("honorname"), QStringLiteral("省科技进步奖"));
            setText(dialog, QStringLiteral("department"), QStringLiteral("浙江省人民政府"));
            setText(dialog, QStringLiteral("resume"), QStringLiteral("主要贡献"));
            // Typed as is, with no edit ended that would tidy it.
            child<QLineEdit>(dialog, QStringLiteral("ranking"))->setText(ranking);
            child<QPushButton>(dialog, QStringLiteral("saveButton"))->click();
            openAfterSave = dialog->isVisible() && dialog->result() != QDialog::Accepted;
            marked = isMarked(child(dialog, QStringLiteral("ranking")));
            kept = textOf(dialog, QStringLiteral("ranking"));
            // Accepted if the ranking passed. After a refusal the dialog is still not accepted,
            // which makes the page drop the entry.
            return dialog->result();
        });
        clickButton(&page, QStringLiteral("addButton"));
        const QList<KEPMessageBox::Shown> shown = KEPMessageBox::shown();
        QCOMPARE(shown.size(), warning.isEmpty() ? 0 : 1);
        // The dialog stays open and the field is marked exactly when a warning is expected.
        QCOMPARE(openAfterSave, !warning.isEmpty());
        QCOMPARE(marked, !warning.isEmpty());
        // Checked for accepted rankings as well: saving must not rewrite the text in the field.
        QCOMPARE(kept, ranking);
        // Accepted rankings end here, because the checks further down call first() on the list of
        // boxes, which must not be empty.
        if (warning.isEmpty()) {
            QCOMPARE(declaration.count<Declarer_TeltPersonHonor>(), 1);
            QCOMPARE(declaration.first<Declarer_TeltPersonHonor>().ranking, ranking);
            return;
        }
        QCOMPARE(shown.first().title, QStringLiteral("警告"));
        QCOMPARE(shown.first().text, warning);
        QCOMPARE(shown.first().button, QStringLiteral("确定"));
        QCOMPARE(declaration.count<Declarer_TeltPersonHonor>(), 0);
    }

    void fiveHonoursFillTheList()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        // Five is the row limit given for this page in specialSupportPairs, so the page opens with
        // a full list.
        for (int i = 0; i < 5; ++i) {
            declaration.store(filledRecord<Declarer_TeltPersonHonor>());
        }
        TeltPersonHonorPage page;
        QVERIFY(!buttonsOf(&page).add);
        KEPAutoTableWidget *table = tableOf(&page);
        QCOMPARE(table->columnWidth(0), 100);
        QCOMPARE(table->columnWidth(3), 260);
        table->selectRow(0);
        // Deletion acts on the selected row. With four rows left the list is below its limit, and
        // adding must be offered again.
        clickButton(&page, QStringLiteral("delButton"));
        QCOMPARE(table->rowCount(), 4);
        QVERIFY(buttonsOf(&page).add);
    }
};
KEP_REGISTER_PAGE_TEST(PersonHonorListTest)

#include "test_lists.moc"
