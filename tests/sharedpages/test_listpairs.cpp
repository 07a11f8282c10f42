/*
 * Builds one list of page and record pairs and uses it twice: the list is registered for the
 * common list-page tests, and the caption test here walks it too. Each pair ties a page type to
 * its record type, a row limit, the table captions and sample field values. The caption test takes
 * one row per pair, makes that pair's page at a fixed size and compares its column widths with
 * what the header asks for. Rows carry an index into the list, so the list must come out in the
 * same order each time it is built.
 */
#include "KEPAutoTableWidget.h"
#include "KEPBaseData.h"
#include "KEPListPairRunner.h"
#include "SharedEduBackgroudPage.h"
#include "SharedListPages.h"

#include <QHeaderView>
#include <QtTest>

using KEPPageTest::listPair;
using KEPPageTest::RowLimit;

namespace {

const QString kPdf = QStringLiteral("%PDF-1.4 证明材料");

// Given to both the work experience and the overseas venture pair below. The listed names are the
// record types of those two pairs, so a further pair under this limit needs its record type added
// here as well.
const RowLimit kWorkLimit{
    15,
    {QStringLiteral("KEP_Table_HaiWaiChuangYeJingLi"), QStringLiteral("Declarer_WorkExperience")}};
// Shared by the paper, book, research report and invitation report pairs, whose record types are
// the four names. Patents also have the number 10 but take a limit of their own with an empty name
// list, so they stay apart from these.
const RowLimit kPublicationLimit{10,
                                 {QStringLiteral("Declarer_Paper"), QStringLiteral("Declarer_Book"),
                                  QStringLiteral("Declarer_ResearchReport"),
                                  QStringLiteral("Declarer_InvitationReport")}};

// A university of China whose English name the base data knows.
QPair<QString, QString> knownUniversity()
{
    const KEPBaseData *data = KEPBaseData::getData();
    // Takes the first name that has an English counterpart. Both strings must be non-empty, since
    // one without the other would leave half of the education sample blank.
    for (const QString &name : data->getUniversitys(QStringLiteral("中国"))) {
        const QString english = data->getUniversityEnglishName(name);
        if (!name.isEmpty() && !english.isEmpty()) {
            return {name, english};
        }
    }
    // With no match both strings are empty, and the education pair is still built, with its two
    // college fields empty.
    return {};
}

QVector<KEPPageTest::ListPair> sharedPairs()
{
    // Looked up at run time rather than written out, so that the Chinese and English college names
    // in the education sample agree with the base data. The lookup is repeated on each call of
    // this function.
    const QPair<QString, QString> university = knownUniversity();
    // Sample values stand in the order of the captions. The attachment bytes in FuJianShuJu are
    // the exception: they come last and have no caption, so work experience has 11 captions but 12
    // values. A column added to a page needs both its caption and its sample value here, at
    // matching places.
    return {
        listPair<SharedWorkAchievementsPage, Declarer_WorkAchievements>(
            RowLimit{99999999, {}},
            {"开始时间", "结束时间", "项目名称", "项目来源", "完成人排序", "项目成果", "个人贡献"},
            {},
            {{"startTime", "2018-01-01"},
             {"endTime", "2020-12-31"},
             {"name", "高速主轴研制"},
             {"source", "省科技厅"},
             {"ranking", "2/5"},
             {"outcomes", "样机两台"},
             {"contributions", "主持结构设计"}}),
        listPair<SharedWorkExperiencePage, Declarer_WorkExperience>(
            kWorkLimit,
            {"开始时间", "结束时间", "所在国家（地区）", "工作单位（中文）", "工作单位（英文）",
             "担任职务（中文）", "担任职务（英文）", "相当于国内职务", "职务职责和贡献", "兼职情况",
             "附件"},
            {},
            {{"startTime", "2015-07-01"},
             {"endTime", "至今"},
             {"country", "美国"},
             {"employerChinese", "某某大学"},
             {"employerEnglish", "Some University"},
             {"positionChinese", "研究员"},
             {"positionEnglish", "Researcher"},
             {"XiangDangYuGuoNeiZhiWu", "教授"},
             {"responsibilitiesAndContributions", "负责实验室"},
             {"fullTime", "全职"},
             {"FuJianMingCheng", "工作证明.pdf"},
             {"FuJianShuJu", kPdf}}),
        listPair<SharedHaiWaiChuangYeJingLiPage, KEP_Table_HaiWaiChuangYeJingLi>(
            kWorkLimit, KEPPageTest::overseasVentureCaptions(), {},
            KEPPageTest::overseasVentureSample()),
        listPair<SharedBookPage, Declarer_Book>(kPublicationLimit,
                                                {"著作名称（中文）", "著作名称（英文）", "出版年份",
                                                 "作者排序（排序/总人数）", "出版社", "出版地"},
                                                {},
                                                {{"titleChinese", "机械设计"},
                                                 {"titleEnglish", "Machine Design"},
                                                 {"time", "2020年"},
                                                 {"ranking", "1/3"},
                                                 {"publisher", "机械工业出版社"},
                                                 {"placeOfPublication", "北京"}}),
        listPair<SharedResearchReportPage, Declarer_ResearchReport>(
            kPublicationLimit,
            {"报告题目(中文)", "报告题目（英文）", "完成年份", "作者排序（排序/总人数）"}, {},
            {{"titleChinese", "轴承寿命研究"},
             {"titleEnglish", "Bearing Life"},
             {"time", "2019年"},
             {"ranking", "2/2"}}),
        listPair<SharedPaperPage, Declarer_Paper>(
            kPublicationLimit,
            {"论文题目（中文）", "论文题目（英文）", "卷（期）（年）", "作者排序（排序/总人数）",
             "期刊名称", "起始页码", "结束页码", "影响因子", "引用数"},
            {},
            {{"titleChinese", "齿轮噪声分析"},
             {"titleEnglish", "Gear Noise"},
             {"time", "2021年"},
             {"ranking", "2*/5"},
             {"journal", "机械工程学报"},
             {"startPageNumber", "12"},
             {"endPageNumber", "20"},
             {"impactFactor", "3.5"},
             {"timesCited", "10"}}),
        listPair<SharedInvitationReportPage, Declarer_InvitationReport>(
            kPublicationLimit,
            {"报告题目（中文）", "报告题目（英文）", "报告年份", "作者排序（排序/总人数）",
             "会议名称", "地点"},
            {},
            {{"titleChinese", "智能制造展望"},
             {"titleEnglish", "Smart Manufacturing"},
             {"time", "2022年"},
             {"ranking", "1/1"},
             {"conferenceName", "制造业大会"},
             {"conferenceVenue", "上海"}}),
        listPair<SharedPatentPage, Declarer_Patent>(RowLimit{10, {}},
                                                    {"专利名称（中文）", "专利名称（英文）",
                                                     "专利号", "专利人排序（个人排序/总人数）",
                                                     "批准年份", "专利情况和个人主要贡献"},
                                                    {},
                                                    {{"nameChinese", "一种主轴"},
                                                     {"nameEnglish", "A Spindle"},
                                                     {"number", "ZL201910000000.1"},
                                                     {"ranking", "1/3"},
                                                     {"time", "2019年"},
                                                     {"detail", "已授权，第一发明人"}}),
        listPair<SharedAwardPage, Declarer_Award>(
            RowLimit{5, {}},
            {"获奖年份", "获奖名称", "颁奖部门", "获奖排序", "奖项重要性和个人主要贡献"}, {},
            {{"time", "2018年"},
             {"name", "科技进步奖"},
             {"department", "省政府"},
             {"ranking", "3/9"},
             {"detail", "省级一等奖"}}),
        listPair<SharedEnterpriseHonorPage, Enterprise_Honor>(
            RowLimit{5, {}}, {"获得时间", "荣誉/资质名称", "颁发部门"}, {},
            {{"time", "2017年"}, {"name", "高新技术企业/省级"}, {"department", "科技厅"}}),
        listPair<SharedEnterpriseProductPage, Enterprise_Product>(
            RowLimit{5, {}},
            {"产品名称", "核心技术所处阶段", "2024年销售收入（万元）", "全球市场占有率",
             "国内市场占有率", "产品创新性描述"},
            {},
            {{"name", "数控机床"},
             {"stage", "产业化"},
             {"salesRevenue", "35.5"},
             {"globalMarketShare", "1.50"},
             {"domesticMarketShare", "12.00"},
             {"detail", "五轴联动"}}),
        listPair<SharedEduBackgroudPage, Declarer_EducationBackground>(
            RowLimit{10, {}},
            {"开始时间", "结束时间", "所在国家", "校（院）名称（中文）", "校（院）名称（英文）",
             "专业领域", "学位", "导师", "是否为全日制", "实践情况（200字以内）", "附件"},
            {},
            {{"startTime", "2012-09-01"},
             {"endTime", "2016-07-01"},
             {"country", "中国"},
             {"nameOfCollegeInChinese", university.first},
             {"nameOfCollegeInEnglish", university.second},
             {"professionalField", "工程科学"},
             {"degree", "学士"},
             {"mentor", "张三,李四"},
             {"fullTime", "是"},
             {"practiceSituations", "工厂实习"},
             {"FuJianMingCheng", "学位证书.pdf"},
             {"FuJianShuJu", kPdf}})
            .showing(SharedEduBackgroudPage::shownColumns()),
    };
}

} // namespace

// The macro gets the function's name and not a finished vector, so the base data lookup need not
// run at this point.
KEP_REGISTER_LIST_PAIRS(sharedPairs)

class ListCaptionTest : public QObject
{
    Q_OBJECT

private slots:
    void noCaptionIsCut_data();
    void noCaptionIsCut();
};

// Qt Test runs this before noCaptionIsCut because the names match but for the _data suffix;
// renaming one means renaming the other.
void ListCaptionTest::noCaptionIsCut_data()
{
    // The column holds a plain int, which needs no metatype declaration, where a ListPair column
    // might.
    QTest::addColumn<int>("pair");
    const QVector<KEPPageTest::ListPair> pairs = sharedPairs();
    for (int i = 0; i < pairs.size(); ++i) {
        // The page class labels the row, so a failure names the page at once. Row 0 is
        // SharedWorkAchievementsPage and row 11, the last, is SharedEduBackgroudPage.
        QTest::newRow(qPrintable(pairs.at(i).pageClass)) << i;
    }
}

void ListCaptionTest::noCaptionIsCut()
{
    QFETCH(int, pair);
    // The order of these locals matters. They are destroyed in reverse, so the page goes first,
    // while the declaration and the dialog answering it was made under still exist.
    KEPTest::DialogAnswering answering;
    KEPPageTest::Declaration declaration;
    std::unique_ptr<QWidget> page = sharedPairs().at(pair).makePage();
    // The width is set before showing, so the columns are laid out for 1300 pixels; a narrower
    // page could squeeze captions that fit here.
    page->resize(1300, 600);
    page->show();
    const KEPAutoTableWidget *table = KEPPageTest::tableOf(page.get());
    for (int column = 0; column < table->columnCount(); ++column) {
        // The size hint is the width the header wants for its caption. Equal passes: with a hint
        // of 120, a width of 120 is enough and 119 fails. A hidden column has width 0 and hint 0,
        // so it passes too. The failure message reads the caption from the header item, so each
        // column must have one.
        QVERIFY2(table->columnWidth(column) >= table->horizontalHeader()->sectionSizeHint(column),
                 qPrintable(table->horizontalHeaderItem(column)->text()));
    }
}

KEP_REGISTER_PAGE_TEST(ListCaptionTest)

#include "test_listpairs.moc"
