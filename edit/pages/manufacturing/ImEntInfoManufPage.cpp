/*
 * Builds the form, then has the shared set-up offer the certificate rows on every item and give
 * the description more height.
 */
#include "ImEntInfoManufPage.h"

#include "ui_ImEntInfoManufPage.h"

ImEntInfoManufPage::ImEntInfoManufPage(QWidget *parent)
    : ImEntInfoPageBase(parent), m_ui(new Ui::ImEntInfoManufPage)
{
    m_ui->setupUi(this);
    ImEntInfoPageRules rules;
    rules.certificatesOnItem16Only = false;
    rules.mainBusinessLimit = 20;
    rules.baseResumeMinimumHeight = 200;
    setUpPage(rules);
}

ImEntInfoManufPage::~ImEntInfoManufPage() = default;
