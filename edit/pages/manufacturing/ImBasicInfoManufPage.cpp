#include "ImBasicInfoManufPage.h"

#include "ui_ImBasicInfoManufPage.h"

namespace {

const ImBasicInfoLists &lists()
{
    static const ImBasicInfoLists lists = {
        {QString(), QStringLiteral("研究生"), QStringLiteral("本科"), QStringLiteral("专科"),
         QStringLiteral("中专/高中"), QStringLiteral("初中"), QStringLiteral("小学")},
        {QStringLiteral("年龄破格"), QStringLiteral("企业成立时间破格")},
        {},
    };
    return lists;
}

} // namespace

ImBasicInfoManufPage::ImBasicInfoManufPage(QWidget *parent)
    : ImBasicInfoPageBase(parent), m_ui(new Ui::ImBasicInfoManufPage)
{
    m_ui->setupUi(this);
    ImBasicInfoFields fields;
    fields.idName = m_ui->idName;
    fields.nationalityArea = m_ui->nationalityArea;
    fields.nation = m_ui->nation;
    fields.npProvince = m_ui->npProvince;
    fields.npCity = m_ui->npCity;
    fields.politicalOutlook = m_ui->politicalOutlook;
    fields.idType = m_ui->idType;
    fields.idNumber = m_ui->idNumber;
    fields.ZhengJianZhao = m_ui->ZhengJianZhao;
    fields.techDuties1 = m_ui->techDuties1;
    fields.techDuties2 = m_ui->techDuties2;
    fields.technicalFieldsClassify1 = m_ui->technicalFieldsClassify1;
    fields.technicalFieldsClassify2 = m_ui->technicalFieldsClassify2;
    fields.technicalFieldsClassify3 = m_ui->technicalFieldsClassify3;
    fields.hiEduLevel = m_ui->hiEduLevel;
    fields.coreTechnology = m_ui->coreTechnology;
    fields.specialDeclaration = m_ui->specialDeclaration;
    fields.specialDetail = m_ui->specialDetail;
    fields.saveButton = m_ui->saveButton;
    setUpPage(fields, lists());
}

ImBasicInfoManufPage::~ImBasicInfoManufPage() = default;
