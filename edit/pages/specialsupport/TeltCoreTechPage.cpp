/*
 * Binds the page's table to the Declarer_TeltCoreTech rows, edited in TeltCoreTechDialog, with a
 * limit of ten.
 */
#include "TeltCoreTechPage.h"

#include "ui_TeltCoreTechPage.h"

#include "KEPListPages.h"
#include "KEPRecords.h"
#include "TeltCoreTechDialog.h"

#include <QHeaderView>

TeltCoreTechPage::TeltCoreTechPage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::TeltCoreTechPage)
{
    m_ui->setupUi(this);
    KEPListPageSetup setup;
    setup.widths = columnWidths(m_ui->tableWidget->horizontalHeader()->defaultSectionSize());
    KEPListPages::bindListPage<Declarer_TeltCoreTech, TeltCoreTechDialog>(this, m_ui.get(), setup,
                                                                          10);
}

TeltCoreTechPage::~TeltCoreTechPage() = default;

// The 460 covers the other columns (150 + 120 + 180 = 450) plus 10. On a screen 1920 wide, column
// 0 gets (1920 - 460) / 2 = 730.
QVector<KEPColumnWidth> TeltCoreTechPage::columnWidths(int defaultSectionSize)
{
    return {KEPColumnWidth::screenShare(0, 460, 2, defaultSectionSize),
            KEPColumnWidth::fixedAt(1, 150), KEPColumnWidth::fixedAt(2, 120),
            KEPColumnWidth::fixedAt(3, 180)};
}
