/*
 * Builds, fills and saves the form pages of two declaration items, and stores and reads back the
 * records behind them, for tests that need a declaration at some stage of completion. One static
 * table of pages, looked up by class name, gives a page's item, record, constructor and columns.
 * Widgets are found by object name, which is the name of the column they edit, so the same column
 * lists serve pages and records. Records named by a string are turned back into C++ types by
 * onTable, through which the row helpers work. A complete declaration is stored in order:
 * registration, forms, then lists and attachments.
 */
#include "QiMingFixtures.h"

#include "KEPBaseData.h"
#include "KEPControlAdapter.h"
#include "KEPFieldCheckService.h"
#include "KEPRecordSupport.h"
#include "QMCX_JiBenXinXi_Page.h"
#include "QMCY_JiBenXinXi_Page.h"
#include "QMCY_QiYeJiBenQingKuang_Page.h"
#include "QMCY_QiYeYanFaNengLi_Page.h"
#include "QMCY_TiaoJiXinXi_Page.h"
#include "QMCY_TuanDuiTouRongZhi_Page.h"
#include "QMChuangXinRenCaiAdjustInfoWidget.h"
#include "QMChuangXinRenCaiEnterpriseBaseInfoPage.h"
#include "QMChuangXinRenCaiEnterpriseRecommendReasonPage.h"
#include "QMChuangXinRenCaiPlanAndPromisePage.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QRadioButton>
#include <QtTest>

namespace QiMingFixture {

namespace {

using Texts = QList<QPair<QString, QString>>;

// One row of the page table. fillCompletely looks its page up by the name the Qt meta-object
// reports, so className has to be exactly that string.
struct FormPage
{
    QString className;
    // kInnovation or kVenture; pageItem uses 0 for a class that has no row here.
    qint64 item;
    // Compared with the records' tableName() in onTable, so it has to be spelled as they return
    // it.
    QString table;
    // Each call builds a new page, which the caller owns. A std::function over the common QWidget
    // type lets unrelated page classes share one table.
    std::function<std::unique_ptr<QWidget>()> make;
    // The order matters: unsavedEdit takes the first or the last entry as the field to edit.
    QStringList columns;
};

// Instantiated once for each page class, so that every constructor has the signature
// FormPage::make expects. The page is destroyed through a QWidget pointer, which works because
// QWidget's destructor is virtual.
template <typename Page> std::unique_ptr<QWidget> make()
{
    return std::make_unique<Page>();
}

// The basic information's columns, in the row's column order; the first
// item's page adds its current employer, its department position and the
// enterprise statement, the second's the adjustment wish.
QStringList basicInformationColumns(qint64 item)
{
    QStringList columns = {"idName",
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
                           "personalStatement"};
    // The extra columns are placed by the name of the column they precede, not by a number, so the
    // first insertion cannot displace the second. Both anchor names have to stay in the list
    // above, since indexOf gives -1 for a name it does not find.
    if (item == kInnovation) {
        columns.insert(columns.indexOf(QStringLiteral("previousEmployerNameInEnglish")),
                       QStringLiteral("currentEmployer"));
        columns.insert(columns.indexOf(QStringLiteral("declared")),
                       QStringLiteral("departmentPosition"));
        // Appended last, which makes it the column unsavedEdit picks for this item's basic
        // information page.
        columns << QStringLiteral("introductionStatement");
    } else {
        // QMCY_TiaoJiXinXi_Page lists the same two columns of the same record, so two pages of
        // this item edit them.
        columns << QStringLiteral("agreeAdjust") << QStringLiteral("agreeAdjustProvince");
    }
    return columns;
}

// The rows of an item stand in the order formPages returns them and fillEveryForm saves them. The
// table is built on the first call and never changes, so pointers into it stay valid.
const QVector<FormPage> &formPageTable()
{
    // The last two pages share QMCY_Table_QiYeXinXi by position: mid(0, 15) takes columns 0 to 14
    // and mid(15, 23) columns 15 to 37. A column added to or moved within that record shifts the
    // split, and with it the column unsavedEdit picks.
    static const QVector<FormPage> pages = {
        {QStringLiteral("QMCX_JiBenXinXi_Page"), kInnovation, QStringLiteral("Declarer_ChuangXin"),
         make<QMCX_JiBenXinXi_Page>, basicInformationColumns(kInnovation)},
        {QStringLiteral("QMChuangXinRenCaiPlanAndPromisePage"),
         kInnovation,
         QStringLiteral("Declarer_ChuangXin"),
         make<QMChuangXinRenCaiPlanAndPromisePage>,
         {"workAim", "avoidance", "avoidancePersonnel"}},
        {QStringLiteral("QMChuangXinRenCaiEnterpriseBaseInfoPage"),
         kInnovation,
         QStringLiteral("Declarer_ChuangXin"),
         make<QMChuangXinRenCaiEnterpriseBaseInfoPage>,
         {"enterprieName",
          "usci",
          "registeredAddress",
          "nationalIndustryClassify1",
          "nationalIndustryClassify2",
          "nationalIndustryClassify3",
          "QiYeLianXinRen",
          "QiYeLianXiDianHua",
          "QiYeDanWeiLeiXing",
          "ipo",
          "global500",
          "chineseEnterprise",
          "registeredCapital",
          "registrationTime",
          "assetsLastYear",
          "profitLastYear",
          "assetLiabilityRatioLastYear",
          "incomeLastYear",
          "RDFundsRatioLastYear",
          "employeesNumberLastYear",
          "declarerSalary",
          "declarerSupportCondition"}},
        {QStringLiteral("QMChuangXinRenCaiEnterpriseRecommendReasonPage"),
         kInnovation,
         QStringLiteral("Declarer_ChuangXin"),
         make<QMChuangXinRenCaiEnterpriseRecommendReasonPage>,
         {"recommendedReason"}},
        {QStringLiteral("QMChuangXinRenCaiAdjustInfoWidget"),
         kInnovation,
         QStringLiteral("Declarer_ChuangXin"),
         make<QMChuangXinRenCaiAdjustInfoWidget>,
         {"agreeAdjust", "agreeAdjustProvince"}},
        {QStringLiteral("QMCY_JiBenXinXi_Page"), kVenture, QStringLiteral("Declarer_ChuangYe"),
         make<QMCY_JiBenXinXi_Page>, basicInformationColumns(kVenture)},
        {QStringLiteral("QMCY_TuanDuiTouRongZhi_Page"),
         kVenture,
         QStringLiteral("Declarer_ChuangYe"),
         make<QMCY_TuanDuiTouRongZhi_Page>,
         {"foundingTeamBackground", "financingSituation", "aimAndPlan", "avoidance",
          "avoidancePersonnel"}},
        {QStringLiteral("QMCY_TiaoJiXinXi_Page"),
         kVenture,
         QStringLiteral("Declarer_ChuangYe"),
         make<QMCY_TiaoJiXinXi_Page>,
         {"agreeAdjust", "agreeAdjustProvince"}},
        {QStringLiteral("QMCY_QiYeJiBenQingKuang_Page"), kVenture,
         QStringLiteral("QMCY_Table_QiYeXinXi"), make<QMCY_QiYeJiBenQingKuang_Page>,
         QMCY_Table_QiYeXinXi::columns().mid(0, 15)},
        {QStringLiteral("QMCY_QiYeYanFaNengLi_Page"), kVenture,
         QStringLiteral("QMCY_Table_QiYeXinXi"), make<QMCY_QiYeYanFaNengLi_Page>,
         QMCY_Table_QiYeXinXi::columns().mid(15, 23)},
    };
    return pages;
}

// Compares whole names, case included, and returns a pointer into the static table, which the
// caller must not delete. Null means the class is not listed; the callers here test for it.
const FormPage *findPage(const QString &className)
{
    for (const FormPage &page : formPageTable()) {
        if (page.className == className) {
            return &page;
        }
    }
    return nullptr;
}

// What an item's pages are filled with.
struct ItemTexts
{
    // The name registerItem registers; it matches the chineseName in the same item's exact texts.
    QString declarer;
    // The keys, in the order a user sets them: each one decides which of the
    // fields below it are shown or enabled.
    Texts keys;
    // Fields whose kind asks for more than "a text": set after the others,
    // so that the values the keys demand stand last.
    Texts exact;
    // Whether what the keys hide is filled too; a first-item applicant
    // leaves it as it is.
    bool fillsHiddenFields;
};

// Only the kind of exception differs between the items. The order has to hold: specialDeclaration
// is answered before specialDetail, so the exception is claimed before its kind is chosen. A page
// without one of these fields skips that entry in writeAll, so one list does for all pages.
Texts keyTexts(const QString &exceptionKind)
{
    return {
        {QStringLiteral("nationality"), QStringLiteral("美国")},
        {QStringLiteral("idType"), QStringLiteral("居民身份证")},
        {QStringLiteral("ZhengJianShiFouGuoQi"), QStringLiteral("是")},
        {QStringLiteral("previousEmployerType"), QStringLiteral("企业")},
        {QStringLiteral("declared"), QStringLiteral("是")},
        {QStringLiteral("specialDeclaration"), QStringLiteral("是")},
        {QStringLiteral("specialDetail"), exceptionKind},
        {QStringLiteral("honor"), QStringLiteral("国外院士")},
        {QStringLiteral("agreeAdjust"), QStringLiteral("是")},
    };
}

// The declarer's names on the document and in Chinese, e-mail and former
// employer, as both items ask them.
Texts personTexts(const QString &documentName, const QString &chineseName)
{
    return {
        {QStringLiteral("idName"), documentName},
        {QStringLiteral("chineseName"), chineseName},
        {QStringLiteral("previousEmployerNameInEnglish"), QStringLiteral("Example Laboratory")},
        {QStringLiteral("previousEmployerNameInChinese"), QStringLiteral("示例实验室")},
        {QStringLiteral("previousEpositionInEnglish"), QStringLiteral("Professor")},
        {QStringLiteral("previousEpositionInChinese"), QStringLiteral("教授")},
        {QStringLiteral("YouXiaoHuZhaoHao"), QStringLiteral("E12345678")},
        {QStringLiteral("email"), QStringLiteral("zhangmy@example.com")},
    };
}

// The texts cover all pages of an item together; each page takes only the entries it has a widget
// for. Both sets are built once and returned by reference.
const ItemTexts &itemTexts(qint64 item)
{
    static const ItemTexts innovation = {
        QStringLiteral("林浩"), keyTexts(QStringLiteral("学历破格")),
        personTexts(QStringLiteral("LIN HAO"), QStringLiteral("林浩")) +
            Texts{
                {QStringLiteral("usci"), QStringLiteral("91110000MA01ABCD2X")},
                {QStringLiteral("registeredCapital"), QStringLiteral("500.0")},
                {QStringLiteral("assetsLastYear"), QStringLiteral("-12.5")},
                {QStringLiteral("profitLastYear"), QStringLiteral("3.5")},
                {QStringLiteral("assetLiabilityRatioLastYear"), QStringLiteral("35.20")},
                {QStringLiteral("incomeLastYear"), QStringLiteral("1200.0")},
                {QStringLiteral("RDFundsRatioLastYear"), QStringLiteral("8.50")},
                {QStringLiteral("employeesNumberLastYear"), QStringLiteral("120")},
                {QStringLiteral("declarerSalary"), QStringLiteral("80.0")},
                {QStringLiteral("QiYeLianXinRen"), QStringLiteral("张建国")},
                {QStringLiteral("QiYeLianXiDianHua"), QStringLiteral("010-12345678")},
            },
        false};
    // The figures agree with each other. JinSanNianYingShou goes 500.0, 700.0, 900.0, so the
    // second growth is 200 / 500 = 40.00 percent and the third 200 / 700 = 28.57. JinSanNianLiRun
    // goes -20.5, 30.0, 80.0; measured against the absolute earlier value, the changes are 50.5 /
    // 20.5 = 246.34 and 50 / 30 = 166.67. YanFaJingFeiZhiChu, 76.5, is 8.50 percent of
    // NianMoYingYeShouRu, 900.0. When one of these changes, change its partners too.
    static const ItemTexts venture = {
        QStringLiteral("王磊"), keyTexts(QStringLiteral("无海外学历破格")),
        personTexts(QStringLiteral("WANG LEI"), QStringLiteral("王磊")) +
            Texts{
                {QStringLiteral("QiYeTongYiSheHuiXinYongDaiMa"),
                 QStringLiteral("91110000MA01ABCD2X")},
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
            },
        true};
    // Every value other than kInnovation gets the venture texts; an unknown item is not reported.
    return item == kInnovation ? innovation : venture;
}

// Writes in list order, which the keys depend on. Entries whose widget the page lacks are passed
// over without a failure, since the lists are made for a whole item and not for one page.
void writeAll(QWidget *page, const Texts &texts)
{
    for (const auto &entry : texts) {
        if (child(page, entry.first) != nullptr) {
            setText(page, entry.first, entry.second);
        }
    }
}

// Keeps the order of the remaining columns. fillCompletely uses it to hold the keys and exact
// fields back from the general filling, which would otherwise overwrite them.
QStringList columnsWithout(const QStringList &columns, const Texts &set)
{
    QStringList left = columns;
    for (const auto &entry : set) {
        left.removeAll(entry.first);
    }
    return left;
}

// Calls f with a default record of the named table.
template <typename F> auto onTable(const QString &table, F &&f)
{
    // The record passed to f mainly carries its type: a generic lambda recovers it with
    // decltype(row). The return type is deduced from all the branches, so f must compile for each
    // of the three records and return the same type for all of them.
    if (table == Declarer_ChuangXin::tableName()) {
        return f(Declarer_ChuangXin());
    }
    if (table == Declarer_ChuangYe::tableName()) {
        return f(Declarer_ChuangYe());
    }
    // qFail records the failure but does not end this function. A value of f's result type still
    // has to be returned, so the call goes on with the last record type.
    if (table != QMCY_Table_QiYeXinXi::tableName()) {
        QTest::qFail(qPrintable(QStringLiteral("no item table %1").arg(table)), __FILE__, __LINE__);
    }
    return f(QMCY_Table_QiYeXinXi());
}

// A row as its pages and the registration left it, every column a text of
// its own and every column in the required-field set.
template <typename T> T rowOfEveryPage()
{
    // filledRecord supplies the values; the loop then enters each column in the required set, so a
    // check on this row leaves no listed column out as optional.
    T row = filledRecord<T>();
    for (const QString &column : T::columns()) {
        row.addCheckField(column);
    }
    return row;
}

// Changes the row in place from "column=value" entries. The value is handed to setValue as text,
// whatever the column holds.
template <typename T> void applyEntries(T *row, const QStringList &entries)
{
    for (const QString &entry : entries) {
        const auto [name, value] = splitEntry(entry);
        row->setValue(name, value);
    }
}

} // namespace

const QList<qint64> &items()
{
    static const QList<qint64> both = {kInnovation, kVenture};
    return both;
}

QString itemTag(qint64 item)
{
    return QString::number(item);
}

// Returns the classes in table order, or an empty list for an item that has no pages.
QStringList formPages(qint64 item)
{
    QStringList names;
    for (const FormPage &page : formPageTable()) {
        if (page.item == item) {
            names << page.className;
        }
    }
    return names;
}

qint64 pageItem(const QString &pageClass)
{
    const FormPage *page = findPage(pageClass);
    return page != nullptr ? page->item : 0;
}

QString pageTable(const QString &pageClass)
{
    const FormPage *page = findPage(pageClass);
    return page != nullptr ? page->table : QString();
}

QStringList pageColumns(const QString &pageClass)
{
    const FormPage *page = findPage(pageClass);
    return page != nullptr ? page->columns : QStringList();
}

QPair<QString, QString> unsavedEdit(const QString &pageClass)
{
    // The first item's pages take the edit in their last field, the
    // second's in their first, in a text that field keeps; the adjustment
    // pages in their answer, which opens the province a user could not
    // reach before.
    if (pageClass == QLatin1String("QMCY_TiaoJiXinXi_Page") ||
        pageClass == QLatin1String("QMChuangXinRenCaiAdjustInfoWidget")) {
        // This case has to be tested before the item rule below, which would pick the last column,
        // agreeAdjustProvince, for QMChuangXinRenCaiAdjustInfoWidget.
        return {QStringLiteral("agreeAdjust"), QStringLiteral("是")};
    }
    if (pageItem(pageClass) == kInnovation) {
        // For QMChuangXinRenCaiPlanAndPromisePage this is avoidancePersonnel. Here and below the
        // class must be in the page table, because last() and first() need a list that is not
        // empty.
        return {pageColumns(pageClass).last(), QStringLiteral("未保存的修改")};
    }
    const QString column = pageColumns(pageClass).first();
    // This page starts at column 15 of its record, counted from 0, and gets a number where the
    // other pages get words.
    if (pageClass == QLatin1String("QMCY_QiYeYanFaNengLi_Page")) {
        return {column, QStringLiteral("12.5")};
    }
    return {column, QStringLiteral("未保存的修改")};
}

std::unique_ptr<QWidget> makeUnboundPage(const QString &className)
{
    const FormPage *page = findPage(className);
    if (page == nullptr) {
        // qFail only records the failure, so the null return is needed to keep the missing row
        // from being used. makeShownPage passes the null on to its caller.
        QTest::qFail(qPrintable(QStringLiteral("no page class %1").arg(className)), __FILE__,
                     __LINE__);
        return nullptr;
    }
    return page->make();
}

std::unique_ptr<QWidget> makeShownPage(const QString &className)
{
    std::unique_ptr<QWidget> page = makeUnboundPage(className);
    if (page != nullptr) {
        // The page is shown before the events run, so set-up queued by the constructor or by
        // showing the page is done when the caller gets it.
        page->show();
        runQueuedSetUp();
    }
    return page;
}

void runQueuedSetUp()
{
    // Handles the events that are pending and returns; it does not wait for events that arrive
    // later.
    QCoreApplication::processEvents();
}

void registerItem(Declaration &declaration, qint64 item)
{
    // The plan is 1 for both items; only the item and its declarer vary.
    declaration.registerItem(1, item, itemTexts(item).declarer);
}

QString registeredEnterprise()
{
    // A fixed text, not read from the registration, so it has to be changed together with the name
    // the registration stores.
    return QStringLiteral("某某机械有限公司");
}

void registerWithFirstRow(Declaration &declaration, qint64 item)
{
    // Comes first for both items: the innovation branch reads the stored registration back and
    // completes it.
    registerItem(declaration, item);
    if (item == kVenture) {
        // The registration leaves the place of introduction in the item's
        // row; the page only shows it.
        storeFirstRow(declaration, Declarer_ChuangYe::tableName(),
                      {QStringLiteral("departmentProvince=江苏省"),
                       QStringLiteral("departmentCity=南京市"),
                       QStringLiteral("departmentArea=鼓楼区")});
        return;
    }
    KEP_Table_Registration registration = declaration.first<KEP_Table_Registration>();
    const KEPBaseData *data = KEPBaseData::getData();
    registration.ShenBaoSheng = someProvince();
    // The choices depend on each other, so the province is set before the city and the city before
    // the area. value(1) takes the second entry of a list and gives an empty text when the list is
    // shorter.
    registration.ShenBaoShi = data->getCity(registration.ShenBaoSheng).value(1);
    registration.ShenBaoQu =
        data->getArea(registration.ShenBaoSheng, registration.ShenBaoShi).value(1);
    // A fixed time, which the item's row takes over below, so the stored rows do not depend on
    // when the test runs.
    registration.ChuangJianShiJian = QStringLiteral("2025-03-01 09:30:00");
    declaration.storeFirst(registration);
    // Loads the registration into the model after the changes are stored, so the model sees the
    // new place. If it is not found, QVERIFY returns from this function and the item's row below
    // is not stored.
    QVERIFY(KEPMainModel::getModel()->loadRegistration().found());

    // Place, name, time and enterprise are copied from the registration so that the two records
    // agree; the other columns keep their defaults.
    Declarer_ChuangXin row;
    row.name = registration.ShenBaoRenXingMing;
    row.time = registration.ChuangJianShiJian;
    row.departmentProvince = registration.ShenBaoSheng;
    row.departmentCity = registration.ShenBaoShi;
    row.departmentArea = registration.ShenBaoQu;
    row.enterprieName = registration.QiYeMingCheng;
    declaration.storeFirst(row);
}

void fillCompletely(QWidget *page)
{
    // className() gives the page's actual class, although the parameter is a plain QWidget, and
    // that decides which item's texts are used.
    const ItemTexts &texts = itemTexts(pageItem(page->metaObject()->className()));
    // The keys go first because they decide which fields are shown, and the visibility test below
    // relies on that.
    writeAll(page, texts.keys);
    const Texts fixed = texts.keys + texts.exact;
    // All innovation pages edit this one record; the venture pages edit two, so both column lists
    // are joined for them.
    QStringList columns = Declarer_ChuangXin::columns();
    if (texts.fillsHiddenFields) {
        columns = Declarer_ChuangYe::columns() + QMCY_Table_QiYeXinXi::columns();
    }
    QStringList filled;
    for (const QString &column : columnsWithout(columns, fixed)) {
        QWidget *widget = child(page, column);
        // isVisibleTo tells whether a field would be seen if the page were shown, so it finds the
        // fields the keys hid. With fillsHiddenFields set, every remaining column is passed on,
        // even one this page has no widget for.
        if (texts.fillsHiddenFields || (widget != nullptr && widget->isVisibleTo(page))) {
            filled << column;
        }
    }
    fillEveryField(page, filled);
    writeAll(page, texts.exact);
    // avoidance is not one of the keys, so it is answered here, before the names that belong to it
    // are written. click() acts like a user's click and sends the clicked signal, which setChecked
    // would not. Pages without such a radio button skip this step.
    if (auto *yes = child<QRadioButton>(page, QStringLiteral("avoidance"))) {
        yes->click();
        setText(page, QStringLiteral("avoidancePersonnel"), QStringLiteral("某专家；某单位"));
    }
}

// The page must have a button named saveButton; the pointer is used without a test.
void clickSave(QWidget *page)
{
    child<QAbstractButton>(page, QStringLiteral("saveButton"))->click();
}

void fillEveryForm(qint64 item)
{
    // Each page is built, filled, saved and destroyed before the next one is made, so two pages
    // editing the same record are never open together. The declaration has to be registered
    // beforehand.
    for (const QString &pageClass : formPages(item)) {
        auto page = makeShownPage(pageClass);
        fillCompletely(page.get());
        clickSave(page.get());
    }
}

void storeLists(Declaration &declaration)
{
    // The fields of closed lists hold an entry of their list, as their
    // dialogs store them.
    const KEPBaseData *data = KEPBaseData::getData();
    // One row for each answer, so the list holds both a full-time and another education. The
    // option lists must not be empty, as last() needs an entry.
    for (const char *fullTime : {"是", "否"}) {
        auto education = rowOfEveryPage<Declarer_EducationBackground>();
        education.fullTime = QString::fromUtf8(fullTime);
        education.degree = data->getOptions(OptionDegree).last();
        declaration.store(education);
    }
    // Again one row for each kind of employment; these texts differ from the 是 and 否 used for
    // education.
    for (const char *fullTime : {"全职", "兼职"}) {
        auto work = rowOfEveryPage<Declarer_WorkExperience>();
        work.fullTime = QString::fromUtf8(fullTime);
        work.XiangDangYuGuoNeiZhiWu = data->getOptions(OptionPosition).last();
        declaration.store(work);
    }
    declaration.store(rowOfEveryPage<Declarer_WorkAchievements>());
    declaration.store(rowOfEveryPage<Declarer_Paper>());
    declaration.store(rowOfEveryPage<Declarer_Book>());
    declaration.store(rowOfEveryPage<Declarer_ResearchReport>());
    declaration.store(rowOfEveryPage<Declarer_InvitationReport>());
    declaration.store(rowOfEveryPage<Declarer_Patent>());
    declaration.store(rowOfEveryPage<Declarer_Award>());
    declaration.store(rowOfEveryPage<Enterprise_Honor>());
    declaration.store(rowOfEveryPage<Enterprise_Product>());
}

void storeAttachments(Declaration &declaration)
{
    // The attachments are a single row, and no column is added to its required set, unlike the
    // list rows.
    declaration.storeFirst(filledRecord<KEP_Table_FuJian>());
}

KEP_Table_HaiWaiChuangYeJingLi overseasRow()
{
    // Every column is filled first, so the ones not set below still hold a value. The period must
    // run forwards: 2012-03-01 comes before 2016-05-31.
    KEP_Table_HaiWaiChuangYeJingLi row = filledRecord<KEP_Table_HaiWaiChuangYeJingLi>();
    row.KaiShiShiJian = QStringLiteral("2012-03-01");
    row.JieShuShiJian = QStringLiteral("2016-05-31");
    row.SuoZaiGuoJia = QStringLiteral("德国");
    row.GongZuoDanWeiZhongWen = QStringLiteral("硅谷初创公司");
    row.GongZuoDangWeiYingWen = QStringLiteral("Valley Startup Inc.");
    row.ZhiWuZhiZeHeGongXian = QStringLiteral("联合创始人，负责产品研发");
    row.FuJianMingCheng = QStringLiteral("创业证明.pdf");
    for (const QString &column : KEP_Table_HaiWaiChuangYeJingLi::columns()) {
        // This column holds the required set itself, as storedRow shows, so it is not entered as a
        // required field.
        if (column != QLatin1String("_USE_FOR_CHECK")) {
            row.addCheckField(column);
        }
    }
    return row;
}

void storeListsAndAttachments(Declaration &declaration, qint64 item)
{
    storeLists(declaration);
    // Only the venture item has overseas venture rows; the other lists and the attachments are the
    // same for both.
    if (item == kVenture) {
        declaration.store(overseasRow());
    }
    storeAttachments(declaration);
}

void storeCompleteDeclaration(Declaration &declaration, qint64 item)
{
    // Has to come before the forms: the pages work on the registered declaration, and the row
    // stored here holds little more than the place of introduction and other registration data.
    registerWithFirstRow(declaration, item);
    fillEveryForm(item);
    storeListsAndAttachments(declaration, item);
}

QSet<QString> checkSet(const QString &useForCheck)
{
    // Returned as a set, so comparisons ignore the order of the names in the stored text.
    return KEPRecordDetail::checkSetNames(useForCheck);
}

bool isColumn(const QString &table, const QString &name)
{
    // The lambda takes row by value so that decltype(row) is the plain record type; with a
    // reference parameter, the :: after it would not compile.
    return onTable(table, [&name](auto row) { return decltype(row)::isColumn(name); });
}

StoredRow storedRow(const Declaration &declaration, const QString &table)
{
    return onTable(table, [&declaration](auto row) {
        using T = decltype(row);
        // The default record only served to choose the type; the declaration's first row replaces
        // it here.
        row = declaration.first<T>();
        return StoredRow{columnValues(row), checkSet(row._USE_FOR_CHECK), T::columns()};
    });
}

int rowCount(const Declaration &declaration, const QString &table)
{
    return onTable(table, [&declaration](auto row) { return declaration.count<decltype(row)>(); });
}

void storeFirstRow(Declaration &declaration, const QString &table, const QStringList &entries)
{
    // Starts from a default record, not from the stored row, so columns not named in the entries
    // are stored with their defaults. "departmentCity=南京市" sets that one column.
    onTable(table, [&](auto row) {
        applyEntries(&row, entries);
        declaration.storeFirst(row);
    });
}

void storeRowsOfEveryPage(Declaration &declaration, qint64 item)
{
    QStringList tables;
    for (const QString &pageClass : formPages(item)) {
        // Several pages share a record, so each table is taken once: the five innovation pages
        // give one row, the five venture pages two.
        if (!tables.contains(pageTable(pageClass))) {
            tables << pageTable(pageClass);
        }
    }
    for (const QString &table : tables) {
        onTable(table, [&declaration](auto row) {
            declaration.storeFirst(rowOfEveryPage<decltype(row)>());
        });
    }
}

QSet<QString> invalidNames(const Declaration &declaration, QWidget *page, const QString &table,
                           const QStringList &changes)
{
    return onTable(table, [&](auto row) {
        using T = decltype(row);
        // The changes are made to a copy of the stored row, so the check can be tried with other
        // values while the declaration stays as it is. The set keeps a name once even if several
        // invalid widgets carry it.
        row = declaration.first<T>();
        applyEntries(&row, changes);
        QSet<QString> names;
        for (const QWidget *widget : KEPFieldCheckService::collectInvalidWidgets<T>(page, row)) {
            names.insert(widget->objectName());
        }
        return names;
    });
}

QHash<QString, QVariant> shownValues(const QWidget *page, const QString &table)
{
    QHash<QString, QVariant> values;
    // Searches nested widgets too and keeps those named after a column of the table, which drops
    // labels, buttons and the inner parts of controls. If two widgets share a name, the later one
    // found supplies the value.
    for (QWidget *widget : page->findChildren<QWidget *>()) {
        const QString name = widget->objectName();
        if (isColumn(table, name)) {
            values.insert(name, KEPControlAdapter(widget).getKEPData());
        }
    }
    return values;
}

QPair<QString, QString> splitEntry(const QString &entry)
{
    // Splits at the first equals sign, so a value may contain more of them: "a=b=c" gives "a" and
    // "b=c", and "a=" gives an empty value. Every entry needs the sign; without it indexOf gives
    // -1, and both parts come out as the whole text.
    const int equals = entry.indexOf(QLatin1Char('='));
    return {entry.left(equals), entry.mid(equals + 1)};
}

} // namespace QiMingFixture
