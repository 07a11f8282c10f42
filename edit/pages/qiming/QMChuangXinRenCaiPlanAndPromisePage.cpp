#include "QMChuangXinRenCaiPlanAndPromisePage.h"

#include "ui_QMChuangXinRenCaiPlanAndPromisePage.h"

#include "KEPKeyBinders.h"
#include "KEPPageBinding.h"
#include "KEPRecords.h"

QMChuangXinRenCaiPlanAndPromisePage::QMChuangXinRenCaiPlanAndPromisePage(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::QMChuangXinRenCaiPlanAndPromisePageClass)
{
    m_ui->setupUi(this);
    // Before loading: avoidance precedes avoidancePersonnel in the row, so
    // the loaded choice sets the names field before its stored text is put
    // in.
    new KEPBindAvoidance(m_ui->avoidance, m_ui->avoidance_proxy, m_ui->avoidancePersonnel);
    bindSingleRecordPage<Declarer_ChuangXin>(this, m_ui->saveButton);
}

QMChuangXinRenCaiPlanAndPromisePage::~QMChuangXinRenCaiPlanAndPromisePage() = default;
