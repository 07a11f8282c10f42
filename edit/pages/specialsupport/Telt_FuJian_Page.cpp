/*
 * Sets up the attachment slots from one table, then binds the page to its KEP_Table_FuJian row.
 * The table ties each slot to two columns of that row by name, so a slot is added or changed there
 * and not in the constructor.
 */
#include "Telt_FuJian_Page.h"

#include "ui_Telt_FuJian_Page.h"

#include "KEPAttachmentSlots.h"
#include "KEPPageBinding.h"
#include "KEPRecords.h"

namespace {

// 0x500000 is 5 * 1024 * 1024 = 5242880, and 0xF00000 below is three times that, 15728640.
constexpr qint64 kSlotLimit = 0x500000;
constexpr qint64 kOtherMaterialsLimit = 0xF00000;

// Slots 1 to 7 must be filled; the other materials may stay empty.
const QVector<KEPAttachmentSlot> &attachmentSlots()
{
    // Each entry gives the content column, the file name column, the caption, the size limit and
    // whether the slot may stay empty. The column names are plain strings, so a misspelt one still
    // compiles; they must match KEP_COLUMNS_KEP_Table_FuJian exactly.
    static const QVector<KEPAttachmentSlot> slotTable = {
        {QStringLiteral("ShenFenZhengShuJu"), QStringLiteral("ShenFenZhengMingCheng"),
         QStringLiteral("有效身份证件"), kSlotLimit, false},
        {QStringLiteral("personHonorData"), QStringLiteral("personHonor"),
         QStringLiteral("个人荣誉奖项证明"), kSlotLimit, false},
        {QStringLiteral("QiYeYingYeZhiZhaoShuJu"), QStringLiteral("QiYeYingYeZhiZhaoMingCheng"),
         QStringLiteral("企业营业执照及股权结构证明"), kSlotLimit, false},
        {QStringLiteral("capitalInvestmentData"), QStringLiteral("capitalInvestment"),
         QStringLiteral("入资投资协议或入资投资证明"), kSlotLimit, false},
        {QStringLiteral("financialStatementsData"), QStringLiteral("financialStatements"),
         QStringLiteral("企业近三年财务报表"), kSlotLimit, false},
        {QStringLiteral("coreTechData"), QStringLiteral("coreTech"),
         QStringLiteral("企业知识产权或核心技术证明"), kSlotLimit, false},
        {QStringLiteral("entHonorData"), QStringLiteral("entHonor"),
         QStringLiteral("企业荣誉资质证明"), kSlotLimit, false},
        {QStringLiteral("QiTaCaiLiaoShuJu"), QStringLiteral("QiTaCaiLiaoMingCheng"),
         QStringLiteral("其他需要提交的材料"), kOtherMaterialsLimit, true},
    };
    return slotTable;
}

} // namespace

Telt_FuJian_Page::Telt_FuJian_Page(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::Telt_FuJian_Page)
{
    m_ui->setupUi(this);
    KEPAttachmentSlots::setUpSlots(this, attachmentSlots());
    bindSingleRecordPage<KEP_Table_FuJian>(this, m_ui->saveButton);
}

Telt_FuJian_Page::~Telt_FuJian_Page() = default;
