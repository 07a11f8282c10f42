#include "QiMingFixtures.h"

#include "KEPBaseData.h"
#include "KEPRecordSupport.h"
#include "QMCX_JiBenXinXi_Page.h"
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

// Fields whose kind asks for more than "a text": set after the others, so
// that the values the keys demand stand last.
const QList<QPair<QString, QString>> &exactTexts()
{
    static const QList<QPair<QString, QString>> texts = {
        {QStringLiteral("chineseName"), QStringLiteral("林浩")},
        {QStringLiteral("previousEmployerNameInEnglish"), QStringLiteral("Example Laboratory")},
        {QStringLiteral("previousEmployerNameInChinese"), QStringLiteral("示例实验室")},
        {QStringLiteral("previousEpositionInEnglish"), QStringLiteral("Professor")},
        {QStringLiteral("previousEpositionInChinese"), QStringLiteral("教授")},
        {QStringLiteral("YouXiaoHuZhaoHao"), QStringLiteral("E12345678")},
        {QStringLiteral("usci"), QStringLiteral("91110000MA01ABCD2X")},
        {QStringLiteral("registeredCapital"), QStringLiteral("500.0")},
        {QStringLiteral("assetsLastYear"), QStringLiteral("-12.5")},
        {QStringLiteral("profitLastYear"), QStringLiteral("3.5")},
        {QStringLiteral("assetLiabilityRatioLastYear"), QStringLiteral("35.20")},
        {QStringLiteral("incomeLastYear"), QStringLiteral("1200.0")},
        {QStringLiteral("RDFundsRatioLastYear"), QStringLiteral("8.50")},
        {QStringLiteral("employeesNumberLastYear"), QStringLiteral("120")},
        {QStringLiteral("declarerSalary"), QStringLiteral("80.0")},
        {QStringLiteral("QiYeLianXiDianHua"), QStringLiteral("010-12345678")},
    };
    return texts;
}

// The keys, in the order a user sets them: each one decides which of the
// fields below it are shown or enabled.
const QList<QPair<QString, QString>> &keyTexts()
{
    static const QList<QPair<QString, QString>> texts = {
        {QStringLiteral("nationality"), QStringLiteral("美国")},
        {QStringLiteral("idType"), QStringLiteral("居民身份证")},
        {QStringLiteral("ZhengJianShiFouGuoQi"), QStringLiteral("是")},
        {QStringLiteral("previousEmployerType"), QStringLiteral("企业")},
        {QStringLiteral("declared"), QStringLiteral("是")},
        {QStringLiteral("specialDeclaration"), QStringLiteral("是")},
        {QStringLiteral("specialDetail"), QStringLiteral("学历破格")},
        {QStringLiteral("honor"), QStringLiteral("国外院士")},
        {QStringLiteral("agreeAdjust"), QStringLiteral("是")},
    };
    return texts;
}

std::unique_ptr<QWidget> construct(const QString &className)
{
    if (className == QLatin1String("QMCX_JiBenXinXi_Page")) {
        return std::make_unique<QMCX_JiBenXinXi_Page>();
    }
    if (className == QLatin1String("QMChuangXinRenCaiPlanAndPromisePage")) {
        return std::make_unique<QMChuangXinRenCaiPlanAndPromisePage>();
    }
    if (className == QLatin1String("QMChuangXinRenCaiEnterpriseBaseInfoPage")) {
        return std::make_unique<QMChuangXinRenCaiEnterpriseBaseInfoPage>();
    }
    if (className == QLatin1String("QMChuangXinRenCaiEnterpriseRecommendReasonPage")) {
        return std::make_unique<QMChuangXinRenCaiEnterpriseRecommendReasonPage>();
    }
    if (className == QLatin1String("QMChuangXinRenCaiAdjustInfoWidget")) {
        return std::make_unique<QMChuangXinRenCaiAdjustInfoWidget>();
    }
    return nullptr;
}

QStringList columnsWithout(const QList<QPair<QString, QString>> &set)
{
    QStringList columns = Declarer_ChuangXin::columns();
    for (const auto &entry : set) {
        columns.removeAll(entry.first);
    }
    return columns;
}

void writeAll(QWidget *page, const QList<QPair<QString, QString>> &texts)
{
    for (const auto &entry : texts) {
        if (child(page, entry.first) != nullptr) {
            setText(page, entry.first, entry.second);
        }
    }
}

} // namespace

const QStringList &formPages()
{
    static const QStringList pages = {
        QStringLiteral("QMCX_JiBenXinXi_Page"),
        QStringLiteral("QMChuangXinRenCaiPlanAndPromisePage"),
        QStringLiteral("QMChuangXinRenCaiEnterpriseBaseInfoPage"),
        QStringLiteral("QMChuangXinRenCaiEnterpriseRecommendReasonPage"),
        QStringLiteral("QMChuangXinRenCaiAdjustInfoWidget"),
    };
    return pages;
}

std::unique_ptr<QWidget> makeUnboundPage(const QString &className)
{
    std::unique_ptr<QWidget> page = construct(className);
    if (page == nullptr) {
        QTest::qFail(qPrintable(QStringLiteral("no page class %1").arg(className)), __FILE__,
                     __LINE__);
    }
    return page;
}

std::unique_ptr<QWidget> makeShownPage(const QString &className)
{
    std::unique_ptr<QWidget> page = makeUnboundPage(className);
    if (page != nullptr) {
        page->show();
        runQueuedSetUp();
    }
    return page;
}

void runQueuedSetUp()
{
    QCoreApplication::processEvents();
}

void registerInnovation(Declaration &declaration)
{
    declaration.registerItem(1, 1, QStringLiteral("林浩"));
}

void registerInnovationWithFirstRow(Declaration &declaration)
{
    registerInnovation(declaration);
    KEP_Table_Registration registration = declaration.first<KEP_Table_Registration>();
    const KEPBaseData *data = KEPBaseData::getData();
    registration.ShenBaoSheng = someProvince();
    registration.ShenBaoShi = data->getCity(registration.ShenBaoSheng).value(1);
    registration.ShenBaoQu =
        data->getArea(registration.ShenBaoSheng, registration.ShenBaoShi).value(1);
    registration.ChuangJianShiJian = QStringLiteral("2025-03-01 09:30:00");
    declaration.storeFirst(registration);
    QVERIFY(KEPMainModel::getModel()->loadRegistration());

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
    writeAll(page, keyTexts());
    QList<QPair<QString, QString>> fixed = keyTexts();
    fixed += exactTexts();
    // What the keys hide stays as it is, as it would for a user.
    QStringList shown;
    for (const QString &column : columnsWithout(fixed)) {
        QWidget *widget = child(page, column);
        if (widget != nullptr && widget->isVisibleTo(page)) {
            shown << column;
        }
    }
    fillEveryField(page, shown);
    writeAll(page, exactTexts());
    if (auto *yes = child<QRadioButton>(page, QStringLiteral("avoidance"))) {
        yes->click();
        setText(page, QStringLiteral("avoidancePersonnel"), QStringLiteral("某专家；某单位"));
    }
}

void clickSave(QWidget *page)
{
    child<QAbstractButton>(page, QStringLiteral("saveButton"))->click();
}

void fillEveryForm()
{
    for (const QString &pageClass : formPages()) {
        auto page = makeShownPage(pageClass);
        fillCompletely(page.get());
        clickSave(page.get());
    }
}

namespace {

// A list row as its row dialog stores it: every field filled and in the
// required-field set.
template <typename T> T listRow()
{
    T row = filledRecord<T>();
    for (const QString &column : T::columns()) {
        row.addCheckField(column);
    }
    return row;
}

} // namespace

void storeLists(Declaration &declaration)
{
    for (const char *fullTime : {"是", "否"}) {
        Declarer_EducationBackground education = listRow<Declarer_EducationBackground>();
        education.fullTime = QString::fromUtf8(fullTime);
        declaration.store(education);
    }
    for (const char *fullTime : {"全职", "兼职"}) {
        Declarer_WorkExperience work = listRow<Declarer_WorkExperience>();
        work.fullTime = QString::fromUtf8(fullTime);
        declaration.store(work);
    }
    declaration.store(listRow<Declarer_WorkAchievements>());
    declaration.store(listRow<Declarer_Paper>());
    declaration.store(listRow<Declarer_Book>());
    declaration.store(listRow<Declarer_ResearchReport>());
    declaration.store(listRow<Declarer_InvitationReport>());
    declaration.store(listRow<Declarer_Patent>());
    declaration.store(listRow<Declarer_Award>());
    declaration.store(listRow<Enterprise_Honor>());
    declaration.store(listRow<Enterprise_Product>());
}

void storeAttachments(Declaration &declaration)
{
    declaration.storeFirst(filledRecord<KEP_Table_FuJian>());
}

void storeCompleteDeclaration(Declaration &declaration)
{
    registerInnovationWithFirstRow(declaration);
    fillEveryForm();
    storeLists(declaration);
    storeAttachments(declaration);
}

QSet<QString> checkSet(const QString &useForCheck)
{
    return KEPRecordDetail::checkSetNames(useForCheck);
}

} // namespace QiMingFixture
