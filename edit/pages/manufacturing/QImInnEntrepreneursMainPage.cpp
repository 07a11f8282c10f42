/*
 * Builds item 16's main page, handing its title, notices tab, item and tab tree to the shared
 * finishManufMainPage.
 */
#include "QImInnEntrepreneursMainPage.h"

#include "ui_QImInnEntrepreneursMainPage.h"

#include "ImMainPageSetup.h"
#include "KEPBaseData.h"

QImInnEntrepreneursMainPage::QImInnEntrepreneursMainPage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::QImInnEntrepreneursMainPage)
{
    m_ui->setupUi(this);
    // The tab pointers are set only once setupUi has run.
    finishManufMainPage(this, QStringLiteral("制造业 - 创新企业家"), m_ui->Tab_Notices,
                        ProjectItemChuangXinQiYeJia, m_ui->tabWidget);
}

QImInnEntrepreneursMainPage::~QImInnEntrepreneursMainPage() = default;
