/*
 * Drives the pages that each edit one long text column of a Declarer_ImBasicInfo row, working
 * their real widgets and comparing the stored row column by column. A static table describes the
 * pages; the data functions pass on just an index into it, and the test bodies look the case up
 * again. Two further tests leave that table: one follows the opinion's hint from item to item, the
 * other lets several pages save into a single row. Order matters throughout: the Declaration comes
 * first, then the registration and stored row, and the page that reads them last.
 */
#include "PageFixtures.h"

#include "KEPEdit.h"
#include "KEPTestSupport.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTextCursor>
#include <QTextEdit>
#include <QtTest>

using namespace PageFixture;

namespace {

// What one statement page is expected to show and store. The texts are raw literals: class and
// column names are read through latin(), the Chinese ones through QString::fromUtf8.
struct StatementCase
{
    // Used three times: to build the page, to check the class of what was built, and as the tag of
    // the data row.
    const char *pageClass;
    // Also the object name of the text edit, and with "label_" in front that of the guidance
    // label, so the three must be renamed together.
    const char *column;
    // The typing test enters exactly this many counted characters, so the number has to agree with
    // the limit the page itself applies.
    int limit;
    const char *groupTitle;
    // Line breaks in the guidance; -1 where the form's caption stands alone.
    int guidanceBreaks;
    // Looked at just for rows with guidanceBreaks of 0 or more; the opinion's test returns before
    // reaching it.
    bool endsWithBreak;
    // A prefix of the label's text, except in a row with -1 breaks, where it must be the whole
    // text.
    const char *guidanceStart;
};

// The statement pages of the manufacturing plan, one row each.
const QVector<StatementCase> &statementPages()
{
    // Built on the first call and kept until the program ends, so the references the tests hold
    // into it stay valid.
    static const QVector<StatementCase> pages = {
        {"ImMainTechLevelPage", "mainTechLevel", 1200, "申报人工艺水平（限1200字）", 6, true,
         "  围绕弘扬工匠精神"},
        {"ImMainTechContriPage", "mainTechContri", 1200, "主要技术贡献（限1200字）", 7, true,
         "  围绕弘扬工程师文化"},
        {"ImIntroductionPage", "introduction", 1200, "任职/管理企业期间情况简介（限1200字）", 6,
         false, "  准确、客观阐述申报人任职/管理申报企业期间"},
        {"ImMainStoryPage", "mainStory", 1200, "主要事迹材料（限1200字）", 0, false,
         "  围绕弘扬优秀企业家精神"},
        {"ImEntOpinionPage", "entOpinion", 300, "企业意见", -1, false, "推荐理由（限300字）"},
    };
    return pages;
}

void addStatementPages()
{
    // An int needs no meta type declaration, which a StatementCase column would. QFETCH finds the
    // column by this name and type.
    QTest::addColumn<int>("index");
    for (int i = 0; i < statementPages().size(); ++i) {
        QTest::newRow(statementPages().at(i).pageClass) << i;
    }
}

QTextEdit *statementEdit(const QWidget *page, const StatementCase &statement)
{
    return child<QTextEdit>(page, latin(statement.column));
}

void clickSave(QWidget *page)
{
    // click() runs the page's own save slot but does nothing on a disabled button, so callers
    // check the message that follows. They also hold a DialogAnswering, since a save reports
    // through a message box.
    child<QAbstractButton>(page, QStringLiteral("saveButton"))->click();
}

// The registration columns that registration wrote into the shared row.
Declarer_ImBasicInfo registeredRow(qint64 item)
{
    Declarer_ImBasicInfo row;
    row.plan = QStringLiteral("制造业人才支持计划");
    row.plan_Id = 8;
    // Has to be the item given to registerItem, so that the row and the registration agree.
    row.type_Id = item;
    row.name = QStringLiteral("李明");
    row.idName = QStringLiteral("李明");
    row.enterpriseName = QStringLiteral("某某机械有限公司");
    row.entNature = QStringLiteral("民营企业");
    return row;
}

// Fills the page as a user does and returns what was entered, by column:
// the commitment is answered "有" with a list, every other field is filled.
QHash<QString, QVariant> enterPage(QWidget *page)
{
    if (QLatin1String(page->metaObject()->className()) == QLatin1String("ImCommitmentPage")) {
        child<QAbstractButton>(page, QStringLiteral("avoidance"))->click();
        setText(page, QStringLiteral("avoidancePersonnel"), QStringLiteral("王五；某某大学"));
        // The answer "有" is expected in the row as "是": the map holds what the columns should
        // contain, not what the page shows.
        return {{QStringLiteral("avoidance"), QStringLiteral("是")},
                {QStringLiteral("avoidancePersonnel"), QStringLiteral("王五；某某大学")}};
    }
    return fillEveryField<Declarer_ImBasicInfo>(page);
}

} // namespace

// The tests keep the Declaration and pages as locals, with the pages declared later; C++ destroys
// them in reverse, so a page goes while its declaration is still open.
class StatementPagesTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and data row, so a read-only mode left on
    // elsewhere in the run cannot carry over.
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    void openingAnEmptyDeclarationWritesNothing_data() { addStatementPages(); }
    void openingAnEmptyDeclarationWritesNothing()
    {
        QFETCH(int, index);
        const StatementCase &statement = statementPages().at(index);
        Declaration declaration;
        // Created between the declaration and the page, so that it counts what building and
        // showing the page writes, not the set-up.
        WriteCounter counter;
        auto page = makeShownPage(latin(statement.pageClass));
        QCOMPARE(QLatin1String(page->metaObject()->className()), latin(statement.pageClass));
        QCOMPARE(counter.writes(), 0);
        QCOMPARE(declaration.count<Declarer_ImBasicInfo>(), 0);
        QVERIFY(statementEdit(page.get(), statement)->toPlainText().isEmpty());
    }

    // The guidance stands beside the edit in at most half the design width;
    // the opinion's caption stands alone above it.
    void thePageShowsItsTitleAndGuidance_data() { addStatementPages(); }
    void thePageShowsItsTitleAndGuidance()
    {
        QFETCH(int, index);
        const StatementCase &statement = statementPages().at(index);
        Declaration declaration;
        auto page = makeShownPage(latin(statement.pageClass));
        QCOMPARE(child<QGroupBox>(page.get(), QStringLiteral("groupBox_4"))->title(),
                 QString::fromUtf8(statement.groupTitle));
        auto *label = child<QLabel>(page.get(), QStringLiteral("label_") + latin(statement.column));
        QVERIFY(label->text().startsWith(QString::fromUtf8(statement.guidanceStart)));
        // The opinion's label is a caption with no width cap to test, and its placeholder depends
        // on the item, which theOpinionHintFollowsTheItem covers.
        if (statement.guidanceBreaks < 0) {
            QCOMPARE(label->text(), QString::fromUtf8(statement.guidanceStart));
            return;
        }
        // A closing line break is counted too: 7 with endsWithBreak set means six breaks inside
        // the text and one at its end.
        QCOMPARE(label->text().count(QLatin1Char('\n')), statement.guidanceBreaks);
        QCOMPARE(label->text().endsWith(QLatin1Char('\n')), statement.endsWithBreak);
        QCOMPARE(label->maximumWidth(), 586);
        // A wide page gives the layout room to stretch the label; the events must run before the
        // width is read, or it could still be the old one.
        page->resize(1900, 1000);
        QCoreApplication::processEvents();
        QVERIFY(label->width() <= 586);
        QCOMPARE(statementEdit(page.get(), statement)->placeholderText(), QStringLiteral("请输入"));
    }

    // Non-white-space characters count; the one beyond the limit is cut.
    void typingBeyondTheLimitIsCut_data() { addStatementPages(); }
    void typingBeyondTheLimitIsCut()
    {
        QFETCH(int, index);
        const StatementCase &statement = statementPages().at(index);
        Declaration declaration;
        auto page = makeShownPage(latin(statement.pageClass));
        QTextEdit *edit = statementEdit(page.get(), statement);
        // Exactly at the limit, 300 characters for the opinion and 1200 for the others, so nothing
        // may be cut yet.
        const QString full = QString(statement.limit, QChar(0x5B57));
        edit->setPlainText(full);
        // setPlainText leaves the cursor at the start; without this move the next texts would go
        // in front.
        QTextCursor cursor = edit->textCursor();
        cursor.movePosition(QTextCursor::End);
        edit->setTextCursor(cursor);
        // Neither character counts, so with a limit of 1200 the edit now holds 1202 characters and
        // is still within it.
        edit->insertPlainText(QStringLiteral(" \n"));
        QCOMPARE(edit->toPlainText(), full + QStringLiteral(" \n"));
        // This would be counted character 1201, or 301 for the opinion; it is dropped while the
        // blank and line feed before it stay.
        edit->insertPlainText(QStringLiteral("多"));
        QCOMPARE(edit->toPlainText(), full + QStringLiteral(" \n"));
    }

    void savingChangesOnlyTheStatement_data() { addStatementPages(); }
    void savingChangesOnlyTheStatement()
    {
        QFETCH(int, index);
        const StatementCase &statement = statementPages().at(index);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(8, 64, QStringLiteral("李明"));
        const Declarer_ImBasicInfo before = filledRecord<Declarer_ImBasicInfo>();
        declaration.storeFirst(before);

        auto page = makeShownPage(latin(statement.pageClass));
        QTextEdit *edit = statementEdit(page.get(), statement);
        // Shows that the page loaded the stored row; otherwise the later comparison would say
        // little about replacing an old text.
        QCOMPARE(edit->toPlainText(), before.getStringOrEmpty(latin(statement.column)));
        edit->setPlainText(QStringLiteral("新的陈述\n第二段"));
        clickSave(page.get());
        QCOMPARE(KEPMessageBox::last().text, QStringLiteral("保存成功"));

        const Declarer_ImBasicInfo after = declaration.first<Declarer_ImBasicInfo>();
        // Starting from the row as stored and replacing one entry makes the comparison cover the
        // other columns, so one that the page blanked or rewrote would show up.
        QHash<QString, QVariant> expected = columnValues(before);
        expected.insert(latin(statement.column), QStringLiteral("新的陈述\n第二段"));
        QCOMPARE(columnValues(after), expected);
    }

    void theOpinionHintFollowsTheItem_data()
    {
        QTest::addColumn<qint64>("item");
        QTest::addColumn<QString>("hint");
        QTest::newRow("item 32") << qint64(32)
                                 << QStringLiteral("  根据申报人在专业水平、追求卓越、敬业奉献、"
                                                   "团结协作等方面的情况，形成企业综合推荐意见。");
        QTest::newRow("item 64") << qint64(64)
                                 << QStringLiteral("  根据申报人执着专注、精益求精、攻坚克难、"
                                                   "敬业奉献等方面的情况，形成企业综合推荐意见。");
        // Here neither placeholder nor tool tip is expected; a null QString compares equal to an
        // empty one.
        QTest::newRow("item 16") << qint64(16) << QString();
    }
    void theOpinionHintFollowsTheItem()
    {
        QFETCH(qint64, item);
        QFETCH(QString, hint);
        Declaration declaration;
        declaration.registerItem(8, item, QStringLiteral("李明"));
        auto page = makeShownPage(QStringLiteral("ImEntOpinionPage"));
        auto *edit = child<QTextEdit>(page.get(), QStringLiteral("entOpinion"));
        QCOMPARE(edit->placeholderText(), hint);
        QCOMPARE(edit->toolTip(), hint);
        // A hint is no value: the empty opinion is still empty for the check.
        QVERIFY(edit->toPlainText().isEmpty());
    }

    // The pages of one item that share the basic-information row, all built
    // before any of them saves, then filled and saved one after another:
    // every page's columns and the registration's survive the others' saves.
    void thePagesOfOneRowKeepEachOthersColumns_data()
    {
        QTest::addColumn<qint64>("item");
        QTest::addColumn<QStringList>("pages");
        const QStringList item16 = {"ImBasicInfoEntPage", "ImIntroductionPage", "ImMainStoryPage"};
        const QStringList item32 = {"ImBasicInfoManufPage", "ImMainTechContriPage",
                                    "ImCommitmentPage", "ImEntOpinionPage"};
        QTest::newRow("item 16, basic information first") << qint64(16) << item16;
        // The reverse iterators give the same pages from last to first. The order of the list
        // decides both building and saving.
        QStringList reversed16(item16.crbegin(), item16.crend());
        QTest::newRow("item 16, statements first") << qint64(16) << reversed16;
        QTest::newRow("item 32, basic information first") << qint64(32) << item32;
        QStringList reversed32(item32.crbegin(), item32.crend());
        QTest::newRow("item 32, statements first") << qint64(32) << reversed32;
    }
    void thePagesOfOneRowKeepEachOthersColumns()
    {
        QFETCH(qint64, item);
        QFETCH(QStringList, pages);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        declaration.registerItem(8, item, QStringLiteral("李明"));
        const Declarer_ImBasicInfo before = registeredRow(item);
        declaration.storeFirst(before);

        std::vector<std::unique_ptr<QWidget>> built;
        for (const QString &pageClass : pages) {
            // Each page is built on the row as registration left it. One that later wrote back its
            // whole early copy would undo the saves made in between.
            built.push_back(makeShownPage(pageClass));
        }
        QHash<QString, QVariant> entered;
        for (const auto &page : built) {
            const QHash<QString, QVariant> values = enterPage(page.get());
            for (auto it = values.cbegin(); it != values.cend(); ++it) {
                // Two pages entering the same column would leave it open whose value should
                // survive, so such an overlap fails here with the column's name.
                QVERIFY2(!entered.contains(it.key()), qPrintable(it.key()));
                entered.insert(it.key(), it.value());
            }
            clickSave(page.get());
            QCOMPARE(KEPMessageBox::last().text, QStringLiteral("保存成功"));
        }

        // The saves must update the shared row; a page that added a row of its own would raise the
        // count.
        QCOMPARE(declaration.count<Declarer_ImBasicInfo>(), 1);
        verifyStored(columnValues(declaration.first<Declarer_ImBasicInfo>()), entered,
                     columnValues(before));
    }
};

KEP_REGISTER_PAGE_TEST(StatementPagesTest)
#include "test_statements.moc"
