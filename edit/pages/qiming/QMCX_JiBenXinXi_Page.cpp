#include "QMCX_JiBenXinXi_Page.h"

#include "ui_QMCX_JiBenXinXi_Page.h"

#include "KEPCascadeBinders.h"
#include "KEPKeyBinders.h"
#include "KEPNationalityBinders.h"
#include "KEPPageBinding.h"
#include "KEPRecords.h"
#include "QMPageSupport.h"

QMCX_JiBenXinXi_Page::QMCX_JiBenXinXi_Page(QWidget *parent)
    : QWidget(parent), m_ui(new Ui::QMCX_JiBenXinXi_PageClass)
{
    m_ui->setupUi(this);
    QMPageSupport::queueInitUI(this);
}

QMCX_JiBenXinXi_Page::~QMCX_JiBenXinXi_Page() = default;

void QMCX_JiBenXinXi_Page::initUI()
{
    Ui::QMCX_JiBenXinXi_PageClass *ui = m_ui.get();
    // Each binder belongs to the first widget it is given. A driving column
    // precedes the columns it governs, so loading the row last lets every
    // rule act before the governed values are put in.
    new KEPBindProviceCityArea(ui->departmentProvince, ui->departmentCity, ui->departmentArea);
    new KEPBindTechnicalFieldsClassify(ui->technicalFieldsClassify1, ui->technicalFieldsClassify2,
                                       ui->technicalFieldsClassify3);
    new KEPBindComboBoxKeyVisible(ui->previousEmployerType, QStringLiteral("企业"),
                                  ui->previousEmployerGlobal500);
    new KEPBindComboBoxKeyVisible(ui->previousEmployerType, QStringLiteral("其他"),
                                  ui->previousEmployerTypeDetail);
    new KEPBindComboBoxKeyVisible(ui->specialDeclaration, QStringList{QStringLiteral("是")},
                                  {ui->specialDetailLabel, ui->specialDetail});
    new KEPBindComboBoxKeyVisible(ui->specialDetail, QStringLiteral("其他"),
                                  ui->specialDetailOther);
    new KEPBindComboBoxKeyVisible(ui->idType, QStringLiteral("其他"), ui->idTypeDetail);
    new KEPBindComboBoxKeyVisibleText(
        ui->honor,
        QStringList{QStringLiteral("国外院士"), QStringLiteral("诺贝尔奖"), QStringLiteral("其他")},
        {ui->honorDetail});
    new KEPBindComboBoxKeyVisibleText(ui->honor, QStringLiteral("国外院士"), ui->academicianLabel);
    new KEPBindComboBoxKeyVisibleText(ui->honor, QStringLiteral("诺贝尔奖"), ui->awardsLabel);
    new KEPBindComboBoxKeyVisibleText(
        ui->honor, QStringList{QStringLiteral("图灵奖"), QStringLiteral("菲尔兹奖")},
        {ui->honorDate, ui->honorYeaLabel});
    new KEPBindComboBoxKeyVisibleText(ui->honor, QStringLiteral("其他"), ui->otherLabel);
    new KEPNationKeyFiledBind(ui->nationality, ui->nation, ui->ethniChinese, ui->chineseName);
    new KEPBindNationalityAndIdType(ui->nationality, ui->idType, ui->idNumber);
    new KEPBindComboBoxKeyVisible(ui->idType, QStringList{QStringLiteral("居民身份证")},
                                  {ui->ZhengJianShiFouGuoQi, ui->ZhengJianShiFouGuoQi_Label,
                                   ui->YouXiaoHuZhaoHao_Label, ui->YouXiaoHuZhaoHao});
    new KEPBindComboBoxKeyLineEnable(ui->ZhengJianShiFouGuoQi, QStringLiteral("是"),
                                     ui->YouXiaoHuZhaoHao);
    new KEPBindComboBoxKeyVisible(
        ui->declared, QStringList{QStringLiteral("是")},
        {ui->QuNianShenBaoJiHuaMingCheng, ui->QuNianShenBaoJiHuaMingCheng_Label});
    bindSingleRecordPage<Declarer_ChuangXin>(this, ui->saveButton);
}
