/*
 * Hands the base class this item's choice lists and the extra widgets of its form; loading, rules
 * and saving are then the base class's work.
 */
#include "ImBasicInfoAdvTechPage.h"

#include "ui_ImBasicInfoAdvTechPage.h"

namespace {

const ImBasicInfoLists &lists()
{
    // The second list is offered for a privately owned enterprise, the third for any other.
    static const ImBasicInfoLists lists = {
        {QString(), QStringLiteral("研究生"), QStringLiteral("本科"), QStringLiteral("大专"),
         QStringLiteral("中专"), QStringLiteral("高中"), QStringLiteral("初中"),
         QStringLiteral("其他")},
        {QStringLiteral("年龄破格")},
        {QStringLiteral("企业成立时间破格"), QStringLiteral("年龄破格"),
         QStringLiteral("收入破格")},
        {QString(), QStringLiteral("学徒工"), QStringLiteral("初级工"), QStringLiteral("中级工"),
         QStringLiteral("高级工"), QStringLiteral("技师"), QStringLiteral("高级技师"),
         QStringLiteral("特级技师"), QStringLiteral("首席技师"), QStringLiteral("无")},
    };
    return lists;
}

} // namespace

ImBasicInfoAdvTechPage::ImBasicInfoAdvTechPage(QWidget *parent)
    : ImBasicInfoPageBase(parent), m_ui(new Ui::ImBasicInfoAdvTechPage)
{
    m_ui->setupUi(this);
    ImBasicInfoFields fields = commonBasicInfoFields(m_ui.get());
    // Set before setUpPage(), which copies the struct and skips the mastered-technology binding
    // and the skill levels when their widgets are null.
    fields.advTechMastered1 = m_ui->advTechMastered1;
    fields.advTechMastered2 = m_ui->advTechMastered2;
    fields.vocSkillLevel = m_ui->vocSkillLevel;
    setUpPage(fields, lists());
}

ImBasicInfoAdvTechPage::~ImBasicInfoAdvTechPage() = default;
