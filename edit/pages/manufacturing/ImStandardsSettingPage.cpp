/*
 * Lists the Declarer_ImStandardsSetting rows and opens ImStandardsSettingDialog to edit them, with
 * column widths from listSetup().
 */
#include "ImStandardsSettingPage.h"

#include "ui_ImStandardsSettingPage.h"

#include "ImStandardsSettingDialog.h"
#include "KEPRecords.h"

KEPListPageSetup ImStandardsSettingPage::listSetup()
{
    // Name and number share what the screen leaves.
    return {{},
            {KEPColumnWidth::screenShare(0, 100, 4), KEPColumnWidth::screenShare(1, 100, 4),
             KEPColumnWidth::fixedAt(2, 150)},
            {}};
}

ImStandardsSettingPage::ImStandardsSettingPage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::ImStandardsSettingPage)
{
    m_ui->setupUi(this);
    // The record type must be the one the dialog sets itself up with, since both work on the same
    // rows.
    KEPListPages::bindListPage<Declarer_ImStandardsSetting, ImStandardsSettingDialog>(
        this, m_ui.get(), listSetup(), 5);
}

ImStandardsSettingPage::~ImStandardsSettingPage() = default;
