#include "QiMingFixtures.h"

#include "KEPEdit.h"
#include "KEPFieldCheckService.h"
#include "KEPTestSupport.h"
#include "QMChuangXinRenCaiNoticesWidget.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

using namespace QiMingFixture;

namespace {

const QString kEnterprise = QStringLiteral("QMChuangXinRenCaiEnterpriseBaseInfoPage");
const QString kPlan = QStringLiteral("QMChuangXinRenCaiPlanAndPromisePage");
const QString kAdjust = QStringLiteral("QMChuangXinRenCaiAdjustInfoWidget");
const QString kRegistered = QStringLiteral("某某机械有限公司");

QRadioButton *radio(const QWidget *page, const char *name)
{
    return child<QRadioButton>(page, QString::fromLatin1(name));
}

// Picks the first entry of a level of a cascade; the entry's text.
QString chooseFirst(QWidget *page, const char *name)
{
    auto *box = child<QComboBox>(page, QString::fromLatin1(name));
    box->setCurrentIndex(1);
    return box->currentText();
}

} // namespace

class EnterprisePageTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    // Nothing on the page writes the name; while the row holds none the
    // page shows the registration's and stores it with the first save.
    void theNameIsTheRegistrationsWhileTheRowHasNone_data()
    {
        QTest::addColumn<bool>("rowExists");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no row yet") << false << QString() << kRegistered;
        QTest::newRow("row without a name") << true << QString() << kRegistered;
        QTest::newRow("row with its own name")
            << true << QStringLiteral("某某科技有限公司") << QStringLiteral("某某科技有限公司");
    }
    void theNameIsTheRegistrationsWhileTheRowHasNone()
    {
        QFETCH(bool, rowExists);
        QFETCH(QString, storedName);
        QFETCH(QString, shown);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerInnovation(declaration);
        if (rowExists) {
            Declarer_ChuangXin row;
            row.enterprieName = storedName;
            row.recommendedReason = QStringLiteral("推荐理由");
            declaration.storeFirst(row);
        }
        auto page = makeShownPage(kEnterprise);
        auto *name = child<QLineEdit>(page.get(), QStringLiteral("enterprieName"));
        QVERIFY(!name->isEnabled());
        QCOMPARE(name->text(), shown);
        clickSave(page.get());
        const Declarer_ChuangXin saved = declaration.first<Declarer_ChuangXin>();
        QCOMPARE(saved.enterprieName, shown);
        QCOMPARE(saved.recommendedReason, rowExists ? QStringLiteral("推荐理由") : QString());
    }

    // The check shows the stored row before judging; an empty stored name
    // leaves the registration's on screen, and the next save stores it.
    void theChecksReloadKeepsTheNameShown()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerInnovation(declaration);
        declaration.storeFirst(Declarer_ChuangXin());
        auto page = makeShownPage(kEnterprise);
        KEPFieldCheckService::collectInvalidWidgets<Declarer_ChuangXin>(
            page.get(), declaration.first<Declarer_ChuangXin>());
        QCOMPARE(textOf(page.get(), QStringLiteral("enterprieName")), kRegistered);
        clickSave(page.get());
        QCOMPARE(declaration.first<Declarer_ChuangXin>().enterprieName, kRegistered);
    }

    void theIndustryLevelsFollowEachOther()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerInnovation(declaration);
        auto page = makeShownPage(kEnterprise);
        for (const char *lower : {"nationalIndustryClassify2", "nationalIndustryClassify3"}) {
            QVERIFY2(!child(page.get(), QLatin1String(lower))->isEnabled(), lower);
        }
        const QStringList chosen = {chooseFirst(page.get(), "nationalIndustryClassify1"),
                                    chooseFirst(page.get(), "nationalIndustryClassify2"),
                                    chooseFirst(page.get(), "nationalIndustryClassify3")};
        clickSave(page.get());

        // Opened again, the stored levels show with their lists.
        page = makeShownPage(kEnterprise);
        QCOMPARE(QStringList({textOf(page.get(), QStringLiteral("nationalIndustryClassify1")),
                              textOf(page.get(), QStringLiteral("nationalIndustryClassify2")),
                              textOf(page.get(), QStringLiteral("nationalIndustryClassify3"))}),
                 chosen);
        QVERIFY(child(page.get(), QStringLiteral("nationalIndustryClassify2"))->isEnabled());
        QVERIFY(child(page.get(), QStringLiteral("nationalIndustryClassify3"))->isEnabled());

        // Clearing the first level empties and locks the others.
        child<QComboBox>(page.get(), QStringLiteral("nationalIndustryClassify1"))
            ->setCurrentIndex(0);
        for (const char *lower : {"nationalIndustryClassify2", "nationalIndustryClassify3"}) {
            QVERIFY2(!child(page.get(), QLatin1String(lower))->isEnabled(), lower);
            QVERIFY2(textOf(page.get(), QLatin1String(lower)).isEmpty(), lower);
        }
    }
};

class PlanAndPromisePageTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    // "有" opens the names field for the user's text; "无" writes "无" into
    // it and locks it. "有" chosen again keeps the names typed.
    void theAnswerSetsTheNamesField_data()
    {
        QTest::addColumn<QStringList>("moves");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("storedAnswer");
        QTest::addColumn<bool>("namesRequired");
        QTest::newRow("nothing chosen")
            << QStringList() << false << QString() << QString() << false;
        QTest::newRow("yes") << QStringList{"有"} << true << QString() << "是" << true;
        QTest::newRow("yes with names")
            << QStringList{"有", "张某；某研究院"} << true << "张某；某研究院"
            << "是" << true;
        QTest::newRow("no after names") << QStringList{"有", "张某", "无"} << false << "无"
                                        << "否" << false;
        QTest::newRow("yes after no")
            << QStringList{"无", "有"} << true << QString() << "是" << true;
        QTest::newRow("yes again keeps the names")
            << QStringList{"有", "张某", "有"} << true << "张某"
            << "是" << true;
    }
    void theAnswerSetsTheNamesField()
    {
        QFETCH(QStringList, moves);
        QFETCH(bool, enabled);
        QFETCH(QString, names);
        QFETCH(QString, storedAnswer);
        QFETCH(bool, namesRequired);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerInnovation(declaration);
        auto page = makeShownPage(kPlan);
        for (const QString &move : moves) {
            if (move == QStringLiteral("有")) {
                radio(page.get(), "avoidance")->click();
            } else if (move == QStringLiteral("无")) {
                radio(page.get(), "avoidance_proxy")->click();
            } else {
                setText(page.get(), QStringLiteral("avoidancePersonnel"), move);
            }
        }
        QCOMPARE(child(page.get(), QStringLiteral("avoidancePersonnel"))->isEnabled(), enabled);
        QCOMPARE(textOf(page.get(), QStringLiteral("avoidancePersonnel")), names);
        clickSave(page.get());
        const Declarer_ChuangXin row = declaration.first<Declarer_ChuangXin>();
        QCOMPARE(row.avoidance, storedAnswer);
        QCOMPARE(row.avoidancePersonnel, names);
        QCOMPARE(checkSet(row._USE_FOR_CHECK).contains(QStringLiteral("avoidancePersonnel")),
                 namesRequired);
        QVERIFY(checkSet(row._USE_FOR_CHECK).contains(QStringLiteral("avoidance")));
    }

    void aStoredAnswerReloads_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("names");
        QTest::addColumn<bool>("yesChecked");
        QTest::addColumn<bool>("noChecked");
        QTest::newRow("no") << "否"
                            << "无" << false << true;
        QTest::newRow("yes") << "是"
                             << "张某；某研究院" << true << false;
        QTest::newRow("not answered") << QString() << QString() << false << false;
    }
    void aStoredAnswerReloads()
    {
        QFETCH(QString, answer);
        QFETCH(QString, names);
        QFETCH(bool, yesChecked);
        QFETCH(bool, noChecked);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerInnovation(declaration);
        Declarer_ChuangXin row;
        row.avoidance = answer;
        row.avoidancePersonnel = names;
        declaration.storeFirst(row);
        auto page = makeShownPage(kPlan);
        QCOMPARE(radio(page.get(), "avoidance")->isChecked(), yesChecked);
        QCOMPARE(radio(page.get(), "avoidance_proxy")->isChecked(), noChecked);
        QCOMPARE(textOf(page.get(), QStringLiteral("avoidancePersonnel")), names);
        QCOMPARE(child(page.get(), QStringLiteral("avoidancePersonnel"))->isEnabled(), yesChecked);
        clickSave(page.get());
        const Declarer_ChuangXin saved = declaration.first<Declarer_ChuangXin>();
        QCOMPARE(saved.avoidance, answer);
        QCOMPARE(saved.avoidancePersonnel, names);
    }
};

class AdjustInfoPageTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    // "是" opens the province without changing it; any other answer empties
    // and locks it, so it is stored empty and not demanded.
    void theAnswerSetsTheProvince_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("province");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("storedProvince");
        QTest::newRow("not answered") << QStringList() << QString() << false << QString();
        QTest::newRow("yes") << QStringList{"是"} << "暂无明确意向" << true << "暂无明确意向";
        QTest::newRow("yes, then no")
            << QStringList{"是", "否"} << "暂无明确意向" << false << QString();
        QTest::newRow("yes, then unanswered")
            << QStringList{"是", ""} << "暂无明确意向" << false << QString();
    }
    void theAnswerSetsTheProvince()
    {
        QFETCH(QStringList, answers);
        QFETCH(QString, province);
        QFETCH(bool, enabled);
        QFETCH(QString, storedProvince);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerInnovation(declaration);
        auto page = makeShownPage(kAdjust);
        QVERIFY(!child(page.get(), QStringLiteral("agreeAdjustProvince"))->isEnabled());
        for (int i = 0; i < answers.size(); ++i) {
            setText(page.get(), QStringLiteral("agreeAdjust"), answers.at(i));
            if (i == 0 && answers.at(i) == QStringLiteral("是")) {
                QCOMPARE(textOf(page.get(), QStringLiteral("agreeAdjustProvince")), QString());
                setText(page.get(), QStringLiteral("agreeAdjustProvince"), province);
            }
        }
        QCOMPARE(child(page.get(), QStringLiteral("agreeAdjustProvince"))->isEnabled(), enabled);
        QCOMPARE(textOf(page.get(), QStringLiteral("agreeAdjustProvince")), storedProvince);
        clickSave(page.get());
        const Declarer_ChuangXin row = declaration.first<Declarer_ChuangXin>();
        QCOMPARE(row.agreeAdjust, answers.isEmpty() ? QString() : answers.last());
        QCOMPARE(row.agreeAdjustProvince, storedProvince);
        QCOMPARE(checkSet(row._USE_FOR_CHECK).contains(QStringLiteral("agreeAdjustProvince")),
                 enabled);
    }

    void aStoredWishReloadsWithItsProvince()
    {
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerInnovation(declaration);
        Declarer_ChuangXin row;
        row.agreeAdjust = QStringLiteral("是");
        row.agreeAdjustProvince = QStringLiteral("暂无明确意向");
        declaration.storeFirst(row);
        auto page = makeShownPage(kAdjust);
        QVERIFY(child(page.get(), QStringLiteral("agreeAdjustProvince"))->isEnabled());
        QCOMPARE(textOf(page.get(), QStringLiteral("agreeAdjustProvince")),
                 QStringLiteral("暂无明确意向"));
        clickSave(page.get());
        const Declarer_ChuangXin saved = declaration.first<Declarer_ChuangXin>();
        QCOMPARE(saved.agreeAdjustProvince, QStringLiteral("暂无明确意向"));
        QVERIFY(checkSet(saved._USE_FOR_CHECK).contains(QStringLiteral("agreeAdjustProvince")));
    }
};

class StatementLimitsTest : public QObject
{
    Q_OBJECT

private slots:
    // Typing past a statement's limit keeps the limit's number of
    // characters; the caption above names the same limit.
    void eachStatementKeepsItsLimit_data()
    {
        QTest::addColumn<QString>("pageClass");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("limit");
        QTest::newRow("personal statement") << "QMCX_JiBenXinXi_Page"
                                            << "personalStatement" << 300;
        QTest::newRow("enterprise statement") << "QMCX_JiBenXinXi_Page"
                                              << "introductionStatement" << 800;
        QTest::newRow("work aim") << kPlan << "workAim" << 2000;
        QTest::newRow("support") << kEnterprise << "declarerSupportCondition" << 300;
        QTest::newRow("recommendation") << "QMChuangXinRenCaiEnterpriseRecommendReasonPage"
                                        << "recommendedReason" << 300;
    }
    void eachStatementKeepsItsLimit()
    {
        QFETCH(QString, pageClass);
        QFETCH(QString, field);
        QFETCH(int, limit);
        Declaration declaration;
        auto page = makeShownPage(pageClass);
        auto *edit = child<QTextEdit>(page.get(), field);
        edit->setFocus();
        edit->moveCursor(QTextCursor::End);
        QTest::keyClicks(edit, QString(limit + 5, QLatin1Char('x')));
        QCOMPARE(edit->toPlainText().size(), limit);
    }

    void theExpertiseKeywordsTakeTenCharacters()
    {
        Declaration declaration;
        auto page = makeShownPage(QStringLiteral("QMCX_JiBenXinXi_Page"));
        for (const char *name : {"technicalExpertiseClassify1", "technicalExpertiseClassify2",
                                 "technicalExpertiseClassify3"}) {
            auto *edit = child<QLineEdit>(page.get(), QLatin1String(name));
            QTest::keyClicks(edit, QStringLiteral("abcdefghijkl"));
            QCOMPARE(edit->text(), QStringLiteral("abcdefghij"));
        }
    }
};

class NoticesPageTest : public QObject
{
    Q_OBJECT

private slots:
    void theNineRulesStandInOrderAndCannotBeEdited()
    {
        QMChuangXinRenCaiNoticesWidget notices;
        QCOMPARE(notices.objectName(), QStringLiteral("QMChuangXinRenCaiNoticesWidgetClass"));
        auto *edit = child<QTextEdit>(&notices, QStringLiteral("noticesEdit"));
        QVERIFY(edit->isReadOnly());
        const QString before = edit->toPlainText();
        notices.show();
        QTest::keyClicks(edit, QStringLiteral("typed"));
        QCOMPARE(edit->toPlainText(), before);

        QStringList paragraphs;
        for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
            paragraphs << block.text();
        }
        QCOMPARE(paragraphs.size(), 10);
        QVERIFY(paragraphs.last().isEmpty());
        const QString numbers = QStringLiteral("一二三四五六七八九");
        for (int i = 0; i < 9; ++i) {
            QVERIFY2(paragraphs.at(i).startsWith(numbers.at(i) + QStringLiteral("、")),
                     qPrintable(paragraphs.at(i)));
        }
        QVERIFY(paragraphs.at(3).contains(QStringLiteral("413*626")));
        QVERIFY(paragraphs.at(8).contains(QStringLiteral("《申报书》")));
    }
};

KEP_REGISTER_PAGE_TEST(EnterprisePageTest)
KEP_REGISTER_PAGE_TEST(PlanAndPromisePageTest)
KEP_REGISTER_PAGE_TEST(AdjustInfoPageTest)
KEP_REGISTER_PAGE_TEST(StatementLimitsTest)
KEP_REGISTER_PAGE_TEST(NoticesPageTest)
#include "test_otherforms.moc"
