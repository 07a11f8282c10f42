#include "QMCY_TiaoJiXinXi_Page.h"

#include "ui_QMCY_TiaoJiXinXi_Page.h"

#include "KEPPageBinding.h"
#include "KEPRecords.h"
#include "QMFormRules.h"

QMCY_TiaoJiXinXi_Page::QMCY_TiaoJiXinXi_Page(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::QMCY_TiaoJiXinXi_PageClass)
{
    m_ui->setupUi(this);
    // Before loading: agreeAdjust precedes the province in the row, so the
    // loaded answer enables or empties the province before its stored text
    // is put in.
    QMFormRules::bindAdjustmentRule(m_ui.get());
    bindSingleRecordPage<Declarer_ChuangYe>(this, m_ui->saveButton);
}

QMCY_TiaoJiXinXi_Page::~QMCY_TiaoJiXinXi_Page() = default;
