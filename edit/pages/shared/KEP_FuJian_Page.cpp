#include "KEP_FuJian_Page.h"

#include "ui_KEP_FuJian_Page.h"

#include "KEPDatabaseMonitor.h"
#include "KEPMainModel.h"
#include "KEPPageBinding.h"
#include "KEPRecords.h"

namespace {

constexpr qint64 kSlotLimit = 5242880;
constexpr qint64 kOtherMaterialLimit = 15728640;

const QString kAskedForException = QStringLiteral("是");

template <typename T> bool asksForException()
{
    return KEPMainModel::getModel()->getFirstRecord<T>().getStringOrEmpty(
               QStringLiteral("specialDeclaration")) == kAskedForException;
}

} // namespace

KEP_FuJian_Page::KEP_FuJian_Page(QWidget *parent) : QWidget(parent), m_ui(new Ui::KEP_FuJian_Page)
{
    m_ui->setupUi(this);
    KEPAttachmentSlots::setUpSlots(this, slotTable());
    bindSingleRecordPage<KEP_Table_FuJian>(this, m_ui->saveButton);
    connect(KEPDatabaseMonitor::getMonitor(), &KEPDatabaseMonitor::recordCountentChanged, this,
            &KEP_FuJian_Page::onTableChanged);
    refreshSpecialAttachment();
}

KEP_FuJian_Page::~KEP_FuJian_Page() = default;

QVector<KEPAttachmentSlot> KEP_FuJian_Page::slotTable()
{
    const auto slot = [](const char *data, const char *name, qint64 limit) {
        return KEPAttachmentSlot{QString::fromLatin1(data), QString::fromLatin1(name), QString(),
                                 limit, limit == kOtherMaterialLimit};
    };
    return {
        slot("ShenFenZhengShuJu", "ShenFenZhengMingCheng", kSlotLimit),
        slot("GongZuoHeTongShuJu", "GongZuoHeTongMingCheng", kSlotLimit),
        slot("XiangMuCaiLiaoShuJu", "XiangMuCaiLiaoMingCheng", kSlotLimit),
        slot("KeYanChengGuoShuJu", "KeYanChengGuoMingCheng", kSlotLimit),
        slot("QiYeGuQuanZhengMingShuJu", "QiYeGuQuanZhengMingMingCheng", kSlotLimit),
        slot("QiYeYingYeZhiZhaoShuJu", "QiYeYingYeZhiZhaoMingCheng", kSlotLimit),
        slot("QiYeZhiZiShuJu", "QiYeZhiZiMingCheng", kSlotLimit),
        slot("PoGeCaiLiaoShuJu", "PoGeCaiLiaoMingCheng", kSlotLimit),
        slot("QiTaCaiLiaoShuJu", "QiTaCaiLiaoMingCheng", kOtherMaterialLimit),
    };
}

bool KEP_FuJian_Page::refreshSpecialAttachment()
{
    KEPMainModel *model = KEPMainModel::getModel();
    if (model->isChuangXinItem()) {
        refreshSpecialAttachmentFromChuangXin();
    } else if (model->isChuangYeItem()) {
        refreshSpecialAttachmentFromChuangYe();
    }
    return true;
}

void KEP_FuJian_Page::refreshSpecialAttachmentFromChuangXin()
{
    setSpecialAttachmentEnabled(asksForException<Declarer_ChuangXin>());
}

void KEP_FuJian_Page::refreshSpecialAttachmentFromChuangYe()
{
    setSpecialAttachmentEnabled(asksForException<Declarer_ChuangYe>());
}

bool KEP_FuJian_Page::setSpecialAttachmentEnabled(bool enabled)
{
    KEPAttachmentSlots::switchSlot(m_ui->PoGeCaiLiaoShuJu, enabled,
                                   KEPAttachmentSlots::WhenOff::EmptyField);
    return true;
}

bool KEP_FuJian_Page::checkBeforeSave()
{
    return refreshSpecialAttachment();
}

void KEP_FuJian_Page::onTableChanged(const QString &strDBFilePath, const QString &strTableName)
{
    Q_UNUSED(strDBFilePath)
    if (strTableName == Declarer_ChuangXin::tableName() ||
        strTableName == Declarer_ChuangYe::tableName()) {
        refreshSpecialAttachment();
    }
}
