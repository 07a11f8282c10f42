/*
 * Sets up the attachment slots from one table, binds them to the stored row, then adjusts them to
 * the declarer. updateAttachmentRules does the adjusting from the basic information and runs when
 * the page is built, each time it is shown and before each save. Only its answer before a save
 * matters to the caller, since false there stops the save; elsewhere a failed read just leaves the
 * slots as they were.
 */
#include "ImFuJianPage.h"

#include "ui_ImFuJianPage.h"

#include "KEPAttachmentFields.h"
#include "KEPBaseData.h"
#include "KEPEditLogging.h"
#include "KEPMainModel.h"
#include "KEPPageBinding.h"
#include "KEPRecords.h"

namespace {

// The limits are 5 × 1024 × 1024 = 5242880 for an ordinary slot and 15 × 1024 × 1024 = 15728640
// for the last one.
constexpr qint64 kSlotLimit = 0x500000;
constexpr qint64 kOtherMaterialsLimit = 0xF00000;

const QString kPrivatelyOwned = QStringLiteral("民营企业");
const QString kClaimed = QStringLiteral("是");

// A slot's caption and the name its file is stored under.
struct SlotName
{
    QString caption;
    QString material;
};

// slotName(2, "控股证明材料") gives the caption "2、控股证明材料:" and the material "控股证明材料", without number or
// colon.
SlotName slotName(int number, const QString &name)
{
    return {QStringLiteral("%1、%2:").arg(number).arg(name), name};
}

// Caption and material name change together, so the file is not stored under a name other than the
// one the user sees.
void nameSlot(QLabel *caption, KEPPdfWidget *field, const SlotName &name)
{
    caption->setText(name.caption);
    field->setWhatsThis(name.material);
}

// KeepFile is fixed here, so a rule that changes and later changes back finds the file still in
// its slot.
void switchSlot(KEPPdfWidget *field, bool on)
{
    KEPAttachmentSlots::switchSlot(field, on, KEPAttachmentSlots::WhenOff::KeepFile);
}

} // namespace

ImFuJianPage::ImFuJianPage(QWidget *parent) : QWidget(parent), m_ui(new Ui::ImFuJianPage)
{
    m_ui->setupUi(this);
    // The page's reads are one act: a held file is waited for and said once.
    const KEPMainModel::Act act;
    // The table's names and settings go in first; the rules run last because they replace some of
    // them.
    KEPAttachmentSlots::setUpSlots(this, slotTable());
    bindSingleRecordPage<KEP_Table_FuJian_Im>(this, m_ui->saveButton);
    updateAttachmentRules();
}

ImFuJianPage::~ImFuJianPage() = default;

const QVector<KEPAttachmentSlot> &ImFuJianPage::slotTable()
{
    // Slots 9 to 11 may stay empty as the form stands; the rules decide
    // slots 8 to 10 for the declarer.
    static const QVector<KEPAttachmentSlot> table = {
        {QStringLiteral("ShenFenZhengShuJu"), QStringLiteral("ShenFenZhengMingCheng"),
         QStringLiteral("有效身份证件"), kSlotLimit, false},
        {QStringLiteral("GongZuoHeTongShuJu"), QStringLiteral("GongZuoHeTongMingCheng"),
         QStringLiteral("干部任免证明、控股证明或在职证明材料"), kSlotLimit, false},
        {QStringLiteral("QiYeYingYeZhiZhaoShuJu"), QStringLiteral("QiYeYingYeZhiZhaoMingCheng"),
         QStringLiteral("企业营业执照及股权结构证明"), kSlotLimit, false},
        {QStringLiteral("XiangMuCaiLiaoShuJu"), QStringLiteral("XiangMuCaiLiaoMingCheng"),
         QStringLiteral("项目成果证明材料"), kSlotLimit, false},
        {QStringLiteral("coreTechData"), QStringLiteral("coreTech"),
         QStringLiteral("知识产权证明材料"), kSlotLimit, false},
        {QStringLiteral("QiYeZhiZiShuJu"), QStringLiteral("QiYeZhiZiMingCheng"),
         QStringLiteral("荣誉奖项证明材料"), kSlotLimit, false},
        {QStringLiteral("integrityData"), QStringLiteral("integrity"),
         QStringLiteral("廉洁及无违纪违法证明材料"), kSlotLimit, false},
        {QStringLiteral("financialStatementsData"), QStringLiteral("financialStatements"),
         QStringLiteral("企业近三年纳税证明材料"), kSlotLimit, false},
        {QStringLiteral("incomeData"), QStringLiteral("income"), QStringLiteral("收入证明材料"),
         kSlotLimit, true},
        {QStringLiteral("PoGeCaiLiaoShuJu"), QStringLiteral("PoGeCaiLiaoMingCheng"),
         QStringLiteral("破格说明材料"), kSlotLimit, true},
        {QStringLiteral("QiTaCaiLiaoShuJu"), QStringLiteral("QiTaCaiLiaoMingCheng"),
         QStringLiteral("其他需要提交的材料"), kOtherMaterialsLimit, true},
    };
    return table;
}

void ImFuJianPage::showEvent(QShowEvent *event)
{
    qCDebug(kepPages) << "------------ImFuJianPage::showEvent-------------";
    QWidget::showEvent(event);
    // The basic information may have been saved elsewhere since the last showing, so the rules are
    // applied again. The page opens even if the read fails.
    updateAttachmentRules();
}

bool ImFuJianPage::checkBeforeSave()
{
    return updateAttachmentRules();
}

bool ImFuJianPage::updateAttachmentRules()
{
    const KEPResult<Declarer_ImBasicInfo> read =
        KEPMainModel::getModel()->getFirstRecord<Declarer_ImBasicInfo>();
    // The slots keep their state while the row cannot be read.
    if (read.failed()) {
        KEPPageBindingDetail::showFailed(this, read.failure());
        return false;
    }
    const Declarer_ImBasicInfo &info = read.value();
    const bool privatelyOwned = info.entNature.contains(kPrivatelyOwned);

    // Slot 10 is on only for a special declaration answered 是, and slot 9 only for item 64.
    switchSlot(m_ui->PoGeCaiLiaoShuJu, info.specialDeclaration.contains(kClaimed));
    switchSlot(m_ui->incomeData, info.type_Id == ProjectItemXianJinJiChuGongYi);

    // An entrepreneur shows his enterprise's taxes, and how he holds his
    // post: by its shares in a private enterprise, else by appointment.
    const bool entrepreneur = info.type_Id == ProjectItemChuangXinQiYeJia;
    switchSlot(m_ui->financialStatementsData, entrepreneur);
    // Example: item 16 with 民营企业 gives 控股证明材料, item 16 with another nature 干部任免材料, and item 32
    // 在职证明材料 whatever the nature.
    const QString post = !entrepreneur    ? QStringLiteral("在职证明材料")
                         : privatelyOwned ? QStringLiteral("控股证明材料")
                                          : QStringLiteral("干部任免材料");
    nameSlot(m_ui->attachment_gzht, m_ui->GongZuoHeTongShuJu, slotName(2, post));
    // Unlike slot 2, this name depends on the nature alone, not on the item.
    nameSlot(m_ui->attachment_integrity, m_ui->integrityData,
             slotName(7, privatelyOwned ? QStringLiteral("无违纪违法证明材料")
                                        : QStringLiteral("廉洁证明材料")));
    return true;
}
