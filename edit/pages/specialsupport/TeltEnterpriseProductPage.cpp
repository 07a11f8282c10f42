/*
 * Shows the products as a table edited through TeltEnterpriseProductDialog; the five widths apply
 * to the first five columns in order, and the final 5 is the row limit.
 */
#include "TeltEnterpriseProductPage.h"

#include "ui_TeltEnterpriseProductPage.h"

#include "KEPRecords.h"
#include "TeltEnterpriseProductDialog.h"
#include "TeltListSetup.h"

TeltEnterpriseProductPage::TeltEnterpriseProductPage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::TeltEnterpriseProductPage)
{
    m_ui->setupUi(this);
    KEPListPages::bindListPage<Declarer_TeltEnterpriseProduct, TeltEnterpriseProductDialog>(
        this, m_ui.get(), teltListSetup({160, 200, 200, 180, 180}), 5);
}

TeltEnterpriseProductPage::~TeltEnterpriseProductPage() = default;
