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

#include <functional>
#include <initializer_list>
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

// Each step of a registration answers with its own result; the first that
// fails stops the registration with its cause.
template <class T> KEPResult<> store(T &record)
{
    KEPMainModel *model = KEPMainModel::getModel();
    return record.id != 0 ? model->updateRecord(record) : model->insertRecord(record);
}

template <class T> KEPResult<> removeAll()
{
    KEPMainModel *model = KEPMainModel::getModel();
    const KEPResult<QList<T>> rows = model->getAllRecords<T>();
    if (rows.failed()) {
        return KEPResult<>::fail(rows.failure());
    }
    for (const T &row : rows.value()) {
        KEPResult<> removed = model->deleteRecord(row);
        if (!removed) {
            return removed;
        }
    }
    return {};
}

// The result of a read, for a step that goes on with the row.
template <class T> KEPResult<> readOutcome(const KEPResult<T> &read)
{
    return read.failed() ? KEPResult<>::fail(read.failure()) : KEPResult<>();
}

// The first records of the items whose main form has the registration's
// name, time, place and enterprise.
template <class T> KEPResult<> insertFirstRecord(const KEP_Table_Registration &registration)
{
    T record;
    record.name = registration.ShenBaoRenXingMing;
    record.time = registration.ChuangJianShiJian;
    record.departmentProvince = registration.ShenBaoSheng;
    record.departmentCity = registration.ShenBaoShi;
    record.departmentArea = registration.ShenBaoQu;
    record.enterprieName = registration.QiYeMingCheng;
    return KEPMainModel::getModel()->insertRecord(record);
}

KEPResult<> insertChuangYeRecords(const KEP_Table_Registration &registration)
{
    Declarer_ChuangYe main;
    main.departmentProvince = registration.ShenBaoSheng;
    main.departmentCity = registration.ShenBaoShi;
    main.departmentArea = registration.ShenBaoQu;
    KEPResult<> stored = KEPMainModel::getModel()->insertRecord(main);
    if (!stored) {
        return stored;
    }
    QMCY_Table_QiYeXinXi enterprise;
    enterprise.QiYeMingCheng = registration.QiYeMingCheng;
    return KEPMainModel::getModel()->insertRecord(enterprise);
}

const struct
{
    qint64 item;
    KEPResult<> (*insert)(const KEP_Table_Registration &);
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

KEPResult<> storeHeaderAndFirstRecords(const KEP_Table_Registration &row)
{
    KEP_Table_Header header =
        KEPRegistration::workingFileHeader(row.JiHuaLeiXingBianMa, KEPUtils::getCurDateTime());
    KEPResult<> stored = KEPMainModel::getModel()->insertRecord(header);
    if (!stored) {
        return stored;
    }
    for (const auto &first : kFirstRecords) {
        if (first.item == row.ShenBaoLeiXingBianMa) {
            return first.insert(row);
        }
    }
    return stored;
}

// The answers of this registration replace those of an earlier attempt.
KEPResult<> storeAnswers(Declarer_RegisterInformation answers)
{
    KEPResult<> removed = removeAll<Declarer_RegisterInformation>();
    return removed ? KEPMainModel::getModel()->insertRecord(answers) : removed;
}

KEPResult<> storeRegistrationRow(const QString &planName,
                                 const Declarer_RegisterInformation &answers,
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
    KEPResult<> removed = removeAll<KEP_Table_Header>();
    return removed ? KEPRegistration::storeRegistration(row) : removed;
}

// The basic-information row of the plan's personal pages, as the declarer
// registered; a failure when the stored row cannot be read (a second row is
// never made in its place).
template <class T>
KEPResult<> personalRecord(const Declarer_RegisterInformation &answers,
                           const RegistrationCodes &codes, T *stored)
{
    const KEPResult<T> read = KEPMainModel::getModel()->getFirstRecord<T>();
    if (read.failed()) {
        return readOutcome(read);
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
    return {};
}

KEPResult<> storeTeltRecords(const Declarer_RegisterInformation &answers,
                             const RegistrationCodes &codes)
{
    Declarer_TeltBasicInfo basic;
    KEPResult<> read = personalRecord(answers, codes, &basic);
    return read ? store(basic) : read;
}

KEPResult<> storeImRecords(const Declarer_RegisterInformation &answers,
                           const RegistrationCodes &codes)
{
    Declarer_ImBasicInfo basic;
    KEPResult<> done = personalRecord(answers, codes, &basic);
    if (!done) {
        return done;
    }
    basic.entNature = answers.entNature;
    done = store(basic);
    if (!done) {
        return done;
    }
    const KEPResult<Declarer_ImEntInfo> stored =
        KEPMainModel::getModel()->getFirstRecord<Declarer_ImEntInfo>();
    if (stored.failed()) {
        return readOutcome(stored);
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
    KEPResult<> (*storeFirstRecords)(const Declarer_RegisterInformation &,
                                     const RegistrationCodes &);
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
template <class T> KEPResult<> storeQiMingRow(const KEP_Table_Registration &registration)
{
    const KEPResult<T> stored = KEPMainModel::getModel()->getFirstRecord<T>();
    if (stored.failed()) {
        return readOutcome(stored);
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

KEPResult<> storeQiMingFirstRow(const KEP_Table_Registration &registration)
{
    return registration.ShenBaoLeiXingBianMa == ProjectItemChuangYe
               ? storeQiMingRow<Declarer_ChuangYe>(registration)
               : storeQiMingRow<Declarer_ChuangXin>(registration);
}

// The transaction's own failure (its beginning or its commit), on the file.
KEPFailure transactionFailure(const KEPTransactionGuard &guard)
{
    KEPFailure failure = guard.failure();
    if (!failure.failed()) {
        failure = KEPFailure::of(KEPCause::Failed, currentDbFilePath);
    } else if (failure.path.isEmpty()) {
        failure.path = currentDbFilePath;
    }
    return failure;
}

// Runs the steps in turn in one transaction, all or nothing: the first step
// that fails stops it with its own cause, as does a transaction that cannot
// begin or commit.
KEPResult<> storeInOneTransaction(std::initializer_list<std::function<KEPResult<>()>> steps)
{
    KEPTransactionGuard guard = KEPMainModel::getModel()->transaction();
    if (!guard.isActive()) {
        return KEPResult<>::fail(transactionFailure(guard));
    }
    for (const auto &step : steps) {
        KEPResult<> done = step();
        if (!done) {
            return done;
        }
    }
    if (!guard.commit()) {
        return KEPResult<>::fail(transactionFailure(guard));
    }
    return {};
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
    const KEPResult<> stored = storeInOneTransaction({
        [] { return removeAll<KEP_Table_Header>(); },
        [&row] { return KEPRegistration::storeRegistration(row); },
        [&row] { return storeQiMingFirstRow(row); },
    });
    if (!stored) {
        showNotStored(stored.failure());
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

KEPResult<> KEPRegistration::storeRegistration(KEP_Table_Registration &row)
{
    completeRegistration(row);
    return KEPMainModel::getModel()->insertRecordWith<KEP_Table_Registration>(
        row, storeHeaderAndFirstRecords);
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
    const KEPResult<> stored = storeInOneTransaction({
        [&answers] { return storeAnswers(*answers); },
        [&] { return storeRegistrationRow(branch.planName, *answers, codes, deviceId); },
        [&] { return branch.storeFirstRecords(*answers, codes); },
    });
    if (!stored) {
        showNotStored(stored.failure());
        return false;
    }

    showNotices(int(codes.subItem != ProjectItemNone ? codes.subItem : codes.item));
    return true;
}
