#include "KEPDatabaseMonitor.h"

#include "KEPBaseData.h"
#include "KEPMainModel.h"
#include "KEPRecords.h"
#include "KEPStorageLogging.h"
#include "KEPUtils.h"

#include <QHostInfo>

namespace {

const QString kDatabaseVersion = QStringLiteral("2025.01.01");
const QString kClientKind = QStringLiteral("KEP_CLIENT");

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
    return KEPMainModel::getModel()->insertRecord(record);
}

bool insertChuangYeRecords(const KEP_Table_Registration &registration)
{
    Declarer_ChuangYe main;
    main.departmentProvince = registration.ShenBaoSheng;
    main.departmentCity = registration.ShenBaoShi;
    main.departmentArea = registration.ShenBaoQu;
    if (!KEPMainModel::getModel()->insertRecord(main))
        return false;
    QMCY_Table_QiYeXinXi enterprise;
    enterprise.QiYeMingCheng = registration.QiYeMingCheng;
    return KEPMainModel::getModel()->insertRecord(enterprise);
}

struct FirstRecords
{
    qint64 item;
    bool (*insert)(const KEP_Table_Registration &);
};

const FirstRecords kFirstRecords[] = {
    {ProjectItemChuangXin, insertFirstRecord<Declarer_ChuangXin>},
    {ProjectItemChuangYe, insertChuangYeRecords},
    {ProjectItemQingNian, insertFirstRecord<Declarer_QingNian>},
    {ProjectItemBoShi, insertFirstRecord<Declarer_BoShi>},
    {ProjectItemBoShiHou, insertFirstRecord<Declarer_BoShiHou>},
};

} // namespace

KEPDatabaseMonitor *KEPDatabaseMonitor::getMonitor()
{
    static KEPDatabaseMonitor monitor;
    return &monitor;
}

void KEPDatabaseMonitor::notifyRecordInsert(const QString &strDBFilePath,
                                            const QString &strTableName)
{
    emit recordInsertFinished(strDBFilePath, strTableName);
    emit recordCountChanged(strDBFilePath, strTableName);
    emit recordCountentChanged(strDBFilePath, strTableName);
}

void KEPDatabaseMonitor::notifyRecordUpdate(const QString &strDBFilePath,
                                            const QString &strTableName)
{
    emit recordUpdateFinished(strDBFilePath, strTableName);
    emit recordCountentChanged(strDBFilePath, strTableName);
}

void KEPDatabaseMonitor::notifyRecordDelete(const QString &strDBFilePath,
                                            const QString &strTableName)
{
    emit recordDeleteFinished(strDBFilePath, strTableName);
    emit recordCountChanged(strDBFilePath, strTableName);
    emit recordCountentChanged(strDBFilePath, strTableName);
}

void KEPDatabaseMonitor::onBeforeRecordInsert(const QString &, KEP_Table_Registration &record)
{
    const KEPBaseData *baseData = KEPBaseData::getData();
    record.JiHuaLeiXingBianMa = baseData->getProjectPlanId(record.JiHuaLeiXingMingCheng);
    record.ShenBaoLeiXingBianMa = baseData->getProjectItemId(record.ShenBaoLeiXingMingCheng);
    record.ShuJuKuBanBen = kDatabaseVersion;
    record.ChengXuBanBen = kDatabaseVersion;
    record.ChuangJianShiJian = KEPUtils::getCurDateTime();
    record.ShenBaoBiaoShi = KEPUtils::generateUniqueName();
    // A caller that runs the insert inside its own transaction asks for the
    // device identifier beforehand, since the disk query may block.
    if (record.SheBeiShiBieMa.isEmpty())
        record.SheBeiShiBieMa = KEPUtils::getDeviceId();
}

QString KEPDatabaseMonitor::clientKind()
{
    return kClientKind;
}

KEP_Table_Header KEPDatabaseMonitor::workingFileHeader(qint64 planCode, const QString &createdAt)
{
    KEP_Table_Header header;
    header.ShuJuKuMingCheng = kClientKind;
    header.BanBenHao = planCode == ProjectPlanIm ? QStringLiteral("2") : QStringLiteral("1");
    header.ShuJuKuBanBenHao = header.BanBenHao;
    header.DianNaoMingCheng = QHostInfo::localHostName();
    header.ChuangJianShiJian = createdAt;
    return header;
}

bool KEPDatabaseMonitor::onAfterRecordInsert(const QString &, KEP_Table_Registration &record)
{
    KEP_Table_Header header =
        workingFileHeader(record.JiHuaLeiXingBianMa, KEPUtils::getCurDateTime());
    qCDebug(kepStorage) << " onAfterRecordInsert JiHuaLeiXingBianMa: " << record.JiHuaLeiXingBianMa
                        << " BanBenHao:" << header.BanBenHao;
    if (!KEPMainModel::getModel()->insertRecord(header))
        return false;

    for (const FirstRecords &first : kFirstRecords) {
        if (first.item == record.ShenBaoLeiXingBianMa)
            return first.insert(record);
    }
    return true;
}
