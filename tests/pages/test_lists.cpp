/*
 * Describes ten list pages as data and hands that table to a shared runner, so no checking logic
 * sits here. Each entry ties a page type to its record type through the template arguments of
 * listPair, then supplies a row limit, column captions, hidden column positions and sample values
 * keyed by field name. One function builds the whole table, and the registration at the end names
 * that function. Covering another plain list therefore takes its page header and one more entry.
 */
#include "ImEntHonorPage.h"
#include "ImImportantPatentPage.h"
#include "ImIndepInnProductsPage.h"
#include "ImPatentSoftwareCoprPage.h"
#include "ImSocialOrgSituPage.h"
#include "ImStandardsSettingPage.h"
#include "ImTalentCultiPage.h"
#include "ImUndertakenBasicTechPage.h"
#include "ImUndertakenEngPage.h"
#include "ImUndertakenProjectsPage.h"
#include "KEPListPairRunner.h"

using KEPPageTest::listPair;
using KEPPageTest::RowLimit;

namespace {

// The manufacturing plan's plain list pairs: captions as the list shows
// them, hidden columns, and one full row as a declarer enters it.
QVector<KEPPageTest::ListPair> manufacturingPairs()
{
    // Hidden columns are zero-based positions in the caption list, so inserting or reordering
    // captions means rechecking them. In the honour entry {4} selects "排名", the fifth of six
    // captions, and the row accordingly has five fields and no ranking; in the projects entry {5}
    // selects "本人主要贡献（限100字）" and the row stops at achievements. Where nothing is hidden, the row
    // has one field per caption, in caption order. Values are all text, even sales figures such as
    // "3560.5", and some hold words where a date or rank might be expected, such as "至今" and "无".
    // The first six entries use a limit of 5, the last four 10.
    return {
        listPair<ImStandardsSettingPage, Declarer_ImStandardsSetting>(
            RowLimit{5, {}},
            {"标准名称", "标准编号", "级别", "发布年份", "参与排序（个人排序/总人数）"}, {},
            {{"name", "金属切削机床 精度检验通则"},
             {"sno", "GB/T 17421.1-2023"},
             {"grade", "国家标准"},
             {"approvalYear", "2023年"},
             {"ranking", "2/7"}}),
        listPair<ImImportantPatentPage, Declarer_ImImportantPatent>(
            RowLimit{5, {}},
            {"专利名称", "证书编号", "批准年份", "专利人排序（个人排序/总人数）",
             "产业化应用情况（限50字）"},
            {},
            {{"name", "一种精密主轴的磨削方法"},
             {"sno", "ZL201910012345.6"},
             {"approvalYear", "2021年"},
             {"ranking", "1/3"},
             {"usage", "用于三条磨削生产线"}}),
        listPair<ImPatentSoftwareCoprPage, Declarer_ImPatentSoftwareCopr>(
            RowLimit{5, {}},
            {"类型", "知识产权名称", "授权编号", "取得时间", "参与排序（个人排序/总人数）",
             "产业化应用情况（限50字）"},
            {},
            {{"type", "著作权"},
             {"name", "五轴加工仿真软件V2.0"},
             {"sno", "2022SR0123456"},
             {"approvalYear", "2022年"},
             {"ranking", "无"},
             {"usage", "在本企业全部五轴机床上使用"}}),
        listPair<ImEntHonorPage, Declarer_ImEntHonor>(
            RowLimit{5, {}}, {"类型", "获奖时间", "荣誉奖项名称", "级别", "排名", "颁发部门"}, {4},
            {{"honorType", "荣誉"},
             {"time", "2022年"},
             {"name", "省级专精特新中小企业"},
             {"grade", "省部级"},
             {"department", "江苏省工业和信息化厅"}}),
        listPair<ImTalentCultiPage, Declarer_ImTalentCulti>(
            RowLimit{5, {}}, {"徒弟姓名", "师徒共同参与项目成果简介（限100字）"}, {},
            {{"apprenticeName", "张三"},
             {"jointProjAchiIntroduction", "共同完成主轴轴承座精密镗削工艺改进，合格率提高到99%"}}),
        listPair<ImSocialOrgSituPage, Declarer_ImSocialOrgSitu>(
            RowLimit{5, {}}, {"开始时间", "结束时间", "社会组织名称", "职务"}, {},
            {{"fromTime", "2018-03"},
             {"toTime", "至今"},
             {"orgName", "中国机械工程学会"},
             {"dutiesName", "理事"}}),
        listPair<ImUndertakenProjectsPage, Declarer_ImUndertakenProjects>(
            RowLimit{10, {}},
            {"开始时间", "结束时间", "项目（工程）名称", "立项单位",
             "项目成果质量、创新点、影响（限200字）", "本人主要贡献（限100字）"},
            {5},
            {{"startTime", "2019-01"},
             {"endTime", "2021-12"},
             {"engName", "高档数控机床可靠性提升工程"},
             {"approvalOrg", "工业和信息化部"},
             {"achievements", "平均无故障时间提高一倍"}}),
        listPair<ImUndertakenBasicTechPage, Declarer_ImUndertakenBasicTech>(
            RowLimit{10, {}},
            {"基础工艺项目名称", "立项单位", "职务", "职业（工种）", "本人主要贡献（限100字）"}, {},
            {{"engName", "大型铸件砂型精密造型工艺"},
             {"approvalOrg", "江苏省科学技术厅"},
             {"role", "项目负责人（排名第一）"},
             {"jobType", "铸造工"},
             {"myMainContri", "提出分区冷却方案"}}),
        listPair<ImUndertakenEngPage, Declarer_ImUndertakenEng>(
            RowLimit{10, {}},
            {"开始时间", "结束时间", "项目（工程）名称", "立项单位", "担任职务",
             "参与排名（个人排序/总人数）", "主要成果（限100字）", "本人主要贡献（限100字）"},
            {},
            {{"startTime", "2020-06"},
             {"endTime", "2022-06"},
             {"engName", "航空发动机叶片精密加工工程"},
             {"approvalOrg", "国家国防科技工业局"},
             {"role", "主要参与人（排名第二至第五）"},
             {"ranking", "2/9"},
             {"achievements", "叶片型面精度达到0.02毫米"},
             {"myMainContri", "负责五轴联动加工程序"}}),
        listPair<ImIndepInnProductsPage, Declarer_ImIndepInnProducts>(
            RowLimit{10, {}},
            {"产品名称", "核心技术所处阶段", "2024年销售收入(万元)",
             "2024年销售收入占主营业务收入比例(%)", "产品创新性描述（限100字）"},
            {},
            {{"productName", "高速电主轴"},
             {"coreTechStage", "产业化"},
             {"salesRevenue", "3560.5"},
             {"ratioOfBusiness", "42.75"},
             {"innDesc", "转速达到每分钟四万转"}}),
    };
}

} // namespace

// Takes the function's name, not a call to it. The function sits in an unnamed namespace and so is
// visible only within this source file, which means the registration has to stay here, below the
// definition. Entries added to the returned list need no change to this line.
KEP_REGISTER_LIST_PAIRS(manufacturingPairs)
