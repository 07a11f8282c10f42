/*
 * Binds the patent list to its row type and row dialog, with fixed widths for its first four
 * columns.
 */
#include "ImImportantPatentPage.h"

#include "ui_ImImportantPatentPage.h"

#include "ImImportantPatentDialog.h"
#include "KEPRecords.h"

KEPListPageSetup ImImportantPatentPage::listSetup()
{
    return {{},
            {KEPColumnWidth::fixedAt(0, 250), KEPColumnWidth::fixedAt(1, 150),
             KEPColumnWidth::fixedAt(2, 120), KEPColumnWidth::fixedAt(3, 270)},
            {}};
}

ImImportantPatentPage::ImImportantPatentPage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::ImImportantPatentPage)
{
    m_ui->setupUi(this);
    // Needs the form built first, since the list is found in it; the 5 is the row limit.
    KEPListPages::bindListPage<Declarer_ImImportantPatent, ImImportantPatentDialog>(
        this, m_ui.get(), listSetup(), 5);
}

ImImportantPatentPage::~ImImportantPatentPage() = default;
