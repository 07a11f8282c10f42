/*
 * Edits the founded enterprise's record, whose name comes from the registration. The constructor
 * queues initUI, which prepares the industry lists, loads the row and then shows the name;
 * checkBeforeSave fills the name in ahead of a save.
 */
#include "QMCY_QiYeJiBenQingKuang_Page.h"

#include "ui_QMCY_QiYeJiBenQingKuang_Page.h"

#include "KEPCascadeBinders.h"
#include "KEPPageBinding.h"
#include "KEPRecords.h"
#include "QMPageSupport.h"

QMCY_QiYeJiBenQingKuang_Page::QMCY_QiYeJiBenQingKuang_Page(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::QMCY_QiYeJiBenQingKuang_Page)
{
    m_ui->setupUi(this);
    QMPageSupport::queueInitUI(this);
}

QMCY_QiYeJiBenQingKuang_Page::~QMCY_QiYeJiBenQingKuang_Page() = default;

bool QMCY_QiYeJiBenQingKuang_Page::checkBeforeSave()
{
    QMPageSupport::fillRegisteredEnterpriseName(m_ui->QiYeMingCheng);
    // Never refuses a save; the hook serves only to complete the name.
    return true;
}

void QMCY_QiYeJiBenQingKuang_Page::initUI()
{
    // The cascade first: loading writes level 1 before the stored levels 2
    // and 3, which then find their lists filled.
    new KEPBindNationalIndustryClassify(m_ui->QiYeSuoShuGuoMinJingJiHangYe1,
                                        m_ui->QiYeSuoShuGuoMinJingJiHangYe2,
                                        m_ui->QiYeSuoShuGuoMinJingJiHangYe3);
    bindSingleRecordPage<QMCY_Table_QiYeXinXi>(this, m_ui->saveButton);
    // After the binding, which puts the stored name into this same field.
    QMPageSupport::showRegisteredEnterpriseName(m_ui->QiYeMingCheng);
}
