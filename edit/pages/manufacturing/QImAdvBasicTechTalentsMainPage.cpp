/*
 * Builds item 64's main page from its form and leaves the finishing to finishManufMainPage, which
 * the plan's main pages share.
 */
#include "QImAdvBasicTechTalentsMainPage.h"

#include "ui_QImAdvBasicTechTalentsMainPage.h"

#include "ImMainPageSetup.h"
#include "KEPBaseData.h"

QImAdvBasicTechTalentsMainPage::QImAdvBasicTechTalentsMainPage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::QImAdvBasicTechTalentsMainPage)
{
    m_ui->setupUi(this);
    // Must follow setupUi, which creates the tabs passed here.
    finishManufMainPage(this, QStringLiteral("制造业 - 先进基础工艺人才"), m_ui->Tab_Notices,
                        ProjectItemXianJinJiChuGongYi, m_ui->tabWidget);
}

QImAdvBasicTechTalentsMainPage::~QImAdvBasicTechTalentsMainPage() = default;
