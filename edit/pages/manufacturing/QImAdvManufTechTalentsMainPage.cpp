/*
 * Builds item 32's main page; only the form, the title and the item number set it apart from the
 * plan's other main pages.
 */
#include "QImAdvManufTechTalentsMainPage.h"

#include "ui_QImAdvManufTechTalentsMainPage.h"

#include "ImMainPageSetup.h"
#include "KEPBaseData.h"

QImAdvManufTechTalentsMainPage::QImAdvManufTechTalentsMainPage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::QImAdvManufTechTalentsMainPage)
{
    m_ui->setupUi(this);
    // Needs the tabs that setupUi has just created.
    finishManufMainPage(this, QStringLiteral("制造业 - 先进制造技术人才"), m_ui->Tab_Notices,
                        ProjectItemXianJinZhiZao, m_ui->tabWidget);
}

QImAdvManufTechTalentsMainPage::~QImAdvManufTechTalentsMainPage() = default;
