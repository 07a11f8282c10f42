/*
 * Binds the product list to its row type and row dialog, at most ten rows, with its column widths.
 */
#include "ImIndepInnProductsPage.h"

#include "ui_ImIndepInnProductsPage.h"

#include "ImIndepInnProductsDialog.h"
#include "KEPRecords.h"

KEPListPageSetup ImIndepInnProductsPage::listSetup()
{
    // Columns 0 to 2 have fixed widths; column 3 alone is sized as a share of the screen.
    return {{},
            {KEPColumnWidth::fixedAt(0, 150), KEPColumnWidth::fixedAt(1, 170),
             KEPColumnWidth::fixedAt(2, 240), KEPColumnWidth::screenShare(3, 600, 2, 300)},
            {}};
}

ImIndepInnProductsPage::ImIndepInnProductsPage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::ImIndepInnProductsPage)
{
    m_ui->setupUi(this);
    KEPListPages::bindListPage<Declarer_ImIndepInnProducts, ImIndepInnProductsDialog>(
        this, m_ui.get(), listSetup(), 10);
}

ImIndepInnProductsPage::~ImIndepInnProductsPage() = default;
