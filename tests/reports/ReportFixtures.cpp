/*
 * Builds sample declarations as rows, each a table name with column values, and writes them to
 * database files that reports can read. The builders manufacturing(), specialSupport(), talent()
 * and audit() only return rows in memory; writeDeclaration() checks such rows against
 * declarationTables() and inserts them through KEPStorage. Standing apart, writeSummaryTable()
 * creates a table of its own with a fixed column list. Both writers return false and set *error on
 * failure, so error must not be null.
 */
#include "ReportFixtures.h"

#include "KEPStorage.h"
#include "KEPStorageDefinition.h"

#include <QBuffer>
#include <QImage>
#include <QStringList>

#include <algorithm>

namespace ReportFixtures {

// Paragraphs are numbered from 1 with three digits: label 任职 and 60 paragraphs run from 任职第001段 to
// 任职第060段, so a lost one can be noticed in the output. They are joined without line breaks, which
// leaves all the wrapping to whatever prints the text. Zero paragraphs give an empty text.
QString longText(const QString &label, int paragraphs)
{
    QStringList parts;
    for (int i = 1; i <= paragraphs; ++i) {
        parts << QStringLiteral("%1第%"
                                "2段：围绕关键工艺开展攻关，形成成套技术并在生产线推广应用，显著提"
                                "升了产品质量和生产效率。")
                     .arg(label)
                     .arg(i, 3, 10, QLatin1Char('0'));
    }
    return parts.join(QString());
}

// Encodes a plain rectangle of 60 by 78 pixels at run time, so no picture file is needed. The
// buffer writes into bytes through a pointer, so bytes is declared first and outlives it.
QByteArray photo()
{
    QImage image(60, 78, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

namespace {

// Compares names exactly, case included, although SQLite itself ignores case in table names. Null
// means unknown: writeDeclaration() turns that into an error, and talent() into a main row without
// values.
const KEPTableDef *findTable(const QString &name)
{
    for (const KEPTableDef *def : declarationTables()) {
        if (def->tableName == name) {
            return def;
        }
    }
    return nullptr;
}

// Exact as well, because insertRow() looks values up by exact name: a key differing only in case
// would otherwise leave its column unset without notice.
bool hasColumn(const KEPTableDef &def, const QString &name)
{
    return std::any_of(def.columns.begin(), def.columns.end(),
                       [&](const KEPColumnDef &c) { return c.name == name; });
}

// The person's row is the same for each item except for type_Id. The same number decides in
// manufacturingSingles() and manufacturingLists() which further tables get rows.
QVariantHash manufacturingBasic(int item)
{
    // Keys must match the column names exactly, or writeDeclaration() refuses the row. Figures
    // such as 52.5 are given as text, and the column's kind goes along when they are bound. Four
    // columns get 60 paragraphs each under different labels, so a text printed in the wrong field
    // can be recognized.
    return {
        {"name", "张三"},
        {"idName", "张三"},
        {"time", "2025-03-07 09:15:00"},
        {"enterpriseName", "示范精密制造有限公司"},
        {"entNature", "民营企业及其他"},
        {"departmentName", "北京市经济和信息化局"},
        {"type_Id", item},
        {"sex", "男"},
        {"birthdate", "1980-05-06"},
        {"nationalityArea", "中国"},
        {"nation", "汉族"},
        {"npProvince", "湖南省"},
        {"npCity", "长沙市"},
        {"politicalOutlook", "中共党员"},
        {"idType", "居民身份证"},
        {"idNumber", "110101198005060011"},
        {"ZhengJianZhao", photo()},
        {"mobileNumber", "13800001111"},
        {"officePhone", "010-66668888"},
        {"defenseMobile", "13900002222"},
        {"defensePhone", "010-55557777"},
        {"email", "zhangsan@example.com"},
        {"coreTechnology", "人工智能"},
        {"hiEduLevel", "研究生"},
        {"hiDegree", "博士"},
        {"duties", "总工程师"},
        {"techDuties1", "工程技术"},
        {"techDuties2", "正高级工程师"},
        {"jobType", "数控车工"},
        {"vocSkillLevel", "高级技师"},
        {"advTechMastered1", "精密锻造"},
        {"advTechMastered2", "热处理"},
        {"afterTaxIncome", "52.5"},
        {"workYearsOfField", "18.5"},
        {"specialDeclaration", "否"},
        {"technicalFieldsClassify1", "高端装备"},
        {"technicalFieldsClassify2", "数控机床"},
        {"technicalFieldsClassify3", "五轴联动"},
        {"technicalExpertiseClassify1", "精密加工"},
        {"technicalExpertiseClassify2", "误差补偿"},
        {"technicalExpertiseClassify3", "智能产线"},
        {"baseResume", "长期从事精密加工技术研究。"},
        {"introduction", longText(QStringLiteral("任职"), 60)},
        {"mainStory", longText(QStringLiteral("事迹"), 60)},
        {"mainTechContri", longText(QStringLiteral("贡献"), 60)},
        {"mainTechLevel", longText(QStringLiteral("工艺"), 60)},
        {"avoidance", "是"},
        {"avoidancePersonnel", "李四；某某研究院"},
        {"entOpinion", "申报人技术过硬，同意推荐。"},
    };
}

// The entRecogn value holds two choices parted by a comma; the second, 其他, is spelled out in
// entRecogn_o. The two have to be changed together, or the free text belongs to no choice.
QVariantHash manufacturingEnterprise()
{
    return {
        {"enterpriseName", "示范精密制造有限公司"},
        {"creditCode", "91110000123456789X"},
        {"entNature", "民营企业及其他"},
        {"registrationTime", "2008-08-08"},
        {"entProvince", "北京市"},
        {"entCity", "北京市"},
        {"entArea", "海淀区"},
        {"entContactPerson", "王五"},
        {"entContactPersonMobile", "13700003333"},
        {"entBankOfDeposit", "某银行海淀支行"},
        {"entBankAccountNum", "6222000011112222"},
        {"entAddress", "北京市海淀区示范路1号"},
        {"entZipCode", "100080"},
        {"entGbClassify1", "制造业"},
        {"entGbClassify2", "通用设备制造业"},
        {"entGbClassify3", "金属加工机械制造"},
        {"mainBusiness1", "数控机床"},
        {"mainBusiness2", "刀具"},
        {"mainBusiness3", "检测设备"},
        {"entRecogn", "高新技术企业,其他"},
        {"entRecogn_o", "瞪羚企业"},
        {"entMsCert", "ISO9001"},
        {"entInterCert", "CE认证"},
        {"totalAssest", "12000.5"},
        {"totalProfit", "800.0"},
        {"assetLiabilityRate", "35.2"},
        {"mainIncome", "9000.0"},
        {"rdFee", "700.0"},
        {"rdFundsRatio", "7.8"},
        {"emplNum", "420"},
        {"rdEmplNum", "96"},
        {"entBaseResume", "企业专注高端数控装备。"},
    };
}

// Three rows come with each item, two schools and one employer, and each branch below adds six
// more, so the result has nine whatever the item. Rows are later inserted in the order they have
// here.
QVector<Row> manufacturingLists(int item)
{
    // The first school is named directly; the second is 其他 with its name in
    // nameOfCollegeInChineseOther, so both ways of filling the pair occur. The employer's endTime
    // is the word 至今 instead of a month, so a reader of that column must cope with text that is no
    // date.
    QVector<Row> rows = {
        {"Declarer_ImEduBackground",
         {{"startTime", "1998-09"},
          {"endTime", "2002-07"},
          {"country", "中国"},
          {"nameOfCollegeInChinese", "清华大学"},
          {"professionalField", "机械工程"},
          {"degree", "学士"},
          {"eduLevel", "本科"},
          {"fullTime", "是"}}},
        {"Declarer_ImEduBackground",
         {{"startTime", "2002-09"},
          {"endTime", "2007-07"},
          {"country", "中国"},
          {"nameOfCollegeInChinese", "其他"},
          {"nameOfCollegeInChineseOther", "某某工学院"},
          {"professionalField", "精密制造"},
          {"degree", "博士"},
          {"eduLevel", "研究生"},
          {"fullTime", "是"}}},
        {"Declarer_ImWorkExperience",
         {{"startTime", "2007-08"},
          {"endTime", "至今"},
          {"country", "中国"},
          {"employerChinese", "示范精密制造有限公司"},
          {"positionChinese", "总工程师"},
          {"techDuties1", "工程技术"},
          {"techDuties2", "正高级工程师"},
          {"vocSkillLevel", "高级技师"},
          {"relationWithDeclared", "申报企业"},
          {"fullTime", "是"},
          {"responsibilitiesAndContributions", "主持数控系统研发。"}}},
    };
    if (item == 16) {
        // Declarer_ImPersonHonor gets two rows, one with a plain name and one with 其他 and name_o.
        // The second also has 无 as its ranking, where the others have a fraction such as 1/5.
        rows += {
            {"Declarer_ImEntHonor",
             {{"time", "2021年"},
              {"name", "制造业单项冠军"},
              {"grade", "国家级"},
              {"ranking", "1/1"},
              {"department", "工业和信息化部"}}},
            {"Declarer_ImPersonHonor",
             {{"time", "2019年"},
              {"name", "中国专利奖"},
              {"rank", "金奖"},
              {"grade", "国家级"},
              {"ranking", "1/5"},
              {"department", "国家知识产权局"}}},
            {"Declarer_ImPersonHonor",
             {{"time", "2020年"},
              {"name", "其他"},
              {"rank", "一等奖"},
              {"name_o", "省优秀企业家"},
              {"grade", "省级"},
              {"ranking", "无"},
              {"department", "省人民政府"}}},
            {"Declarer_ImSocialOrgSitu",
             {{"fromTime", "2015-01"},
              {"toTime", "至今"},
              {"orgName", "中国机械工程学会"},
              {"dutiesName", "理事"}}},
            {"Declarer_ImIndepInnProducts",
             {{"productName", "五轴联动加工中心"},
              {"coreTechStage", "产业化"},
              {"salesRevenue", "3200.0"},
              {"ratioOfBusiness", "35.5"},
              {"innDesc", "自主研发数控系统。"}}},
            {"Declarer_ImUndertakenProjects",
             {{"startTime", "2018-01"},
              {"endTime", "2020-12"},
              {"engName", "高档数控机床专项"},
              {"approvalOrg", "工业和信息化部"},
              {"achievements", "形成三项核心技术。"}}},
        };
    } else if (item == 32) {
        // Both honour tables of this branch use 其他 with name_o. Declarer_ImSocialOrgSitu occurs
        // for item 16 as well, but ends there with 至今 and here with a month, 2021-05.
        rows += {
            {"Declarer_ImUndertakenEng",
             {{"startTime", "2017-03"},
              {"endTime", "2019-06"},
              {"engName", "智能产线示范工程"},
              {"approvalOrg", "科学技术部"},
              {"role", "项目负责人（排名第一）"},
              {"ranking", "1/9"},
              {"achievements", "建成示范产线。"},
              {"myMainContri", "总体方案设计。"}}},
            {"Declarer_ImPatentSoftwareCopr",
             {{"type", "专利"},
              {"name", "一种误差补偿方法"},
              {"sno", "ZL201810000001.1"},
              {"approvalYear", "2020年"},
              {"ranking", "1/3"},
              {"usage", "已在三条产线应用。"}}},
            {"Declarer_ImStandardsSetting",
             {{"name", "数控机床精度检验"},
              {"sno", "GB/T 00001-2021"},
              {"grade", "国家标准"},
              {"approvalYear", "2021年"},
              {"ranking", "2/7"}}},
            {"Declarer_ImEngTechHonor",
             {{"time", "2022年"},
              {"name", "其他"},
              {"name_o", "全国技术能手"},
              {"rank", "特等奖"},
              {"grade", "国家级"},
              {"ranking", "1/1"},
              {"department", "人力资源社会保障部"}}},
            {"Declarer_ImOrtherHonor",
             {{"time", "2016年"},
              {"name", "其他"},
              {"name_o", "五一劳动奖章"},
              {"grade", "省级"},
              {"ranking", "1/1"},
              {"department", "省总工会"}}},
            {"Declarer_ImSocialOrgSitu",
             {{"fromTime", "2016-05"},
              {"toTime", "2021-05"},
              {"orgName", "机床工具工业协会"},
              {"dutiesName", "专家委员"}}},
        };
    } else {
        // Any item other than 16 and 32 lands here, 64 included. The honours have plain names and
        // leave name_o unset. Two tables are shared with item 32, Declarer_ImStandardsSetting and
        // Declarer_ImOrtherHonor, but with different values, so a mix-up of the two samples would
        // show.
        rows += {
            {"Declarer_ImUndertakenBasicTech",
             {{"engName", "精密锻造工艺攻关"},
              {"approvalOrg", "工业和信息化部"},
              {"role", "项目负责人（排名第一）"},
              {"jobType", "锻造工"},
              {"myMainContri", "工艺路线设计。"}}},
            {"Declarer_ImImportantPatent",
             {{"name", "一种锻件热处理方法"},
              {"sno", "ZL201910000002.2"},
              {"approvalYear", "2021年"},
              {"ranking", "1/4"},
              {"usage", "批量应用于航空锻件。"}}},
            {"Declarer_ImStandardsSetting",
             {{"name", "锻件超声检测"},
              {"sno", "JB/T 00002-2020"},
              {"grade", "行业标准"},
              {"approvalYear", "2020年"},
              {"ranking", "1/5"}}},
            {"Declarer_ImBasicTechHonor",
             {{"time", "2018年"},
              {"name", "全国技能大赛"},
              {"rank", "金牌"},
              {"grade", "国家级"},
              {"ranking", "1/30"},
              {"department", "人力资源社会保障部"}}},
            {"Declarer_ImOrtherHonor",
             {{"time", "2017年"},
              {"name", "劳动模范"},
              {"grade", "市级"},
              {"ranking", "无"},
              {"department", "市人民政府"}}},
            {"Declarer_ImTalentCulti",
             {{"apprenticeName", "赵六"}, {"jointProjAchiIntroduction", "共同完成锻造工艺改进。"}}},
        };
    }
    return rows;
}

// These rows are there even when the lists are left empty, one for each table. The person and the
// enterprise come with each item; 16 adds two tables and 64 adds one, which makes 4 rows for 16, 2
// for 32 and 3 for 64.
QVector<Row> manufacturingSingles(int item)
{
    QVector<Row> rows = {{"Declarer_ImBasicInfo", manufacturingBasic(item)},
                         {"Declarer_ImEntInfo", manufacturingEnterprise()}};
    if (item == 16) {
        // The values of totalAssest1 to totalAssest3 end in .1, .2 and .3, so a figure printed in
        // the wrong column gives itself away. Columns not named here are bound without a value.
        rows += {
            {"Declarer_ImEntEconomic",
             {{"totalAssest1", "10000.1"},
              {"totalAssest2", "11000.2"},
              {"totalAssest3", "12000.3"},
              {"netAssest1", "6000.0"},
              {"netProfit3", "900.9"},
              {"annualTax3", "300.3"},
              {"emplNum3", "420"},
              {"isOverseasBranch", "是"},
              {"overseasNum", "12"},
              {"overseasDevNum", "5"}}},
            {"Declarer_ImEntRdIpr",
             {{"emplNum", "420"},
              {"rdEmplNum", "96"},
              {"rdFee", "700.0"},
              {"rdFeeRatio", "7.8"},
              {"rdLevel", "国家级"},
              {"expNum", "15"},
              {"validPatentNum", "88"},
              {"inventPatentNum", "31"},
              {"softwareCrNum", "12"},
              {"standardNum", "6"}}},
        };
    }
    // This tests for 64 itself, while manufacturingLists() uses a plain else: an item that is none
    // of 16, 32 and 64 gets the lists of 64 but not this row.
    if (item == 64) {
        rows += {{"Declarer_ImSkillMasterStudio",
                  {{"HasSkillsMasterStudio", "是"},
                   {"studioName", "张三技能大师工作室"},
                   {"studioLocation", "北京市海淀区"},
                   {"studioArea", "320.50"},
                   {"basicFacilities", "五轴加工中心两台。"},
                   {"mainWorkDirections", "精密锻造。"},
                   {"workPlan", "三年培养高技能人才二十名。"},
                   {"fundUtilizationPlan", "设备更新。"},
                   {"entSupportSitu", "提供场地与经费。"}}}};
    }
    return rows;
}

} // namespace

// With Lists::Filled, item 16 gives 4 + 9 = 13 rows, 32 gives 2 + 9 = 11 and 64 gives 3 + 9 = 12.
// With Lists::Empty only the first number remains.
QVector<Row> manufacturing(int item, Lists lists)
{
    QVector<Row> rows = manufacturingSingles(item);
    if (lists == Lists::Filled) {
        rows += manufacturingLists(item);
    }
    return rows;
}

// Three rows come in either case; filled lists add seven more, ten in all.
QVector<Row> specialSupport(Lists lists)
{
    // The two type numbers are integers among the texts, 12288 and 4096 in decimal. The texts
    // differ in length, 12 paragraphs in baseResume and 60 in aimAndPlan. Setting totalAssest1 and
    // totalAssest3 without a totalAssest2 leaves a gap in a numbered series.
    QVector<Row> rows = {
        {"Declarer_TeltBasicInfo",
         {{"name", "李雷"},
          {"idName", "李雷"},
          {"time", "2025-04-18 10:00:00"},
          {"enterpriseName", "芯创微电子有限公司"},
          {"departmentName", "上海市科学技术委员会"},
          {"type_Id", 0x3000},
          {"subType", "集成电路人才"},
          {"subType_Id", 0x1000},
          {"sex", "男"},
          {"birthdate", "1985-01-02"},
          {"nationalityArea", "中国"},
          {"nation", "汉族"},
          {"npProvince", "江苏省"},
          {"npCity", "南京市"},
          {"politicalOutlook", "群众"},
          {"idType", "居民身份证"},
          {"idNumber", "320102198501020013"},
          {"ZhengJianZhao", photo()},
          {"officePhone", "021-12345678"},
          {"mobileNumber", "13600004444"},
          {"email", "lilei@example.com"},
          {"hiEduLevel", "研究生"},
          {"hiDegree", "博士"},
          {"duties", "董事长"},
          {"techDuties1", "工程技术"},
          {"techDuties2", "高级工程师"},
          {"technicalFieldsClassify1", "电子信息"},
          {"technicalFieldsClassify2", "集成电路"},
          {"technicalFieldsClassify3", "芯片设计"},
          {"technicalExpertiseClassify1", "模拟电路"},
          {"technicalExpertiseClassify2", "射频"},
          {"technicalExpertiseClassify3", "封装"},
          {"baseResume", longText(QStringLiteral("创业"), 12)},
          {"aimAndPlan", longText(QStringLiteral("规划"), 60)},
          {"avoidance", "是"},
          {"avoidancePersonnel", "韩梅梅；某某大学"}}},
        {"Declarer_TeltEntInfo",
         {{"enterpriseName", "芯创微电子有限公司"},
          {"creditCode", "91310000765432109Y"},
          {"entNature", "民营企业"},
          {"registrationTime", "2016-06-01"},
          {"registeredCapital", "5000.0"},
          {"registeredAddress", "上海市浦东新区张江路88号"},
          {"entProvince", "上海市"},
          {"entCity", "上海市"},
          {"entArea", "浦东新区"},
          {"entWebsite", "www.example.com"},
          {"latestValuation", "80000.0"},
          {"legalPerson", "李雷"},
          {"entIdentity", "主要创办人"},
          {"entStockOption", "35.5"},
          {"stockRanking", "3"},
          {"chineseEnterprise", "是"},
          {"stage", "成长期"},
          {"entGbClassify1", "制造业"},
          {"entGbClassify2", "计算机、通信和其他电子设备制造业"},
          {"entGbClassify3", "集成电路制造"},
          {"entTechFieldsClassify1", "芯片设计"},
          {"entContactPerson", "韩梅梅"},
          {"entContactPersonMobile", "13500005555"},
          {"shareholderType1", "自然人"},
          {"shareholderType2", "境内"},
          {"shareholdRatio", "51.0"},
          {"listedcomParti", "否"},
          {"investInstituParti", "是"},
          {"investInstituPartiRatio", "20.0"},
          {"financingStage", "B轮"},
          {"alreadyInvested", "30000.0"},
          {"investInstiName", "某某创投"},
          {"emplNum", "150"},
          {"devNum", "90"},
          {"inventPatentNum", "25"},
          {"softwareCrNum", "8"},
          {"aniPlantsNewNum", "0"},
          {"rdInstiLevel", "省级"},
          {"totalAssest1", "20000.1"},
          {"totalAssest3", "26000.3"},
          {"income2", "9000.2"},
          {"growthRate3", "18.8"},
          {"rdFundsRatio3", "22.2"},
          {"foundingTeamBackground", "创始团队来自国际知名芯片企业。"}}},
        {"Declarer_TeltEntrProject",
         {{"projectName", "高性能射频芯片"},
          {"isTechOwner", "是"},
          {"techSource", "自有"},
          {"projTechFieldsClassify1", "电子信息"},
          {"projTechFieldsClassify2", "集成电路"},
          {"projTechFieldsClassify3", "射频芯片"},
          {"frontierField", "集成电路（EDA）"},
          {"projectResume", "项目面向5G通信。"}}},
    };
    if (lists == Lists::Empty) {
        return rows;
    }
    // The first school has an ordinary name and yet a text in nameOfCollegeInChineseOther, which
    // says of itself that it must not be printed. For the second school, 其他 makes the same column
    // count. Together they show whether a report looks at the choice before it takes the free
    // text.
    rows += {
        {"Declarer_EducationBackground",
         {{"startTime", "2003-09"},
          {"endTime", "2007-07"},
          {"country", "中国"},
          {"nameOfCollegeInChinese", "北京大学"},
          {"nameOfCollegeInChineseOther", "不应打印的名称"},
          {"professionalField", "微电子"},
          {"degree", "学士"},
          {"eduLevel", "本科"},
          {"fullTime", "是"}}},
        {"Declarer_EducationBackground",
         {{"startTime", "2007-09"},
          {"endTime", "2012-07"},
          {"country", "美国"},
          {"nameOfCollegeInChinese", "其他"},
          {"nameOfCollegeInChineseOther", "某某理工学院"},
          {"professionalField", "电子工程"},
          {"degree", "博士"},
          {"eduLevel", "研究生"},
          {"fullTime", "是"}}},
        {"Declarer_WorkExperience",
         {{"startTime", "2012-08"},
          {"endTime", "2016-05"},
          {"country", "美国"},
          {"employerChinese", "某某半导体公司"},
          {"positionChinese", "首席工程师"},
          {"responsibilitiesAndContributions", "负责射频前端设计。"},
          {"fullTime", "是"}}},
        {"Declarer_TeltPersonHonor",
         {{"time", "2023年"},
          {"honorname", "科技创新创业人才"},
          {"department", "科学技术部"},
          {"ranking", "1/1"},
          {"resume", "表彰芯片创业成果。"}}},
        {"Declarer_TeltCoreTech",
         {{"name", "低噪声放大电路"},
          {"sno", "ZL202010000003.3"},
          {"type", "专利"},
          {"obtainTime", "2021年"},
          {"source", "自有"},
          {"usage", "用于主力产品。"}}},
        {"Declarer_TeltEnterpriseProduct",
         {{"name", "射频前端模组"},
          {"stage", "产业化"},
          {"salesRevenue", "6000.0"},
          {"globalMarketShare", "3.5"},
          {"domesticMarketShare", "12.5"},
          {"detail", "集成度高。"}}},
        {"Declarer_TeltEntHonor",
         {{"time", "2022年"}, {"name", "专精特新“小巨人”企业"}, {"department", "工业和信息化部"}}},
    };
    return rows;
}

// Item 1 selects the main table Declarer_ChuangXin, 2 selects Declarer_ChuangYe and any other
// number Declarer_QingNian. The remaining rows differ only in the number kept in the registration.
// The result has twelve rows, with no switch for empty lists.
QVector<Row> talent(int item)
{
    const QVariantHash registration = {
        {"ShenBaoRenXingMing", "韩梅梅"}, {"QiYeMingCheng", "启明科技有限公司"},
        {"ShenBaoSheng", "浙江省"},       {"ShenBaoShi", "杭州市"},
        {"ShenBaoQu", "西湖区"},          {"ChuangJianShiJian", "2025-02-14 08:30:00"},
        {"ShenBaoLeiXingBianMa", item}};
    // A pool of values for the three main tables, not yet a row. Where idType, specialDetail or
    // previousEmployerType is 其他, the column with its free text is filled too.
    const QVariantHash person = {{"idName", "韩梅梅"},
                                 {"name", "韩梅梅"},
                                 {"time", "2025-02-14 08:30:00"},
                                 {"enterprieName", "启明科技有限公司"},
                                 {"departmentName", "启明科技有限公司"},
                                 {"departmentProvince", "浙江省"},
                                 {"departmentCity", "杭州市"},
                                 {"departmentArea", "西湖区"},
                                 {"sex", "女"},
                                 {"birthdate", "1988-07-20"},
                                 {"idType", "其他"},
                                 {"idTypeDetail", "外国护照"},
                                 {"dateOfStartingToWork", "2010-07"},
                                 {"specialDeclaration", "是"},
                                 {"specialDetail", "其他"},
                                 {"specialDetailOther", "突出贡献"},
                                 {"previousEmployerType", "其他"},
                                 {"previousEmployerTypeDetail", "国际组织"},
                                 {"workAim", "三年内建成研发中心。"},
                                 {"recommendedReason", "业绩突出。"},
                                 {"ZhengJianZhao", photo()},
                                 {"foundingTeamBackground", "团队来自海外。"}};
    const QString main = item == 1   ? QStringLiteral("Declarer_ChuangXin")
                         : item == 2 ? QStringLiteral("Declarer_ChuangYe")
                                     : QStringLiteral("Declarer_QingNian");
    // The three main tables share most columns; each takes the ones it has.
    QVariantHash mainValues;
    // The pool is cut down first because writeDeclaration() refuses a column that the table lacks.
    // A key that fits none of the tables is dropped here without an error, so a misspelt one shows
    // only as an unset column. If the table itself is unknown, mainValues stays empty and
    // writeDeclaration() reports the table.
    const KEPTableDef *def = findTable(main);
    for (auto it = person.constBegin(); it != person.constEnd(); ++it) {
        if (def && hasColumn(*def, it.key())) {
            mainValues.insert(it.key(), it.value());
        }
    }
    // Schools and employers come in pairs with opposite fullTime values, so a report that
    // separates them finds one row for each side. The words differ by table, 是 and 否 for schools
    // but 全职 and 兼职 for employers, so a condition can't be carried over from one to the other.
    return {
        {"KEP_Table_Registration", registration},
        {main, mainValues},
        {"QMCY_Table_QiYeXinXi",
         {{"QiYeMingCheng", "启明科技有限公司"}, {"JinSanNianYingShou1", "100.1"}}},
        {"Declarer_EducationBackground",
         {{"startTime", "2000-09"},
          {"endTime", "2004-07"},
          {"nameOfCollegeInChinese", "浙江大学"},
          {"fullTime", "是"}}},
        {"Declarer_EducationBackground",
         {{"startTime", "2006-09"},
          {"endTime", "2008-07"},
          {"nameOfCollegeInChinese", "在职研修学院"},
          {"fullTime", "否"}}},
        {"Declarer_WorkExperience",
         {{"startTime", "2008-08"},
          {"endTime", "2015-01"},
          {"employerChinese", "海外研究所"},
          {"fullTime", "全职"}}},
        {"Declarer_WorkExperience",
         {{"startTime", "2015-02"},
          {"endTime", "至今"},
          {"employerChinese", "兼职顾问公司"},
          {"fullTime", "兼职"}}},
        {"Declarer_Paper", {{"titleChinese", "高效催化研究"}, {"journal", "某某学报"}}},
        {"Declarer_Paper", {{"titleChinese", "新型材料研究"}, {"journal", "某某通讯"}}},
        {"Declarer_Award", {{"time", "2020年"}, {"name", "青年科技奖"}}},
        {"Enterprise_Product", {{"name", "智能传感器"}}},
        {"KEP_Table_HaiWaiChuangYeJingLi",
         {{"KaiShiShiJian", "2012-01"},
          {"JieShuShiJian", "2014-12"},
          {"GongZuoDanWeiZhongWen", "硅谷初创公司"}}},
    };
}

// Two people in one table, where the other builders describe one person each. The first repeats
// the name, enterprise and number of the person in specialSupport().
QVector<Row> audit()
{
    return {
        {"KEP_Table_Audit_Declarer",
         {{"YouXiaoZhengJianXingMing", "李雷"},
          {"enterpriseName", "芯创微电子有限公司"},
          {"ZhengJianHao", "320102198501020013"},
          {"ShenBaoZiLeiXingMingCheng", "集成电路人才"}}},
        {"KEP_Table_Audit_Declarer",
         {{"YouXiaoZhengJianXingMing", "韩梅梅"},
          {"enterpriseName", "智算科技有限公司"},
          {"ZhengJianHao", "330106198703030022"},
          {"ShenBaoZiLeiXingMingCheng", "人工智能人才"}}},
    };
}

namespace {

// Names each column of the definition, not just those in values: for columns a and b the statement
// is INSERT INTO "t" ("a","b") VALUES (?,?). A key missing from values yields an invalid QVariant
// that is bound all the same, so a column's default doesn't come into play. Keys without a column
// would pass unnoticed, so the caller has to check them first.
void insertRow(KEPStorage &storage, const KEPTableDef &def, const QVariantHash &values)
{
    QStringList names;
    QStringList marks;
    for (const KEPColumnDef &column : def.columns) {
        names << QLatin1Char('"') + column.name + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    // A single arg() call with three texts fills the places in one pass, so a percent sign in a
    // name isn't taken for another place.
    const QString sql =
        QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
            .arg(def.tableName, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    KEPStatement statement(storage.handle(), sql.toUtf8());
    // SQLite counts parameters from 1, the vector from 0. Names, marks and values all follow the
    // order of def.columns, which ties each value to its column.
    for (int i = 0; i < def.columns.size(); ++i) {
        statement.bind(i + 1, def.columns.at(i).kind, values.value(def.columns.at(i).name));
    }
    statement.stepDone();
}

} // namespace

// Each row is checked and then inserted before the next one is looked at. When a later row is
// refused, the earlier ones have already been inserted, so a false result doesn't mean an
// untouched file. Errors thrown as std::exception end here as their text.
bool writeDeclaration(const QString &path, const QVector<Row> &rows, QString *error)
{
    try {
        // The order matters: insertRow() names each column of the definition, so the file must be
        // open and its schema in step before the first row. The storage is owned here and
        // destroyed on each way out, early returns and exceptions included.
        std::unique_ptr<KEPStorage> storage = initStorage(path);
        storage->open(KEPOpenMode::ReadWrite);
        storage->syncSchema();
        for (const Row &row : rows) {
            const KEPTableDef *def = findTable(row.table);
            if (!def) {
                *error = QStringLiteral("no table ") + row.table;
                return false;
            }
            for (auto it = row.values.constBegin(); it != row.values.constEnd(); ++it) {
                if (!hasColumn(*def, it.key())) {
                    *error = row.table + QStringLiteral(" has no column ") + it.key();
                    return false;
                }
            }
            insertRow(*storage, *def, row.values);
        }
        return true;
    } catch (const std::exception &e) {
        *error = QString::fromUtf8(e.what());
        return false;
    }
}

// Unlike writeDeclaration(), this doesn't check the keys: those outside the column list are
// ignored, and missing ones are bound as invalid QVariants. Without any rows it still creates the
// table and returns true.
bool writeSummaryTable(const QString &path, const QVector<QVariantHash> &rows, QString *error)
{
    // The order counts, because the INSERT below names no columns: parameter i + 1 belongs to
    // columns.at(i). The names enter the SQL without quotes, so a new one must not be a reserved
    // word or contain a space.
    static const QStringList columns = {"type",
                                        "name",
                                        "sex",
                                        "birthdate",
                                        "nation",
                                        "politicalOutlook",
                                        "hiEduLevel",
                                        "hiDegree",
                                        "enterprise",
                                        "duties",
                                        "techDuties2",
                                        "jobType",
                                        "vocSkillLevel",
                                        "technicalFieldsClassify1",
                                        "technicalFieldsClassify2",
                                        "technicalFieldsClassify3",
                                        "workYearsOfField",
                                        "idNumber",
                                        "entProvince",
                                        "entCity",
                                        "entArea"};
    try {
        std::unique_ptr<KEPStorage> storage = initStorage(path);
        storage->open(KEPOpenMode::ReadWrite);
        storage->syncSchema();
        // The join puts TEXT between the names and the pattern adds the last one: type and name
        // alone would give (type TEXT, name TEXT). There is no IF NOT EXISTS, so the file at path
        // must not have this table yet.
        storage->exec(QStringLiteral("CREATE TABLE Declarer (%1 TEXT)")
                          .arg(columns.join(QStringLiteral(" TEXT, ")))
                          .toUtf8());
        for (const QVariantHash &values : rows) {
            QStringList marks;
            for (int i = 0; i < columns.size(); ++i) {
                marks << QStringLiteral("?");
            }
            // Each row gets a new statement with 21 marks for the 21 columns; SQLite refuses an
            // INSERT without column names when the counts differ.
            KEPStatement statement(storage->handle(),
                                   QStringLiteral("INSERT INTO Declarer VALUES (%1)")
                                       .arg(marks.join(QLatin1Char(',')))
                                       .toUtf8());
            for (int i = 0; i < columns.size(); ++i) {
                statement.bind(i + 1, KEPColumnKind::Text, values.value(columns.at(i)));
            }
            statement.stepDone();
        }
        return true;
    } catch (const std::exception &e) {
        *error = QString::fromUtf8(e.what());
        return false;
    }
}

} // namespace ReportFixtures
