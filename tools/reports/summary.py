"""One-page summary lists for a recommending unit: "approval_sum",
"approval_sum1" to "approval_sum3", "decla_reg_sum" and "telt_sum". They read
a summary database from outside the client (only "telt_sum" reads a table
of the declaration schema); no code of the client loads them."""

from common import L, line, row, val as gridValue
from reportmodel import (B_ALL, B_NONE, CENTER, LEFT, RIGHT, VCENTER, Band, Cell, Font, Page,
                         Placed, Query, Row, Script, Style, Template, Var, Variable)

TITLE = Variable("Title", "创新项目申报人员汇总表", 1)

FS20B = Font("仿宋", 20, True)
KT10B = Font("楷体", 10, True)
ST11B = Font("宋体", 11, True)
ST10 = Font("宋体", 10)
ST10B = Font("宋体", 10, True)
ARIAL10 = Font("Arial", 10)
ARIAL12B = Font("Arial", 12, True)
ARIAL_UNICODE = Font("Arial Unicode MS", 10)

CELL = Style(ST10)
CAPTION = Style(ST10B)


def val(*items) -> Cell:
    return gridValue(*items, style=CELL)


def _footer(width: int) -> Band:
    return Band("PageFooter", [Row([Cell([Var("#PAGE")], Style(ARIAL10, CENTER, B_NONE, False),
                                         width)], 80)])


def _line(cells, widths, total, style=CELL, height=80) -> Row:
    made = [c if isinstance(c, Cell) else Cell([c] if isinstance(c, str) else list(c), style)
            for c in cells]
    return row(*made, widths=widths, total=total, height=height)


def _plain(textValue, font, align=LEFT | VCENTER, width=0) -> Cell:
    return Cell([textValue], Style(font, align, B_NONE, False), width)


def _approvalSum() -> Template:
    total = 1800
    widths = [90, 180, 160, 100, 270, 350, 200, 200, 250]
    names = ["序号", "项目类别", "姓名", "性别", "证件号", "所在企业名称", "职务", "专业技术职务", "企业所属区域"]
    values = lambda number: [val(number), val("type"), val("name"), val("sex"), val("idNumber"),
                             val("enterprise"), val("duties"), val("techDuties2"),
                             val("entProvince", "entCity", "entArea")]
    # The rows of the three items are numbered on: the second list starts
    # after CxNumber rows, the third after CxNumber and XjzzNumber.
    numbers = [line("DataBand1"),
               Script("lineAfter", ("DataBand2", Var("CxNumber"))),
               Script("lineAfter", ("DataBand3", Var("CxNumber"), Var("XjzzNumber")))]
    header = Band("ReportHeader", [
        row(Cell([Var("Title")], Style(FS20B, CENTER, B_NONE, False)), widths=[total],
            total=total, height=150),
        row(_plain("推荐单位：", KT10B), _plain("（盖章）", KT10B, RIGHT | VCENTER),
            widths=[900, 900], total=total, height=80),
    ])
    bands = [header, Band("DataHeader", [_line(names, widths, total, CAPTION)])]
    for i, source in enumerate(("DeclarerCx", "DeclarerXjzz", "DeclarerXjjc")):
        bands.append(Band("Data", [row(*values(numbers[i]), widths=widths, total=total, height=80)],
                          source=source, name="DataBand%d" % (i + 1)))
    bands += [Band("ReportFooter", []), _footer(total)]
    return Template("approval_sum", "def", [Query("Declarer", "SELECT * FROM Declarer")], [TITLE],
                    [Page("Reportpage1", bands, margins=(15, 15, 15, 15))])


APPROVAL_ITEMS = {
    16: ("approval_sum1", "（一）创新企业家项目"),
    32: ("approval_sum2", "（二）先进制造技术人才项目"),
    64: ("approval_sum3", "（三）先进基础工艺人才项目"),
}


def _approvalItem(item: int) -> Template:
    total = 1900
    name, title = APPROVAL_ITEMS[item]
    names = ["序号", "申报人姓名", "性别", "出生日期", "民族", "政治面貌",
             "文化程度" if item == 64 else "学历/\n学位", "所在企业名称"]
    values = [val(line("DataBand1")), val("name"), val("sex"), val("birthdate"), val("nation"),
              val("politicalOutlook"), val("hiEduLevel", "hiDegree"), val("enterprise")]
    if item == 64:
        names += ["职业\n(工种)", "职业资格(技能)等级"]
        values += [val("jobType"), val("vocSkillLevel")]
    else:
        names += ["职务", "专业技术职务"]
        values += [val("duties"), val("techDuties2")]
    names.append("申报人所属技术领域")
    values.append(val("technicalFieldsClassify1", L(","), "technicalFieldsClassify2", L(","),
                      "technicalFieldsClassify3"))
    if item != 16:
        names.append("从事本领域或本职业年限" if item == 64 else "从事技术领域年限")
        values.append(val("workYearsOfField"))
    names.append("企业所属区域（省、市、县）")
    values.append(val("entProvince", "entCity", "entArea"))
    base = [70, 130, 70, 140, 80, 120, 120, 220, 140, 160, 240]
    if item != 16:
        base = [70, 120, 60, 130, 70, 110, 110, 200, 130, 150, 220, 130]
    widths = base + [total - sum(base)]
    header = Band("ReportHeader", [
        row(_plain("附件4", ST11B), widths=[total], total=total, height=70),
        row(Cell([Var("Title")], Style(FS20B, CENTER, B_NONE, False)), widths=[total],
            total=total, height=150),
        row(_plain("推荐部门：", KT10B), _plain("（盖章）", KT10B, RIGHT | VCENTER),
            widths=[950, 950], total=total, height=80),
        row(_plain(title, ST11B), widths=[total], total=total, height=80),
        _line(names, widths, total, CAPTION, height=120),
    ])
    contact = [_plain("联系人:", ST10, width=250), _plain("", ST10, width=350),
               _plain("工作单位及职务:", ST10, width=350), _plain("", ST10, width=500),
               _plain("联系电话:", ST10, width=450)]
    bands = [header,
             Band("Data", [row(*values, widths=widths, total=total, height=80)], source="Declarer",
                  name="DataBand1"),
             Band("Data", [row(*contact, widths=[c.width for c in contact], total=total,
                               height=100)]),
             _footer(total)]
    return Template(name, "def", [Query("Declarer", "SELECT * FROM Declarer")], [TITLE],
                    [Page("Reportpage1", bands, margins=(10, 10, 10, 10))])


def _declaRegSum() -> Template:
    page = Page("Reportpage1", margins=(5, 5, 5, 5))
    left = 50
    width = 2000
    put = lambda cell, x, y, w, h: page.placed.append(Placed(cell, x, y, w, h))
    grid = lambda t, font=ST10: Cell([t] if isinstance(t, str) else [t], Style(font, CENTER, B_ALL,
                                                                             False))
    put(_plain("制造业人才支持计划推荐情况汇总表", ARIAL12B, CENTER), left, 100, width, 120)
    put(_plain("推荐单位（盖章）：", ST10), left, 260, width, 80)
    x0, y0, h = left + 100, 360, 100
    cols = [(x0, 300), (x0 + 300, 500), (x0 + 800, 300), (x0 + 1100, 700)]
    put(grid("申报类型", ST10B), cols[0][0], y0, 800, h)
    put(grid("人数", ST10B), cols[2][0], y0, cols[2][1], h)
    put(grid("电子和纸质材料是否提交齐全", ST10B), cols[3][0], y0, cols[3][1], h)
    put(grid("制造业人才"), cols[0][0], y0 + h, cols[0][1], 3 * h)
    for i, (label, var) in enumerate((("创新企业家", "XPrintNumber100"),
                                      ("先进制造技术人才", "XPrintNumber110"),
                                      ("先进基础工艺人才", "XPrintNumber120"))):
        y = y0 + (i + 1) * h
        put(grid(label), cols[1][0], y, cols[1][1], h)
        put(grid(Var(var)), cols[2][0], y, cols[2][1], h)
        put(grid("是□        否□", ARIAL_UNICODE), cols[3][0], y, cols[3][1], h)
    y = y0 + 4 * h + 80
    for i, label in enumerate(("经办人", "联系电话", "日期")):
        put(_plain(label, ST10), x0 + i * 600, y, 600, 80)
    put(_plain("附件：推荐人选汇总表", ST10), x0, y + 120, 1000, 80)
    # The counts the page shows are declared beside the ones the summary's
    # producer fills, so that an unfilled count prints 0.
    names = ["XPrintNumber00", "XPrintNumber01", "XPrintNumber10", "XPrintNumber11",
             "XPrintNumber20", "XPrintNumber21", "XPrintNumber30", "XPrintNumber31",
             "XPrintNumber40", "XPrintNumber41", "XPrintNumber42",
             "XPrintNumber100", "XPrintNumber110", "XPrintNumber120"]
    return Template("decla_reg_sum", None, [], [Variable(n, "0", 3) for n in names], [page])


def _teltSum() -> Template:
    total = 1460
    widths = [100, 300, 460, 300, 300]
    source = "kep_table_audit_declarer"
    header = Band("ReportHeader", [
        row(_plain("科技创业领军人才项目申报汇总表", FS20B, CENTER), widths=[total], total=total,
            height=150),
        row(_plain("推荐单位（盖章）：", ST10), widths=[total], total=total, height=80),
        _line(["序号", "有效证件姓名", "申报企业", "证件号", "备注"], widths, total, CAPTION),
    ])
    data = Band("Data", [row(val(line("DataBand1")), val("YouXiaoZhengJianXingMing"),
                             val("enterpriseName"), val("ZhengJianHao"),
                             val("ShenBaoZiLeiXingMingCheng"), widths=widths, total=total,
                             height=80)],
                source=source, name="DataBand1")
    return Template("telt_sum", "def", [Query(source, "SELECT * FROM kep_table_audit_declarer")],
                    [TITLE], [Page("Reportpage1", [header, data, _footer(total)])])


def templates():
    return [_approvalSum()] + [_approvalItem(i) for i in (16, 32, 64)] + [_declaRegSum(),
                                                                          _teltSum()]
