/*
 * Edits the employing enterprise's part of the innovation declarer's row. The constructor only
 * builds the form and queues initUI, which prepares the industry lists, loads the row and shows
 * the registered name; checkBeforeSave supplies that name when saving.
 */
#include "QMChuangXinRenCaiEnterpriseBaseInfoPage.h"

#include "ui_QMChuangXinRenCaiEnterpriseBaseInfoPage.h"

#include "KEPCascadeBinders.h"
#include "KEPPageBinding.h"
#include "KEPRecords.h"
#include "QMPageSupport.h"

QMChuangXinRenCaiEnterpriseBaseInfoPage::QMChuangXinRenCaiEnterpriseBaseInfoPage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::QMChuangXinRenCaiEnterpriseBaseInfoPage)
{
    m_ui->setupUi(this);
    QMPageSupport::queueInitUI(this);
}

QMChuangXinRenCaiEnterpriseBaseInfoPage::~QMChuangXinRenCaiEnterpriseBaseInfoPage() = default;

bool QMChuangXinRenCaiEnterpriseBaseInfoPage::checkBeforeSave()
{
    QMPageSupport::fillRegisteredEnterpriseName(m_ui->enterprieName);
    // Always lets the save go on, since this check only completes the name and judges no input.
    return true;
}

void QMChuangXinRenCaiEnterpriseBaseInfoPage::initUI()
{
    // The cascade first: loading writes level 1 before the stored levels 2
    // and 3, which then find their lists filled.
    new KEPBindNationalIndustryClassify(m_ui->nationalIndustryClassify1,
                                        m_ui->nationalIndustryClassify2,
                                        m_ui->nationalIndustryClassify3);
    bindSingleRecordPage<Declarer_ChuangXin>(this, m_ui->saveButton);
    // Follows the binding, because loading the row writes to this field too.
    QMPageSupport::showRegisteredEnterpriseName(m_ui->enterprieName);
}
