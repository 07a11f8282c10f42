/*
 * Edits the enterprise's recommendation reasons. No field here depends on another, so the row is
 * bound straight after the form is built, with no binders to create first.
 */
#include "QMChuangXinRenCaiEnterpriseRecommendReasonPage.h"

#include "ui_QMChuangXinRenCaiEnterpriseRecommendReasonPage.h"

#include "KEPPageBinding.h"
#include "KEPRecords.h"

QMChuangXinRenCaiEnterpriseRecommendReasonPage::QMChuangXinRenCaiEnterpriseRecommendReasonPage(
    QWidget *parent)
    : QWidget(parent), m_ui(new Ui::QMChuangXinRenCaiEnterpriseRecommendReasonPageClass)
{
    m_ui->setupUi(this);
    bindSingleRecordPage<Declarer_ChuangXin>(this, m_ui->saveButton);
}

QMChuangXinRenCaiEnterpriseRecommendReasonPage::~QMChuangXinRenCaiEnterpriseRecommendReasonPage() =
    default;
