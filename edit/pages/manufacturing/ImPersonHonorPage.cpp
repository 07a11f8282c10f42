/*
 * Binds the list of Declarer_ImPersonHonor rows to its dialog. The list setup and the text joining
 * name and class come from ImHonourForms.
 */
#include "ImPersonHonorPage.h"

#include "ui_ImPersonHonorPage.h"

#include "ImHonourForms.h"
#include "ImPersonHonorDialog.h"

ImPersonHonorPage::ImPersonHonorPage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::ImPersonHonorPage)
{
    m_ui->setupUi(this);
    KEPListPages::bindListPage<Declarer_ImPersonHonor, ImPersonHonorDialog>(
        this, m_ui.get(), ImHonourForms::listSetup(QStringLiteral("荣誉奖项名称"), 460), 5, {},
        ImHonourForms::nameWithClass<Declarer_ImPersonHonor>(true));
}

ImPersonHonorPage::~ImPersonHonorPage() = default;
