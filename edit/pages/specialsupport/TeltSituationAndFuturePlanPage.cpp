#include "TeltSituationAndFuturePlanPage.h"

#include "ui_TeltSituationAndFuturePlanPage.h"

#include "KEPKeyBinders.h"
#include "KEPPageBinding.h"
#include "KEPRecords.h"

TeltSituationAndFuturePlanPage::TeltSituationAndFuturePlanPage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::TeltSituationAndFuturePlanPageClass)
{
    m_ui->setupUi(this);
    // Before loading: the stored choice is a click, which the binder follows.
    new KEPBindAvoidance(m_ui->avoidance, m_ui->avoidance_proxy, m_ui->avoidancePersonnel);
    bindSingleRecordPage<Declarer_TeltBasicInfo>(this, m_ui->saveButton);
}

TeltSituationAndFuturePlanPage::~TeltSituationAndFuturePlanPage() = default;
