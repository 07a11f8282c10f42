#include "QMCY_TuanDuiTouRongZhi_Page.h"

#include "ui_QMCY_TuanDuiTouRongZhi_Page.h"

#include "KEPKeyBinders.h"
#include "KEPPageBinding.h"
#include "KEPRecords.h"

QMCY_TuanDuiTouRongZhi_Page::QMCY_TuanDuiTouRongZhi_Page(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::QMCY_TuanDuiTouRongZhi_PageClass)
{
    m_ui->setupUi(this);
    // Before loading: avoidance precedes avoidancePersonnel in the row, so
    // the loaded choice sets the names field before its stored text is put
    // in.
    new KEPBindAvoidance(m_ui->avoidance, m_ui->avoidance_proxy, m_ui->avoidancePersonnel);
    bindSingleRecordPage<Declarer_ChuangYe>(this, m_ui->saveButton);
}

QMCY_TuanDuiTouRongZhi_Page::~QMCY_TuanDuiTouRongZhi_Page() = default;
