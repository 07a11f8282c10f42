"""The declaration of the special support plan's item 科技创业领军人才:
"telt". Its cover ticks the two talent categories from the variables
subTypeIc and subTypeAi that the print code sets."""

from common import (B, BOTTOM, FS14, HCENTER, ID_ROW, L, PERIOD, ST16, avoidance, boxCell, boxRow, cap,
                    captions, chapter, cover, coverCaption, coverDateRow, coverValue, full,
                    heading, listSection, longval, note, notesPage, otherWhenOther, pageFooter,
                    photoedRows, photoRows, row, statement, val)
from reportmodel import B_BOTTOM, B_LEFT, B_NONE, B_RIGHT, Band, Cell, Page, Query, Style, \
    Template, Var, Variable

BASIC = "Declarer_TeltBasicInfo"
ENT = "Declarer_TeltEntInfo"
PROJECT = "Declarer_TeltEntrProject"

# The queries that no band reads (products of the other plans, registration
# answers, attachments) are left out: the attachment table alone would load
# every PDF of the declaration for nothing.
QUERIES = [
    ("Declarer_TeltBasicInfo", "SELECT * FROM Declarer_TeltBasicInfo"),
    ("Declarer_TeltCoreTech", "SELECT * FROM Declarer_TeltCoreTech"),
    ("Declarer_TeltEnterpriseProduct", "SELECT * FROM Declarer_TeltEnterpriseProduct"),
    ("Declarer_TeltEntHonor", "SELECT * FROM Declarer_TeltEntHonor"),
    ("Declarer_TeltEntInfo", "SELECT * FROM Declarer_TeltEntInfo"),
    ("Declarer_TeltEntrProject", "SELECT * FROM Declarer_TeltEntrProject"),
    ("Declarer_TeltPersonHonor", "SELECT * FROM Declarer_TeltPersonHonor"),
    ("Declarer_WorkExperience", "SELECT * FROM Declarer_WorkExperience"),
    ("Declarer_EducationBackground", "SELECT * FROM Declarer_EducationBackground"),
]

# The organising body named at the foot of the cover.
MINISTRY = "中华人民共和国科学技术部"


def _cover() -> Page:
    w = 870
    tick = lambda name, width: Cell([Var(name)], Style(ST16, HCENTER | BOTTOM, B_NONE, False), width)
    rows = [
        [coverCaption("申 报 人"), coverValue(BASIC + ".name", width=w)],
        [tick("subTypeIc", 607), tick("subTypeAi", 563)],
        [coverCaption("申报企业"), coverValue(BASIC + ".enterpriseName", width=w)],
        [coverCaption("推荐单位"), coverValue(BASIC + ".departmentName", width=w)],
        coverDateRow(BASIC + ".time"),
    ]
    return cover(["国家高层次人才特殊支持计划", "科技创业领军人才", "申  报  书 "], None, rows,
                 rowHeight=100, sealRow=3,
                 footerLines=((MINISTRY, 2450), ("二〇二五年制", 2540)))


NOTES = [
    note("一、填写内容应实事求是、内容翔实、文字精炼，使用简体中文完成填报。"),
    note("二、“姓名”必须与居民身份证、港澳居民往来内地通行证、台湾居民往来大陆通行证、外国人永久居留身份证等有效证件姓名一致。"),
    note("三、“照片”应为2寸彩色正面免冠证件照片。白底、JPG格式，分辨率413*626以上，文件大小1M以下。"),
    note("四、本表中需要填报金额的事项，均以人民币“万元”为单位，小数点后保留一位。"),
    note("五、有关证明材料须严格按要求提供齐全。"),
    note("六、", B("涉密内容不得在推荐材料中体现。"), "除要求填写姓名处，", B("其余地方不得出现申报人姓名；"),
         "除要求填写企业名称处，", B("其余地方不得出现企业名称。")),
    note("七、通过客户端打印本《申报书》，用签字盖章后上报，同时按要求导出电子文件一并报送。"),
]


def _personalPage() -> Page:
    personal = [
        chapter("一、个人情况"),
        heading("（一）个人基本信息"),
        photoRows(photoedRows(), BASIC),
        row(cap("籍贯"), val("npProvince", "npCity"), cap("政治面貌"), val("politicalOutlook")),
        row(cap("证件类型"), val("idType"), cap("证件号码"), val("idNumber"), widths=ID_ROW),
        row(cap("办公电话"), val("officePhone"), cap("手机号"), val("mobileNumber")),
        row(cap("电子邮箱"), val("email")),
        row(cap("最高学历"), val("hiEduLevel"), cap("最高学位"), val("hiDegree")),
        row(cap("职务"), val("duties"), cap("专业技术职务"), val("techDuties1", L("-"), "techDuties2")),
        row(cap("申报人从事技术领域"),
            val("technicalFieldsClassify1", L(","), "technicalFieldsClassify2", L(","),
                "technicalFieldsClassify3")),
        row(cap("技术专长"),
            val("technicalExpertiseClassify1", L("，"), "technicalExpertiseClassify2", L("，"),
                "technicalExpertiseClassify3")),
    ]
    bands = [Band("ReportHeader", personal, table=BASIC)]
    bands += listSection([heading("（二）学习经历")],
                         ["起止时间", "所在国家", "院校名称", "专业领域", "学位/学历", "是否为全日制"],
                         [PERIOD, 200, 300, 230, 230, 180], "Declarer_EducationBackground",
                         [val("startTime", L("到"), "endTime"), val("country"),
                          val(otherWhenOther("nameOfCollegeInChinese", "nameOfCollegeInChineseOther")),
                          val("professionalField"), val("degree", L("/"), "eduLevel"),
                          val("fullTime")])
    bands += listSection([heading("（三）工作经历")],
                         ["起止时间", "所在国家", "工作单位", "担任职务", "职务职责和贡献（200字以内）", "是否全职"],
                         [PERIOD, 160, 260, 200, 400, 120], "Declarer_WorkExperience",
                         [val("startTime", L("到"), "endTime"), val("country"),
                          val("employerChinese"), val("positionChinese"),
                          longval("responsibilitiesAndContributions"), val("fullTime")])
    bands += listSection([heading("（四）个人荣誉奖项情况（限5项）")],
                         ["获奖时间", "获奖名称", "颁奖部门", "获奖排序（个人排序/总人数）",
                          "简述奖项重要性和个人主要贡献（限200字）"],
                         [180, 330, 280, 220, 450], "Declarer_TeltPersonHonor",
                         [val("time"), val("honorname"), val("department"), val("ranking"),
                          longval("resume")], headerPrintIfEmpty=True, dataPrintIfEmpty=True)
    bands.append(Band("Data", [heading("（五）申报人创业情况（限500字）"),
                               full(longval(BASIC + ".baseResume"), height=300)], table=BASIC))
    bands.append(pageFooter())
    return Page("1-基本信息", bands, sizeCode=30, resetPageNumber=True)


def _enterprisePage() -> Page:
    # Each section keeps its columns aligned, the figures with three equal
    # years; the credit code has a row of its own widths, so that it stands
    # on one line clear of the borders.
    w4 = [380, 360, 300, 420]
    credit = [380, 230, 240, 610]
    w3 = [380, 360, 360, 360]
    four = lambda a, x, b, y, w=w4: row(cap(a), val(*x) if isinstance(x, tuple) else val(x),
                                        cap(b), val(y), widths=w)
    triple = lambda label, col, w=w3: row(cap(label), val(col + "1"), val(col + "2"),
                                          val(col + "3"), widths=w)
    basic = [
        four("企业名称", "enterpriseName", "统一社会信用代码", "creditCode", credit),
        four("企业类型", "entNature", "注册时间", "registrationTime"),
        four("注册资本（万元）", "registeredCapital", "企业注册地址", "registeredAddress"),
        row(cap("企业所属区域"), val("entProvince", "entCity", "entArea"), widths=[380, 1080]),
        four("网站地址", "entWebsite", "最新估值（人民币/万元）", "latestValuation"),
        four("法人代表", "legalPerson", "创办企业身份", "entIdentity"),
        row(cap("所持股权期权比例情况（%）"), val("entStockOption"), cap("持股排名"),
            val(L("第"), "stockRanking", L(" 名")), widths=w4),
        four("是否中方\n控股", "chineseEnterprise", "企业所处发展阶段", "stage"),
        triple("企业主营业务所属国民经济行业", "entGbClassify", w4),
        triple("企业主营业务", "entTechFieldsClassify", w4),
        four("企业联系人", "entContactPerson", "联系电话", "entContactPersonMobile"),
    ]
    equity = [
        four("控股股东类型", ("shareholderType1", L(","), "shareholderType2"), "控股比例（%）",
             "shareholdRatio"),
        four("上市公司参股", "listedcomParti", "参股比例（%）", "listedcomPartiRatio"),
        four("投资机构参股", "investInstituParti", "参股比例（%）", "investInstituPartiRatio"),
        four("融资阶段", "financingStage", "已获投资规模（万元）", "alreadyInvested"),
        row(cap("已获投资的投资机构名称"), val("investInstiName"), widths=[380, 1080]),
    ]
    economy = [
        four("2024年末职工\n人数（人）", "emplNum", "2024年末研发人员总数（人）", "devNum", w3),
        four("发明专利数量", "inventPatentNum", "软件著作权\n数量", "softwareCrNum", w3),
        four("企业研发机构\n等级", "rdInstiLevel", "动植物新品种\n数量", "aniPlantsNewNum", w3),
        captions(["近三年效益\n指标", "2022", "2023", "2024"], w3),
        triple("企业总资产\n（万元）", "totalAssest"),
        triple("企业净资产\n（万元）", "netAssest"),
        triple("毛利率（%）", "grossProfitMargin"),
        triple("营业收入\n（万元）", "income"),
        triple("营业收入\n增长率（%）", "growthRate"),
        triple("净利润\n（万元）", "netProfit"),
        triple("主营业务收入（万元）", "mainIncome"),
        triple("研发经费支出（万元）", "rdExpenditure"),
        triple("研发经费占主营\n业务收入\n比重（%）", "rdFundsRatio"),
    ]
    bands = [Band("ReportHeader", [chapter("二、企业情况")])]
    for title, rows in (("（一）企业基本信息", basic), ("（二）企业股权及融资情况", equity),
                        ("（三）企业研发投入和经济效益", economy)):
        bands.append(Band("DataHeader", [heading(title)]))
        bands.append(Band("Data", rows, source=ENT))
    bands += listSection([heading("（四）企业主要核心技术、知识产权（限10项）")],
                         ["核心技术/知识产权名称", "授权\n编号", "类型", "取得\n时间", "来源", "产业化应用\n情况"],
                         [330, 240, 160, 160, 140, 430], "Declarer_TeltCoreTech",
                         [val("name"), val("sno"), val("type"), val("obtainTime"), val("source"),
                          longval("usage")], headerPrintIfEmpty=True)
    bands += listSection([heading("（五）企业主要产品（限5项）")],
                         ["产品名称", "核心技术所处阶段", "2024年销售收入（万元）", "全球市场占有率（%）",
                          "国内市场占有率（%）", "产品创新性描述"],
                         [250, 220, 220, 200, 200, 370], "Declarer_TeltEnterpriseProduct",
                         [val("name"), val("stage"), val("salesRevenue"), val("globalMarketShare"),
                          val("domesticMarketShare"), longval("detail")], dataPrintIfEmpty=True)
    bands += listSection([heading("（六）企业荣誉（限5项）")], ["获得时间", "荣誉名称", "颁发部门"],
                         [300, 660, 500], "Declarer_TeltEntHonor",
                         [val("time"), val("name"), val("department")], dataPrintIfEmpty=True)
    bands.append(Band("DataHeader", [heading("（七）创始团队背景（限500字）")]))
    bands.append(Band("Data", [full(longval("foundingTeamBackground"), height=300)], source=ENT,
                      printIfEmpty=True))
    bands.append(pageFooter())
    return Page("2-企业情况", bands)


def _projectPage() -> Page:
    rows = [
        row(cap("创业项目名称"), val("projectName"), widths=[380, 1080]),
        row(cap("申报人是否为创业项目技术所有者"), val("isTechOwner"), cap("创业项目技术来源"),
            val("techSource"), widths=[380, 350, 380, 350]),
        row(cap("创业项目所属技术领域"),
            val("projTechFieldsClassify1", L(","), "projTechFieldsClassify2", L(","),
                "projTechFieldsClassify3"), widths=[380, 1080]),
        row(cap("创业项目所属前沿领域"), val("frontierField"), widths=[380, 1080]),
        row(cap("创业项目介绍\n（限800字）"), longval("projectResume"), widths=[380, 1080], height=400),
    ]
    return Page("3-创业项目情况", [Band("ReportHeader", [chapter("三、创业项目情况")]),
                                  Band("Data", rows, table=PROJECT), pageFooter()])


def _developmentPage() -> Page:
    return Page("4-企业发展现状", [
        Band("ReportHeader", [chapter("四、企业发展现状与未来规划（限1000字）")]),
        Band("Data", [full(longval(BASIC + ".aimAndPlan"), height=400)], table=BASIC),
        pageFooter(),
    ])


COMMITMENT = ["本人承诺：",
              "（一）申报材料符合国家保密有关规定，所有内容真实、完整、有效，不存在任何违背科研诚信、知识产权、竞业禁止等方面要求的行为。",
              "（二）未发生过抄袭、剽窃他人成果，骗取项目经费，虚假标注获得奖励、荣誉等行为。",
              "如有虚假信息，本人愿意承担一切责任和后果，接受相关部门做出的各项处理决定。"]


def _commitmentPage() -> Page:
    commitment = [statement(COMMITMENT, "    "),
                  boxRow([boxCell("申报人签字:", 730, FS14), boxCell("年    月    日", 730, FS14)],
                         last=True)]
    opinion = [
        statement(["申报人和本企业有关信息属实，特推荐申报。"], "    "),
        boxRow([boxCell("企业主要负责人签字:", 520, FS14), boxCell("", 310, FS14),
                boxCell("年  月  日", 380, FS14), boxCell("", 250, FS14)], last=False),
        full(Cell(["单位公章:"], Style(FS14, 0x1 | 0x80, B_LEFT | B_RIGHT)), height=160),
        full(Cell([""], Style(FS14, 0x1 | 0x80, B_BOTTOM | B_LEFT | B_RIGHT)), height=60),
    ]
    return Page("五．个人承诺和企业意见", [
        Band("Data", [chapter("五、个人承诺及推荐意见")] + avoidance(BASIC), table=BASIC),
        Band("Data", commitment),
        Band("Data", opinion),
        pageFooter(),
    ])


def templates():
    pages = [_cover(), notesPage("0-填表须知", NOTES, reset=False), _personalPage(),
             _enterprisePage(), _projectPage(), _developmentPage(), _commitmentPage()]
    return [Template("telt", "KEP", [Query(n, s) for n, s in QUERIES],
                     [Variable("photoFilePath"), Variable("subTypeIc", "□集成电路人才"),
                      Variable("subTypeAi", "□人工智能人才")], pages)]
