/*
 * Tests one page, QMCY_JiBenXinXi_Page, through its rules between fields, the loading of a stored
 * row, the field check, its lists and its length limits. Cases are written as "name=value"
 * entries; split() takes them apart, after which they are typed into the page, set on a
 * Declarer_ChuangYe row or compared with what the page shows. Tests that need stored data register
 * and store it before they make the page. The check works the other way round: the page is filled
 * and saved first, then the stored row is read back, altered and judged against the page.
 */
#include "QMCYFixtures.h"

#include "KEPBaseData.h"
#include "KEPEdit.h"
#include "KEPFieldCheckService.h"
#include "KEPTestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>
#include <QtTest>

using namespace QMCYFixture;
using QiMingFixture::clickSave;

namespace {

// The class name by which makeShownPage() is told which page to build; each test of this class
// uses it.
const QString kPage = QStringLiteral("QMCY_JiBenXinXi_Page");

// Every widget that a key shows only for some values.
const QStringList &keyedWidgets()
{
    // Read as a complete list: whatever stands here and is not in a row's "shown" column has to be
    // hidden. A new keyed widget is covered only once it is added here.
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

// The four employer fields that "未工作" fills and locks.
const QStringList &employerFields()
{
    // Used both as the list of locked fields after 未工作 and as the list of fields that are
    // otherwise open, so the names have to agree with those in employerTexts().
    static const QStringList fields = {"previousEmployerNameInEnglish",
                                       "previousEmployerNameInChinese",
                                       "previousEpositionInEnglish", "previousEpositionInChinese"};
    return fields;
}

// Cuts at the first "=", so a value may contain further ones. "honorDate=2018年" gives honorDate
// and 2018年, and "honorDate=" gives an empty value, which means to empty the field. Each step
// needs its "=", as there is no check for a missing one.
QPair<QString, QString> split(const QString &step)
{
    const int equals = step.indexOf(QLatin1Char('='));
    return {step.left(equals), step.mid(equals + 1)};
}

// "name=value" steps as a user takes them, in order.
void take(QWidget *page, const QStringList &steps)
{
    // Steps run one by one on the same page, so each meets the state the earlier ones left. Cases
    // such as "是, then 否" depend on that.
    for (const QString &step : steps) {
        const auto [name, value] = split(step);
        setText(page, name, value);
    }
}

// Turns the widgets found by the check into object names that a data row can spell out. As a set,
// the result has no order, and a widget reported twice counts once.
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
    // Uses a plan from the program's own list, so that the stored value is one the page's list can
    // show when the row is loaded.
    return KEPBaseData::getData()->getOptions(OptionTalentPlanName).value(1);
}

// Builds both the expected texts after 未工作 and the stored row of someone not working. With null
// strings the entries have empty values, the state expected after 未工作 is taken back.
QStringList employerTexts(const QString &english, const QString &chinese)
{
    return {"previousEmployerNameInEnglish=" + english, "previousEmployerNameInChinese=" + chinese,
            "previousEpositionInEnglish=" + english, "previousEpositionInChinese=" + chinese};
}

} // namespace

// The helpers above sit in an unnamed namespace, so their names can be used in other test sources
// of the program without a clash.
class VentureBasicInfoPageTest : public QObject
{
    Q_OBJECT

private slots:
    // Read-only mode is set for the whole program and not for one page, so it is switched off
    // before each data row; most checks here need fields that can be edited.
    void init() { KEPEdit::setReadOnlyModeForTesting(false); }

    // On a shown page each key decides which of its widgets are shown,
    // enabled, emptied or filled.
    void keysShowEnableAndFillTheirWidgets_data()
    {
        // Positions matter: each row streams steps, shown, disabled and texts in this order, and
        // an empty QStringList has to hold the place of a column that the case doesn't use.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("disabled");
        QTest::addColumn<QStringList>("texts");

        const QStringList employerTyped = {
            "previousEmployerNameInEnglish=Example Lab", "previousEmployerNameInChinese=示例实验室",
            "previousEpositionInEnglish=Professor", "previousEpositionInChinese=教授"};
        // No steps at all: the locks listed here come from the fresh page itself. No keyed widget
        // is visible yet, so "shown" is empty.
        QTest::newRow("new declaration")
            << QStringList() << QStringList()
            << QStringList{"YouXiaoHuZhaoHao",         "departmentProvince",
                           "departmentCity",           "departmentArea",
                           "technicalFieldsClassify2", "technicalFieldsClassify3",
                           "agreeAdjustProvince"}
            << QStringList{"agreeAdjustProvince="};
        QTest::newRow("not working before")
            << employerTyped + QStringList{"previousEmployerType=未工作"} << QStringList()
            << employerFields() << employerTexts("none", "未工作");
        // The texts that 未工作 put in, none and 未工作, have to go when a real employer type is chosen,
        // or they would be taken for the name of an employer.
        QTest::newRow("university after not working")
            << QStringList{"previousEmployerType=未工作", "previousEmployerType=高校"}
            << QStringList() << QStringList() << employerTexts(QString(), QString());
        // Here no 未工作 came before, so the four typed texts belong to the user and have to survive
        // the choice of 高校.
        QTest::newRow("university keeps what was typed")
            << employerTyped + QStringList{"previousEmployerType=高校"} << QStringList()
            << QStringList() << employerTyped;
        QTest::newRow("enterprise before")
            << QStringList{"previousEmployerType=企业"} << QStringList{"previousEmployerGlobal500"}
            << QStringList() << QStringList();
        QTest::newRow("other employer before")
            << QStringList{"previousEmployerType=其他"} << QStringList{"previousEmployerTypeDetail"}
            << QStringList() << QStringList();
        // Only the label and the list of kinds appear. specialDetailOther is a keyed widget too
        // and is not named, so the row also requires that it stays hidden.
        QTest::newRow("exception claimed")
            << QStringList{"specialDeclaration=是", "specialDetail=企业创办时间破格"}
            << QStringList{"specialDetailLabel", "specialDetail"} << QStringList()
            << QStringList{"specialDetail=企业创办时间破格"};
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
        // The academy's title is typed before the honour changes, so the expected empty
        // honorDetail can come only from the rule, not from a field that was never filled.
        QTest::newRow("Turing award after an academy")
            << QStringList{"honor=国外院士", "honorDetail=某国科学院院士", "honor=图灵奖"}
            << QStringList{"honorDate", "honorYeaLabel"} << QStringList()
            << QStringList{"honorDetail="};
        QTest::newRow("academy after a Fields medal")
            << QStringList{"honor=菲尔兹奖", "honorDate=2018年", "honor=国外院士"}
            << QStringList{"honorDetail", "academicianLabel"} << QStringList()
            << QStringList{"honorDate="};
        // The passport number appears with the card but locked. It opens with the answer 是 to the
        // expiry question, as the row for the expired card shows.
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
        // Walks the whole way: card, expired, number typed, not expired after all. The last step
        // has to lock the number and empty it, while all four card widgets stay visible.
        QTest::newRow("identity card valid after all")
            << QStringList{"idType=居民身份证", "ZhengJianShiFouGuoQi=是",
                           "YouXiaoHuZhaoHao=E12345678", "ZhengJianShiFouGuoQi=否"}
            << QStringList{"ZhengJianShiFouGuoQi", "ZhengJianShiFouGuoQi_Label", "YouXiaoHuZhaoHao",
                           "YouXiaoHuZhaoHao_Label"}
            << QStringList{"YouXiaoHuZhaoHao"} << QStringList{"YouXiaoHuZhaoHao="};
        QTest::newRow("declared last year")
            << QStringList{"declared=是"}
            << QStringList{"QuNianShenBaoJiHuaMingCheng", "QuNianShenBaoJiHuaMingCheng_Label"}
            << QStringList() << QStringList();
        QTest::newRow("not declared last year") << QStringList{"declared=是", "declared=否"}
                                                << QStringList() << QStringList() << QStringList();
        QTest::newRow("willing to be adjusted")
            << QStringList{"agreeAdjust=是"} << QStringList() << QStringList()
            << QStringList{"agreeAdjustProvince="};
        // The province is given while 是 keeps it open, then 否 has to remove it; a value left
        // behind would contradict the answer.
        QTest::newRow("province chosen, then not willing")
            << QStringList{"agreeAdjust=是", "agreeAdjustProvince=暂无明确意向", "agreeAdjust=否"}
            << QStringList() << QStringList{"agreeAdjustProvince"}
            << QStringList{"agreeAdjustProvince="};
        QTest::newRow("province chosen, answer withdrawn")
            << QStringList{"agreeAdjust=是", "agreeAdjustProvince=暂无明确意向", "agreeAdjust="}
            << QStringList() << QStringList{"agreeAdjustProvince"}
            << QStringList{"agreeAdjustProvince="};
    }
    void keysShowEnableAndFillTheirWidgets()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, disabled);
        QFETCH(QStringList, texts);
        Declaration declaration;
        // Registered before the page is made, so the page opens for a venture declaration that
        // exists.
        registerVenture(declaration);
        auto page = makeShownPage(kPage);
        take(page.get(), steps);
        for (const QString &name : keyedWidgets()) {
            // Comparing the two bools covers both directions in one line, and the name passed as
            // the message tells which widget went wrong.
            QVERIFY2(child(page.get(), name)->isVisible() == shown.contains(name),
                     qPrintable(name));
        }
        for (const QString &name : disabled) {
            QVERIFY2(!child(page.get(), name)->isEnabled(), qPrintable(name));
        }
        // Joins the employer fields to the shown widgets, because they are always visible and so
        // missing from "shown". A field has to be enabled exactly when the row doesn't list it as
        // disabled; after 未工作 all four give false != true and pass.
        for (const QString &name : shown + employerFields()) {
            QVERIFY2(child(page.get(), name)->isEnabled() != disabled.contains(name),
                     qPrintable(name));
        }
        for (const QString &text : texts) {
            const auto [name, value] = split(text);
            QCOMPARE(textOf(page.get(), name), value);
        }
    }

    // The province is open only while "是" is chosen; choosing "是" does not
    // change what it shows.
    void theAdjustmentAnswerOpensTheProvince()
    {
        Declaration declaration;
        registerVenture(declaration);
        auto page = makeShownPage(kPage);
        QWidget *province = child(page.get(), QStringLiteral("agreeAdjustProvince"));
        // Checked before the answer is given, so that the later check shows a change and not a
        // field that was open from the start.
        QVERIFY(!province->isEnabled());
        setText(page.get(), QStringLiteral("agreeAdjust"), QStringLiteral("是"));
        QVERIFY(province->isEnabled());
        QCOMPARE(textOf(page.get(), QStringLiteral("agreeAdjustProvince")), QString());
    }

    // A stored row loads with the texts its keys govern: the keys come
    // before the texts in the row, so no rule empties them.
    void aStoredRowReloadsWithItsKeyedTexts_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("disabled");
        // Brings four keys and their dependent texts together in one row, since a rule for one key
        // could disturb the texts of another during loading.
        QTest::newRow("other employer, exception, Nobel prize, expired card")
            << QStringList{"nationality=中国",
                           "idType=居民身份证",
                           "idNumber=11010119900307123X",
                           "ZhengJianShiFouGuoQi=是",
                           "YouXiaoHuZhaoHao=E12345678",
                           "previousEmployerType=其他",
                           "previousEmployerTypeDetail=某基金会",
                           "specialDeclaration=是",
                           "specialDetail=无海外学历破格",
                           "honor=诺贝尔奖",
                           "honorDetail=2020年诺贝尔物理学奖"}
            << QStringList{"previousEmployerTypeDetail", "specialDetail", "YouXiaoHuZhaoHao",
                           "honorDetail", "awardsLabel"}
            << QStringList();
        // 未工作 fills the employer fields by itself, so the stored texts equal its filling; the
        // locked fields in the last column show that the rule is in force after loading.
        QTest::newRow("not working, Turing award, declared last year, adjustment")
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
        // The only row without a visible keyed widget. It shows that stored places reach fields
        // that are locked against the user.
        QTest::newRow("registered place of introduction")
            << QStringList{"departmentProvince=江苏省", "departmentCity=南京市",
                           "departmentArea=鼓楼区"}
            << QStringList()
            << QStringList{"departmentProvince", "departmentCity", "departmentArea"};
        QTest::newRow("enterprise of the Global 500")
            << QStringList{"previousEmployerNameInEnglish=Example Corp",
                           "previousEmployerNameInChinese=示例公司", "previousEmployerType=企业",
                           "previousEmployerGlobal500=是", "previousEpositionInChinese=总监"}
            << QStringList{"previousEmployerGlobal500"} << QStringList();
    }
    void aStoredRowReloadsWithItsKeyedTexts()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, disabled);
        Declaration declaration;
        registerVenture(declaration);
        // Values are set by field name, so a data row can name any field of the table without code
        // of its own.
        Declarer_ChuangYe row;
        for (const QString &entry : stored) {
            const auto [name, value] = split(entry);
            row.setValue(name, value);
        }
        // Comes before makeShownPage(), as the page is expected to read the stored row while it is
        // being made and shown.
        declaration.storeFirst(row);
        auto page = makeShownPage(kPage);
        for (const QString &entry : stored) {
            const auto [name, value] = split(entry);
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
        // "changes" alters a complete row, and "invalid" is the full list of names that the check
        // may report, not a sample.
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QStringList>("invalid");
        // Shows that fillCompletely() really satisfies the check. The other rows rest on it,
        // because each takes this state and spoils or switches single answers.
        QTest::newRow("complete") << QStringList() << QStringList();
        QTest::newRow("no name") << QStringList{"idName="} << QStringList{"idName"};
        QTest::newRow("no photo") << QStringList{"ZhengJianZhao="} << QStringList{"ZhengJianZhao"};
        QTest::newRow("no statement")
            << QStringList{"personalStatement="} << QStringList{"personalStatement"};
        QTest::newRow("academy without its title")
            << QStringList{"honorDetail="} << QStringList{"honorDetail"};
        // Two changes in one row: the honour now asks for a year, and the year is missing.
        // honorDetail still holds its text, but the honour no longer uses it.
        QTest::newRow("Turing award without its year")
            << QStringList{"honor=图灵奖", "honorDate="} << QStringList{"honorDate"};
        QTest::newRow("last year's plan missing") << QStringList{"QuNianShenBaoJiHuaMingCheng="}
                                                  << QStringList{"QuNianShenBaoJiHuaMingCheng"};
        QTest::newRow("not declared last year")
            << QStringList{"declared=否", "QuNianShenBaoJiHuaMingCheng="} << QStringList();
        // One change is enough because the filled-in page describes an expired card. With a valid
        // card the same empty number would be accepted.
        QTest::newRow("expired card without a passport")
            << QStringList{"YouXiaoHuZhaoHao="} << QStringList{"YouXiaoHuZhaoHao"};
        QTest::newRow("passport holder")
            << QStringList{"idType=护照", "ZhengJianShiFouGuoQi=", "YouXiaoHuZhaoHao="}
            << QStringList();
        QTest::newRow("exception without its kind")
            << QStringList{"specialDetail="} << QStringList{"specialDetail"};
        QTest::newRow("no exception")
            << QStringList{"specialDeclaration=否", "specialDetail="} << QStringList();
        // The four texts are set along with the type, so the row looks like one saved by the page,
        // where 未工作 fills them.
        QTest::newRow("not working")
            << employerTexts("none", "未工作") + QStringList{"previousEmployerType=未工作"}
            << QStringList();
        QTest::newRow("employer name missing") << QStringList{"previousEmployerNameInChinese="}
                                               << QStringList{"previousEmployerNameInChinese"};
        // Locked fields are left out of the check, so three empty places bring no complaint that
        // the user could do nothing about.
        QTest::newRow("place of introduction never told")
            << QStringList{"departmentProvince=", "departmentCity=", "departmentArea="}
            << QStringList();
        QTest::newRow("willing without a province")
            << QStringList{"agreeAdjustProvince="} << QStringList{"agreeAdjustProvince"};
        QTest::newRow("not willing")
            << QStringList{"agreeAdjust=否", "agreeAdjustProvince="} << QStringList();
        // The missing answer is reported and the province is not, because without 是 the province
        // is locked.
        QTest::newRow("not answered")
            << QStringList{"agreeAdjust=", "agreeAdjustProvince="} << QStringList{"agreeAdjust"};
    }
    void theCheckDemandsWhatTheKeysShow()
    {
        QFETCH(QStringList, changes);
        QFETCH(QStringList, invalid);
        KEPTest::DialogAnswering answering;
        Declaration declaration;
        registerVenture(declaration);
        auto page = makeShownPage(kPage);
        fillCompletely(page.get());
        clickSave(page.get());
        // Reads back what clickSave() stored, so the check starts from values that went through
        // the page's own saving.
        Declarer_ChuangYe row = declaration.first<Declarer_ChuangYe>();
        for (const QString &change : changes) {
            const auto [name, value] = split(change);
            row.setValue(name, value);
        }
        // Only the row carries the changes; the page itself was not edited after saving. For the
        // names to come out right, the check has to follow the keys of the row it is given.
        const QSet<QString> found = namesOf(
            KEPFieldCheckService::collectInvalidWidgets<Declarer_ChuangYe>(page.get(), row));
        // An extra name fails as well as a missing one, so the test also catches a check that
        // demands too much.
        QCOMPARE(found, QSet<QString>(invalid.cbegin(), invalid.cend()));
    }

    void whichListsAcceptTyping_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("typing");
        // These lists let the user type, so their boxes have to be editable; the second loop holds
        // those where only a listed entry may be chosen.
        for (const char *name : {"researchType", "frontierField", "coreTechnology", "nationality",
                                 "birthplace", "countryOfOrigin", "technicalFieldsClassify1"}) {
            QTest::newRow(name) << QString::fromLatin1(name) << true;
        }
        for (const char *name : {"honor", "technicalFieldsClassify2", "technicalFieldsClassify3",
                                 "idType", "specialDetail", "previousEmployerType"}) {
            QTest::newRow(name) << QString::fromLatin1(name) << false;
        }
    }
    void whichListsAcceptTyping()
    {
        QFETCH(QString, name);
        QFETCH(bool, typing);
        // No venture is registered here: whether a box is editable is a matter of how the page is
        // built, not of stored data.
        Declaration declaration;
        auto page = makeShownPage(kPage);
        QCOMPARE(child<QComboBox>(page.get(), name)->isEditable(), typing);
    }

    // The lists that decide the rules: no document kind and no exception
    // kind reads "其他", so their detail fields never show; the employer
    // type offers "未工作" after the four kinds.
    void theKeyListsHoldTheirEntries_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("items");
        // The rules compare a key's text with fixed words such as 护照 or 未工作, so a changed entry
        // would quietly switch a rule off. Each list is therefore compared whole, in order and
        // with its empty first entry.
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
        auto page = makeShownPage(kPage);
        auto *box = child<QComboBox>(page.get(), name);
        QCOMPARE(KEPTest::itemsOf(box), items);
    }

    void theTextsKeepTheirLimits()
    {
        Declaration declaration;
        auto page = makeShownPage(kPage);
        // Twelve letters are typed and the first ten have to remain: abcdefghijkl becomes
        // abcdefghij. Comparing the text and not just its length shows that the surplus is cut at
        // the end.
        for (const char *name : {"technicalExpertiseClassify1", "technicalExpertiseClassify2",
                                 "technicalExpertiseClassify3"}) {
            auto *edit = child<QLineEdit>(page.get(), QLatin1String(name));
            QTest::keyClicks(edit, QStringLiteral("abcdefghijkl"));
            QCOMPARE(edit->text(), QStringLiteral("abcdefghij"));
        }
        auto *statement = child<QTextEdit>(page.get(), QStringLiteral("personalStatement"));
        statement->setFocus();
        // QTextEdit has no length limit of its own, so the page has to provide one. Of 305 typed
        // characters, 300 may stay. The keys go in one at a time, as a user's typing would.
        QTest::keyClicks(statement, QString(305, QLatin1Char('x')));
        QCOMPARE(statement->toPlainText().size(), 300);
    }

    // The employer detail reads its preset "其他" until a stored row is
    // shown, which replaces it, an empty value included.
    void theEmployerDetailPresetGivesWayToTheStoredValue_data()
    {
        QTest::addColumn<bool>("rowStored");
        QTest::addColumn<QString>("shown");
        // The two rows differ only in whether a row exists. The second expects an empty text,
        // which shows that an empty stored value wins over the preset.
        QTest::newRow("no row yet") << false << "其他";
        QTest::newRow("stored row") << true << QString();
    }
    void theEmployerDetailPresetGivesWayToTheStoredValue()
    {
        QFETCH(bool, rowStored);
        QFETCH(QString, shown);
        Declaration declaration;
        if (rowStored) {
            Declarer_ChuangYe row;
            // Sets one unrelated field, which leaves previousEmployerTypeDetail empty in the
            // stored row.
            row.idName = QStringLiteral("WANG LEI");
            declaration.storeFirst(row);
        }
        auto page = makeShownPage(kPage);
        QCOMPARE(textOf(page.get(), QStringLiteral("previousEmployerTypeDetail")), shown);
    }
};

// Placed after the class it names. The generated .moc code is included below it, since this
// Q_OBJECT class has no header of its own.
KEP_REGISTER_PAGE_TEST(VentureBasicInfoPageTest)
#include "test_cybasicinfo.moc"
