/*
 * Tests the list of work posts, the dialog that edits one post, and the check of the stored list.
 * The page's buttons open the dialog modally, so a test first queues a handler with
 * KEPModalRunner::pushHandler; the click then runs it on the dialog, and the value it returns
 * stands for the dialog's result. Tests concerned with the fields alone construct the dialog
 * directly. The registered item, 16, 32 or 64, decides whether the skill level is shown and
 * required, and must be set before the page is built.
 */
#include "KEPPageTestSupport.h"

#include "ImWorkExperienceDialog.h"
#include "ImWorkExperiencePage.h"
#include "KEPAttachmentFields.h"
#include "KEPAutoTableWidget.h"
#include "KEPEdit.h"
#include "KEPFieldCheckService.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

using namespace KEPPageTest;
using KEPTest::itemsOf;

namespace {

// A zero-based index into the page's table, so it depends on the order of the columns there.
constexpr int kSkillLevelColumn = 12;

void addItemColumn()
{
    // Tests that share these rows fetch the value as a qint64 named "item"; name and type must
    // match.
    QTest::addColumn<qint64>("item");
    QTest::newRow("item 16") << qint64(16);
    QTest::newRow("item 32") << qint64(32);
    QTest::newRow("item 64") << qint64(64);
}

// A complete post as the check reads it, with the skill level given.
Declarer_ImWorkExperience post(const QString &skillLevel)
{
    // The sample record fills the columns not set below. An empty skillLevel overwrites its sample
    // too, so post("") lacks nothing but the level.
    Declarer_ImWorkExperience row = filledRecord<Declarer_ImWorkExperience>();
    row.startTime = QStringLiteral("2019-08");
    // Stands in place of a month for a post still held.
    row.endTime = QStringLiteral("至今");
    row.country = QStringLiteral("中国");
    row.relationWithDeclared = QStringLiteral("无关系");
    row.techDuties1 = QStringLiteral("工程技术人员");
    row.techDuties2 = QStringLiteral("高级工程师");
    row.fullTime = QStringLiteral("全职");
    row.vocSkillLevel = skillLevel;
    return row;
}

} // namespace

class WorkExperienceTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    void onlyItem64AsksForTheSkillLevel_data() { addItemColumn(); }
    void onlyItem64AsksForTheSkillLevel()
    {
        QFETCH(qint64, item);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(8, item, QStringLiteral("李明"));
        ImWorkExperiencePage page;
        page.show();
        KEPAutoTableWidget *table = tableOf(&page);
        QCOMPARE(table->maxRowCount(), 99999999);
        QCOMPARE(table->isColumnHidden(kSkillLevelColumn), item != 64);
        // Unlike the skill level, these four stay hidden whichever item is registered.
        for (int column : {4, 7, 8, 11}) {
            QVERIFY(table->isColumnHidden(column));
        }

        // Filled by the handler through references; it runs during the click below, so both lists
        // are ready when the click returns.
        QStringList shown;
        QStringList levels;
        KEPModalRunner::pushHandler([&](QDialog *dialog) {
            // A child of a window that is not shown reports isVisible() as false, so without this
            // the list would stay empty.
            dialog->show();
            for (const char *field :
                 {"vocSkillLevel", "label_vocSkillLevel", "titles", "label_titles",
                  "positionEnglish", "employerEnglish", "XiangDangYuGuoNeiZhiWu", "country"}) {
                if (child(dialog, QString::fromLatin1(field))->isVisible()) {
                    shown << QString::fromLatin1(field);
                }
            }
            levels = itemsOf(child<QComboBox>(dialog, QStringLiteral("vocSkillLevel")));
            // Closes the dialog as cancelled, so this test stores no post.
            return int(QDialog::Rejected);
        });
        clickButton(&page, QStringLiteral("addButton"));
        QStringList expected;
        if (item == 64) {
            expected << "vocSkillLevel"
                     << "label_vocSkillLevel";
        }
        // The names are collected in the order of the handler's list, which puts the country last:
        // three names for item 64, one for the others.
        expected << "country";
        QCOMPARE(shown, expected);
        // The choices are compared for items 16 and 32 as well, so the box must be filled even
        // where it is hidden. The empty first entry leaves the level unanswered.
        QCOMPARE(levels, QStringList({"", "学徒工", "初级工", "中级工", "高级工", "技师",
                                      "高级技师", "特级技师", "首席技师", "无"}));
    }

    void theTitleTableFollowsTheBasicRowsType_data()
    {
        QTest::addColumn<qint64>("typeId");
        QTest::addColumn<bool>("fullTable");
        QTest::newRow("item 16's declarer") << qint64(16) << true;
        QTest::newRow("item 64's declarer") << qint64(64) << false;
        // A typeId of 0 makes the test skip storing a row; the dialog then has to offer the
        // shorter table, as it does for item 64.
        QTest::newRow("no basic row yet") << qint64(0) << false;
    }
    void theTitleTableFollowsTheBasicRowsType()
    {
        QFETCH(qint64, typeId);
        QFETCH(bool, fullTable);
        Declaration declaration;
        // No item is registered here, so the basic row's type_Id is what tells the cases apart; it
        // is stored before the dialog is built.
        if (typeId != 0) {
            Declarer_ImBasicInfo basic;
            basic.type_Id = typeId;
            declaration.storeFirst(basic);
        }
        ImWorkExperienceDialog dialog;
        const QStringList series =
            itemsOf(child<QComboBox>(&dialog, QStringLiteral("techDuties1")));
        QVERIFY(series.contains(QStringLiteral("工程技术人员")));
        QCOMPARE(series.contains(QStringLiteral("工艺美术专业人员")), fullTable);
        // Choosing a series decides which titles the second box offers, so that box is read
        // afterwards.
        setText(&dialog, QStringLiteral("techDuties1"), QStringLiteral("工程技术人员"));
        QVERIFY(itemsOf(child<QComboBox>(&dialog, QStringLiteral("techDuties2")))
                    .contains(QStringLiteral("高级工程师")));
    }

    void aPostWithoutCountryIsRefusedAndTheDialogKeepsItsInput()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(8, 64, QStringLiteral("李明"));
        ImWorkExperiencePage page;
        page.show();
        bool stayedOpen = false;
        QString employer;
        // Enters an employer but no country. What is to be checked is copied out here, while the
        // dialog is open and its fields can be read.
        KEPModalRunner::pushHandler([&](QDialog *dialog) {
            dialog->show();
            setText(dialog, QStringLiteral("employerChinese"), QStringLiteral("精工机械有限公司"));
            child<QPushButton>(dialog, QStringLiteral("saveButton"))->click();
            stayedOpen = dialog->isVisible() && dialog->result() != QDialog::Accepted;
            employer = textOf(dialog, QStringLiteral("employerChinese"));
            // Passing the dialog's own result on, not a fixed one, lets a save that was wrongly
            // accepted reach the page and show up in the row count.
            return dialog->result();
        });
        clickButton(&page, QStringLiteral("addButton"));
        QCOMPARE(KEPMessageBox::shown().size(), 1);
        QCOMPARE(KEPMessageBox::last().title, QStringLiteral("警告"));
        QCOMPARE(KEPMessageBox::last().text, QStringLiteral("所在国家（地区） 不能为空！"));
        QCOMPARE(KEPMessageBox::last().button, QStringLiteral("确定"));
        QVERIFY(stayedOpen);
        QCOMPARE(employer, QStringLiteral("精工机械有限公司"));
        QCOMPARE(declaration.count<Declarer_ImWorkExperience>(), 0);
    }

    void clearingTheCountryOfAStoredPostKeepsTheStoredRow()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(8, 64, QStringLiteral("李明"));
        declaration.store(post(QStringLiteral("技师")));
        ImWorkExperiencePage page;
        page.show();
        // On the page, saveButton edits the selected post, so a row has to be selected before the
        // click.
        tableOf(&page)->selectRow(0);
        // Empties the country and saves in the dialog; the queued handler is used up by the next
        // click.
        KEPModalRunner::pushHandler(saving({{"country", ""}}));
        clickButton(&page, QStringLiteral("saveButton"));
        QCOMPARE(shownTexts(), QStringList({QStringLiteral("所在国家（地区） 不能为空！")}));
        QCOMPARE(declaration.first<Declarer_ImWorkExperience>().country, QStringLiteral("中国"));
    }

    void aChineseCountryDisablesTheEnglishFields_data()
    {
        QTest::addColumn<QString>("country");
        QTest::addColumn<bool>("englishEnabled");
        QTest::newRow("中国") << "中国" << false;
        QTest::newRow("中国香港") << "中国香港" << false;
        QTest::newRow("德国") << "德国" << true;
    }
    void aChineseCountryDisablesTheEnglishFields()
    {
        QFETCH(QString, country);
        QFETCH(bool, englishEnabled);
        Declaration declaration;
        ImWorkExperienceDialog dialog;
        // Changing the country is what switches the two English fields. The text "中国香港" must
        // disable them just as "中国" does.
        setText(&dialog, QStringLiteral("country"), country);
        QCOMPARE(child(&dialog, QStringLiteral("positionEnglish"))->isEnabled(), englishEnabled);
        QCOMPARE(child(&dialog, QStringLiteral("employerEnglish"))->isEnabled(), englishEnabled);
    }

    void theFieldsKeepTheirLimits()
    {
        Declaration declaration;
        ImWorkExperienceDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("主要工作经历"));
        // The limit is in bytes: 2 × 1024 × 1024 = 2097152.
        QCOMPARE(child<KEPPdfWidget>(&dialog, QStringLiteral("FuJianShuJu"))->getPdfFileLimitSize(),
                 qint64(2097152));
        QCOMPARE(itemsOf(child<QComboBox>(&dialog, QStringLiteral("relationWithDeclared"))),
                 QStringList({"", "申报企业的母公司/总公司", "申报企业的子公司/分公司",
                              "隶属同一集团（公司）", "无关系"}));
        // Of the 60 characters entered, 50 may remain.
        setText(&dialog, QStringLiteral("responsibilitiesAndContributions"),
                QString(60, QChar(0x5DE5)));
        QCOMPARE(textOf(&dialog, QStringLiteral("responsibilitiesAndContributions")).size(), 50);
    }

    void hiddenValuesOfAStoredPostSurviveAnEdit()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(8, 32, QStringLiteral("李明"));
        // Item 32 shows neither the skill level nor the three columns set below, so the user
        // cannot see these values in the dialog, yet they must not be lost.
        Declarer_ImWorkExperience row = post(QStringLiteral("高级技师"));
        row.employerEnglish = QStringLiteral("Precision Works");
        row.titles = QStringLiteral("工程师");
        row.XiangDangYuGuoNeiZhiWu = QStringLiteral("企业高级职务");
        declaration.store(row);
        // Read back from the file, not taken from the local record, so that it includes what
        // storing added, such as the id.
        const QHash<QString, QVariant> before =
            columnValues(declaration.first<Declarer_ImWorkExperience>());
        ImWorkExperiencePage page;
        page.show();
        tableOf(&page)->selectRow(0);
        // Saves without changing a field, so that a difference afterwards could come only from
        // loading the post into the dialog and writing it back.
        KEPModalRunner::pushHandler(saving({}));
        clickButton(&page, QStringLiteral("saveButton"));
        QCOMPARE(shownTexts(), QStringList({QStringLiteral("修改成功")}));
        QCOMPARE(columnValues(declaration.first<Declarer_ImWorkExperience>()), before);
    }

    // Item 64's check requires the skill level of every post and, in check
    // mode, paints the empty cell.
    void aPostWithoutSkillLevelFailsItem64sCheckWithItsCellMarked_data()
    {
        QTest::addColumn<qint64>("item");
        QTest::addColumn<QString>("skillLevel");
        QTest::addColumn<bool>("passes");
        QTest::newRow("item 64 without skill level") << qint64(64) << "" << false;
        QTest::newRow("item 64 with skill level") << qint64(64) << "技师" << true;
        // The same incomplete post passes for items 32 and 16, which shows that the item makes the
        // level a requirement.
        QTest::newRow("item 32 without skill level") << qint64(32) << "" << true;
        QTest::newRow("item 16 without skill level") << qint64(16) << "" << true;
    }
    void aPostWithoutSkillLevelFailsItem64sCheckWithItsCellMarked()
    {
        QFETCH(qint64, item);
        QFETCH(QString, skillLevel);
        QFETCH(bool, passes);
        Declaration declaration;
        declaration.registerItem(8, item, QStringLiteral("李明"));
        declaration.store(post(skillLevel));
        QWidget window;
        // The window owns the page as its child and deletes it on leaving the test.
        auto *page = new ImWorkExperiencePage(&window);
        window.show();
        KEPFieldCheckService *service = KEPFieldCheckService::getService();
        // Comes after the page is built inside the window, as the service is handed the window and
        // the check then names the page by its class.
        service->registerPageWidgets(&window);
        QCOMPARE(service->checkTableWidget<Declarer_ImWorkExperience>(
                     QStringLiteral("ImWorkExperiencePage"), false),
                 passes);
        // A passing list is never put into check mode; put into it, it
        // marks nothing either.
        emit service->tableCheckModeChanged(tableOf(page), true);
        // The one stored post is row 0. For item 64 without a level the skill level must be the
        // only marked column; in the other cases none may be.
        QCOMPARE(markedColumns(tableOf(page), 0),
                 passes ? QStringList() : QStringList{QStringLiteral("vocSkillLevel")});
        // The next reload shows the rows without marks.
        emit service->tableCheckModeChanged(tableOf(page), false);
        QVERIFY(markedColumns(tableOf(page), 0).isEmpty());
    }
};

KEP_REGISTER_PAGE_TEST(WorkExperienceTest)
#include "test_workexperience.moc"
