// The first-use registration of a declaration file: the plan's registration
// dialog, the stored answers, the registration row with the file's header and
// the item's first records, the first records of the plan's pages, then the
// filling notices.

#include "KEPEdit.h"

#include "ImRegisterDialog.h"
#include "KEPBaseData.h"
#include "KEPDeclarationFile.h"
#include "KEPDialogs.h"
#include "KEPEditLogging.h"
#include "KEPEditManager.h"
#include "KEPMainModel.h"
#include "KEPNoticesDialog.h"
#include "KEPPageBinding.h"
#include "KEPQiMingRecords.h"
#include "KEPRegisterDialog.h"
#include "KEPRegistration.h"
#include "KEPSingletonManager.h"
#include "KEPUtils.h"
#include "TeltRegisterDialog.h"

#include <QSysInfo>

#include <memory>

namespace {

const QString kDatabaseVersion = QStringLiteral("2025.01.01");

const QString kTeltPlanName = QStringLiteral("国家高层次人才特殊支持计划");
const QString kImPlanName = QStringLiteral("制造业人才支持计划");

// The talent categories of the special support plan that a sub-type names.
const struct
{
    const char *name;
    EnumProjectItem item;
} kSubItems[] = {
    {"集成电路人才", ProjectItemIc},
    {"人工智能人才", ProjectItemAi},
};

struct RegistrationCodes
{
    qint64 plan = ProjectPlanNone;
    qint64 item = ProjectItemNone;
    qint64 subItem = ProjectItemNone;
};

RegistrationCodes codesFor(const QString &planName, const Declarer_RegisterInformation &answers)
{
    RegistrationCodes codes;
    codes.plan = KEPBaseData::projectPlanNameToEnum(planName);
    codes.item = KEPBaseData::projectItemNameToEnum(answers.type);
    for (const auto &category : kSubItems) {
        if (answers.subType.contains(QString::fromUtf8(category.name))) {
            codes.subItem |= category.item;
        }
    }
    return codes;
}

template <class Dialog> std::shared_ptr<Declarer_RegisterInformation> askAnswers(int planType)
{
    Dialog dialog(planType, nullptr);
    // A second start of the program raises the dialog.
    KEPSingletonManager::getManager()->attachWindow(&dialog);
    KEPModalRunner::exec(&dialog);
    return dialog.getRegisterInformation();
}

template <class T> bool store(T &record)
{
    KEPMainModel *model = KEPMainModel::getModel();
    return bool(record.id != 0 ? model->updateRecord(record) : model->insertRecord(record));
}

template <class T> bool removeAll()
{
    KEPMainModel *model = KEPMainModel::getModel();
    const KEPResult<QList<T>> rows = model->getAllRecords<T>();
    if (rows.failed()) {
        return false;
    }
    for (const T &row : rows.value()) {
        if (!model->deleteRecord(row)) {
            return false;
        }
    }
    return true;
}

// The first records of the items whose main form has the registration's
// name, time, place and enterprise.
template <class T> bool insertFirstRecord(const KEP_Table_Registration &registration)
{
    T record;
    record.name = registration.ShenBaoRenXingMing;
    record.time = registration.ChuangJianShiJian;
    record.departmentProvince = registration.ShenBaoSheng;
    record.departmentCity = registration.ShenBaoShi;
    record.departmentArea = registration.ShenBaoQu;
    record.enterprieName = registration.QiYeMingCheng;
    return bool(KEPMainModel::getModel()->insertRecord(record));
}

bool insertChuangYeRecords(const KEP_Table_Registration &registration)
{
    Declarer_ChuangYe main;
    main.departmentProvince = registration.ShenBaoSheng;
    main.departmentCity = registration.ShenBaoShi;
    main.departmentArea = registration.ShenBaoQu;
    if (!KEPMainModel::getModel()->insertRecord(main)) {
        return false;
    }
    QMCY_Table_QiYeXinXi enterprise;
    enterprise.QiYeMingCheng = registration.QiYeMingCheng;
    return bool(KEPMainModel::getModel()->insertRecord(enterprise));
}

const struct
{
    qint64 item;
    bool (*insert)(const KEP_Table_Registration &);
} kFirstRecords[] = {
    {ProjectItemChuangXin, insertFirstRecord<Declarer_ChuangXin>},
    {ProjectItemChuangYe, insertChuangYeRecords},
    {ProjectItemQingNian, insertFirstRecord<Declarer_QingNian>},
    {ProjectItemBoShi, insertFirstRecord<Declarer_BoShi>},
    {ProjectItemBoShiHou, insertFirstRecord<Declarer_BoShiHou>},
};

// The codes of the row's names, the versions, the creation time and the
// identifiers. The disk query behind the device identifier may block for a
// while, so a caller inside a transaction of its own asks for it beforehand.
void completeRegistration(KEP_Table_Registration &row)
{
    const KEPBaseData *baseData = KEPBaseData::getData();
    row.JiHuaLeiXingBianMa = baseData->getProjectPlanId(row.JiHuaLeiXingMingCheng);
    row.ShenBaoLeiXingBianMa = baseData->getProjectItemId(row.ShenBaoLeiXingMingCheng);
    row.ShuJuKuBanBen = kDatabaseVersion;
    row.ChengXuBanBen = kDatabaseVersion;
    row.ChuangJianShiJian = KEPUtils::getCurDateTime();
    row.ShenBaoBiaoShi = KEPUtils::generateUniqueName();
    if (row.SheBeiShiBieMa.isEmpty()) {
        row.SheBeiShiBieMa = KEPUtils::getDeviceId();
    }
}

bool storeHeaderAndFirstRecords(const KEP_Table_Registration &row)
{
    KEP_Table_Header header =
        KEPRegistration::workingFileHeader(row.JiHuaLeiXingBianMa, KEPUtils::getCurDateTime());
    if (!KEPMainModel::getModel()->insertRecord(header)) {
        return false;
    }
    for (const auto &first : kFirstRecords) {
        if (first.item == row.ShenBaoLeiXingBianMa) {
            return first.insert(row);
        }
    }
    return true;
}

// The answers of this registration replace those of an earlier attempt.
bool storeAnswers(Declarer_RegisterInformation answers)
{
    return removeAll<Declarer_RegisterInformation>() &&
           bool(KEPMainModel::getModel()->insertRecord(answers));
}

bool storeRegistrationRow(const QString &planName, const Declarer_RegisterInformation &answers,
                          const RegistrationCodes &codes, const QString &deviceId)
{
    KEP_Table_Registration row;
    row.JiHuaLeiXingBianMa = codes.plan;
    row.JiHuaLeiXingMingCheng = planName;
    row.ShenBaoLeiXingBianMa = codes.item;
    row.ShenBaoLeiXingMingCheng = answers.type;
    row.ShenBaoZiLeiXingBianMa = codes.subItem;
    row.ShenBaoZiLeiXingMingCheng = answers.subType;
    row.ShenBaoRenXingMing = answers.name;
    row.QiYeMingCheng = answers.enterpriseName;
    // The recommending unit as the province of the declaration.
    row.departmentName = answers.departmentProvince;
    row.ShenBaoSheng = answers.departmentProvince;
    row.SheBeiShiBieMa = deviceId;
    // A header left from before goes first, so that the file keeps one.
    return removeAll<KEP_Table_Header>() && KEPRegistration::storeRegistration(row);
}

// The basic-information row of the plan's personal pages, as the declarer
// registered; false when the stored row cannot be read (a second row is
// never made in its place).
template <class T>
bool personalRecord(const Declarer_RegisterInformation &answers, const RegistrationCodes &codes,
                    T *stored)
{
    const KEPResult<T> read = KEPMainModel::getModel()->getFirstRecord<T>();
    if (read.failed()) {
        return false;
    }
    T &record = *stored;
    record = read.value();
    record.name = answers.name;
    record.idName = answers.name;
    record.plan = answers.plan;
    record.plan_Id = KEPBaseData::projectPlanNameToEnum(answers.plan);
    record.type = answers.type;
    record.type_Id = KEPBaseData::projectItemNameToEnum(answers.type);
    record.subType = answers.subType;
    record.subType_Id = codes.subItem;
    record.enterpriseName = answers.enterpriseName;
    record.departmentName = answers.departmentName;
    record.departmentProvince =
        answers.departmentProvince.isEmpty() ? answers.departmentName : answers.departmentProvince;
    record.time = KEPUtils::getCurDateTime();
    return true;
}

bool storeTeltRecords(const Declarer_RegisterInformation &answers, const RegistrationCodes &codes)
{
    Declarer_TeltBasicInfo basic;
    return personalRecord(answers, codes, &basic) && store(basic);
}

bool storeImRecords(const Declarer_RegisterInformation &answers, const RegistrationCodes &codes)
{
    Declarer_ImBasicInfo basic;
    if (!personalRecord(answers, codes, &basic)) {
        return false;
    }
    basic.entNature = answers.entNature;
    if (!store(basic)) {
        return false;
    }
    const KEPResult<Declarer_ImEntInfo> stored =
        KEPMainModel::getModel()->getFirstRecord<Declarer_ImEntInfo>();
    if (stored.failed()) {
        return false;
    }
    Declarer_ImEntInfo enterprise = stored.value();
    enterprise.enterpriseName = answers.enterpriseName;
    enterprise.entNature = answers.entNature;
    return store(enterprise);
}

struct RegistrationBranch
{
    QString planName;
    std::shared_ptr<Declarer_RegisterInformation> (*ask)(int planType);
    bool (*storeFirstRecords)(const Declarer_RegisterInformation &, const RegistrationCodes &);
};

RegistrationBranch branchFor(int planType)
{
    if (planType == ProjectPlanTelt) {
        return {kTeltPlanName, askAnswers<TeltRegisterDialog>, storeTeltRecords};
    }
    return {kImPlanName, askAnswers<ImRegisterDialog>, storeImRecords};
}

void showNotices(int code)
{
    KEPNoticesDialog notices(code);
    KEPSingletonManager::getManager()->attachWindow(&notices);
    KEPModalRunner::exec(&notices);
}

// The talent plan's items that have a window, named as the base data names
// them, in its order.
QStringList qiMingItemsWithWindows()
{
    const KEPBaseData *data = KEPBaseData::getData();
    QStringList names;
    for (const QString &name : data->getProjectPlanItemNames(ProjectPlanQiMing)) {
        if (KEPEditManager::hasMainPage(ProjectPlanQiMing, data->getProjectItemId(name))) {
            names << name;
        }
    }
    return names;
}

// The talent plan registers on the registration row itself: item, declarer,
// enterprise and the place of introduction.
std::shared_ptr<KEP_Table_Registration> askQiMingRegistration()
{
    KEPRegisterDialog dialog(ProjectPlanQiMing, nullptr);
    dialog.offerItems(KEPBaseData::getData()->getProjectPlanName(ProjectPlanQiMing),
                      qiMingItemsWithWindows());
    KEPSingletonManager::getManager()->attachWindow(&dialog);
    KEPModalRunner::exec(&dialog);
    return dialog.getRegistrationRecord();
}

// The item's own row starts with what the registration says; its pages show
// the place of introduction and cannot change it.
template <class T> bool storeQiMingRow(const KEP_Table_Registration &registration)
{
    const KEPResult<T> stored = KEPMainModel::getModel()->getFirstRecord<T>();
    if (stored.failed()) {
        return false;
    }
    T row = stored.value();
    row.plan = registration.JiHuaLeiXingMingCheng;
    row.plan_Id = registration.JiHuaLeiXingBianMa;
    row.type = registration.ShenBaoLeiXingMingCheng;
    row.type_Id = registration.ShenBaoLeiXingBianMa;
    row.name = registration.ShenBaoRenXingMing;
    row.time = registration.ChuangJianShiJian.isEmpty() ? KEPUtils::getCurDateTime()
                                                        : registration.ChuangJianShiJian;
    row.enterprieName = registration.QiYeMingCheng;
    row.departmentProvince = registration.ShenBaoSheng;
    row.departmentCity = registration.ShenBaoShi;
    row.departmentArea = registration.ShenBaoQu;
    return store(row);
}

bool storeQiMingFirstRow(const KEP_Table_Registration &registration)
{
    return registration.ShenBaoLeiXingBianMa == ProjectItemChuangYe
               ? storeQiMingRow<Declarer_ChuangYe>(registration)
               : storeQiMingRow<Declarer_ChuangXin>(registration);
}

// Why the registration's transaction stored nothing: the transaction's own
// failure (its beginning or its commit), else that of the read or write in
// it that failed, each of which stops the registration at once.
KEPFailure whyNotStored(const KEPTransactionGuard &guard)
{
    KEPFailure failure = guard.failure();
    if (!failure.failed()) {
        failure = KEPMainModel::getModel()->lastFailure();
    }
    if (!failure.failed()) {
        failure = KEPFailure::of(KEPCause::Failed, currentDbFilePath);
    }
    return failure;
}

// A known cause in the words of the table of causes, with the file; any
// other as "注册信息保存失败" (SQLite's own message goes to the log only).
void showNotStored(const KEPFailure &failure)
{
    qCDebug(kepFacade) << "registration not stored:" << failure.detail;
    KEPPageBindingDetail::showWriteFailed(nullptr, failure, QStringLiteral("注册信息保存失败"));
}

bool registerQiMing()
{
    const std::shared_ptr<KEP_Table_Registration> answers = askQiMingRegistration();
    if (!answers) {
        return false;
    }
    KEP_Table_Registration row = *answers;
    qCDebug(kepFacade) << "===type:" << row.ShenBaoLeiXingMingCheng;
    row.SheBeiShiBieMa = KEPUtils::getDeviceId();
    KEPFailure failure;
    {
        KEPTransactionGuard guard = KEPMainModel::getModel()->transaction();
        const bool stored = guard.isActive() && removeAll<KEP_Table_Header>() &&
                            KEPRegistration::storeRegistration(row) && storeQiMingFirstRow(row) &&
                            guard.commit();
        if (!stored) {
            failure = whyNotStored(guard);
        }
    }
    if (failure.failed()) {
        showNotStored(failure);
        return false;
    }
    showNotices(int(row.ShenBaoLeiXingBianMa));
    return true;
}

} // namespace

QString KEPRegistration::clientKind()
{
    return KEPDeclarationFile::kClientKind;
}

KEP_Table_Header KEPRegistration::workingFileHeader(qint64 planCode, const QString &createdAt)
{
    KEP_Table_Header header;
    header.ShuJuKuMingCheng = KEPDeclarationFile::kClientKind;
    header.BanBenHao = planCode == ProjectPlanIm ? QStringLiteral("2") : QStringLiteral("1");
    header.ShuJuKuBanBenHao = header.BanBenHao;
    header.DianNaoMingCheng = QSysInfo::machineHostName();
    header.ChuangJianShiJian = createdAt;
    return header;
}

bool KEPRegistration::storeRegistration(KEP_Table_Registration &row)
{
    completeRegistration(row);
    return bool(KEPMainModel::getModel()->insertRecordWith<KEP_Table_Registration>(
        row, storeHeaderAndFirstRecords));
}

bool KEPEdit::doRegistration(int nProjectPlanType)
{
    if (nProjectPlanType == ProjectPlanQiMing) {
        return registerQiMing();
    }
    const RegistrationBranch branch = branchFor(nProjectPlanType);
    const std::shared_ptr<Declarer_RegisterInformation> answers = branch.ask(nProjectPlanType);
    if (!answers) {
        return false;
    }
    qCDebug(kepFacade) << "===type:" << answers->type;
    const RegistrationCodes codes = codesFor(branch.planName, *answers);

    // The disk query behind the device identifier may take a while: it runs
    // before the transaction begins.
    const QString deviceId = KEPUtils::getDeviceId();
    KEPFailure failure;
    {
        KEPTransactionGuard guard = KEPMainModel::getModel()->transaction();
        const bool stored = guard.isActive() && storeAnswers(*answers) &&
                            storeRegistrationRow(branch.planName, *answers, codes, deviceId) &&
                            branch.storeFirstRecords(*answers, codes) && guard.commit();
        if (!stored) {
            failure = whyNotStored(guard);
        }
    }
    if (failure.failed()) {
        showNotStored(failure);
        return false;
    }

    showNotices(int(codes.subItem != ProjectItemNone ? codes.subItem : codes.item));
    return true;
}
