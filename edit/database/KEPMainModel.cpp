#include "KEPMainModel.h"

#include "KEPConfig.h"
#include "KEPStorageManager.h"

#include <QDebug>

QString currentDbFilePath;

namespace {

const qint64 kItemChuangXin = 1;
const qint64 kItemChuangYe = 2;
const qint64 kItemIcAndAi = 0x3000;

} // namespace

KEPMainModel::KEPMainModel()
{
    CreateStorage();
}

KEPMainModel *KEPMainModel::getModel()
{
    static KEPMainModel model;
    if (!model.m_pStorageWapper)
        model.CreateStorage();
    return &model;
}

bool KEPMainModel::CreateStorage()
{
    if (currentDbFilePath.isEmpty())
        currentDbFilePath = KEPConfig::getConfig(QString())->getDefDBFilePath();
    qDebug() << "CreateStorage KEPMainModel path:" << currentDbFilePath;
    m_pStorageWapper = KEPStorageManager::instance()->getStorageWrapper(currentDbFilePath, m_mode);
    return m_pStorageWapper != nullptr;
}

void KEPMainModel::resetDb(QString path, KEPOpenMode mode)
{
    currentDbFilePath = path;
    m_mode = mode;
    m_pStorageWapper.reset();
    qDebug() << "m_pStorageWapper use_count: " << m_pStorageWapper.use_count();
    m_pStorageWapper = KEPStorageManager::instance()->getStorageWrapper(currentDbFilePath, m_mode);
    qDebug() << "resetDb KEPMainModel path:" << currentDbFilePath;
}

bool KEPMainModel::loadRegistration()
{
    m_registration = getFirstRecord<KEP_Table_Registration>();
    return m_registration.id != 0;
}

bool KEPMainModel::isChuangXinItem() const
{
    return m_registration.ShenBaoLeiXingBianMa == kItemChuangXin;
}

bool KEPMainModel::isChuangYeItem() const
{
    return m_registration.ShenBaoLeiXingBianMa == kItemChuangYe;
}

bool KEPMainModel::isIcAndAiItem() const
{
    return m_registration.ShenBaoLeiXingBianMa == kItemIcAndAi;
}

KEPTransactionGuard KEPMainModel::transaction() const
{
    return KEPTransactionGuard(m_pStorageWapper ? m_pStorageWapper->storage() : nullptr);
}

QString KEPMainModel::lastError() const
{
    if (!m_pStorageWapper)
        return KEPStorageManager::instance()->lastError();
    return m_pStorageWapper->lastError();
}

QString KEPMainModel::notifyPath() const
{
    return m_pStorageWapper ? m_pStorageWapper->filePath() : currentDbFilePath;
}

template <> bool KEPMainModel::insertRecord<KEP_Table_Registration>(KEP_Table_Registration &record)
{
    const QString path = notifyPath();
    KEPDatabaseMonitor *monitor = KEPDatabaseMonitor::getMonitor();
    // The device query may block for a while: it runs before the
    // transaction begins.
    monitor->onBeforeRecordInsert(path, record);
    const qint64 previousId = record.id;
    bool stored = false;
    {
        KEPTransactionGuard guard = transaction();
        stored = guard.isActive() && m_pStorageWapper->InsertRecord(record) &&
                 monitor->onAfterRecordInsert(path, record) && guard.commit();
        if (!stored) {
            guard.rollback();
            record.id = previousId;
        }
    }
    monitor->notifyRecordInsert(path, KEP_Table_Registration::tableName());
    return stored;
}
