#include "QMCY_JiBenXinXi_Page.h"

#include "ui_QMCY_JiBenXinXi_Page.h"

#include "KEPPageBinding.h"
#include "KEPRecords.h"
#include "QMFormRules.h"
#include "QMPageSupport.h"

QMCY_JiBenXinXi_Page::QMCY_JiBenXinXi_Page(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::QMCY_JiBenXinXi_PageClass)
{
    m_ui->setupUi(this);
    QMPageSupport::keepFieldRoomBesideWrappedCaptions(this);
    QMPageSupport::queueInitUI(this);
}

QMCY_JiBenXinXi_Page::~QMCY_JiBenXinXi_Page() = default;

void QMCY_JiBenXinXi_Page::initUI()
{
    Ui::QMCY_JiBenXinXi_PageClass *ui = m_ui.get();
    QMFormRules::bindDetailRules(ui);
    // "未工作" fills and locks the four employer fields. Of them only the
    // names precede the type in the row: loading a stored "未工作" writes
    // them again as they were saved.
    new KEPBindNotWorkPreviousEmployerType(
        ui->previousEmployerType, ui->previousEmployerNameInEnglish,
        ui->previousEmployerNameInChinese, ui->previousEpositionInEnglish,
        ui->previousEpositionInChinese);
    QMFormRules::bindNationalityRules(ui);
    QMFormRules::bindDeclaredRule(ui);
    QMFormRules::bindDocumentRules(ui);
    // The check judges the adjustment here too: no province after "否".
    QMFormRules::bindAdjustmentRule(ui);
    bindSingleRecordPage<Declarer_ChuangYe>(this, ui->saveButton);
}
