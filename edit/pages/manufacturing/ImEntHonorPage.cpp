/*
 * Binds the honour list to its stored rows and to the dialog that edits one of them, with a cap of
 * five.
 */
#include "ImEntHonorPage.h"

#include "ui_ImEntHonorPage.h"

#include "ImEntHonorDialog.h"
#include "KEPRecords.h"

KEPListPageSetup ImEntHonorPage::listSetup()
{
    // Columns count from 0, so the closing 4 is 排名, while 级别 at 3 is given no width here.
    return {{QStringLiteral("类型"), QStringLiteral("获奖时间"), QStringLiteral("荣誉奖项名称"),
             QStringLiteral("级别"), QStringLiteral("排名"), QStringLiteral("颁发部门")},
            {KEPColumnWidth::fixedAt(0, 80), KEPColumnWidth::fixedAt(1, 120),
             KEPColumnWidth::screenShare(2, 220, 3), KEPColumnWidth::screenShare(5, 220, 3)},
            {4}};
}

ImEntHonorPage::ImEntHonorPage(QWidget *parent) : QWidget(parent), m_ui(new Ui::ImEntHonorPage)
{
    m_ui->setupUi(this);
    KEPListPages::bindListPage<Declarer_ImEntHonor, ImEntHonorDialog>(this, m_ui.get(), listSetup(),
                                                                      5);
}

ImEntHonorPage::~ImEntHonorPage() = default;
