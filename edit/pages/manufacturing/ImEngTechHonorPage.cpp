/*
 * Builds the form and hands it to the shared list binding with the engineering row type, its edit
 * dialog, a limit of 5 and the name's wording.
 */
#include "ImEngTechHonorPage.h"

#include "ui_ImEngTechHonorPage.h"

#include "ImEngTechHonorDialog.h"
#include "ImHonourForms.h"

ImEngTechHonorPage::ImEngTechHonorPage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::ImEngTechHonorPage)
{
    m_ui->setupUi(this);
    KEPListPages::bindListPage<Declarer_ImEngTechHonor, ImEngTechHonorDialog>(
        this, m_ui.get(), ImHonourForms::listSetup(QStringLiteral("荣誉获奖名称"), 300), 5, {},
        ImHonourForms::nameWithClass<Declarer_ImEngTechHonor>());
}

ImEngTechHonorPage::~ImEngTechHonorPage() = default;
