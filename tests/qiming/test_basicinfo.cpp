#include "QiMingFixtures.h"

#include "KEPBaseData.h"
#include "KEPEdit.h"
#include "KEPFieldCheckService.h"
#include "KEPTestSupport.h"

#include <QComboBox>
#include <QtTest>

using namespace QiMingFixture;

namespace {

const QString kPage = QStringLiteral("QMCX_JiBenXinXi_Page");

// Every widget that a key shows only for some values.
const QStringList &keyedWidgets()
{
    static const QStringList widgets = {
        "previousEmployerTypeDetail",
        "previousEmployerGlobal500",
        "specialDetailLabel",
        "specialDetail",
        "specialDetailOther",
        "idTypeDetail",
        "ZhengJianShiFouGuoQi",
        "ZhengJianShiFouGuoQi_Label",
        "YouXiaoHuZhaoHao",
        "YouXiaoHuZhaoHao_Label",
        "QuNianShenBaoJiHuaMingCheng",
        "QuNianShenBaoJiHuaMingCheng_Label",
        "honorDetail",
        "honorDate",
        "honorYeaLabel",
        "academicianLabel",
        "awardsLabel",
        "otherLabel",
    };
    return widgets;
}

// "name=value" steps as a user takes them, in order.
void take(QWidget *page, const QStringList &steps)
{
    for (const QString &step : steps) {
        const int equals = step.indexOf(QLatin1Char('='));
        setText(page, step.left(equals), step.mid(equals + 1));
    }
}

QSet<QString> namesOf(const QList<QWidget *> &widgets)
{
    QSet<QString> names;
    for (const QWidget *widget : widgets) {
        names.insert(widget->objectName());
    }
    return names;
}

QString lastYearsPlan()
{
    return KEPBaseData::getData()->getOptions(OptionTalentPlanName).value(1);
}

} // namespace

class BasicInfoPageTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    // On a shown page each key decides which of its widgets are shown,
    // enabled and emptied; a widget a key hides for its value is emptied by
    // the text-clearing rules.
    void keysShowEnableAndEmptyTheirWidgets_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("disabled");
        QTest::addColumn<QStringList>("emptied");

        QTest::newRow("new declaration")
            << QStringList() << QStringList()
            << QStringList{"YouXiaoHuZhaoHao",         "departmentProvince",
                           "departmentCity",           "departmentArea",
                           "technicalFieldsClassify2", "technicalFieldsClassify3"}
            << QStringList();
        QTest::newRow("enterprise before")
            << QStringList{"previousEmployerType=企业"} << QStringList{"previousEmployerGlobal500"}
            << QStringList() << QStringList();
        QTest::newRow("other employer before")
            << QStringList{"previousEmployerType=其他"} << QStringList{"previousEmployerTypeDetail"}
            << QStringList() << QStringList();
        QTest::newRow("university before") << QStringList{"previousEmployerType=高校"}
                                           << QStringList() << QStringList() << QStringList();
        QTest::newRow("exception claimed")
            << QStringList{"specialDeclaration=是", "specialDetail=学历破格"}
            << QStringList{"specialDetailLabel", "specialDetail"} << QStringList() << QStringList();
        QTest::newRow("exception withdrawn")
            << QStringList{"specialDeclaration=是", "specialDeclaration=否"} << QStringList()
            << QStringList() << QStringList();
        QTest::newRow("foreign academician")
            << QStringList{"honor=国外院士"} << QStringList{"honorDetail", "academicianLabel"}
            << QStringList() << QStringList();
        QTest::newRow("Nobel prize")
            << QStringList{"honor=诺贝尔奖"} << QStringList{"honorDetail", "awardsLabel"}
            << QStringList() << QStringList();
        QTest::newRow("Turing award")
            << QStringList{"honor=图灵奖"} << QStringList{"honorDate", "honorYeaLabel"}
            << QStringList() << QStringList();
        QTest::newRow("Fields medal")
            << QStringList{"honor=菲尔兹奖"} << QStringList{"honorDate", "honorYeaLabel"}
            << QStringList() << QStringList();
        QTest::newRow("other honour")
            << QStringList{"honor=其他"} << QStringList{"honorDetail", "otherLabel"}
            << QStringList() << QStringList();
        QTest::newRow("Turing award after an academy")
            << QStringList{"honor=国外院士", "honorDetail=某国科学院院士", "honor=图灵奖"}
            << QStringList{"honorDate", "honorYeaLabel"} << QStringList()
            << QStringList{"honorDetail"};
        QTest::newRow("academy after a Fields medal")
            << QStringList{"honor=菲尔兹奖", "honorDate=2018年", "honor=国外院士"}
            << QStringList{"honorDetail", "academicianLabel"} << QStringList()
            << QStringList{"honorDate"};
        QTest::newRow("identity card")
            << QStringList{"idType=居民身份证"}
            << QStringList{"ZhengJianShiFouGuoQi", "ZhengJianShiFouGuoQi_Label", "YouXiaoHuZhaoHao",
                           "YouXiaoHuZhaoHao_Label"}
            << QStringList{"YouXiaoHuZhaoHao"} << QStringList();
        QTest::newRow("passport") << QStringList{"idType=居民身份证", "idType=护照"}
                                  << QStringList() << QStringList() << QStringList();
        QTest::newRow("expired identity card")
            << QStringList{"idType=居民身份证", "ZhengJianShiFouGuoQi=是"}
            << QStringList{"ZhengJianShiFouGuoQi", "ZhengJianShiFouGuoQi_Label", "YouXiaoHuZhaoHao",
                           "YouXiaoHuZhaoHao_Label"}
            << QStringList() << QStringList();
        QTest::newRow("identity card valid after all")
            << QStringList{"idType=居民身份证", "ZhengJianShiFouGuoQi=是",
                           "YouXiaoHuZhaoHao=E12345678", "ZhengJianShiFouGuoQi=否"}
            << QStringList{"ZhengJianShiFouGuoQi", "ZhengJianShiFouGuoQi_Label", "YouXiaoHuZhaoHao",
                           "YouXiaoHuZhaoHao_Label"}
            << QStringList{"YouXiaoHuZhaoHao"} << QStringList{"YouXiaoHuZhaoHao"};
        QTest::newRow("declared last year")
            << QStringList{"declared=是"}
            << QStringList{"QuNianShenBaoJiHuaMingCheng", "QuNianShenBaoJiHuaMingCheng_Label"}
            << QStringList() << QStringList();
        QTest::newRow("not declared last year") << QStringList{"declared=是", "declared=否"}
                                                << QStringList() << QStringList() << QStringList();
        // A Chinese national's document is preset to the identity card.
        QTest::newRow("Chinese national")
            << QStringList{"nationality=中国"}
            << QStringList{"ZhengJianShiFouGuoQi", "ZhengJianShiFouGuoQi_Label", "YouXiaoHuZhaoHao",
                           "YouXiaoHuZhaoHao_Label"}
            << QStringList{"YouXiaoHuZhaoHao", "ethniChinese", "chineseName"}
            << QStringList{"chineseName"};
        QTest::newRow("foreign national")
            << QStringList{"nationality=中国", "nationality=美国"} << QStringList()
            << QStringList{"nation"} << QStringList{"nation"};
    }
    void keysShowEnableAndEmptyTheirWidgets()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, disabled);
        QFETCH(QStringList, emptied);
        Declaration declaration;
        registerInnovation(declaration);
        auto page = makeShownPage(kPage);
        // The widgets the disabled ones depend on are given a value first.
        setText(page.get(), QStringLiteral("chineseName"), QStringLiteral("林浩"));
        setText(page.get(), QStringLiteral("nation"), QStringLiteral("汉族"));
        take(page.get(), steps);
        for (const QString &name : keyedWidgets()) {
            QVERIFY2(child(page.get(), name)->isVisible() == shown.contains(name),
                     qPrintable(name));
        }
        for (const QString &name : disabled) {
            QVERIFY2(!child(page.get(), name)->isEnabled(), qPrintable(name));
        }
        for (const QString &name : shown) {
            QVERIFY2(child(page.get(), name)->isEnabled() != disabled.contains(name),
                     qPrintable(name));
        }
        for (const QString &name : emptied) {
            QVERIFY2(textOf(page.get(), name).isEmpty(), qPrintable(name));
        }
    }

    // A page that is not on screen hides the keyed widgets until it is
    // shown; shown, it shows those its keys call for.
    void aHiddenPageShowsItsKeyedWidgetsOnceShown()
    {
        Declaration declaration;
        registerInnovation(declaration);
        auto page = makeUnboundPage(kPage);
        runQueuedSetUp();
        take(page.get(), {QStringLiteral("honor=诺贝尔奖")});
        QVERIFY(!child(page.get(), QStringLiteral("honorDetail"))->isVisibleTo(page.get()));
        page->show();
        QVERIFY(child(page.get(), QStringLiteral("honorDetail"))->isVisible());
        QVERIFY(child(page.get(), QStringLiteral("awardsLabel"))->isVisible());
    }

    // A stored row loads with the texts its keys govern: the keys come
    // before the texts in the row, so no rule empties them.
    void aStoredRowReloadsWithItsKeyedTexts_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("other employer, exception, Nobel prize, expired card")
            << QStringList{"nationality=中国",
                           "idType=居民身份证",
                           "idNumber=11010119900307123X",
                           "ZhengJianShiFouGuoQi=是",
                           "YouXiaoHuZhaoHao=E12345678",
                           "previousEmployerType=其他",
                           "previousEmployerTypeDetail=某基金会",
                           "specialDeclaration=是",
                           "specialDetail=学历破格",
                           "honor=诺贝尔奖",
                           "honorDetail=2020年诺贝尔物理学奖"}
            << QStringList{"previousEmployerTypeDetail", "specialDetail", "YouXiaoHuZhaoHao",
                           "honorDetail", "awardsLabel"};
        QTest::newRow("enterprise, Turing award, declared last year")
            << QStringList{"previousEmployerType=企业",
                           "previousEmployerGlobal500=是",
                           "honor=图灵奖",
                           "honorDate=2019年",
                           "declared=是",
                           "QuNianShenBaoJiHuaMingCheng=" + lastYearsPlan()}
            << QStringList{"previousEmployerGlobal500", "honorDate", "QuNianShenBaoJiHuaMingCheng"};
    }
    void aStoredRowReloadsWithItsKeyedTexts()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, shown);
        Declaration declaration;
        registerInnovation(declaration);
        Declarer_ChuangXin row;
        for (const QString &entry : stored) {
            const int equals = entry.indexOf(QLatin1Char('='));
            row.setValue(entry.left(equals), entry.mid(equals + 1));
        }
        declaration.storeFirst(row);
        auto page = makeShownPage(kPage);
        for (const QString &entry : stored) {
            const int equals = entry.indexOf(QLatin1Char('='));
            QCOMPARE(textOf(page.get(), entry.left(equals)), entry.mid(equals + 1));
        }
        for (const QString &name : shown) {
            QVERIFY2(child(page.get(), name)->isVisible(), qPrintable(name));
        }
    }

    // The check judges the shown, enabled fields: what a key shows is
    // demanded, what it hides or disables is not, whatever the row holds.
    void theCheckDemandsWhatTheKeysShow_data()
    {
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QStringList>("invalid");
        QTest::newRow("complete") << QStringList() << QStringList();
        QTest::newRow("no name") << QStringList{"idName="} << QStringList{"idName"};
        QTest::newRow("no photo") << QStringList{"ZhengJianZhao="} << QStringList{"ZhengJianZhao"};
        QTest::newRow("academy without its title")
            << QStringList{"honorDetail="} << QStringList{"honorDetail"};
        QTest::newRow("Turing award without its year")
            << QStringList{"honor=图灵奖", "honorDate="} << QStringList{"honorDate"};
        QTest::newRow("no honour") << QStringList{"honor=", "honorDetail="} << QStringList{"honor"};
        QTest::newRow("last year's plan missing") << QStringList{"QuNianShenBaoJiHuaMingCheng="}
                                                  << QStringList{"QuNianShenBaoJiHuaMingCheng"};
        QTest::newRow("not declared last year")
            << QStringList{"declared=否", "QuNianShenBaoJiHuaMingCheng="} << QStringList();
        QTest::newRow("expired card without a passport")
            << QStringList{"YouXiaoHuZhaoHao="} << QStringList{"YouXiaoHuZhaoHao"};
        QTest::newRow("valid card")
            << QStringList{"ZhengJianShiFouGuoQi=否", "YouXiaoHuZhaoHao="} << QStringList();
        QTest::newRow("expiry not told")
            << QStringList{"ZhengJianShiFouGuoQi="} << QStringList{"ZhengJianShiFouGuoQi"};
        QTest::newRow("passport holder")
            << QStringList{"idType=护照", "ZhengJianShiFouGuoQi=", "YouXiaoHuZhaoHao="}
            << QStringList();
        QTest::newRow("exception without its kind")
            << QStringList{"specialDetail="} << QStringList{"specialDetail"};
        QTest::newRow("no exception")
            << QStringList{"specialDeclaration=否", "specialDetail="} << QStringList();
        QTest::newRow("place of introduction never told")
            << QStringList{"departmentProvince=", "departmentCity=", "departmentArea="}
            << QStringList();
    }
    void theCheckDemandsWhatTheKeysShow()
    {
        QFETCH(QStringList, changes);
        QFETCH(QStringList, invalid);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerInnovation(declaration);
        auto page = makeShownPage(kPage);
        fillCompletely(page.get());
        clickSave(page.get());
        Declarer_ChuangXin row = declaration.first<Declarer_ChuangXin>();
        for (const QString &change : changes) {
            const int equals = change.indexOf(QLatin1Char('='));
            row.setValue(change.left(equals), change.mid(equals + 1));
        }
        const QSet<QString> found = namesOf(
            KEPFieldCheckService::collectInvalidWidgets<Declarer_ChuangXin>(page.get(), row));
        QCOMPARE(found, QSet<QString>(invalid.cbegin(), invalid.cend()));
    }

    void whichListsAcceptTyping_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("typing");
        for (const char *name : {"researchType", "frontierField", "coreTechnology", "nationality",
                                 "birthplace", "countryOfOrigin", "technicalFieldsClassify1"}) {
            QTest::newRow(name) << QString::fromLatin1(name) << true;
        }
        for (const char *name : {"honor", "technicalFieldsClassify2", "technicalFieldsClassify3",
                                 "idType", "specialDetail"}) {
            QTest::newRow(name) << QString::fromLatin1(name) << false;
        }
    }
    void whichListsAcceptTyping()
    {
        QFETCH(QString, name);
        QFETCH(bool, typing);
        Declaration declaration;
        auto page = makeShownPage(kPage);
        QCOMPARE(child<QComboBox>(page.get(), name)->isEditable(), typing);
    }
};

KEP_REGISTER_PAGE_TEST(BasicInfoPageTest)
#include "test_basicinfo.moc"
