/*
 * Lists the Declarer_ImSocialOrgSitu rows, edited through ImSocialOrgSituDialog, with column
 * widths taken from listSetup().
 */
#include "ImSocialOrgSituPage.h"

#include "ui_ImSocialOrgSituPage.h"

#include "ImSocialOrgSituDialog.h"
#include "KEPRecords.h"

KEPListPageSetup ImSocialOrgSituPage::listSetup()
{
    // All three columns pass the same figures and so are sized alike, following the screen rather
    // than a fixed width.
    return {{},
            {KEPColumnWidth::screenShare(0, 200, 4), KEPColumnWidth::screenShare(1, 200, 4),
             KEPColumnWidth::screenShare(2, 200, 4)},
            {}};
}

ImSocialOrgSituPage::ImSocialOrgSituPage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::ImSocialOrgSituPage)
{
    m_ui->setupUi(this);
    KEPListPages::bindListPage<Declarer_ImSocialOrgSitu, ImSocialOrgSituDialog>(this, m_ui.get(),
                                                                                listSetup(), 5);
}

ImSocialOrgSituPage::~ImSocialOrgSituPage() = default;
