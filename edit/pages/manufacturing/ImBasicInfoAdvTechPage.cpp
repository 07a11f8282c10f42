#include "ImBasicInfoAdvTechPage.h"

#include "ui_ImBasicInfoAdvTechPage.h"

namespace {

const ImBasicInfoLists &lists()
{
    static const ImBasicInfoLists lists = {
        {QString(), QStringLiteral("研究生"), QStringLiteral("本科"), QStringLiteral("大专"),
         QStringLiteral("中专"), QStringLiteral("高中"), QStringLiteral("初中"),
         QStringLiteral("其他")},
        {QStringLiteral("企业成立时间破格"), QStringLiteral("年龄破格"), QStringLiteral("收入破格")},
        {QString(), QStringLiteral("学徒工"), QStringLiteral("初级工"), QStringLiteral("中级工"),
         QStringLiteral("高级工"), QStringLiteral("技师"), QStringLiteral("高级技师"),
         QStringLiteral("特级技师"), QStringLiteral("首席技师"), QStringLiteral("无")},
    };
    return lists;
}

} // namespace

ImBasicInfoAdvTechPage::ImBasicInfoAdvTechPage(QWidget *parent)
    : ImBasicInfoPageBase(parent), m_ui(new Ui::ImBasicInfoAdvTechPage)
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
    fields.advTechMastered1 = m_ui->advTechMastered1;
    fields.advTechMastered2 = m_ui->advTechMastered2;
    fields.hiEduLevel = m_ui->hiEduLevel;
    fields.vocSkillLevel = m_ui->vocSkillLevel;
    fields.coreTechnology = m_ui->coreTechnology;
    fields.specialDeclaration = m_ui->specialDeclaration;
    fields.specialDetail = m_ui->specialDetail;
    fields.saveButton = m_ui->saveButton;
    setUpPage(fields, lists());
}

ImBasicInfoAdvTechPage::~ImBasicInfoAdvTechPage() = default;
