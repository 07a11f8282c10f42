/*
 * Lists the Declarer_ImTalentCulti rows and edits them through ImTalentCultiDialog.
 */
#include "ImTalentCultiPage.h"

#include "ui_ImTalentCultiPage.h"

#include "ImTalentCultiDialog.h"
#include "KEPRecords.h"

KEPListPageSetup ImTalentCultiPage::listSetup()
{
    // Only the first column is given a width here; the others are left to the form and the
    // binding.
    return {{}, {KEPColumnWidth::fixedAt(0, 200)}, {}};
}

ImTalentCultiPage::ImTalentCultiPage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::ImTalentCultiPage)
{
    m_ui->setupUi(this);
    KEPListPages::bindListPage<Declarer_ImTalentCulti, ImTalentCultiDialog>(this, m_ui.get(),
                                                                            listSetup(), 5);
}

ImTalentCultiPage::~ImTalentCultiPage() = default;
