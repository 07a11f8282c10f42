/*
 * Hands the base class the common widgets and this item's choice lists; the base class does the
 * rest.
 */
#include "ImBasicInfoManufPage.h"

#include "ui_ImBasicInfoManufPage.h"

namespace {

const ImBasicInfoLists &lists()
{
    // Privately owned enterprises get the second list, others the third; the empty fourth holds
    // the skill levels, which this page does not offer.
    static const ImBasicInfoLists lists = {
        {QString(), QStringLiteral("研究生"), QStringLiteral("本科"), QStringLiteral("专科"),
         QStringLiteral("中专/高中"), QStringLiteral("初中"), QStringLiteral("小学")},
        {QStringLiteral("年龄破格")},
        {QStringLiteral("年龄破格"), QStringLiteral("企业成立时间破格")},
        {},
    };
    return lists;
}

} // namespace

ImBasicInfoManufPage::ImBasicInfoManufPage(QWidget *parent)
    : ImBasicInfoPageBase(parent), m_ui(new Ui::ImBasicInfoManufPage)
{
    m_ui->setupUi(this);
    ImBasicInfoFields fields = commonBasicInfoFields(m_ui.get());
    setUpPage(fields, lists());
}

ImBasicInfoManufPage::~ImBasicInfoManufPage() = default;
