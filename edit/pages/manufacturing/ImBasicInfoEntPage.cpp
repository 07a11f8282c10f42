#include "ImBasicInfoEntPage.h"

#include "ui_ImBasicInfoEntPage.h"

namespace {

// An entrepreneur may claim an exception for his post or his shares in a
// privately owned enterprise, else for the enterprise's founding date; the
// titles come from the full table.
const ImBasicInfoLists &lists()
{
    static const ImBasicInfoLists lists = {
        {QString(), QStringLiteral("研究生"), QStringLiteral("本科"), QStringLiteral("专科"),
         QStringLiteral("中专/高中"), QStringLiteral("初中"), QStringLiteral("小学")},
        {QStringLiteral("职务破格"), QStringLiteral("股权破格")},
        {QStringLiteral("企业成立时间破格")},
        {},
        ImBasicInfoLists::Titles::Full,
    };
    return lists;
}

} // namespace

ImBasicInfoEntPage::ImBasicInfoEntPage(QWidget *parent)
    : ImBasicInfoPageBase(parent), m_ui(new Ui::ImBasicInfoEntPage)
{
    m_ui->setupUi(this);
    setUpPage(commonBasicInfoFields(m_ui.get()), lists());
    // The item asks no years in the field; the stored value is kept.
    m_ui->label_workYearsOfField->hide();
    m_ui->workYearsOfField->hide();
}

ImBasicInfoEntPage::~ImBasicInfoEntPage() = default;
