/*
 * Builds the venture item's form pages for tests, fills and saves them, and reads back what they
 * show. formPageTable ties a page's class name to its table, its maker and its columns; the
 * lookups and formPages draw on it, so a new page needs its entry there. Filling goes in layers:
 * first the keys that show or enable other fields, then general texts, then exact texts for fields
 * that ask for more. storeCompleteDeclaration joins the parts, registering the item before it
 * fills the forms and adds lists and attachments.
 */
#include "QMCYFixtures.h"

#include "KEPControlAdapter.h"
#include "QMCY_JiBenXinXi_Page.h"
#include "QMCY_QiYeJiBenQingKuang_Page.h"
#include "QMCY_QiYeYanFaNengLi_Page.h"
#include "QMCY_TiaoJiXinXi_Page.h"
#include "QMCY_TuanDuiTouRongZhi_Page.h"

#include <QRadioButton>
#include <QtTest>

#include <functional>

namespace QMCYFixture {

namespace {

using Texts = QList<QPair<QString, QString>>;

// One form page as the tests know it. `table` is the name of the record table its fields are saved
// in, which several pages may share.
struct FormPage
{
    QString className;
    QString table;
    std::function<std::unique_ptr<QWidget>()> make;
    // A column may stand under two pages: agreeAdjust is listed for both QMCY_JiBenXinXi_Page and
    // QMCY_TiaoJiXinXi_Page.
    QStringList columns;
};

template <typename Page> std::unique_ptr<QWidget> make()
{
    return std::make_unique<Page>();
}

const QVector<FormPage> &formPageTable()
{
    // Built at the first call, so it does not depend on the order in which static objects of
    // different sources are set up. The last two pages split the columns of QMCY_Table_QiYeXinXi
    // by position: mid(0, 15) takes 0 to 14 and mid(15, 23) takes 15 to 37. A column added or
    // moved in that table can therefore land on the other page's list.
    static const QVector<FormPage> pages = {
        {QStringLiteral("QMCY_JiBenXinXi_Page"),
         QStringLiteral("Declarer_ChuangYe"),
         make<QMCY_JiBenXinXi_Page>,
         {"idName",
          "nationality",
          "sex",
          "ethniChinese",
          "ZhengJianZhao",
          "chineseName",
          "birthplace",
          "birthdate",
          "countryOfOrigin",
          "idType",
          "idTypeDetail",
          "idNumber",
          "ZhengJianShiFouGuoQi",
          "YouXiaoHuZhaoHao",
          "nation",
          "email",
          "mobileNumber",
          "homeAddress",
          "dateOfStartingToWork",
          "dateOfReturnToChina",
          "fullTimeReturnToChina",
          "previousEmployerNameInEnglish",
          "previousEmployerNameInChinese",
          "previousEmployerType",
          "previousEmployerTypeDetail",
          "previousEmployerGlobal500",
          "previousEpositionInEnglish",
          "previousEpositionInChinese",
          "XiangDangYuGuoNeiZhiWu",
          "departmentProvince",
          "departmentCity",
          "departmentArea",
          "declared",
          "QuNianShenBaoJiHuaMingCheng",
          "specialDeclaration",
          "specialDetail",
          "specialDetailOther",
          "technicalFieldsClassify1",
          "technicalFieldsClassify2",
          "technicalFieldsClassify3",
          "technicalExpertiseClassify1",
          "technicalExpertiseClassify2",
          "technicalExpertiseClassify3",
          "frontierField",
          "researchType",
          "coreTechnology",
          "honor",
          "honorDetail",
          "honorDate",
          "personalStatement",
          "agreeAdjust",
          "agreeAdjustProvince"}},
        {QStringLiteral("QMCY_TuanDuiTouRongZhi_Page"),
         QStringLiteral("Declarer_ChuangYe"),
         make<QMCY_TuanDuiTouRongZhi_Page>,
         {"foundingTeamBackground", "financingSituation", "aimAndPlan", "avoidance",
          "avoidancePersonnel"}},
        {QStringLiteral("QMCY_TiaoJiXinXi_Page"),
         QStringLiteral("Declarer_ChuangYe"),
         make<QMCY_TiaoJiXinXi_Page>,
         {"agreeAdjust", "agreeAdjustProvince"}},
        {QStringLiteral("QMCY_QiYeJiBenQingKuang_Page"), QStringLiteral("QMCY_Table_QiYeXinXi"),
         make<QMCY_QiYeJiBenQingKuang_Page>, QMCY_Table_QiYeXinXi::columns().mid(0, 15)},
        {QStringLiteral("QMCY_QiYeYanFaNengLi_Page"), QStringLiteral("QMCY_Table_QiYeXinXi"),
         make<QMCY_QiYeYanFaNengLi_Page>, QMCY_Table_QiYeXinXi::columns().mid(15, 23)},
    };
    return pages;
}

// The pointer leads into the static table and stays valid for the rest of the run; it is null for
// a class that is not listed.
const FormPage *findPage(const QString &className)
{
    for (const FormPage &page : formPageTable()) {
        if (page.className == className) {
            return &page;
        }
    }
    return nullptr;
}

// The keys, in the order a user sets them: each one decides which of the
// fields below it are shown or enabled.
const Texts &keyTexts()
{
    // A list and not a hash, because the order counts: specialDeclaration, for one, has to be
    // answered before specialDetail below it.
    static const Texts texts = {
        {QStringLiteral("nationality"), QStringLiteral("美国")},
        {QStringLiteral("idType"), QStringLiteral("居民身份证")},
        {QStringLiteral("ZhengJianShiFouGuoQi"), QStringLiteral("是")},
        {QStringLiteral("previousEmployerType"), QStringLiteral("企业")},
        {QStringLiteral("declared"), QStringLiteral("是")},
        {QStringLiteral("specialDeclaration"), QStringLiteral("是")},
        {QStringLiteral("specialDetail"), QStringLiteral("无海外学历破格")},
        {QStringLiteral("honor"), QStringLiteral("国外院士")},
        {QStringLiteral("agreeAdjust"), QStringLiteral("是")},
    };
    return texts;
}

// Fields whose kind asks for more than "a text", set after the others.
const Texts &exactTexts()
{
    // The figures agree with one another, so keep them so when changing one. JinSanNianYingShou
    // goes from 500.0 to 700.0 to 900.0, which gives the 40.00 and 28.57 of its ZengZhang2 and 3.
    // JinSanNianLiRun goes from -20.5 to 30.0, a rise of 50.5 over the absolute 20.5, hence
    // 246.34; from 30.0 to 80.0 it is 166.67. YanFaJingFeiZhiChu is 76.5 of the 900.0 in
    // NianMoYingYeShouRu, hence 8.50.
    static const Texts texts = {
        {QStringLiteral("chineseName"), QStringLiteral("王磊")},
        {QStringLiteral("previousEmployerNameInEnglish"), QStringLiteral("Example Laboratory")},
        {QStringLiteral("previousEmployerNameInChinese"), QStringLiteral("示例实验室")},
        {QStringLiteral("previousEpositionInEnglish"), QStringLiteral("Professor")},
        {QStringLiteral("previousEpositionInChinese"), QStringLiteral("教授")},
        {QStringLiteral("YouXiaoHuZhaoHao"), QStringLiteral("E12345678")},
        {QStringLiteral("QiYeTongYiSheHuiXinYongDaiMa"), QStringLiteral("91110000MA01ABCD2X")},
        {QStringLiteral("ShuoChiGuQuanQiQuanBiLi"), QStringLiteral("35.50")},
        {QStringLiteral("QiYeLianXiDianHua"), QStringLiteral("13800000000")},
        {QStringLiteral("QiYeZhuCeZiBen"), QStringLiteral("500.0")},
        {QStringLiteral("QiYeZuiXinGuZhi"), QStringLiteral("3000.0")},
        {QStringLiteral("NianMoZhiChanZongE"), QStringLiteral("1200.0")},
        {QStringLiteral("NianMoLiRunZongE"), QStringLiteral("80.0")},
        {QStringLiteral("ZiChanFuZhaiLv"), QStringLiteral("35.5")},
        {QStringLiteral("NianMoYingYeShouRu"), QStringLiteral("900.0")},
        {QStringLiteral("NianMoZhiGongRenShu"), QStringLiteral("120")},
        {QStringLiteral("YanFaJingFeiZhanYingShouBiZhong"), QStringLiteral("8.50")},
        {QStringLiteral("YanFaJingFeiZhiChu"), QStringLiteral("76.5")},
        {QStringLiteral("ShangNianMoYanRenYuanZhanBi"), QStringLiteral("40.00")},
        {QStringLiteral("FaMingXingZhuanLiShuLiang"), QStringLiteral("6")},
        {QStringLiteral("YouXiaoZhuanLiShuLiang"), QStringLiteral("15")},
        {QStringLiteral("JinSanNianYingShou1"), QStringLiteral("500.0")},
        {QStringLiteral("JinSanNianYingShou2"), QStringLiteral("700.0")},
        {QStringLiteral("JinSanNianYingShou3"), QStringLiteral("900.0")},
        {QStringLiteral("JinSanNianYingShouZengZhang1"), QStringLiteral("10.00")},
        {QStringLiteral("JinSanNianYingShouZengZhang2"), QStringLiteral("40.00")},
        {QStringLiteral("JinSanNianYingShouZengZhang3"), QStringLiteral("28.57")},
        {QStringLiteral("JinSanNianLiRun1"), QStringLiteral("-20.5")},
        {QStringLiteral("JinSanNianLiRun2"), QStringLiteral("30.0")},
        {QStringLiteral("JinSanNianLiRun3"), QStringLiteral("80.0")},
        {QStringLiteral("JinSanNianLiRunZhengZhang1"), QStringLiteral("-5.00")},
        {QStringLiteral("JinSanNianLiRunZhengZhang2"), QStringLiteral("246.34")},
        {QStringLiteral("JinSanNianLiRunZhengZhang3"), QStringLiteral("166.67")},
    };
    return texts;
}

void writeAll(QWidget *page, const Texts &texts)
{
    for (const auto &entry : texts) {
        // Names that have no field on this page are skipped, so one list serves all the pages; a
        // misspelt name is skipped just as quietly.
        if (child(page, entry.first) != nullptr) {
            setText(page, entry.first, entry.second);
        }
    }
}

QStringList columnsWithout(const QStringList &columns, const Texts &set)
{
    QStringList left = columns;
    for (const auto &entry : set) {
        left.removeAll(entry.first);
    }
    return left;
}

} // namespace

const QStringList &formPages()
{
    // Collected once, in the table's order, which is also the order in which fillEveryForm saves
    // the pages.
    static const QStringList names = [] {
        QStringList list;
        for (const FormPage &page : formPageTable()) {
            list << page.className;
        }
        return list;
    }();
    return names;
}

QStringList pageColumns(const QString &pageClass)
{
    const FormPage *page = findPage(pageClass);
    // An unknown class gives an empty list without failing the test, so a loop over the result
    // would run no rounds. pageTable likewise gives an empty name.
    return page != nullptr ? page->columns : QStringList();
}

QString pageTable(const QString &pageClass)
{
    const FormPage *page = findPage(pageClass);
    return page != nullptr ? page->table : QString();
}

std::unique_ptr<QWidget> makeUnboundPage(const QString &className)
{
    const FormPage *page = findPage(className);
    if (page == nullptr) {
        // qFail does not leave the function, so the null page is returned as well and the caller
        // has to be ready for it.
        QTest::qFail(qPrintable(QStringLiteral("no page class %1").arg(className)), __FILE__,
                     __LINE__);
        return nullptr;
    }
    // The page is constructed but not shown, which is what sets this apart from makeShownPage.
    return page->make();
}

std::unique_ptr<QWidget> makeShownPage(const QString &className)
{
    std::unique_ptr<QWidget> page = makeUnboundPage(className);
    if (page != nullptr) {
        page->show();
        // The set-up a page queues when shown has to be done before a test writes into its fields,
        // or it would run after the writing.
        QiMingFixture::runQueuedSetUp();
    }
    return page;
}

void registerVenture(Declaration &declaration)
{
    // The same name that exactTexts enters as chineseName, so the registration and the filled form
    // agree.
    declaration.registerItem(1, 2, QStringLiteral("王磊"));
}

QString registeredEnterprise()
{
    return QStringLiteral("某某机械有限公司");
}

// Fills whichever form page it is given, in an order that matters: the keys come first, since they
// decide which of the other fields are shown or enabled.
void fillCompletely(QWidget *page)
{
    writeAll(page, keyTexts());
    Texts fixed = keyTexts();
    fixed += exactTexts();
    QStringList columns = Declarer_ChuangYe::columns();
    columns += QMCY_Table_QiYeXinXi::columns();
    // The columns of both tables are offered, so the page's own table need not be known. Keys and
    // exact texts are left out, or the general filling would write over the keys and change which
    // fields can be reached.
    fillEveryField(page, columnsWithout(columns, fixed));
    writeAll(page, exactTexts());
    // A page without this radio button skips the step. The choice is clicked before the names it
    // asks for are entered.
    if (auto *yes = child<QRadioButton>(page, QStringLiteral("avoidance"))) {
        yes->click();
        setText(page, QStringLiteral("avoidancePersonnel"), QStringLiteral("某专家；某单位"));
    }
}

void fillEveryForm()
{
    for (const QString &pageClass : formPages()) {
        // Each page is saved and destroyed before the next is built, so no two are open over the
        // same row; three of them share Declarer_ChuangYe. The names come from the table itself,
        // so the page is not null here.
        auto page = makeShownPage(pageClass);
        fillCompletely(page.get());
        QiMingFixture::clickSave(page.get());
    }
}

KEP_Table_HaiWaiChuangYeJingLi overseasRow()
{
    // filledRecord gives a value to begin with, and the assignments below replace those that tests
    // want to recognise, with a start date before the end date.
    KEP_Table_HaiWaiChuangYeJingLi row = filledRecord<KEP_Table_HaiWaiChuangYeJingLi>();
    row.KaiShiShiJian = QStringLiteral("2012-03-01");
    row.JieShuShiJian = QStringLiteral("2016-05-31");
    row.SuoZaiGuoJia = QStringLiteral("德国");
    row.GongZuoDanWeiZhongWen = QStringLiteral("硅谷初创公司");
    row.GongZuoDangWeiYingWen = QStringLiteral("Valley Startup Inc.");
    row.ZhiWuZhiZeHeGongXian = QStringLiteral("联合创始人，负责产品研发");
    row.FuJianMingCheng = QStringLiteral("创业证明.pdf");
    for (const QString &column : KEP_Table_HaiWaiChuangYeJingLi::columns()) {
        // _USE_FOR_CHECK is among the record's columns but is not itself added as a field to
        // check.
        if (column != QLatin1String("_USE_FOR_CHECK")) {
            row.addCheckField(column);
        }
    }
    return row;
}

void storeCompleteDeclaration(Declaration &declaration)
{
    registerVenture(declaration);
    // The registration leaves the place of introduction in the item's row;
    // the page only shows it.
    Declarer_ChuangYe registered;
    registered.departmentProvince = QStringLiteral("江苏省");
    registered.departmentCity = QStringLiteral("南京市");
    registered.departmentArea = QStringLiteral("鼓楼区");
    // Stored before the forms are opened, since filling them cannot supply a place that the page
    // merely shows.
    declaration.storeFirst(registered);
    fillEveryForm();
    // The innovation item's lists are the shared ones this item asks for too.
    QiMingFixture::storeLists(declaration);
    declaration.store(overseasRow());
    QiMingFixture::storeAttachments(declaration);
}

// Reads the fields under the page whose object names are columns of the table, whether visible or
// not. A table name other than that of Declarer_ChuangYe is taken as QMCY_Table_QiYeXinXi.
QHash<QString, QVariant> shownValues(const QWidget *page, const QString &table)
{
    const bool venture = table == Declarer_ChuangYe::tableName();
    QHash<QString, QVariant> values;
    for (QWidget *widget : page->findChildren<QWidget *>()) {
        const QString name = widget->objectName();
        if (venture ? Declarer_ChuangYe::isColumn(name) : QMCY_Table_QiYeXinXi::isColumn(name)) {
            // Should two widgets bear the same column name, the one found later replaces the
            // earlier value.
            values.insert(name, KEPControlAdapter(widget).getKEPData());
        }
    }
    return values;
}

} // namespace QMCYFixture
