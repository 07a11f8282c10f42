#pragma once

#include "KEPCascadeBinders.h"
#include "KEPKeyBinders.h"
#include "KEPNationalityBinders.h"

#include <QString>
#include <QStringList>

// The rules the forms of both QiMing items share, over a form that names
// its widgets after the columns they edit. Each binder
// belongs to the first widget it is given. A page creates them before it
// loads its row: a driving column precedes the columns it governs, so every
// rule acts before the governed values are put in.
namespace QMFormRules {

// The place and technical-field cascades, and which employer, exception,
// document and honour details show.
template <typename Form> void bindDetailRules(Form *ui)
{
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
}

// What the nationality decides: the ethnic group, the Chinese descent and
// name, the document kind and the number's length.
template <typename Form> void bindNationalityRules(Form *ui)
{
    new KEPNationKeyFiledBind(ui->nationality, ui->nation, ui->ethniChinese, ui->chineseName);
    new KEPBindNationalityAndIdType(ui->nationality, ui->idType, ui->idNumber);
}

// The expiry of an identity card, and the passport number it then asks for.
template <typename Form> void bindDocumentRules(Form *ui)
{
    new KEPBindComboBoxKeyVisible(ui->idType, QStringList{QStringLiteral("居民身份证")},
                                  {ui->ZhengJianShiFouGuoQi, ui->ZhengJianShiFouGuoQi_Label,
                                   ui->YouXiaoHuZhaoHao_Label, ui->YouXiaoHuZhaoHao});
    new KEPBindComboBoxKeyLineEnable(ui->ZhengJianShiFouGuoQi, QStringLiteral("是"),
                                     ui->YouXiaoHuZhaoHao);
}

// Last year's plan is asked for only after a declaration last year.
template <typename Form> void bindDeclaredRule(Form *ui)
{
    new KEPBindComboBoxKeyVisible(
        ui->declared, QStringList{QStringLiteral("是")},
        {ui->QuNianShenBaoJiHuaMingCheng, ui->QuNianShenBaoJiHuaMingCheng_Label});
}

// The province applies only to "是": without it the field is locked and
// empty, so a save does not require it.
template <typename Form> void bindAdjustmentRule(Form *ui)
{
    new KEPBindComboBoxKeyWidgetDisable(ui->agreeAdjust, {QString(), QStringLiteral("否")},
                                        ui->agreeAdjustProvince);
}

} // namespace QMFormRules
