/*
 * Describes six list pages as data for a shared runner: the page class, the record class behind
 * it, the row limit, the column captions and one sample row of field values. A pair may also state
 * which fields the list shows differently from the stored text, and how the declaration is
 * prepared before the page is built. The pairs for honours, education and work experience are
 * gathered in one function, which is handed to the runner by the registration at the end, so
 * another list is added as one more entry in that vector.
 */
#include "KEPListPairRunner.h"

#include "ImBasicTechHonorPage.h"
#include "ImEduBackgroudPage.h"
#include "ImEngTechHonorPage.h"
#include "ImOrtherHonorPage.h"
#include "ImPersonHonorPage.h"
#include "ImWorkExperiencePage.h"

using namespace KEPPageTest;

namespace {

// Captions are matched by position, so their order is that of the table's columns. The first three
// honour pairs take the list as it stands; the fourth takes a copy with one caption changed.
const QStringList kHonourCaptions = {"类型", "获奖时间", "荣誉获奖名称", "其他荣誉奖项名称",
                                     "级别", "排名",     "颁发部门"};

// Builds the preparation step for a pair: a function that registers the given item under plan 8 in
// whatever declaration it is later handed. Nothing is registered when this is called.
std::function<void(Declaration &)> registered(qint64 item)
{
    // The item is captured by value because the returned function outlives this call and its
    // parameter.
    return [item](Declaration &declaration) {
        declaration.registerItem(8, item, QStringLiteral("李明"));
    };
}

// The honour and award lists, and the education and work-experience lists.
QVector<ListPair> honourAndPersonalPairs()
{
    // Sample values are strings, so the attachment's bytes are turned into text once and shared by
    // the two lists that have an attachment.
    const QString pdf = QString::fromUtf8(pdfBytes());
    // A copy, so that the change below leaves the captions of the other honour lists alone.
    QStringList personCaptions = kHonourCaptions;
    // Index 2 is the name column, the third caption: here it reads 荣誉奖项名称 instead of 荣誉获奖名称.
    personCaptions[2] = QStringLiteral("荣誉奖项名称");
    // Where a sample has a class in rank, shownAs gives the joined text the list must show, such
    // as 国家技术发明奖 with 一等奖 as 国家技术发明奖/一等奖. The stored name stays without the class. The pairs
    // without shownAs have no such joined field.
    return {
        listPair<ImBasicTechHonorPage, Declarer_ImBasicTechHonor>(
            RowLimit{5, {}}, kHonourCaptions, {},
            {{"honorType", "奖项"},
             {"time", "2020年"},
             {"name", "国家技术发明奖"},
             {"grade", ""},
             {"ranking", "1/3"},
             {"department", "中华人民共和国国务院"},
             {"rank", "一等奖"}})
            .shownAs({{"name", "国家技术发明奖/一等奖"}})
            .preparedBy(registered(64)),
        listPair<ImEngTechHonorPage, Declarer_ImEngTechHonor>(
            RowLimit{5, {}}, kHonourCaptions, {},
            {{"honorType", "奖项"},
             {"time", "2019年"},
             {"name", "国家自然科学奖"},
             {"grade", ""},
             {"ranking", "2/5"},
             {"department", "中华人民共和国国务院"},
             {"rank", "二等奖"}})
            .shownAs({{"name", "国家自然科学奖/二等奖"}})
            .preparedBy(registered(32)),
        listPair<ImOrtherHonorPage, Declarer_ImOrtherHonor>(RowLimit{5, {}}, kHonourCaptions, {},
                                                            {{"honorType", "荣誉"},
                                                             {"time", "2018年"},
                                                             {"name", "全国五一劳动奖章"},
                                                             {"grade", "国家级"},
                                                             {"department", "中华全国总工会"}})
            .preparedBy(registered(64)),
        listPair<ImPersonHonorPage, Declarer_ImPersonHonor>(RowLimit{5, {}}, personCaptions, {},
                                                            {{"honorType", "奖项"},
                                                             {"time", "2021年"},
                                                             {"name", "国家最高科学技术奖"},
                                                             {"grade", ""},
                                                             {"ranking", "无"},
                                                             {"department", "中华人民共和国国务院"},
                                                             {"rank", "获得者"}})
            .shownAs({{"name", "国家最高科学技术奖/获得者"}})
            .preparedBy(registered(16)),
        listPair<ImEduBackgroudPage, Declarer_ImEduBackground>(
            RowLimit{10, {}},
            {"开始时间", "结束时间", "所在国家（地区）", "院校名称", "院校名称（英文）", "专业领域",
             "学位", "学历", "导师", "是否为全日制", "实践情况（200字以内）", "选择高校（院）",
             "校（院）名称（中文）-其他", "附件"},
            {8, 10, 11, 12},
            {{"startTime", "2015-09"},
             {"endTime", "2019-07"},
             {"country", "中国"},
             {"nameOfCollegeInChinese", "清华大学"},
             {"nameOfCollegeInEnglish", "Tsinghua University"},
             {"professionalField", "数学"},
             {"degree", "学士"},
             {"eduLevel", "本科"},
             {"fullTime", "是"},
             {"FuJianMingCheng", "学位证书.pdf"},
             {"FuJianShuJu", pdf}})
            .preparedBy(registered(64)),
        listPair<ImWorkExperiencePage, Declarer_ImWorkExperience>(
            RowLimit{99999999, {}},
            {"开始时间", "结束时间", "所在国家（地区）", "工作单位", "工作单位（英文）",
             "与申报企业关系", "担任职务", "担任职务（英文）", "相当于国内职务", "专业技术职务1",
             "专业技术职务2", "职称", "职业资格（技能）等级", "主要职责（限50字）", "是否全职",
             "附件"},
            {4, 7, 8, 11},
            {{"startTime", "2019-08"},
             {"endTime", "至今"},
             {"country", "中国"},
             {"employerChinese", "精工机械有限公司"},
             {"relationWithDeclared", "无关系"},
             {"positionChinese", "车间主任"},
             {"techDuties1", "工程技术人员"},
             {"techDuties2", "高级工程师"},
             {"vocSkillLevel", "高级技师"},
             {"responsibilitiesAndContributions", "负责精密加工工艺"},
             {"fullTime", "全职"},
             {"FuJianMingCheng", "聘用证明.pdf"},
             {"FuJianShuJu", pdf}})
            .preparedBy(registered(64)),
    };
}

} // namespace

KEP_REGISTER_LIST_PAIRS(honourAndPersonalPairs)
