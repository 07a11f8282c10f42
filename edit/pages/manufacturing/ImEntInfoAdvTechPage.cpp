/*
 * Builds the item's form, then runs the shared set-up with every rule at its default.
 */
#include "ImEntInfoAdvTechPage.h"

#include "ui_ImEntInfoAdvTechPage.h"

ImEntInfoAdvTechPage::ImEntInfoAdvTechPage(QWidget *parent)
    : ImEntInfoPageBase(parent), m_ui(new Ui::ImEntInfoAdvTechPage)
{
    m_ui->setupUi(this);
    setUpPage(ImEntInfoPageRules());
}

ImEntInfoAdvTechPage::~ImEntInfoAdvTechPage() = default;
