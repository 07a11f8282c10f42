/*
 * Edits the innovation declarer's basic information. The constructor builds the form and queues
 * initUI, which ties dependent fields together and then binds the page to its record.
 */
#include "QMCX_JiBenXinXi_Page.h"

#include "ui_QMCX_JiBenXinXi_Page.h"

#include "KEPPageBinding.h"
#include "KEPRecords.h"
#include "QMFormRules.h"
#include "QMPageSupport.h"

QMCX_JiBenXinXi_Page::QMCX_JiBenXinXi_Page(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::QMCX_JiBenXinXi_PageClass)
{
    m_ui->setupUi(this);
    QMPageSupport::keepFieldRoomBesideWrappedCaptions(this);
    QMPageSupport::queueInitUI(this);
}

QMCX_JiBenXinXi_Page::~QMCX_JiBenXinXi_Page() = default;

void QMCX_JiBenXinXi_Page::initUI()
{
    Ui::QMCX_JiBenXinXi_PageClass *ui = m_ui.get();
    QMFormRules::bindDetailRules(ui);
    QMFormRules::bindNationalityRules(ui);
    QMFormRules::bindDocumentRules(ui);
    QMFormRules::bindDeclaredRule(ui);
    // Last, so that the rules already act while the stored values are put in.
    bindSingleRecordPage<Declarer_ChuangXin>(this, ui->saveButton);
}
