/*
 * Ties nine attachment slots to one stored row and switches the slot PoGeCaiLiaoShuJu by an answer
 * kept in another table. The constructor sets up the slots, binds the row to the save button and
 * only then applies that rule. refreshSpecialAttachment() holds the rule for three callers: the
 * constructor, the table monitor's signal and the check before a save. Only the last uses its
 * result, where false means the answer could not be read.
 */
#include "KEP_FuJian_Page.h"

#include "ui_KEP_FuJian_Page.h"

#include "KEPDatabaseMonitor.h"
#include "KEPMainModel.h"
#include "KEPPageBinding.h"
#include "KEPRecords.h"

namespace {

// 5 × 1024 × 1024 bytes, 5 MiB; the larger limit is 15 × 1024 × 1024, 15 MiB.
constexpr qint64 kSlotLimit = 5242880;
constexpr qint64 kOtherMaterialLimit = 15728640;

const QString kAskedForException = QStringLiteral("是");

// Whether the row asks for the exception; the failure when it cannot be read.
template <typename T> KEPResult<bool> asksForException()
{
    const KEPResult<T> row = KEPMainModel::getModel()->getFirstRecord<T>();
    if (row.failed()) {
        return KEPResult<bool>::fail(row.failure());
    }
    // An empty answer differs from "是", so it counts as not asked, not as a failure.
    return row->getStringOrEmpty(QStringLiteral("specialDeclaration")) == kAskedForException;
}

} // namespace

KEP_FuJian_Page::KEP_FuJian_Page(QWidget *parent) : QWidget(parent), m_ui(new Ui::KEP_FuJian_Page)
{
    m_ui->setupUi(this);
    // The page's reads are one act: a held file is waited for and said once.
    const KEPMainModel::Act act;
    KEPAttachmentSlots::setUpSlots(this, slotTable());
    bindSingleRecordPage<KEP_Table_FuJian>(this, m_ui->saveButton);
    connect(KEPDatabaseMonitor::getMonitor(), &KEPDatabaseMonitor::recordCountentChanged, this,
            &KEP_FuJian_Page::onTableChanged);
    // Must follow the binding: showing the stored row would refill a slot that was emptied before
    // it.
    refreshSpecialAttachment();
}

// Defined here, where the Ui class is complete, because the unique_ptr has to delete it.
KEP_FuJian_Page::~KEP_FuJian_Page() = default;

QVector<KEPAttachmentSlot> KEP_FuJian_Page::slotTable()
{
    const auto slot = [](const char *data, const char *name, qint64 limit) {
        // The last member is derived from the limit: true for QiTaCaiLiaoShuJu, false for the
        // eight slots with kSlotLimit. Another slot given the 15 MiB limit would turn it on as
        // well.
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
    KEPResult<bool> asks = false;
    if (model->isChuangXinItem()) {
        asks = asksForException<Declarer_ChuangXin>();
    } else if (model->isChuangYeItem()) {
        asks = asksForException<Declarer_ChuangYe>();
    } else {
        // For any other item there is nothing to apply, and true keeps the save from being held
        // back.
        return true;
    }
    // An answer that cannot be read is no "not asked": the slot keeps its
    // file and state, and nothing is saved.
    if (asks.failed()) {
        KEPPageBindingDetail::showFailed(this, asks.failure());
        return false;
    }
    setSpecialAttachmentEnabled(asks.value());
    return true;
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
        // The result can be dropped, since a failed read has already been shown to the user.
        refreshSpecialAttachment();
    }
}
