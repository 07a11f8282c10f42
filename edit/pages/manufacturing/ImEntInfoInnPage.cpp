/*
 * Builds the form first, since setUpPage looks its inputs up by object name, then passes this
 * item's rules.
 */
#include "ImEntInfoInnPage.h"

#include "ui_ImEntInfoInnPage.h"

ImEntInfoInnPage::ImEntInfoInnPage(QWidget *parent)
    : ImEntInfoPageBase(parent), m_ui(new Ui::ImEntInfoInnPage)
{
    m_ui->setupUi(this);
    ImEntInfoPageRules rules;
    rules.mainBusinessLimit = 20;
    rules.quietNatureDefault = true;
    setUpPage(rules);
}

ImEntInfoInnPage::~ImEntInfoInnPage() = default;
