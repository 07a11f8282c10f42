/*
 * Shows the enterprise honours as a table with two columns fixed at 160, edits them through
 * TeltEntHonorDialog and stops at five rows.
 */
#include "TeltEntHonorPage.h"

#include "ui_TeltEntHonorPage.h"

#include "KEPRecords.h"
#include "TeltEntHonorDialog.h"
#include "TeltListSetup.h"

TeltEntHonorPage::TeltEntHonorPage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::TeltEntHonorPage)
{
    m_ui->setupUi(this);
    KEPListPages::bindListPage<Declarer_TeltEntHonor, TeltEntHonorDialog>(
        this, m_ui.get(), teltListSetup({160, 160}), 5);
}

TeltEntHonorPage::~TeltEntHonorPage() = default;
