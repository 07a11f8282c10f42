/*
 * Builds the form and hands it to the shared list binding with its row type, its edit dialog, a
 * limit of 5 and the function that words the name.
 */
#include "ImBasicTechHonorPage.h"

#include "ui_ImBasicTechHonorPage.h"

#include "ImBasicTechHonorDialog.h"
#include "ImHonourForms.h"

ImBasicTechHonorPage::ImBasicTechHonorPage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::ImBasicTechHonorPage)
{
    m_ui->setupUi(this);
    KEPListPages::bindListPage<Declarer_ImBasicTechHonor, ImBasicTechHonorDialog>(
        this, m_ui.get(), ImHonourForms::listSetup(QStringLiteral("荣誉获奖名称"), 300), 5, {},
        ImHonourForms::nameWithClass<Declarer_ImBasicTechHonor>());
}

ImBasicTechHonorPage::~ImBasicTechHonorPage() = default;
