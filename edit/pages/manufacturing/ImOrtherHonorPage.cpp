/*
 * Binds the list to its row type and dialog, at most five rows, using the honour lists' shared
 * columns and no display conversion.
 */
#include "ImOrtherHonorPage.h"

#include "ui_ImOrtherHonorPage.h"

#include "ImHonourForms.h"
#include "ImOrtherHonorDialog.h"

ImOrtherHonorPage::ImOrtherHonorPage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::ImOrtherHonorPage)
{
    m_ui->setupUi(this);
    KEPListPages::bindListPage<Declarer_ImOrtherHonor, ImOrtherHonorDialog>(
        this, m_ui.get(), ImHonourForms::listSetup(QStringLiteral("荣誉获奖名称"), 300, 300), 5);
}

ImOrtherHonorPage::~ImOrtherHonorPage() = default;
