/*
 * Ties the avoidance answer to its personnel field, then binds the form to a single
 * Declarer_ImBasicInfo record saved by its button.
 */
#include "ImCommitmentPage.h"

#include "ui_ImCommitmentPage.h"

#include "KEPKeyBinders.h"
#include "KEPPageBinding.h"
#include "KEPRecords.h"

ImCommitmentPage::ImCommitmentPage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::ImCommitmentPage)
{
    m_ui->setupUi(this);
    new KEPBindAvoidance(m_ui->avoidance, m_ui->avoidance_proxy, m_ui->avoidancePersonnel);
    bindSingleRecordPage<Declarer_ImBasicInfo>(this, m_ui->saveButton);
}

ImCommitmentPage::~ImCommitmentPage() = default;
