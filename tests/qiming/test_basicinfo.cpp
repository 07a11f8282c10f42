/*
 * Tests the basic information page of the two items: how an answer in one field shows, locks,
 * empties or fills others, how a stored row loads into them, and what the field check then
 * demands. The data functions describe a case as "name=value" entries, which the tests play on a
 * page as steps, put into the stored row, or compare with what the page shows. A test creates its
 * Declaration before its page, and registers the item or stores a row in between where the page
 * has to load it. Rows common to both items come from loops over items(); rows for a single item
 * are added after them.
 */
#include "QiMingFixtures.h"

#include "KEPBaseData.h"
#include "KEPEdit.h"
#include "KEPFieldCheckService.h"
#include "KEPTestSupport.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QtTest>

using namespace QiMingFixture;

namespace {

// The basic information page of each item.
QString basicPage(qint64 item)
{
    return item == kInnovation ? QStringLiteral("QMCX_JiBenXinXi_Page")
                               : QStringLiteral("QMCY_JiBenXinXi_Page");
}

// Goes through basicPage(), so a test that stores or checks a row uses the table of the very page
// it shows.
QString basicTable(qint64 item)
{
    return pageTable(basicPage(item));
}

// Every widget that a key shows only for some values.
const QStringList &keyedWidgets()
{
    // The visibility test walks this whole list and expects a widget to be hidden unless the row
    // names it as shown. A name added here therefore has to be added to the "shown" column of each
    // row whose keys call for it, and a widget left out is not checked for being hidden.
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

// The four employer fields that the second item's "未工作" fills and locks.
const QStringList &employerFields()
{
    // The names match those in employerTexts(), which supplies the values for the same four
    // fields; the two lists have to change together.
    static const QStringList fields = {"previousEmployerNameInEnglish",
                                       "previousEmployerNameInChinese",
                                       "previousEpositionInEnglish", "previousEpositionInChinese"};
    return fields;
}

// Gives one text to both English fields and one to both Chinese fields. employerTexts("none",
// "未工作") starts with "previousEmployerNameInEnglish=none"; two null strings give entries that end
// at the "=", which stand for emptied fields.
QStringList employerTexts(const QString &english, const QString &chinese)
{
    return {"previousEmployerNameInEnglish=" + english, "previousEmployerNameInChinese=" + chinese,
            "previousEpositionInEnglish=" + english, "previousEpositionInChinese=" + chinese};
}

// "name=value" steps as a user takes them, in order.
void take(QWidget *page, const QStringList &steps)
{
    // The order is part of the case, since a later key can undo an earlier text: "honor=国外院士",
    // "honorDetail=某国科学院院士", "honor=图灵奖" ends with honorDetail empty, while another order could
    // leave it filled.
    for (const QString &step : steps) {
        const auto [name, value] = splitEntry(step);
        setText(page, name, value);
    }
}

QString lastYearsPlan()
{
    // Reads an entry from the option list in place of a fixed text, so the stored rows that use it
    // hold a plan the list really offers. It runs while the data functions build their rows,
    // before a page exists.
    return KEPBaseData::getData()->getOptions(OptionTalentPlanName).value(1);
}

// A row of the item's table, named after it.
QTestData &itemRow(qint64 item, const char *name)
{
    // The item is streamed here as the first value, so a data function that uses itemRow() has to
    // declare "item" as its first column. The tag in front keeps the rows of the two items apart
    // when they share a name. The temporary strings live until the whole expression ends, which is
    // long enough for newRow() to take its own copy of the name.
    return QTest::newRow(qPrintable(itemTag(item) + QLatin1Char(' ') + QLatin1String(name)))
           << item;
}

} // namespace

// Both items share these tests; the item number in the data row picks page and table. In each test
// the page is declared after the Declaration, so it is destroyed first, while the Declaration
// still exists.
class BasicInfoPageTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before each data row, so a read-only mode left on by an earlier test
    // can't lock the fields and spoil the checks on isEnabled().
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    // On a shown page each key decides which of its widgets are shown,
    // enabled, emptied ("name=") or filled.
    void keysShowEnableAndFillTheirWidgets_data()
    {
        // The values of a row are matched to the columns by position: item, steps, shown,
        // disabled, texts. "shown" is exhaustive for the keyed widgets, whereas "disabled" and
        // "texts" name just what the case is about.
        QTest::addColumn<qint64>("item");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("disabled");
        QTest::addColumn<QStringList>("texts");

        // An identity card brings up all four of these together, the expiry question and the
        // passport number with their labels; whether the number can be typed is a separate matter,
        // told by the "disabled" column.
        const QStringList card = {"ZhengJianShiFouGuoQi", "ZhengJianShiFouGuoQi_Label",
                                  "YouXiaoHuZhaoHao", "YouXiaoHuZhaoHao_Label"};
        for (qint64 item : items()) {
            // One widget in "shown" also says that the other 17 of the 18 keyed widgets stay
            // hidden, so the case fails if 企业 brings up the detail field that belongs to 其他.
            itemRow(item, "enterprise before")
                << QStringList{"previousEmployerType=企业"}
                << QStringList{"previousEmployerGlobal500"} << QStringList() << QStringList();
            itemRow(item, "other employer before")
                << QStringList{"previousEmployerType=其他"}
                << QStringList{"previousEmployerTypeDetail"} << QStringList() << QStringList();
            // The first step opens the exception fields and the second has to close them again.
            // With 否 alone the case would pass even if nothing ever reacted to the answer.
            itemRow(item, "exception withdrawn")
                << QStringList{"specialDeclaration=是", "specialDeclaration=否"} << QStringList()
                << QStringList() << QStringList();
            // Five honours share two input fields. 国外院士, 诺贝尔奖 and 其他 use honorDetail, each with
            // its own label, while 图灵奖 and 菲尔兹奖 use honorDate with honorYeaLabel. The five rows
            // make sure that no second label stays visible beside the right one.
            itemRow(item, "foreign academician")
                << QStringList{"honor=国外院士"} << QStringList{"honorDetail", "academicianLabel"}
                << QStringList() << QStringList();
            itemRow(item, "Nobel prize")
                << QStringList{"honor=诺贝尔奖"} << QStringList{"honorDetail", "awardsLabel"}
                << QStringList() << QStringList();
            itemRow(item, "Turing award")
                << QStringList{"honor=图灵奖"} << QStringList{"honorDate", "honorYeaLabel"}
                << QStringList() << QStringList();
            itemRow(item, "Fields medal")
                << QStringList{"honor=菲尔兹奖"} << QStringList{"honorDate", "honorYeaLabel"}
                << QStringList() << QStringList();
            itemRow(item, "other honour")
                << QStringList{"honor=其他"} << QStringList{"honorDetail", "otherLabel"}
                << QStringList() << QStringList();
            // Moving from a detail honour to a year honour has to empty the detail as well as hide
            // it, or the title of an academy would stay behind under a Turing award.
            itemRow(item, "Turing award after an academy")
                << QStringList{"honor=国外院士", "honorDetail=某国科学院院士", "honor=图灵奖"}
                << QStringList{"honorDate", "honorYeaLabel"} << QStringList()
                << QStringList{"honorDetail="};
            // The same rule in the other direction: 2018年 was typed for the Fields medal and must
            // be gone once the honour asks for a detail.
            itemRow(item, "academy after a Fields medal")
                << QStringList{"honor=菲尔兹奖", "honorDate=2018年", "honor=国外院士"}
                << QStringList{"honorDetail", "academicianLabel"} << QStringList()
                << QStringList{"honorDate="};
            // YouXiaoHuZhaoHao stands in both "shown" and "disabled": the card makes it visible,
            // but it stays locked until the card is said to have expired.
            itemRow(item, "identity card") << QStringList{"idType=居民身份证"} << card
                                           << QStringList{"YouXiaoHuZhaoHao"} << QStringList();
            itemRow(item, "passport") << QStringList{"idType=居民身份证", "idType=护照"}
                                      << QStringList() << QStringList() << QStringList();
            itemRow(item, "expired identity card")
                << QStringList{"idType=居民身份证", "ZhengJianShiFouGuoQi=是"} << card
                << QStringList() << QStringList();
            // Answering 否 after 是 locks the passport number again and drops E12345678, so a number
            // that is no longer asked for doesn't remain in a field the user can't edit.
            itemRow(item, "identity card valid after all")
                << QStringList{"idType=居民身份证", "ZhengJianShiFouGuoQi=是",
                               "YouXiaoHuZhaoHao=E12345678", "ZhengJianShiFouGuoQi=否"}
                << card << QStringList{"YouXiaoHuZhaoHao"} << QStringList{"YouXiaoHuZhaoHao="};
            itemRow(item, "declared last year")
                << QStringList{"declared=是"}
                << QStringList{"QuNianShenBaoJiHuaMingCheng", "QuNianShenBaoJiHuaMingCheng_Label"}
                << QStringList() << QStringList();
            itemRow(item, "not declared last year")
                << QStringList{"declared=是", "declared=否"} << QStringList() << QStringList()
                << QStringList();
        }

        // Fields that are locked before any step is taken. YouXiaoHuZhaoHao is hidden at that
        // point too, but isEnabled() doesn't depend on visibility, so its lock can still be
        // checked.
        const QStringList lockedPlace = {"YouXiaoHuZhaoHao",         "departmentProvince",
                                         "departmentCity",           "departmentArea",
                                         "technicalFieldsClassify2", "technicalFieldsClassify3"};
        itemRow(kInnovation, "new declaration")
            << QStringList() << QStringList() << lockedPlace << QStringList();
        itemRow(kInnovation, "university before")
            << QStringList{"previousEmployerType=高校"} << QStringList() << QStringList()
            << QStringList();
        itemRow(kInnovation, "exception claimed")
            << QStringList{"specialDeclaration=是", "specialDetail=学历破格"}
            << QStringList{"specialDetailLabel", "specialDetail"} << QStringList() << QStringList();
        // A Chinese national's document is preset to the identity card.
        itemRow(kInnovation, "Chinese national")
            << QStringList{"nationality=中国"} << card
            << QStringList{"YouXiaoHuZhaoHao", "ethniChinese", "chineseName"}
            << QStringList{"chineseName="};
        // Starts from 中国 so that the card widgets have to disappear again. The test enters
        // nation=汉族 before the steps, which makes the emptied nation a real change and not just an
        // untouched field.
        itemRow(kInnovation, "foreign national")
            << QStringList{"nationality=中国", "nationality=美国"} << QStringList()
            << QStringList{"nation"} << QStringList{"nation="};

        // Serves twice: as steps that type the four texts, and as the expected texts where they
        // have to survive.
        const QStringList employerTyped = {
            "previousEmployerNameInEnglish=Example Lab", "previousEmployerNameInChinese=示例实验室",
            "previousEpositionInEnglish=Professor", "previousEpositionInChinese=教授"};
        itemRow(kVenture, "new declaration")
            << QStringList() << QStringList() << lockedPlace + QStringList{"agreeAdjustProvince"}
            << QStringList{"agreeAdjustProvince="};
        // The typed texts come first, so the row proves that 未工作 overwrites what is there, Example
        // Lab becoming none and 示例实验室 becoming 未工作, and doesn't merely fill blanks.
        itemRow(kVenture, "not working before")
            << employerTyped + QStringList{"previousEmployerType=未工作"} << QStringList()
            << employerFields() << employerTexts("none", "未工作");
        // Leaving 未工作 takes its filling away again: the four fields end empty, and since
        // "disabled" is empty they also have to be open.
        itemRow(kVenture, "university after not working")
            << QStringList{"previousEmployerType=未工作", "previousEmployerType=高校"}
            << QStringList() << QStringList() << employerTexts(QString(), QString());
        // Counterpart of the row above: choosing 高校 without 未工作 before it must not touch the typed
        // texts. A rule that emptied the fields on every change of type would pass the row above
        // and fail here.
        itemRow(kVenture, "university keeps what was typed")
            << employerTyped + QStringList{"previousEmployerType=高校"} << QStringList()
            << QStringList() << employerTyped;
        itemRow(kVenture, "exception claimed")
            << QStringList{"specialDeclaration=是", "specialDetail=企业创办时间破格"}
            << QStringList{"specialDetailLabel", "specialDetail"} << QStringList()
            << QStringList{"specialDetail=企业创办时间破格"};
        // Says only that the province reads empty after 是. That it also becomes enabled is checked
        // in theAdjustmentAnswerOpensTheProvince(), because the province is not among the widgets
        // this test expects to be open.
        itemRow(kVenture, "willing to be adjusted")
            << QStringList{"agreeAdjust=是"} << QStringList() << QStringList()
            << QStringList{"agreeAdjustProvince="};
        itemRow(kVenture, "province chosen, then not willing")
            << QStringList{"agreeAdjust=是", "agreeAdjustProvince=暂无明确意向", "agreeAdjust=否"}
            << QStringList() << QStringList{"agreeAdjustProvince"}
            << QStringList{"agreeAdjustProvince="};
        // Going back to no answer counts like 否: the chosen province is emptied and locked.
        itemRow(kVenture, "province chosen, answer withdrawn")
            << QStringList{"agreeAdjust=是", "agreeAdjustProvince=暂无明确意向", "agreeAdjust="}
            << QStringList() << QStringList{"agreeAdjustProvince"}
            << QStringList{"agreeAdjustProvince="};
    }
    void keysShowEnableAndFillTheirWidgets()
    {
        QFETCH(qint64, item);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, disabled);
        QFETCH(QStringList, texts);
        Declaration declaration;
        registerItem(declaration, item);
        auto page = makeShownPage(basicPage(item));
        // Fields that have to be enabled unless the row lists them as disabled. It starts with the
        // shown widgets, so a widget that appears but can't be used fails the test.
        QStringList enabledUnlessDisabled = shown;
        if (item == kInnovation) {
            // The widgets the disabled ones depend on are given a value first.
            take(page.get(), {QStringLiteral("chineseName=林浩"), QStringLiteral("nation=汉族")});
        } else {
            // The four employer fields are visible whatever the key says, so "shown" doesn't name
            // them. Adding them makes every row of this item prove that they are open, except
            // where 未工作 locks them.
            enabledUnlessDisabled += employerFields();
        }
        take(page.get(), steps);
        // The comparison works both ways, so a widget that shows without being called for fails
        // just like one that is missing. isVisible() is also false for a child of a hidden page,
        // which is why the page has to be on screen.
        for (const QString &name : keyedWidgets()) {
            QVERIFY2(child(page.get(), name)->isVisible() == shown.contains(name),
                     qPrintable(name));
        }
        for (const QString &name : disabled) {
            QVERIFY2(!child(page.get(), name)->isEnabled(), qPrintable(name));
        }
        // With two bools, != means that exactly one of them is true: enabled and not listed, or
        // listed and not enabled. For the identity card, YouXiaoHuZhaoHao gives false != true and
        // passes.
        for (const QString &name : enabledUnlessDisabled) {
            QVERIFY2(child(page.get(), name)->isEnabled() != disabled.contains(name),
                     qPrintable(name));
        }
        for (const QString &text : texts) {
            const auto [name, value] = splitEntry(text);
            QCOMPARE(textOf(page.get(), name), value);
        }
    }

    // A page that is not on screen hides the keyed widgets until it is
    // shown; shown, it shows those its keys call for.
    void aHiddenPageShowsItsKeyedWidgetsOnceShown()
    {
        // The key is set while the page is still hidden, so the widgets it calls for can't appear
        // at once and the page has to catch up when it is shown.
        Declaration declaration;
        registerItem(declaration, kInnovation);
        auto page = makeUnboundPage(basicPage(kInnovation));
        runQueuedSetUp();
        take(page.get(), {QStringLiteral("honor=诺贝尔奖")});
        // isVisibleTo(page) tells whether the widget would be visible if the page were shown.
        // Plain isVisible() is false for everything on a hidden page and would prove nothing here.
        QVERIFY(!child(page.get(), QStringLiteral("honorDetail"))->isVisibleTo(page.get()));
        page->show();
        QVERIFY(child(page.get(), QStringLiteral("honorDetail"))->isVisible());
        QVERIFY(child(page.get(), QStringLiteral("awardsLabel"))->isVisible());
    }

    // The second item's province is open only while "是" is chosen; choosing
    // "是" does not change what it shows.
    void theAdjustmentAnswerOpensTheProvince()
    {
        Declaration declaration;
        registerItem(declaration, kVenture);
        auto page = makeShownPage(basicPage(kVenture));
        // The same pointer is asked before and after the answer, so the two checks concern one
        // widget changing its state.
        QWidget *province = child(page.get(), QStringLiteral("agreeAdjustProvince"));
        QVERIFY(!province->isEnabled());
        setText(page.get(), QStringLiteral("agreeAdjust"), QStringLiteral("是"));
        QVERIFY(province->isEnabled());
        QCOMPARE(textOf(page.get(), QStringLiteral("agreeAdjustProvince")), QString());
    }

    // A stored row loads with the texts its keys govern: the keys come
    // before the texts in the row, so no rule empties them.
    void aStoredRowReloadsWithItsKeyedTexts_data()
    {
        QTest::addColumn<qint64>("item");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("disabled");
        // Entries that both items can store. The kind of exception is missing because the items
        // offer different ones: each row adds its own, 学历破格 or 无海外学历破格, so that 是 has its detail.
        const QStringList foundation = {"nationality=中国",
                                        "idType=居民身份证",
                                        "idNumber=11010119900307123X",
                                        "ZhengJianShiFouGuoQi=是",
                                        "YouXiaoHuZhaoHao=E12345678",
                                        "previousEmployerType=其他",
                                        "previousEmployerTypeDetail=某基金会",
                                        "specialDeclaration=是"};
        const QStringList nobelPrize = {"honor=诺贝尔奖", "honorDetail=2020年诺贝尔物理学奖"};
        const QStringList shown = {"previousEmployerTypeDetail", "specialDetail",
                                   "YouXiaoHuZhaoHao", "honorDetail", "awardsLabel"};
        // The + operators bind tighter than <<, so the three lists are joined into the one
        // "stored" value before "shown" and the empty "disabled" follow.
        itemRow(kInnovation, "other employer, exception, Nobel prize, expired card")
            << foundation + QStringList{"specialDetail=学历破格"} + nobelPrize << shown
            << QStringList();
        itemRow(kInnovation, "enterprise, Turing award, declared last year")
            << QStringList{"previousEmployerType=企业",
                           "previousEmployerGlobal500=是",
                           "honor=图灵奖",
                           "honorDate=2019年",
                           "declared=是",
                           "QuNianShenBaoJiHuaMingCheng=" + lastYearsPlan()}
            << QStringList{"previousEmployerGlobal500", "honorDate", "QuNianShenBaoJiHuaMingCheng"}
            << QStringList();
        itemRow(kVenture, "other employer, exception, Nobel prize, expired card")
            << foundation + QStringList{"specialDetail=无海外学历破格"} + nobelPrize << shown
            << QStringList();
        // The employer texts are the very ones 未工作 fills in, so they read the same whether they
        // come from the row or from the rule; what the row adds is that the four fields are locked
        // after loading too.
        itemRow(kVenture, "not working, Turing award, declared last year, adjustment")
            << employerTexts("none", "未工作") +
                   QStringList{"previousEmployerType=未工作",
                               "honor=图灵奖",
                               "honorDate=2019年",
                               "declared=是",
                               "QuNianShenBaoJiHuaMingCheng=" + lastYearsPlan(),
                               "agreeAdjust=是",
                               "agreeAdjustProvince=暂无明确意向"}
            << QStringList{"honorDate", "QuNianShenBaoJiHuaMingCheng", "agreeAdjustProvince"}
            << employerFields();
        // The place shows its stored names although its three fields are locked: a lock keeps the
        // user out, not the loading.
        itemRow(kVenture, "registered place of introduction")
            << QStringList{"departmentProvince=江苏省", "departmentCity=南京市",
                           "departmentArea=鼓楼区"}
            << QStringList()
            << QStringList{"departmentProvince", "departmentCity", "departmentArea"};
        itemRow(kVenture, "enterprise of the Global 500")
            << QStringList{"previousEmployerNameInEnglish=Example Corp",
                           "previousEmployerNameInChinese=示例公司", "previousEmployerType=企业",
                           "previousEmployerGlobal500=是", "previousEpositionInChinese=总监"}
            << QStringList{"previousEmployerGlobal500"} << QStringList();
    }
    void aStoredRowReloadsWithItsKeyedTexts()
    {
        QFETCH(qint64, item);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, disabled);
        Declaration declaration;
        registerItem(declaration, item);
        // The row has to be in the table before the page is made, because the page is expected to
        // show it without any further call.
        storeFirstRow(declaration, basicTable(item), stored);
        auto page = makeShownPage(basicPage(item));
        // Compares every stored entry, keys included. A key that emptied its text while the row
        // was loading would show up here as an empty value against the stored one.
        for (const QString &entry : stored) {
            const auto [name, value] = splitEntry(entry);
            QCOMPARE(textOf(page.get(), name), value);
        }
        for (const QString &name : shown) {
            QVERIFY2(child(page.get(), name)->isVisible(), qPrintable(name));
            QVERIFY2(child(page.get(), name)->isEnabled(), qPrintable(name));
        }
        for (const QString &name : disabled) {
            QVERIFY2(!child(page.get(), name)->isEnabled(), qPrintable(name));
        }
    }

    // The check judges the shown, enabled fields: what a key shows is
    // demanded, what it hides or disables is not, whatever the row holds.
    void theCheckDemandsWhatTheKeysShow_data()
    {
        QTest::addColumn<qint64>("item");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QStringList>("invalid");
        // The rows start from a completely filled page, and "changes" alters single values of it.
        // Several rely on the answers that fillCompletely() leaves: emptying just YouXiaoHuZhaoHao
        // is a fault only while the card counts as expired, and emptying just specialDetail only
        // while an exception is claimed. If the filling changes, these rows have to be looked at
        // again.
        for (qint64 item : items()) {
            // The baseline: nothing changed and nothing invalid. If this row fails, the names
            // found in the others can't be put down to their changes.
            itemRow(item, "complete") << QStringList() << QStringList();
            itemRow(item, "no name") << QStringList{"idName="} << QStringList{"idName"};
            itemRow(item, "no photo")
                << QStringList{"ZhengJianZhao="} << QStringList{"ZhengJianZhao"};
            itemRow(item, "academy without its title")
                << QStringList{"honorDetail="} << QStringList{"honorDetail"};
            // The new honour moves the demand from honorDetail to honorDate, so the empty year is
            // the one name expected.
            itemRow(item, "Turing award without its year")
                << QStringList{"honor=图灵奖", "honorDate="} << QStringList{"honorDate"};
            itemRow(item, "last year's plan missing") << QStringList{"QuNianShenBaoJiHuaMingCheng="}
                                                      << QStringList{"QuNianShenBaoJiHuaMingCheng"};
            itemRow(item, "not declared last year")
                << QStringList{"declared=否", "QuNianShenBaoJiHuaMingCheng="} << QStringList();
            itemRow(item, "expired card without a passport")
                << QStringList{"YouXiaoHuZhaoHao="} << QStringList{"YouXiaoHuZhaoHao"};
            // Both card fields are empty, yet neither is demanded, since a passport hides them.
            itemRow(item, "passport holder")
                << QStringList{"idType=护照", "ZhengJianShiFouGuoQi=", "YouXiaoHuZhaoHao="}
                << QStringList();
            itemRow(item, "exception without its kind")
                << QStringList{"specialDetail="} << QStringList{"specialDetail"};
            itemRow(item, "no exception")
                << QStringList{"specialDeclaration=否", "specialDetail="} << QStringList();
            // The three place fields are locked on a new declaration, so a user couldn't fill them
            // in and the check has to let them be empty.
            itemRow(item, "place of introduction never told")
                << QStringList{"departmentProvince=", "departmentCity=", "departmentArea="}
                << QStringList();
        }
        itemRow(kInnovation, "no honour")
            << QStringList{"honor=", "honorDetail="} << QStringList{"honor"};
        itemRow(kInnovation, "valid card")
            << QStringList{"ZhengJianShiFouGuoQi=否", "YouXiaoHuZhaoHao="} << QStringList();
        // Just the question itself is reported. The passport number still holds its filled-in
        // value, so it gives no reason for a second name.
        itemRow(kInnovation, "expiry not told")
            << QStringList{"ZhengJianShiFouGuoQi="} << QStringList{"ZhengJianShiFouGuoQi"};
        itemRow(kVenture, "no statement")
            << QStringList{"personalStatement="} << QStringList{"personalStatement"};
        itemRow(kVenture, "not working")
            << employerTexts("none", "未工作") + QStringList{"previousEmployerType=未工作"}
            << QStringList();
        itemRow(kVenture, "employer name missing") << QStringList{"previousEmployerNameInChinese="}
                                                   << QStringList{"previousEmployerNameInChinese"};
        itemRow(kVenture, "willing without a province")
            << QStringList{"agreeAdjustProvince="} << QStringList{"agreeAdjustProvince"};
        itemRow(kVenture, "not willing")
            << QStringList{"agreeAdjust=否", "agreeAdjustProvince="} << QStringList();
        // An empty answer is a fault in itself, but it also locks the province, so the empty
        // province must not be reported beside it.
        itemRow(kVenture, "not answered")
            << QStringList{"agreeAdjust=", "agreeAdjustProvince="} << QStringList{"agreeAdjust"};
    }
    void theCheckDemandsWhatTheKeysShow()
    {
        QFETCH(qint64, item);
        QFETCH(QStringList, changes);
        QFETCH(QStringList, invalid);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerItem(declaration, item);
        auto page = makeShownPage(basicPage(item));
        fillCompletely(page.get());
        clickSave(page.get());
        // The comparison of sets ignores the order in which the check finds the fields, but a
        // missing name and an extra one both fail.
        QCOMPARE(invalidNames(declaration, page.get(), basicTable(item), changes),
                 QSet<QString>(invalid.cbegin(), invalid.cend()));
    }

    void whichListsAcceptTyping_data()
    {
        QTest::addColumn<qint64>("item");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("typing");
        // The name of the list doubles as the name of the data row. The two inner loops split the
        // lists by whether their box is editable.
        for (qint64 item : items()) {
            for (const char *name :
                 {"researchType", "frontierField", "coreTechnology", "nationality", "birthplace",
                  "countryOfOrigin", "technicalFieldsClassify1"}) {
                itemRow(item, name) << QString::fromLatin1(name) << true;
            }
            for (const char *name : {"honor", "technicalFieldsClassify2",
                                     "technicalFieldsClassify3", "idType", "specialDetail"}) {
                itemRow(item, name) << QString::fromLatin1(name) << false;
            }
        }
        itemRow(kVenture, "previousEmployerType")
            << QStringLiteral("previousEmployerType") << false;
    }
    void whichListsAcceptTyping()
    {
        QFETCH(qint64, item);
        QFETCH(QString, name);
        QFETCH(bool, typing);
        Declaration declaration;
        auto page = makeShownPage(basicPage(item));
        QCOMPARE(child<QComboBox>(page.get(), name)->isEditable(), typing);
    }

    // Return ends the edit of a list that takes typing, whichever widget it
    // reaches (the box, or its editor as the list of matches hands it on):
    // the typed text stays and never becomes an item of the list.
    void returnInATypedListInsertsNoItem_data()
    {
        QTest::addColumn<qint64>("item");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("toEditor");
        for (qint64 item : items()) {
            for (const char *name : {"researchType", "frontierField", "coreTechnology"}) {
                for (const bool toEditor : {false, true}) {
                    // Each item gives 3 lists times 2 receivers, 6 rows. addRow() formats like
                    // printf, and a row reads for instance "QMCX_JiBenXinXi_Page, researchType, to
                    // the editor".
                    QTest::addRow("%s, %s%s", qPrintable(basicPage(item)), name,
                                  toEditor ? ", to the editor" : "")
                        << item << QString::fromLatin1(name) << toEditor;
                }
            }
        }
    }
    void returnInATypedListInsertsNoItem()
    {
        QFETCH(qint64, item);
        QFETCH(QString, name);
        QFETCH(bool, toEditor);
        Declaration declaration;
        auto page = makeShownPage(basicPage(item));
        auto *box = child<QComboBox>(page.get(), name);
        // Taken before the typing, because a QComboBox that is editable adds unknown text to its
        // list on Return unless its insert policy says otherwise. That addition is what the
        // comparison at the end would reveal.
        const QStringList before = KEPTest::itemsOf(box);
        box->setFocus();
        box->lineEdit()->setText(QStringLiteral("自拟的类别"));
        if (toEditor) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            // A direct call to event() goes past the event filters that normal delivery would run
            // first, and the virtual call still ends in the editor's own handler. Sending the key
            // the usual way would not test this path.
            static_cast<QObject *>(box->lineEdit())->event(&press);
        } else {
            QTest::keyClick(box, Qt::Key_Return);
        }
        // Both checks are needed: the list could stay unchanged because the typed text was thrown
        // away, and the text could stay because it had become an item.
        QCOMPARE(KEPTest::itemsOf(box), before);
        QCOMPARE(box->currentText(), QStringLiteral("自拟的类别"));
    }

    // The second item's lists that decide the rules: no document kind and no
    // exception kind reads "其他", so their detail fields never show; the
    // employer type offers "未工作" after the four kinds.
    void theKeyListsHoldTheirEntries_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("items");
        // The lists are compared whole, so the empty first entry and the order count as well as
        // the texts.
        QTest::newRow("document kind")
            << "idType"
            << QStringList{"", "居民身份证", "香港身份证", "澳门身份证", "台胞证", "护照"};
        QTest::newRow("exception kind")
            << "specialDetail" << QStringList{"", "无海外学历破格", "企业创办时间破格"};
        QTest::newRow("employer type")
            << "previousEmployerType"
            << QStringList{"", "高校", "科研机构", "企业", "其他", "未工作"};
    }
    void theKeyListsHoldTheirEntries()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, items);
        Declaration declaration;
        auto page = makeShownPage(basicPage(kVenture));
        auto *box = child<QComboBox>(page.get(), name);
        QCOMPARE(KEPTest::itemsOf(box), items);
    }

    // A stored value longer than its field shows from its first character,
    // in a line edit and in a box's edit alike: filling an edit leaves its
    // cursor, and so its view, at the start.
    void aLongStoredValueShowsFromItsFirstCharacter_data()
    {
        QTest::addColumn<qint64>("item");
        QTest::addColumn<QString>("entry");
        // The plain literals become QString values when they are streamed, which is what the
        // "entry" column holds.
        for (const qint64 item : items()) {
            itemRow(item, "e-mail")
                << "email=zhang.mingyuan.research.office@example-university.edu";
            itemRow(item, "home address")
                << "homeAddress=浙江省杭州市西湖区文三路一百二十八号创新大厦东楼十九层一九零三室";
            // A name the list does not hold, from an older file: the box asks
            // for the room of a listed name it holds, not of such a text.
            itemRow(item, "country of origin")
                << "countryOfOrigin=大不列颠及北爱尔兰联合王国海外领地与皇家属地";
        }
    }
    void aLongStoredValueShowsFromItsFirstCharacter()
    {
        QFETCH(qint64, item);
        QFETCH(QString, entry);
        Declaration declaration;
        registerItem(declaration, item);
        storeFirstRow(declaration, basicTable(item), {entry});
        auto page = makeShownPage(basicPage(item));
        page->resize(900, 700);
        // Lets the layout settle at the new size; the width measured below would otherwise belong
        // to the old one.
        QCoreApplication::processEvents();
        const auto [name, value] = splitEntry(entry);
        QWidget *field = child(page.get(), name);
        auto *edit = qobject_cast<QLineEdit *>(field);
        // The e-mail and the address are line edits, the country is a box with an edit inside. For
        // a box the first cast gives null and its lineEdit() takes over; a box that takes no
        // typing has none, and the next check stops the test.
        if (auto *box = qobject_cast<QComboBox *>(field)) {
            edit = box->lineEdit();
        }
        QVERIFY(edit != nullptr);
        QCOMPARE(edit->text(), value);
        // Longer than its field, or the test proves nothing.
        QVERIFY(edit->fontMetrics().horizontalAdvance(value) > edit->contentsRect().width());
        // QLineEdit::setText() leaves the cursor at the end, which scrolls a long text to its
        // tail, so position 0 shows that the filling moved it back.
        QCOMPARE(edit->cursorPosition(), 0);
    }

    // The second item's employer detail reads its preset "其他" until a
    // stored row is shown, which replaces it, an empty value included.
    void theEmployerDetailPresetGivesWayToTheStoredValue_data()
    {
        QTest::addColumn<bool>("rowStored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no row yet") << false << "其他";
        QTest::newRow("stored row") << true << QString();
    }
    void theEmployerDetailPresetGivesWayToTheStoredValue()
    {
        QFETCH(bool, rowStored);
        QFETCH(QString, shown);
        Declaration declaration;
        if (rowStored) {
            // The row names only idName, so its employer detail is empty, and this empty value has
            // to replace the preset.
            storeFirstRow(declaration, basicTable(kVenture), {QStringLiteral("idName=WANG LEI")});
        }
        auto page = makeShownPage(basicPage(kVenture));
        QCOMPARE(textOf(page.get(), QStringLiteral("previousEmployerTypeDetail")), shown);
    }
};

// Stands after the class because it needs its full definition. The .moc include comes last, as a
// class with Q_OBJECT that is defined in a .cpp file needs its generated code in the same file.
KEP_REGISTER_PAGE_TEST(BasicInfoPageTest)
#include "test_basicinfo.moc"
