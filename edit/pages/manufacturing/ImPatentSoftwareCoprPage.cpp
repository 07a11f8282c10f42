/*
 * Shows the Declarer_ImPatentSoftwareCopr rows in a list and hands their editing to
 * ImPatentSoftwareCoprDialog. The column widths come from listSetup(), and the binding does the
 * rest.
 */
#include "ImPatentSoftwareCoprPage.h"

#include "ui_ImPatentSoftwareCoprPage.h"

#include "ImPatentSoftwareCoprDialog.h"
#include "KEPRecords.h"

KEPListPageSetup ImPatentSoftwareCoprPage::listSetup()
{
    // Five fixed columns, 890 in total; the index is the first argument, counted from zero.
    return {{},
            {KEPColumnWidth::fixedAt(0, 100), KEPColumnWidth::fixedAt(1, 250),
             KEPColumnWidth::fixedAt(2, 150), KEPColumnWidth::fixedAt(3, 120),
             KEPColumnWidth::fixedAt(4, 270)},
            {}};
}

ImPatentSoftwareCoprPage::ImPatentSoftwareCoprPage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::ImPatentSoftwareCoprPage)
{
    m_ui->setupUi(this);
    KEPListPages::bindListPage<Declarer_ImPatentSoftwareCopr, ImPatentSoftwareCoprDialog>(
        this, m_ui.get(), listSetup(), 5);
}

ImPatentSoftwareCoprPage::~ImPatentSoftwareCoprPage() = default;
