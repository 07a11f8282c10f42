"""The declarations of the manufacturing talent plan: "cxqyj" (item 16,
创新企业家), "xjzzrc" (item 32, 先进制造技术人才) and "xjjcgyrc" (item 64,
先进基础工艺人才). The three share cover, notes, personal block, study and
work history and the enterprise grid; each item is a table of differences."""

from common import (B, CREDIT_ROW, FS12, FS14B, ID_ROW, L, LONG, avoidance, boxCell, boxRow, cap,
                    captions, chapter, cover, coverCaption, coverDateRow, coverValue, full, heading,
                    honourName, listSection, longval, note, notesPage, otherColon, otherSemicolon,
                    pageFooter, photoedRows, photoRows, row, statement, subheading, val)
from reportmodel import Band, Page, Query, Style, Template, Variable

BASIC = "Declarer_ImBasicInfo"
ENT = "Declarer_ImEntInfo"

QUERIES = [
    ("Declarer_ImEduBackground", "SELECT * FROM Declarer_ImEduBackground"),
    ("Declarer_ImWorkExperience", "SELECT * FROM Declarer_ImWorkExperience"),
    ("Declarer_ImUndertakenEng", "SELECT * FROM Declarer_ImUndertakenEng"),
    ("Declarer_ImIndepInnProducts", "SELECT * FROM Declarer_ImIndepInnProducts"),
    ("Declarer_ImEntEconomic", "SELECT * FROM Declarer_ImEntEconomic"),
    ("Declarer_ImEntRdIpr", "SELECT * FROM Declarer_ImEntRdIpr"),
    ("Declarer_ImEntHonor", "SELECT * FROM Declarer_ImEntHonor"),
    ("Declarer_ImPersonHonor", "SELECT * FROM Declarer_ImPersonHonor"),
    ("Declarer_ImSocialOrgSitu", "SELECT * FROM Declarer_ImSocialOrgSitu"),
    ("Declarer_ImBasicTechHonor", "SELECT *  FROM Declarer_ImBasicTechHonor"),
    ("Declarer_ImBasicInfo", "SELECT * FROM Declarer_ImBasicInfo"),
    ("Declarer_ImEngTechHonor", "SELECT * FROM Declarer_ImEngTechHonor"),
    ("Declarer_ImEntInfo", "SELECT * FROM Declarer_ImEntInfo"),
    ("Declarer_ImImportantPatent", "SELECT * FROM Declarer_ImImportantPatent"),
    ("Declarer_ImPatentSoftwareCopr", "SELECT * FROM Declarer_ImPatentSoftwareCopr"),
    ("Declarer_ImSkillMasterStudio", "SELECT * FROM Declarer_ImSkillMasterStudio"),
    ("Declarer_ImStandardsSetting", "SELECT * FROM Declarer_ImStandardsSetting"),
    ("Declarer_ImTalentCulti", "SELECT * FROM Declarer_ImTalentCulti"),
    ("Declarer_ImUndertakenBasicTech", "SELECT * FROM Declarer_ImUndertakenBasicTech"),
    ("Declarer_ImUndertakenProjects", "SELECT * FROM Declarer_ImUndertakenProjects"),
    ("Declarer_ImOrtherHonor", "SELECT * FROM Declarer_ImOrtherHonor"),
]

ITEM_NAMES = {16: "（创新企业家）", 32: "（先进制造技术人才）", 64: "（先进基础工艺人才）"}
FILE_NAMES = {16: "cxqyj", 32: "xjzzrc", 64: "xjjcgyrc"}


# ---------------------------------------------------------------- cover


def _cover(item: int) -> Page:
    w = 870
    rows = [
        [coverCaption("申 报 人"), coverValue(BASIC + ".name", width=w)],
        [coverCaption("申报企业"), coverValue(BASIC + ".enterpriseName", width=w)],
        [coverCaption("企业类型"), coverValue(BASIC + ".entNature", width=w)],
        [coverCaption("推荐单位"), coverValue(BASIC + ".departmentName", width=w)],
        coverDateRow(BASIC + ".time"),
    ]
    return cover(["申  报  书 "], ITEM_NAMES[item], rows, sealRow=3)


# ---------------------------------------------------------------- notes

NOTE_FACTS = note("一、填写内容应实事求是、内容翔实、文字精炼，使用简体中文规范填报。")
NOTE_PHOTO = note("二、“照片”应为2寸彩色正面免冠证件照片。白底、JPG格式，分辨率413*626以上，文件大小1M以下。")
NOTE_MONEY = note("三、准确、完整、真实填写企业经济效益，有关指标数据截至2024年12月31日。需要填报金额的事项，均以",
                  B("人民币“万元”"), "为单位，小数点后保留一位。")


def _closingNotes(first: str, second: str, third: str):
    return [
        note(first + "有关证明材料须严格按要求提供齐全。"),
        note(second, B("涉密内容不得在推荐材料中体现。"), "除要求填写姓名处，",
             B("其他地方不得出现申报人姓名；"), "除要求填写企业名称处，", B("其他地方不得出现企业名称。")),
        note(third, B("通过申报客户端打印本《申报书》，"),
             "用A4纸双面打印、左侧装订，由申报人签字并按要求在相应位置加盖企业公章，同时导出《申报书》电子版一并报送。"),
    ]


NOTES = {
    16: [NOTE_FACTS, NOTE_PHOTO, NOTE_MONEY,
         note("四、“自主创新产品”填写企业自主研发的、创新程度高、拥有自主知识产权、具有潜在经济效益和较大市场前景的产品。"),
         note("五、“承担的主要项目（工程）”填写申报人作为项目负责人承担的项目（工程）。")]
        + _closingNotes("六、", "七、", "八、"),
    32: [NOTE_FACTS, NOTE_PHOTO, NOTE_MONEY,
         note("四、“承担的主要项目（工程）”中担任职务分为项目负责人（排名第一）、主要参与人（排名第二至第五）、一般参与人（其他）。")]
        + _closingNotes("五、", "六、", "七、"),
    64: [NOTE_FACTS, NOTE_PHOTO,
         note("三、“所掌握的先进基础工艺”依据《产业基础创新发展目录》进行填报。"),
         note("四、“承担的主要基础工艺项目”中担任职务分为项目负责人（排名第一）、主要参与人（排名第二至第五）、一般参与人（其他）。")]
        + _closingNotes("五、", "六、", "七、"),
}


# ---------------------------------------------------------------- basic information


def _techFields():
    return row(cap("申报人所属技术领域"),
               val("technicalFieldsClassify1", L(","), "technicalFieldsClassify2", L(","),
                   "technicalFieldsClassify3"))


def _expertise():
    return row(cap("技术专长"),
               val("technicalExpertiseClassify1", L("，"), "technicalExpertiseClassify2", L("，"),
                   "technicalExpertiseClassify3"))


def _special():
    return row(cap("是否破格申报"), val("specialDeclaration"), cap("破格情况"), val("specialDetail"))


def _resume():
    return row(cap("申报人基本情况（300字以内）"), longval("baseResume"), height=200)


def _techDuties(*tail):
    return val("techDuties1", L("-"), "techDuties2", *tail)


def _personalRows(item: int):
    rows = [
        row(cap("籍贯"), val("npProvince", "npCity"), cap("政治面貌"), val("politicalOutlook")),
        row(cap("证件类型"), val("idType"), cap("证件号码"), val("idNumber"), widths=ID_ROW),
    ]
    if item == 16:
        rows += [
            row(cap("手机号"), val("mobileNumber"), cap("办公电话"), val("officePhone")),
            row(cap("最高学历"), val("hiEduLevel"), cap("最高学位"), val("hiDegree")),
            row(cap("职务"), val("duties"), cap("专业技术职务"), _techDuties()),
            _special(),
            _techFields(),
        ]
    elif item == 32:
        rows += [
            row(cap("答辩手机号"), val("defenseMobile"), cap("答辩固话"), val("defensePhone")),
            row(cap("最高学历"), val("hiEduLevel"), cap("最高学位"), val("hiDegree")),
            row(cap("职务"), val("duties"), cap("专业技术职务"), _techDuties()),
            row(cap("电子邮箱"), val("email"), cap("从事技术领域年限"), val("workYearsOfField")),
            _special(),
            _techFields(),
            _expertise(),
            _resume(),
        ]
    else:
        rows += [
            row(cap("答辩手机号"), val("defenseMobile"), cap("答辩固话"), val("defensePhone")),
            row(cap("职务/职业（工种）"), val("duties", L("/"), "jobType"),
                cap("专业技术职务/职业资格（技能）等级"), _techDuties(L("/"), "vocSkillLevel")),
            row(cap("文化程度"), val("hiEduLevel"), cap("所掌握的先进基础工艺"),
                val("advTechMastered1", L("，"), "advTechMastered2")),
            _techFields(),
            _expertise(),
            row(cap("从事本领域或本职业年限"), val("workYearsOfField"), cap("税后年收入（万元）"),
                val("afterTaxIncome")),
            _special(),
            _resume(),
        ]
    return [chapter("一、基本情况"), heading("（一）个人基本信息"), photoRows(photoedRows(), BASIC)] + rows


# The enterprise grid: a bank account fits its value cell on one line, as
# the document number of the identity row does; the credit code has a row
# of its own widths: with its capital letters it is wider still.
ENT_GRID = ID_ROW
ENT_CREDIT_ROW = CREDIT_ROW

# A period column holds "YYYY-MM到" on one line.
EDU_WIDTHS = [260, 200, 320, 260, 240, 180]
WORK_WIDTHS = [210, 170, 250, 220, 200, 120, 290]
WORK_WIDTHS_64 = [210, 150, 220, 190, 180, 170, 120, 220]
HONOUR_WIDTHS = [220, 540, 300, 400]
HONOUR_CAPTIONS = ["获奖时间", "荣誉奖项名称", "级别/排名", "颁发部门"]
ORG_WIDTHS = [360, 600, 500]


def _study(item: int):
    source = "Declarer_ImEduBackground" if item == 64 else "declarer_imedubackground"
    return listSection([heading("（二）主要学习经历")],
                       ["起止年月", "所在国家(地区)", "院校名称", "专业领域", "学位/学历", "是否全日制"],
                       EDU_WIDTHS, source,
                       [val("startTime", L("到"), "endTime"), val("country"),
                        val(otherColon("nameOfCollegeInChinese", "nameOfCollegeInChineseOther")),
                        val("professionalField"), val("degree", L("/"), "eduLevel"), val("fullTime")],
                       table="Declarer_ImEduBackground")


def _work(item: int):
    head = [heading("（三）主要工作经历")]
    period = val("startTime", L("到"), "endTime")
    duty = longval("responsibilitiesAndContributions")
    if item == 64:
        return listSection(head, ["起止年月", "所在国家（地区）", "工作单位", "职务/职业资格\n（技能）等级",
                                  "专业技术职务", "与申报企业关系", "是否全职", "主要职责（限50字）"],
                           WORK_WIDTHS_64, "declarer_imworkexperience",
                           [period, val("country"), val("employerChinese"),
                            val("positionChinese", L("/"), "vocSkillLevel"),
                            val("techDuties1", L("-"), "techDuties2"), val("relationWithDeclared"),
                            val("fullTime"), duty], table="Declarer_ImWorkExperience")
    return listSection(head, ["起止年月", "所在国家（地区）", "工作单位", "职务/专业技术职务",
                              "与申报企业关系", "是否全职", "主要职责（限50字）"],
                       WORK_WIDTHS, "declarer_imworkexperience",
                       [period, val("country"), val("employerChinese"),
                        val("positionChinese", L("/"), "techDuties1", L("-"), "techDuties2"),
                        val("relationWithDeclared"), val("fullTime"), duty],
                       table="Declarer_ImWorkExperience")


def _socialOrg(number: str, headerPrintIfEmpty: bool = False):
    return listSection([heading(number + "社会组织任职情况（限5项）")], ["起止时间", "社会组织名称", "职务"],
                       ORG_WIDTHS, "Declarer_ImSocialOrgSitu",
                       [val("fromTime", L("到"), "toTime"), val("orgName"), val("dutiesName")],
                       headerPrintIfEmpty=headerPrintIfEmpty)


def _honourList(title, source, nameCell, gradeCell=None, dataPrintIfEmpty=False):
    return listSection(title, HONOUR_CAPTIONS, HONOUR_WIDTHS, source,
                       [val("time"), nameCell, gradeCell or val("grade", "ranking"),
                        val("department")], dataPrintIfEmpty=dataPrintIfEmpty)


def _entInfo(item: int):
    number = "（六）" if item == 16 else "（四）"
    wide = dict(widths=[400, 330, 400, 330])
    g = dict(widths=ENT_GRID)
    rows = [
        heading(number + "企业基本信息"),
        row(cap("企业名称"), val("enterpriseName"), cap("企业统一社会信用代码"), val("creditCode"),
            widths=ENT_CREDIT_ROW),
        row(cap("企业类型"), val("entNature"), cap("企业成立时间"), val("registrationTime"), **g),
        row(cap("企业所属区域"), val("entProvince", "entCity", "entArea")),
        row(cap("企业联系人"), val("entContactPerson"), cap("联系电话"), val("entContactPersonMobile"),
            **g),
    ]
    if item == 64:
        rows.append(row(cap("企业开户行"), val("entBankOfDeposit"), cap("银行账号"),
                        val("entBankAccountNum"), **g))
    rows += [
        row(cap("通讯地址"), val("entAddress"), cap("邮编"), val("entZipCode"), **g),
        row(cap("企业主营业务所属国民经济行业"), val("entGbClassify1"), val("entGbClassify2"),
            val("entGbClassify3"), **g),
        row(cap("企业主营业务"), val("mainBusiness1"), val("mainBusiness2"), val("mainBusiness3"), **g),
    ]
    if item == 32:
        rows += [
            row(cap("2024年末资产总额（万元）"), val("totalAssest"), cap("2024年末利润总额（万元）"),
                val("totalProfit"), **wide),
            row(cap("2024年末资产负债率（%）"), val("assetLiabilityRate"), cap("2024年末主营收入（万元）"),
                val("mainIncome"), **wide),
            row(cap("2024年研发经费支出（万元）"), val("rdFee"),
                cap("2024年研发经费占主营业务收入比重（%）"), val("rdFundsRatio"), **wide),
            row(cap("2024年末职工人数（人）"), val("emplNum"), cap("2024年末研发人员总数（人）"),
                val("rdEmplNum"), **wide),
        ]
    rows.append(row(cap("企业认定情况"), val(otherSemicolon("entRecogn", "entRecogn_o"))))
    if item != 64:
        rows += [
            row(cap("企业管理体系认证情况"), val(otherSemicolon("entMsCert", "entMsCert_o"))),
            row(cap("企业所获国际认证情况"), val("entInterCert")),
        ]
    limit = "500" if item == 16 else "800"
    rows.append(row(cap("企业基本情况（限%s字）" % limit), longval("entBaseResume"), height=200))
    source = BASIC if item == 64 else ENT
    return Band("Data", rows, source=source, table=ENT, printIfEmpty=True)


def _basicPage(item: int) -> Page:
    bands = [Band("ReportHeader", _personalRows(item), table=BASIC)]
    bands += _study(item)
    bands += _work(item)
    if item == 16:
        bands += _honourList([heading("（四）荣誉奖项情况"), subheading("1.企业曾获荣誉奖项情况（限5项）")],
                             "Declarer_ImEntHonor", val("name"), dataPrintIfEmpty=True)
        bands += _honourList([subheading("2.个人曾获荣誉奖项情况（限5项）")], "Declarer_ImPersonHonor",
                             val(honourName()))
        bands += _socialOrg("（五）", headerPrintIfEmpty=True)
    bands.append(_entInfo(item))
    bands.append(pageFooter(FS12))
    return Page("1-基本信息", bands, sizeCode=30, resetPageNumber=True)


# ---------------------------------------------------------------- achievements


def _textPage(title: str, heading_: str, column: str, headerKind: str = "ReportHeader",
              dataSource: str = BASIC, printIfEmpty: bool = True,
              hideIfEmpty: bool = False) -> Page:
    """A chapter whose body is one free text of the basic-information row."""
    cell = longval(column)
    cell.style = Style(LONG.font, LONG.align, LONG.borders, True, hideIfEmpty=hideIfEmpty,
                       breakable=True)
    head = Band(headerKind, [chapter(heading_)])
    data = Band("Data", [full(cell, height=400)], source=dataSource, table=BASIC,
                printIfEmpty=printIfEmpty)
    return Page(title, [head, data, pageFooter()])


def _economicPage() -> Page:
    w = [380, 360, 360, 360]
    triple = lambda label, col: row(cap(label), val(col + "1"), val(col + "2"), val(col + "3"),
                                    widths=w)
    bands = [Band("ReportHeader", [chapter("二、经营管理业绩")], printIfEmpty=True)]
    bands.append(Band("DataHeader", [heading("（一）企业经济效益"),
                                     captions(["近三年效益指标", "2022年", "2023年", "2024年"], w)]))
    bands.append(Band("Data", [
        triple("企业总资产\n（万元）", "totalAssest"),
        triple("企业净资产\n（万元）", "netAssest"),
        triple("毛利率（%）", "grossProfitMargin"),
        triple("主营业务收入\n（万元）", "mainIncome"),
        triple("净利润\n（万元）", "netProfit"),
        triple("年度纳税总额\n（万元）", "annualTax"),
        triple("职工人数\n（人）", "emplNum"),
        row(cap("是否设有海外\n分支机构"), val("isOverseasBranch"), cap("海外分支机构总人数（人）"),
            val("overseasNum"), cap("海外研发人数（人）"), val("overseasDevNum"),
            widths=[380, 200, 340, 160, 220, 160]),
    ], source="Declarer_ImEntEconomic", printIfEmpty=True))
    w2 = [380, 350, 380, 350]
    bands.append(Band("DataHeader", [heading("（二）企业研发与知识产权情况")]))
    bands.append(Band("Data", [
        row(cap("2024年末职工人数（人）"), val("emplNum"), cap("2024年末研发人员\n总数（人）"),
            val("rdEmplNum"), widths=w2),
        row(cap("2024年研发经费支出（万元）"), val("rdFee"), cap("2024年研发经费占主营业务收入比重（%）"),
            val("rdFeeRatio"), widths=w2),
        row(cap("企业研发机构等级"), val("rdLevel"), cap("企业副高级及以上职称专家人数"), val("expNum"),
            widths=w2),
        row(cap("企业有效专利数量"), val("validPatentNum"), cap("其中发明型专利数量"),
            val("inventPatentNum"), widths=w2),
        row(cap("企业计算机软件\n著作权数量"), val("softwareCrNum"),
            cap("主持和参与制定的国际、国家、行业、团体标准数量"), val("standardNum"), widths=w2),
    ], source="Declarer_ImEntRdIpr", printIfEmpty=True))
    bands += listSection([heading("（三）企业自主创新产品")],
                         ["产品名称", "核心技术所处阶段", "2024年产品销售收入(万元)",
                          "2024年产品销售收入占主营业务收入比例(%)", "产品创新性描述（限100字）"],
                         [260, 220, 250, 280, 450], "Declarer_ImIndepInnProducts",
                         [val("productName"), val("coreTechStage"), val("salesRevenue"),
                          val("ratioOfBusiness"), longval("innDesc")], headerPrintIfEmpty=True)
    bands += listSection([heading("（四）企业承担的主要项目（工程）")],
                         ["起止年月", "项目（工程）名称", "立项单位", "项目成果质量、创新点、影响（限200字）"],
                         [260, 360, 300, 540], "Declarer_ImUndertakenProjects",
                         [val("startTime", L("到"), "endTime"), val("engName"), val("approvalOrg"),
                          longval("achievements")], headerPrintIfEmpty=True)
    bands.append(pageFooter())
    return Page("2-经营管理业绩", bands)


STANDARDS = dict(names=["标准名称", "标准编号", "级别", "发布年份", "参与排名（个人排序/总人数）"],
                 widths=[440, 300, 200, 200, 320])


def _standards():
    return listSection([heading("（三）制定标准情况（包括国际、国内，限5项）")], STANDARDS["names"],
                       STANDARDS["widths"], "Declarer_ImStandardsSetting",
                       [val("name"), val("sno"), val("grade"), val("approvalYear"), val("ranking")],
                       dataPrintIfEmpty=True)


def _achievementsPage(item: int) -> Page:
    bands = [Band("ReportHeader", [chapter("三、主要工作成果及业绩")], printIfEmpty=True)]
    if item == 32:
        bands += listSection([heading("（一）承担的主要项目（工程）")],
                             ["起止年月", "项目（工程）名称", "立项单位", "职务", "参与排名（个人排序/总人数）",
                              "主要成果（限100字）", "本人主要贡献（限100字）"],
                             [210, 230, 190, 180, 170, 250, 230], "Declarer_ImUndertakenEng",
                             [val("startTime", L("到"), "endTime"), val("engName"),
                              val("approvalOrg"), val("role"), val("ranking"),
                              longval("achievements"), longval("myMainContri")])
        bands += listSection([heading("（二）知识产权情况（限5项）")],
                             ["类型", "知识产权名称", "授权编号", "取得时间", "参与排序（个人排序/总人数）",
                              "产业化应用情况（限50字）"],
                             [140, 330, 250, 170, 220, 350], "Declarer_ImPatentSoftwareCopr",
                             [val("type"), val("name"), val("sno"), val("approvalYear"),
                              val("ranking"), longval("usage")])
        bands += _standards()
        bands += _honourList([heading("（四）荣誉奖项情况"),
                              subheading("1.曾获所在工程技术方面的荣誉奖项情况（限5项）")],
                             "Declarer_ImEngTechHonor", val(honourName()), dataPrintIfEmpty=True)
        bands += _honourList([subheading("2.曾获其他方面的荣誉奖项情况（限5项）")],
                             "Declarer_ImOrtherHonor", val(otherColon("name", "name_o")),
                             gradeCell=val("grade", L("\n"), "ranking"))
        bands += _socialOrg("（五）")
    else:
        bands += listSection([heading("（一）承担的主要基础工艺项目")],
                             ["基础工艺项目名称", "立项单位", "职务/职业（工种）", "本人主要贡献（限100字）"],
                             [380, 300, 300, 480], "Declarer_ImUndertakenBasicTech",
                             [val("engName"), val("approvalOrg"), val("role", L("/"), "jobType"),
                              longval("myMainContri")])
        bands += listSection([heading("（二）重要专利情况")],
                             ["专利名称", "证书编号", "批准年份", "专利人排序（个人排序/总人数）",
                              "产业化应用情况（限50字）"],
                             [380, 260, 180, 260, 380], "Declarer_ImImportantPatent",
                             [val("name"), val("sno"), val("approvalYear"), val("ranking"),
                              longval("usage")])
        bands += _standards()
        bands += _honourList([heading("（四）荣誉奖项情况"),
                              subheading("1.曾获技能大赛及基础工艺等方面荣誉奖项情况（限5项）")],
                             "Declarer_ImBasicTechHonor", val(honourName()), dataPrintIfEmpty=True)
        bands += _honourList([subheading("2.曾获其他方面的荣誉奖项情况（限5项）")],
                             "Declarer_ImOrtherHonor", val(otherColon("name", "name_o")))
        bands += listSection([heading("（五）带徒传艺情况（限5项）")],
                             ["徒弟姓名", "师徒共同参与项目成果简介（限100字）"], [360, 1100],
                             "Declarer_ImTalentCulti",
                             [val("apprenticeName"), longval("jointProjAchiIntroduction")])
    bands.append(pageFooter())
    return Page("3-主要工作成果及业绩", bands)


def _studioPage() -> Page:
    studio = "Declarer_ImSkillMasterStudio"
    q = lambda c: studio + "." + c
    rows = [
        row(cap("是否已由中央财政高技能人才培养补助经费支持建设国家级技能大师工作室"),
            val(q("HasSkillsMasterStudio")), widths=[900, 560]),
        row(cap("工作室名称"), val(q("studioName"))),
        row(cap("工作室地点"), val(q("studioLocation")), cap("工作室面积(㎡)"), val(q("studioArea"))),
        row(cap("工作室设施条件"), longval(q("basicFacilities")), height=150),
        row(cap("计划主要工作方向"), longval(q("mainWorkDirections")), height=150),
        row(cap("工作目标（限800字）"), longval(q("workPlan")), height=300),
        row(cap("经费使用计划（限500字）"), longval(q("fundUtilizationPlan")), height=300),
        row(cap("企业支持情况（限300字）"), longval(q("entSupportSitu")), height=200),
    ]
    return Page("四、技能大师工作室建设计划", [
        Band("DataHeader", [chapter("四、技能大师工作室建设计划")]),
        Band("Data", rows, source=BASIC, table=studio, printIfEmpty=True),
        pageFooter(),
    ])


# ---------------------------------------------------------------- commitment and opinion


def _signature(caption: str, date: str, captionFont=FS14B):
    return boxRow([boxCell(caption, 730, captionFont), boxCell(date, 730, captionFont)], last=True)


COMMITMENTS = {
    16: ("  ", ["本人承诺：",
                "（一）申报材料符合国家保密有关规定，所有内容真实、完整、有效，不存在任何违背科研诚信、知识产权、竞业禁止等方面要求的行为。",
                "（二）本人未违反党纪、触犯国家法律法规，不存在重大法律纠纷。",
                "（三）在管理申报企业期间，履职尽责，诚信经营，近五年未出现安全事故、环境事故、责任事故等。",
                "如有虚假信息，本人愿意承担一切责任和后果，接受相关部门做出的各项处理决定。"],
         "年  月  日"),
    32: ("  ", ["本人承诺：",
                "（一）申报材料真实、完整、有效，不存在任何违背科研诚信、知识产权、竞业禁止等方面要求的行为。",
                "（二）未发生过抄袭、剽窃他人成果，骗取项目经费，虚假标注获得奖励、荣誉等行为。",
                "（三）入选后全职在申报企业工作不少于三年。",
                "如有虚假信息，本人愿意承担一切法律责任。"],
         "年  月  日"),
    64: ("    ", ["本人承诺：",
                  "（一）申报材料真实、完整、有效，不存在任何违背科研诚信、知识产权、竞业禁止等方面要求的行为。",
                  "（二）未发生过抄袭、剽窃他人成果，骗取项目经费，虚假标注获得奖励、荣誉等行为。",
                  "（三）入选后全职在申报企业工作不少于三年，拨付的财政经费用于建设技能大师工作室，严格按照经费使用范围要求，专款专用，不弄虚作假、不挪作他用。",
                  "如有虚假信息，本人愿意承担一切法律责任"],
         "              年  月  日"),
}


def _commitmentRows(item: int):
    indent, lines, date = COMMITMENTS[item]
    return [statement(lines, indent), _signature("申报人签字:", date)]


def _commitmentPage(item: int) -> Page:
    if item == 16:
        opinion = [
            statement(["申报人和本企业有关信息属实，特推荐申报。"], "    "),
            boxRow([boxCell("企业主要负责人签字:", 500), boxCell("", 460), boxCell("年  月  日:", 500)],
                   last=False),
            boxRow([boxCell("单位公章： ", 500), boxCell("", 460), boxCell("", 500)], last=True),
        ]
        bands = [
            Band("ReportHeader", [chapter("五、个人承诺及推荐意见")]),
            Band("DataHeader", [], printIfEmpty=True),
            Band("Data", _commitmentRows(item)),
            Band("Data", opinion),
            pageFooter(),
        ]
    else:
        number = "四、" if item == 32 else "五、"
        source = "" if item == 32 else BASIC
        bands = [
            Band("ReportHeader", [chapter(number + "个人承诺")]),
            Band("Data", avoidance(BASIC) + _commitmentRows(item), source=source, table=BASIC,
                 printIfEmpty=bool(source)),
            pageFooter(),
        ]
    return Page("6-个人承诺", bands)


OPINIONS = {
    32: ("五、企业意见", "推荐意见（限300字）",
         "申报材料真实、完整、有效，申报人在科研诚信、知识产权、竞业禁止等方面不存在任何违规行为，特推荐申报。",
         "用人单位主要负责人签字:"),
    64: ("六、企业意见", "推荐理由（限300字）",
         "申报材料真实、完整、有效，申报人在科研诚信、知识产权、竞业禁止等方面不存在任何违规行为，本企业承诺上述支持，特推荐申报。",
         "用人单位主要负责人签字："),
}


def _opinionPage(item: int) -> Page:
    title, head, text_, signer = OPINIONS[item]
    rows = [
        full(longval(BASIC + ".entOpinion"), height=300),
        statement([text_], "    "),
        boxRow([boxCell(signer, 730), boxCell("          年  月  日", 730)], last=False),
        boxRow([boxCell("单位公章：", 730), boxCell("", 730)], last=True),
    ]
    return Page("Reportpage8", [
        Band("ReportHeader", [chapter(title)]),
        Band("DataHeader", [heading(head)], printIfEmpty=True),
        Band("Data", rows, table=BASIC),
        pageFooter(),
    ])


# ---------------------------------------------------------------- templates


def _pages(item: int):
    pages = [_cover(item), notesPage("填表须知", NOTES[item]), _basicPage(item)]
    if item == 16:
        pages += [
            _economicPage(),
            _textPage("三、任申报岗位期间情况简介", "三、任职/管理企业期间情况简介（限1200字）", "introduction",
                      hideIfEmpty=True),
            _textPage("四、主要事迹材料", "四、主要事迹材料（限1200字）", "mainStory",
                      headerKind="DataHeader"),
            _commitmentPage(16),
        ]
    elif item == 32:
        pages += [
            _textPage("2-主要技术贡献", "二、主要技术贡献（限1200字）", "mainTechContri",
                      printIfEmpty=False),
            _achievementsPage(32),
            _commitmentPage(32),
            _opinionPage(32),
        ]
    else:
        pages += [
            _textPage("2-主要技术贡献", "二、申报人工艺水平（限1200字）", "mainTechLevel", dataSource="",
                      printIfEmpty=False),
            _achievementsPage(64),
            _studioPage(),
            _commitmentPage(64),
            _opinionPage(64),
        ]
    return pages


def templates():
    return [Template(FILE_NAMES[item], "PrintView", [Query(n, s) for n, s in QUERIES],
                     [Variable("photoFilePath")], _pages(item))
            for item in (16, 32, 64)]
