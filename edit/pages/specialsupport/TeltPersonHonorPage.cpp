/*
 * Shows the personal honours as a table edited through TeltPersonHonorDialog, with four columns of
 * fixed width and room for five rows.
 */
#include "TeltPersonHonorPage.h"

#include "ui_TeltPersonHonorPage.h"

#include "KEPRecords.h"
#include "TeltListSetup.h"
#include "TeltPersonHonorDialog.h"

TeltPersonHonorPage::TeltPersonHonorPage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::TeltPersonHonorPage)
{
    m_ui->setupUi(this);
    KEPListPages::bindListPage<Declarer_TeltPersonHonor, TeltPersonHonorDialog>(
        this, m_ui.get(), teltListSetup({100, 220, 180, 260}), 5);
}

TeltPersonHonorPage::~TeltPersonHonorPage() = default;
