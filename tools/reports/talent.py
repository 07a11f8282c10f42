"""The declarations of the talent plan's items 创新人才 ("cxrc"), 创业人才
("cyrc") and 青年人才 ("qnrc"), printed from the QiMing tables. Every list
numbers its rows with the line counter of its data band."""

from common import (CREDIT_ROW, DATE, ID_ROW, L, PERIOD, avoidance, boxCell, boxRow, cap,
                    captions, chapter, cover, coverCaption, coverValue, datePart, detailWhenOther,
                    full, heading, line, longval, pageFooter, row, special, statement, subheading,
                    val, yearMonth, yesWith)
from reportmodel import Band, Image, Page, PhotoRows, Query, Template, Variable

REGISTRATION = "KEP_Table_Registration"


class Item:
    """What tells the three templates apart."""

    def __init__(self, name, file, connection, keep, main, queries, sources):
        self.name, self.file, self.connection, self.keep = name, file, connection, keep
        self.main, self.queries, self.sources = main, queries, sources


def _q(name, table=None, where=""):
    return Query(name, "SELECT * FROM %s%s" % (table or name, where))


CXRC = Item("（创新人才）", "cxrc", "PrintView", False, "Declarer_ChuangXin", [
    _q("declarer_workexperience", "Declarer_WorkExperience"),
    _q("declarer_workachievements", "Declarer_WorkAchievements"),
    _q("Declarer_Book"), _q("Declarer_Award"), _q("Enterprise_Honor"), _q("Declarer_Paper"),
    _q("Declarer_ResearchReport"), _q("Declarer_InvitationReport"),
    _q("declarer_patent", "Declarer_Patent"), _q("Declarer_ChuangXin"), _q("Enterprise_Product"),
    _q("KEP_Table_Registration"),
    _q("declarer_parteducationbackground", "Declarer_EducationBackground", " WHERE fullTime='否'"),
    _q("declarer_fulleducationbackground", "Declarer_EducationBackground", " WHERE fullTime='是'"),
    _q("declarer_fullworkexperience", "Declarer_WorkExperience", " where fullTime='全职'"),
    _q("declarer_partworkexperience", "Declarer_WorkExperience", " where fullTime='兼职'"),
], dict(fullEdu="declarer_fulleducationbackground", partEdu="declarer_parteducationbackground",
        achievements="declarer_workachievements", paper="declarer_paper", book="declarer_book",
        research="declarer_researchreport", invitation="declarer_invitationreport",
        patent="declarer_patent", award="declarer_award", honour="enterprise_honor",
        product="enterprise_product"))

CYRC = Item("（创业人才）", "cyrc", "KEP", False, "Declarer_ChuangYe", [
    _q("Declarer_ChuangYe"),
    _q("Declarer_FullEducationBackground", "Declarer_EducationBackground", " WHERE fullTime='是'"),
    _q("Declarer_PartEducationBackground", "Declarer_EducationBackground", " WHERE fullTime='否'"),
    _q("Declarer_WorkExperience"),
    _q("declarer_workachievements"), _q("declarer_paper"), _q("declarer_book"),
    _q("declarer_researchreport"), _q("declarer_invitationreport"), _q("declarer_patent"),
    _q("qmcy_table_qiyexinxi", "QMCY_Table_QiYeXinXi"), _q("enterprise_honor"),
    _q("enterprise_product"), _q("declarer_award"), _q("KEP_Table_Registration"),
    Query("KEP_Table_HaiWaiChuangYeJingLi",
          "SELECT * FROM KEP_Table_HaiWaiChuangYeJingLi ORDER BY KaiShiShiJian ASC;"),
], dict(fullEdu="Declarer_FullEducationBackground", partEdu="Declarer_PartEducationBackground",
        achievements="declarer_workachievements", paper="declarer_paper", book="declarer_book",
        research="declarer_researchreport", invitation="declarer_invitationreport",
        patent="declarer_patent", award="declarer_award", honour="enterprise_honor",
        product="enterprise_product", enterprise="qmcy_table_qiyexinxi",
        overseas="KEP_Table_HaiWaiChuangYeJingLi", work="Declarer_WorkExperience"))

# The two education lists are split on fullTime as in the other two
# templates: read without a condition, every study would print under both
# headings. The query of an overseas work table that the schema does not
# have is left out.
QNRC = Item("（青年人才）", "qnrc", "PrintView", True, "Declarer_QingNian", [
    _q("Declarer_PartEducationBackground", "Declarer_EducationBackground", " WHERE fullTime='否'"),
    _q("Declarer_FullEducationBackground", "Declarer_EducationBackground", " WHERE fullTime='是'"),
    _q("declarer_workachievements", "Declarer_WorkAchievements"),
    _q("Declarer_Book"), _q("Declarer_Award"), _q("Enterprise_Honor"), _q("Enterprise_Product"),
    _q("Declarer_Paper"), _q("Declarer_ResearchReport"), _q("Declarer_InvitationReport"),
    _q("Declarer_PostdoctorWorkExperience"), _q("Declarer_QingNian"),
    _q("declarer_workexperience", "Declarer_WorkExperience"),
    _q("declarer_patent", "Declarer_Patent"),
], dict(fullEdu="Declarer_FullEducationBackground", partEdu="Declarer_PartEducationBackground",
        achievements="declarer_workachievements", paper="Declarer_Paper", book="Declarer_Book",
        research="Declarer_ResearchReport", invitation="Declarer_InvitationReport",
        patent="declarer_patent", award="Declarer_Award", honour="Enterprise_Honor",
        product="Enterprise_Product", work="declarer_workexperience"))


# ---------------------------------------------------------------- lists

_bandCounter = {"n": 0}


def _numbered(title, names, widths, source, values, table=""):
    """A list with a leading "序号" column numbered by the band's line counter."""
    _bandCounter["n"] += 1
    bandName = "ListBand%d" % _bandCounter["n"]
    header = Band("DataHeader", list(title) + [captions(["序号"] + names, [80] + widths)])
    data = Band("Data", [row(val(line(bandName)), *values, widths=[80] + widths)], source=source,
                table=table, name=bandName, keepTogether=True)
    return [header, data]


def _eduList(title, source):
    return _numbered([heading(title)], ["起止时间", "国家(地区)", "校（院）名称", "专业领域", "学位", "导师"],
                     [PERIOD, 160, 290, 210, 160, 240], source,
                     [val("startTime", L("到"), "endTime"), val("country"),
                      val("nameOfCollegeInChinese"), val("professionalField"), val("degree"),
                      val("mentor")])


def _workList(title, source):
    return _numbered([heading(title)], ["起止时间", "国家(地区)", "工作单位", "担任职务", "职务职责和贡献"],
                     [PERIOD, 170, 270, 220, 400], source,
                     [val("startTime", L("到"), "endTime"), val("country"),
                      val("employerChinese"), val("positionChinese"),
                      longval("responsibilitiesAndContributions")])


def _overseasList(title, source):
    return _numbered([heading(title)], ["起止时间", "所在国家（地区）", "工作单位（中文）", "工作单位（英文）",
                                        "职务职责和贡献"],
                     [PERIOD, 160, 240, 240, 420], source,
                     [val("KaiShiShiJian", L("到"), "JieShuShiJian"), val("SuoZaiGuoJia"),
                      val("GongZuoDanWeiZhongWen"), val("GongZuoDangWeiYingWen"),
                      longval("ZhiWuZhiZeHeGongXian")])


def _achievementsList(source):
    return _numbered([], ["起止时间", "项目名称", "项目来源", "完成人排序", "项目成果", "个人贡献"],
                     [PERIOD, 220, 180, 120, 270, 270], source,
                     [val("startTime", L("到"), "endTime"), val("name"), val("source"),
                      val("ranking"), longval("outcomes"), longval("contributions")])


def _publications(item: Item, limit: str):
    s = item.sources
    bands = _numbered([heading("5-1．代表性论文、著作、研究技术报告、重要学术会议邀请报告（%s）" % limit),
                       subheading("（1）论文")],
                      ["论文题目", "期刊名称", "卷（期）（年）", "作者排序", "起止页码", "影响因子", "引用数"],
                      [320, 280, 180, 140, 160, 150, 150], s["paper"],
                      [val("titleChinese", L("\n"), "titleEnglish"), val("journal"), val("time"),
                       val("ranking"), val("startPageNumber", L("-"), "endPageNumber"),
                       val("impactFactor"), val("timesCited")])
    bands += _numbered([subheading("（2）著作")], ["著作名称", "出版社", "出版年份", "作者排序", "出版地"],
                       [480, 320, 180, 180, 220], s["book"],
                       [val("titleChinese", L("\n"), "titleEnglish"), val("publisher"), val("time"),
                        val("ranking"), val("placeOfPublication")])
    bands += _numbered([subheading("（3）研究技术报告")], ["报告题目", "完成年份", "作者排序"],
                       [880, 250, 250], s["research"],
                       [val("titleChinese", L("\n"), "titleEnglish"), val("time"), val("ranking")])
    bands += _numbered([subheading("（4）重要学术会议邀请报告")], ["报告题目", "会议名称", "报告年份", "地点", "作者排序"],
                       [440, 360, 180, 220, 180], s["invitation"],
                       [val("titleChinese", L("\n"), "titleEnglish"), val("conferenceName"),
                        val("time"), val("conferenceVenue"), val("ranking")])
    return bands


def _patents(item: Item):
    return _numbered([heading("5-2．代表性授权专利（限10项）")],
                     ["专利名称", "专利号", "专利人排序", "批准年份", "专利情况和个人主要贡献"],
                     [380, 240, 180, 160, 420], item.sources["patent"],
                     [val("nameChinese", L("\n"), "nameEnglish"), val("number"), val("ranking"),
                      val("time"), longval("detail")])


def _awards(item: Item, title: str):
    return _numbered([heading(title)], ["获奖年份", "获奖名称", "颁奖部门", "获奖排序", "奖项重要性和个人主要贡献"],
                     [160, 340, 280, 160, 440], item.sources["award"],
                     [val("time"), val("name"), val("department"), val("ranking"),
                      longval("detail")])


def _honours(item: Item, title: str):
    return _numbered([heading(title)], ["获得时间", "荣誉名称", "颁发部门"], [260, 620, 500],
                     item.sources["honour"], [val("time"), val("name"), val("department")])


def _products(item: Item, title: str):
    return _numbered([heading(title)], ["产品名称", "核心技术所处阶段", "2024年销售收入（万元）",
                                        "全球市场占有率（%）", "国内市场占有率（%）", "产品创新性描述"],
                     [240, 200, 220, 190, 190, 340], item.sources["product"],
                     [val("name"), val("stage"), val("salesRevenue"), val("globalMarketShare"),
                      val("domesticMarketShare"), longval("detail")])


# ---------------------------------------------------------------- cover and forms


def _cover(item: Item, nameCol, entCol, regionTable, dateCol, qnrc=False) -> Page:
    w = 1140
    rows = [
        [coverCaption("申 报 人"), coverValue(nameCol, width=w)],
        [coverCaption("申报企业"), coverValue(entCol, width=w)],
        [coverCaption("申报省市"), coverValue(*regionTable, width=w)],
        [coverCaption("申报日期"),
         coverValue(datePart(dateCol, "year"), L("年"), datePart(dateCol, "month"), L("月"),
                    datePart(dateCol, "day"), L("日"), width=w)],
    ]
    if qnrc:
        return cover(["申  报  书 "], item.name, rows, titleY=800, blockX=330, blockY=1800,
                     footerLines=(("二〇二四年制", 2300),))
    return cover(["申  报  书 "], item.name, rows, titleY=600, blockX=330, blockY=1600,
                 footerLines=(("二〇二五年制", 2400),))


def _photoBlock(rows, item: Item, fromColumn: bool):
    image = Image(item.main, "ZhengJianZhao", 300, 300) if fromColumn else \
        Image("", "", 300, 300, variable="photoFilePath")
    return PhotoRows(rows, image)


def _personalRows(item: Item, photoFromColumn: bool, passport: bool = True):
    # Beside the photo: every caption on one line, the date of birth whole.
    first = [
        row(cap("有效证件姓名"), val("idName"), cap("中文（音译）名"), val("chineseName"),
            widths=[320, 280, 380, 180], total=1160),
        row(cap("性别"), val("sex"), cap("出生日期"), val("birthdate"),
            widths=[230, 1160 - 460 - DATE, 230, DATE], total=1160),
        row(cap("国籍地区"), val("nationality"), cap("出生国家（地区）"), val("birthplace"),
            widths=[230, 250, 430, 250], total=1160),
    ]
    rest = [
        row(cap("民族"), val("nation"), cap("是否华裔"), val("ethniChinese")),
        row(cap("证件类型"), val(detailWhenOther("idType", "idTypeDetail")), cap("证件号码"),
            val("idNumber"), widths=ID_ROW),
    ]
    if passport:
        rest.append(row(cap("证件是否过期"), val("ZhengJianShiFouGuoQi"), cap("有效护照号"),
                        val("YouXiaoHuZhaoHao")))
    rest += [
        row(cap("电子邮箱"), val("email"), cap("手机号"), val("mobileNumber"),
            widths=[230, 640, 230, 360]),
        row(cap("回国(来华)时间"), val("dateOfReturnToChina"), cap("参加工作时间"),
            val(yearMonth("dateOfStartingToWork"))),
        row(cap("是否已全职回国（来华）"), val("fullTimeReturnToChina"), cap("来源国家(地区)"),
            val("countryOfOrigin")),
        row(cap("家庭地址"), val("homeAddress")),
    ]
    return [_photoBlock(first, item, photoFromColumn)] + rest


def _declarationRows(equivalentPost: bool = True, declaredPlan: bool = True):
    rows = [
        subheading("回国（来华）前工作情况"),
        row(cap("单位类型"), val(detailWhenOther("previousEmployerType", "previousEmployerTypeDetail")),
            cap("是否世界500强"), val("previousEmployerGlobal500")),
        row(cap("工作单位（中文）"), val("previousEmployerNameInChinese"), cap("工作单位（英文）"),
            val("previousEmployerNameInEnglish")),
        row(cap("职务（中文）"), val("previousEpositionInChinese"), cap("职务（英文）"),
            val("previousEpositionInEnglish")),
    ]
    if equivalentPost:
        rows.append(row(cap("相当于国内职务情况"), val("XiangDangYuGuoNeiZhiWu")))
    rows += [
        subheading("申报相关"),
        row(cap("是否申报过上一批计划"),
            val(yesWith("declared", "QuNianShenBaoJiHuaMingCheng") if declaredPlan else "declared"),
            cap("是否破格申报"),
            val(special("specialDeclaration", "specialDetail", "specialDetailOther"))),
        row(cap("申报人所属技术领域"),
            val("technicalFieldsClassify1", L(","), "technicalFieldsClassify2", L(","),
                "technicalFieldsClassify3")),
        row(cap("申报人技术专长"),
            val("technicalExpertiseClassify1", L("，"), "technicalExpertiseClassify2", L("，"),
                "technicalExpertiseClassify3")),
        row(cap("所属前沿领域"), val("frontierField"), cap("研究类型"), val("researchType")),
        row(cap("涉及关键核心技术"), val("coreTechnology")),
        row(cap("申报人代表性奖项头衔"), val("honor", L(" "), "honorDetail"), cap("年份"),
            val("honorDate")),
        subheading("调剂信息"),
        row(cap("是否有意愿通过省级对应项目回国（来华）"), val("agreeAdjust"), cap("意向省份"),
            val("agreeAdjustProvince"), widths=[560, 250, 230, 420]),
    ]
    return rows


def _statementRows(title: str, column: str):
    return [subheading(title), full(longval(column), height=300)]


def _basicPage(item: Item, rows, margins=(32, 25, 32, 25)) -> Page:
    bands = [Band("ReportHeader", [chapter("一、基本信息")] + rows, table=item.main),
             pageFooter()]
    return Page("1-基本信息", bands, sizeCode=30, margins=margins, resetPageNumber=True)


def _listPage(title: str, chapterTitle: str, bands, margins=(32, 25, 32, 25)) -> Page:
    return Page(title, [Band("ReportHeader", [chapter(chapterTitle)])] + bands + [pageFooter()],
                margins=margins)


PERSONAL_COMMITMENT = ["本人承诺：",
                       "（一）申报材料真实、完整、有效，不存在任何违背科研诚信、知识产权、竞业禁止等方面要求的行为。",
                       "（二）未发生过抄袭、剽窃他人成果，骗取项目经费，虚假标注获得奖励、荣誉等行为。",
                       "如有虚假信息，本人愿意承担一切法律责任。"]

EMPLOYER_COMMITMENT = ["本单位承诺：",
                       "申报材料真实、完整、有效，申报人在科研诚信、知识产权、竞业禁止等方面不存在任何违规行为，本单位将为申报人提供上述薪酬和支持条件，特推荐申报。"]


def _commitment(lines, signer: str):
    return [statement(lines, "    "),
            boxRow([boxCell(signer, 730), boxCell("年  月  日", 730)], last=True)]


def _planPage(item: Item, limit: str) -> Page:
    rows = _statementRows("申报人拟实现工作目标及可行性论证（限%s字）" % limit, "workAim")
    bands = [Band("ReportHeader", [chapter("六、工作计划及个人承诺")]),
             Band("Data", rows + avoidance(item.main, answered=True) + _commitment(PERSONAL_COMMITMENT, "申报人签字:"),
                  table=item.main),
             pageFooter()]
    return Page("6-工作计划及个人承诺", bands)


def _employerPage(item: Item, entRows) -> Page:
    bands = [Band("ReportHeader", [chapter("七、用人单位情况及承诺")]),
             Band("Data", [heading("7-1．企业基本情况")] + entRows, table=item.main)]
    bands += _honours(item, "7-2．企业荣誉")
    bands += _products(item, "7-3．企业主要产品（限5项）")
    bands.append(Band("Data", _statementRows("7-4．申报人推荐理由", "recommendedReason")
                      + _commitment(EMPLOYER_COMMITMENT, "用人单位负责人签字（盖章）:"), table=item.main))
    bands.append(pageFooter())
    return Page("7-用人单位情况及承诺", bands)


def _middlePages(item: Item, workPage: Page, awardsTitle: str):
    s = item.sources
    return [
        _listPage("2-主要学历", "二、主要学历",
                  _eduList("（一）全日制学历", s["fullEdu"]) + _eduList("（二）非全日制学历", s["partEdu"])),
        workPage,
        _listPage("4-工作成果及业绩", "四、工作成果及业绩", _achievementsList(s["achievements"])),
        _listPage("5-技术专长", "五、技术专长",
                  _publications(item, "限10项") + _patents(item) + _awards(item, awardsTitle)),
    ]


def _enterpriseRowsCx():
    return [
        row(cap("企业名称"), val("enterprieName"), cap("企业统一社会信用代码"), val("usci"),
            widths=CREDIT_ROW),
        row(cap("企业注册地址"), val("registeredAddress")),
        row(cap("企业主营业务所属国民经济行业"), val("nationalIndustryClassify1"),
            val("nationalIndustryClassify2"), val("nationalIndustryClassify3")),
        row(cap("企业联系人"), val("QiYeLianXinRen"), cap("联系电话"), val("QiYeLianXiDianHua")),
        row(cap("单位类型"), val("QiYeDanWeiLeiXing"), cap("是否上市企业"), val("ipo")),
        row(cap("是否世界500强企业"), val("global500"), cap("是否为中方控股企业"), val("chineseEnterprise")),
        row(cap("注册资本（万元）"), val("registeredCapital"), cap("注册时间"), val("registrationTime")),
    ] + _lastYearRows() + _offerRows()


def _lastYearRows():
    w = dict(widths=[400, 330, 400, 330])
    return [
        row(cap("2024年末资产总额(万元)"), val("assetsLastYear"), cap("2024年末利润总额(万元)"),
            val("profitLastYear"), **w),
        row(cap("2024年末资产负债率（%）"), val("assetLiabilityRatioLastYear"),
            cap("2024年末营业收入(万元)"), val("incomeLastYear"), **w),
        row(cap("2024年投入研发资金比例（%）"), val("RDFundsRatioLastYear"), cap("2024年末职工人数(人)"),
            val("employeesNumberLastYear"), **w),
    ]


def _offerRows():
    return [
        row(cap("引进职务"), val("departmentPosition"), cap("引进地方"),
            val("departmentProvince", "departmentCity", "departmentArea")),
        row(cap("拟提供申报人薪酬标准(万元/年薪)"), val("declarerSalary"), widths=[400, 1060]),
        row(cap("拟提供申报人支持条件（300字以内）"), longval("declarerSupportCondition"),
            widths=[400, 1060], height=200),
    ]


def _enterpriseRowsQn():
    return [
        row(cap("企业名称"), val("enterprieName"), cap("企业统一社会信用代码"), val("usci"),
            widths=CREDIT_ROW),
        row(cap("企业注册地址"), val("registeredAddress")),
        row(cap("企业主营业务所属国民经济行业"), val("nationalIndustryClassify1"),
            val("nationalIndustryClassify2"), val("nationalIndustryClassify3")),
        row(cap("单位类型"), val(detailWhenOther("departmentType", "departmentTypeDetail")),
            cap("是否上市企业"), val("ipo")),
        row(cap("是否世界500强企业"), val("global500"), cap("是否为中方控股企业"), val("chineseEnterprise")),
        row(cap("是否省级重点企业"), val("keyProvincia", L(" "), "keyProvinciaType"),
            cap("是否专精特新“小巨人”企业"), val("provincialXJR")),
        row(cap("是否制造业单项冠军企业"), val("enterpriseDXGJ"), cap("注册资本（万元）"),
            val("registeredCapital")),
        row(cap("注册时间"), val("registrationTime"), cap("主导产品名称"), val("mainProduct")),
        row(cap("主导产品市场占有率（%）"), val("shareOfMainProducts")),
    ] + _lastYearRows() + _offerRows()


# ---------------------------------------------------------------- templates


def _cxrc() -> Template:
    item = CXRC
    reg = REGISTRATION + "."
    rows = (_personalRows(item, True)
            + [row(cap("现工作单位"), val("currentEmployer"))]
            + _declarationRows()
            + _statementRows("申报人基本情况", "personalStatement")
            + _statementRows("引进企业基本情况", "introductionStatement"))
    pages = [
        _cover(item, "Declarer_ChuangXin.idName", "Declarer_ChuangXin.enterprieName",
               ("Declarer_ChuangXin.departmentProvince", "Declarer_ChuangXin.departmentCity",
                "Declarer_ChuangXin.departmentArea"), reg + "ChuangJianShiJian"),
        _basicPage(item, rows, margins=(32, 5, 32, 25)),
    ] + _middlePages(item, _listPage("3-工作经历", "三、工作经历",
                                     _workList("（一）全职工作经历", "declarer_fullworkexperience")
                                     + _workList("（二）兼职工作经历", "declarer_partworkexperience")),
                     "5-3．奖励表彰（限5项）") + [
        _planPage(item, "1500"),
        _employerPage(item, _enterpriseRowsCx()),
    ]
    return Template(item.file, item.connection, item.queries, [Variable("photoFilePath")], pages,
                    keepDBCredentials=item.keep)


def _cyrcEnterprisePage(item: Item) -> Page:
    s = item.sources
    ent = s["enterprise"]
    q = lambda c: ent + "." + c
    w = dict(widths=[400, 330, 400, 330])
    basic = [
        row(cap("企业名称"), val("QiYeMingCheng"), cap("企业统一社会信用代码"),
            val("QiYeTongYiSheHuiXinYongDaiMa"), widths=CREDIT_ROW),
        row(cap("是否为中方控股企业"), val("ShiFouWeiZhongFangKongGuQiYe"), cap("注册时间"),
            val("QiYeZhuCeShiJian")),
        row(cap("企业注册地址"), val("QiYeZuCheDiZhi")),
        row(cap("创办企业身份"), val("ChuangBanQiYeShenFen"), cap("所持股权期权比例情况"),
            val("ShuoChiGuQuanQiQuanBiLi")),
        row(cap("企业联系人"), val("QiYeLianXinRen"), cap("联系电话"), val("QiYeLianXiDianHua")),
        row(cap("企业主营业务所属国民经济行业"), val("QiYeSuoShuGuoMinJingJiHangYe1"),
            val("QiYeSuoShuGuoMinJingJiHangYe2"), val("QiYeSuoShuGuoMinJingJiHangYe3")),
        row(cap("注册资本（万元）"), val("QiYeZhuCeZiBen"), cap("最新估值（人民币/万元）"),
            val("QiYeZuiXinGuZhi")),
        row(cap("所处阶段"), val("QiYeSuoChuJieDuan")),
    ]
    w3 = [380, 360, 360, 360]
    triple = lambda label, col: row(cap(label), val(q(col + "1")), val(q(col + "2")),
                                    val(q(col + "3")), widths=w3)
    research = [
        heading("6-4．企业研发能力和经济效益"),
        row(cap("2024年末资产总额（万元）"), val(q("NianMoZhiChanZongE")), cap("2024年末利润总额（万元）"),
            val(q("NianMoLiRunZongE")), **w),
        row(cap("2024年资产负债率（%）"), val(q("ZiChanFuZhaiLv")), cap("2024年末营业收入（万元）"),
            val(q("NianMoYingYeShouRu")), **w),
        row(cap("2024年末职工人数（人）"), val(q("NianMoZhiGongRenShu")),
            cap("2024年研发经费占营业收入比重（%）"), val(q("YanFaJingFeiZhanYingShouBiZhong")), **w),
        row(cap("2024年研发经费支出（万元）"), val(q("YanFaJingFeiZhiChu")),
            cap("上年末研发人员占企业全部职工比重（%）"), val(q("ShangNianMoYanRenYuanZhanBi")), **w),
        row(cap("企业研发机构等级"), val(q("QiYeYanFaJiGouDengJi")), cap("拥有有效专利数量"),
            val(q("YouXiaoZhuanLiShuLiang")), **w),
        row(cap("其中发明型专利数量"), val(q("FaMingXingZhuanLiShuLiang")), widths=[400, 1060]),
        captions(["近三年效益", "2022年", "2023年", "2024年"], w3),
        triple("营业收入（万元）", "JinSanNianYingShou"),
        triple("营业收入增长率（%）", "JinSanNianYingShouZengZhang"),
        triple("利润总额（万元）", "JinSanNianLiRun"),
        triple("利润总额增长率（%）", "JinSanNianLiRunZhengZhang"),
    ]
    bands = [Band("ReportHeader", [chapter("六、企业情况及个人承诺")]),
             Band("DataHeader", [heading("6-1．企业基本情况")]),
             Band("Data", basic, source=ent, printIfEmpty=True)]
    bands += _honours(item, "6-2．企业荣誉")
    bands += _products(item, "6-3．企业主要产品")
    bands.append(Band("Data", research, table=ent))
    bands.append(Band("Data", _statementRows("6-5．创始团队背景", "foundingTeamBackground")
                      + _statementRows("6-6．企业获得投融资情况", "financingSituation")
                      + _statementRows("6-7．企业发展目标和规划", "aimAndPlan")
                      + avoidance(item.main, answered=True)
                      + _commitment(PERSONAL_COMMITMENT, "申报人签字:")
                      + [subheading("用人单位推荐意见")]
                      + _commitment(["申报材料真实、完整、有效，申报人在科研诚信、知识产权、竞业禁止等方面不存在任何违规行为，特推荐申报。"],
                                    "用人单位负责人签字（盖章）:"), table=item.main))
    bands.append(pageFooter())
    return Page("6-企业情况及个人承诺", bands)


def _cyrc() -> Template:
    item = CYRC
    s = item.sources
    reg = REGISTRATION + "."
    rows = (_personalRows(item, True)
            + [row(cap("引进地方"), val("departmentProvince", "departmentCity", "departmentArea"))]
            + _declarationRows()
            + _statementRows("申报人及所创办企业基本情况", "personalStatement"))
    work = _listPage("3-工作经历", "三、工作经历",
                     _overseasList("（一）海外创业经历", s["overseas"])
                     + _workList("（二）其他工作经历（海外创业经历除外）", s["work"]),
                     margins=(32, 32, 32, 25))
    pages = [
        _cover(item, "Declarer_ChuangYe.idName", reg + "QiYeMingCheng",
               (reg + "ShenBaoSheng", reg + "ShenBaoShi", reg + "ShenBaoQu"),
               reg + "ChuangJianShiJian"),
        _basicPage(item, rows),
    ] + _middlePages(item, work, "5-3．奖励表彰") + [_cyrcEnterprisePage(item)]
    return Template(item.file, item.connection, item.queries, [Variable("photoFilePath")], pages,
                    keepDBCredentials=item.keep)


def _qnrc() -> Template:
    item = QNRC
    s = item.sources
    main = item.main + "."
    rows = (_personalRows(item, False, passport=False)
            + [row(cap("现工作单位"), val("currentEmployer"))]
            + _declarationRows(equivalentPost=False, declaredPlan=False)
            + _statementRows("申报人基本情况", "personalStatement")
            + _statementRows("引进企业基本情况", "introductionStatement"))
    work = _listPage("3-工作经历", "三、工作经历", _workList("工作经历", s["work"]))
    pages = [
        _cover(item, main + "name", main + "departmentName",
               (main + "departmentProvince", main + "departmentCity", main + "departmentArea"),
               main + "time", qnrc=True),
        _basicPage(item, rows),
    ] + _middlePages(item, work, "5-3．奖励表彰") + [
        _planPage(item, "3000"),
        _employerPage(item, _enterpriseRowsQn()),
    ]
    return Template(item.file, item.connection, item.queries, [Variable("photoFilePath")], pages,
                    keepDBCredentials=item.keep)


def templates():
    return [_cxrc(), _cyrc(), _qnrc()]
