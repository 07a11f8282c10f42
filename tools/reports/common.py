"""The vocabulary the template descriptions are written in: fonts, cell
styles, rows, list sections, covers, notes pages, commitment boxes and page
footers shared by every declaration template."""

from typing import List, Optional, Sequence

from reportmodel import (B_BOTTOM, B_LEFT, B_NONE, B_RIGHT, B_TOP, BOTTOM, CENTER, HCENTER,
                         LEFT, TOP, VCENTER, Band, Cell, F, Field, Font, Image, Page, Part,
                         PhotoRows, Placed, Row, Script, Style, Var)

CONTENT_WIDTH = 1460        # A4 less margins of 32 mm left and right
CAPTION_WIDTH = 320         # default caption width in form rows: six characters
ROW_HEIGHT = 100

FS14 = Font("仿宋", 14)
FS14B = Font("仿宋", 14, True)
FS12 = Font("仿宋", 12)
FS16 = Font("仿宋", 16)
KT16 = Font("楷体", 16)
KT14 = Font("楷体", 14)
HT22 = Font("黑体", 22)
HT16 = Font("黑体", 16)
HT14 = Font("黑体", 14)
ST16 = Font("宋体", 16)

GRID = Style(FS14)
LONG = Style(FS14, LEFT | TOP, breakable=True)
HEADING = Style(KT16)
SUBHEADING = Style(KT14, LEFT | VCENTER)
CHAPTER = Style(HT16, LEFT | VCENTER, B_NONE)


# ---------------------------------------------------------------- content


class L(str):
    """Literal text inside a value cell (plain strings there name fields)."""


def parts(items: Sequence) -> List[Part]:
    """Value parts: a plain string names a field ("x" or "T.x"), L() is text."""
    out: List[Part] = []
    for item in items:
        if isinstance(item, L):
            out.append(str(item))
        elif isinstance(item, str):
            out.append(F(item))
        else:
            out.append(item)
    return out


def _f(name) -> Field:
    return F(name) if isinstance(name, str) else name


def datePart(column: str, part: str) -> Script:
    return Script("datePart", (_f(column), part))


def otherColon(a: str, b: str) -> Script:
    return Script("otherColon", (_f(a), _f(b)))


def otherSemicolon(a: str, b: str) -> Script:
    return Script("otherSemicolon", (_f(a), _f(b)))


def honourName(source: str = "") -> Script:
    prefix = source + "." if source else ""
    return Script("honourName", (F(prefix + "name"), F(prefix + "rank"), F(prefix + "name_o")))


def otherWhenOther(a: str, b: str) -> Script:
    return Script("otherWhenOther", (_f(a), _f(b)))


def detailWhenOther(a: str, b: str) -> Script:
    return Script("detailWhenOther", (_f(a), _f(b)))


def yesWith(flag: str, detail) -> Script:
    return Script("yesWith", (_f(flag), _f(detail)))


def special(flag: str, detail: str, other: str) -> Script:
    return yesWith(flag, detailWhenOther(detail, other))


def yearMonth(column: str) -> Script:
    return Script("yearMonth", (_f(column),))


def line(band: str) -> Script:
    return Script("line", (band,))


# ---------------------------------------------------------------- cells


def cap(text: str, width: int = 0, style: Style = GRID) -> Cell:
    return Cell([text], style, width)


def val(*items, width: int = 0, style: Style = GRID) -> Cell:
    return Cell(parts(items), style, width)


def longval(*items, width: int = 0) -> Cell:
    return Cell(parts(items), LONG, width)


def text(content, style: Style, width: int = 0) -> Cell:
    return Cell(parts(content) if isinstance(content, (list, tuple)) else [content], style, width)


def row(*cells: Cell, widths: Optional[Sequence[int]] = None, height: int = ROW_HEIGHT,
        total: int = CONTENT_WIDTH) -> Row:
    """A row filling `total`: captions get CAPTION_WIDTH unless widths are
    given, value cells share what is left."""
    cells = list(cells)
    if widths is not None:
        if len(widths) != len(cells) or sum(widths) != total:
            raise ValueError("widths %s do not fill %d with %d cells" % (widths, total, len(cells)))
        for c, w in zip(cells, widths):
            c.width = w
        return Row(cells, height)
    for c in cells:
        if c.width == 0 and _isCaption(c) and len(cells) > 1:
            c.width = CAPTION_WIDTH
    fixed = sum(c.width for c in cells)
    free = [c for c in cells if c.width == 0]
    if free:
        share, rest = divmod(total - fixed, len(free))
        for i, c in enumerate(free):
            c.width = share + (1 if i < rest else 0)
    if sum(c.width for c in cells) != total:
        raise ValueError("row of %d cells does not fill %d" % (len(cells), total))
    return Row(cells, height)


def _isCaption(c: Cell) -> bool:
    return all(isinstance(p, str) for p in c.parts) and c.style is GRID


def full(cell: Cell, height: int = ROW_HEIGHT) -> Row:
    cell.width = CONTENT_WIDTH
    return Row([cell], height)


def _kept(r: Row) -> Row:
    r.keepWithNext = True
    return r


def heading(textValue: str) -> Row:
    return _kept(full(cap(textValue, style=HEADING)))


def subheading(textValue: str) -> Row:
    return _kept(full(cap(textValue, style=SUBHEADING)))


def chapter(textValue: str) -> Row:
    return _kept(full(cap(textValue, style=CHAPTER), height=120))


def captions(names: Sequence[str], widths: Sequence[int]) -> Row:
    return row(*[cap(n) for n in names], widths=widths)


def photoedRows():
    """The first three rows of a personal block, beside the photo."""
    return [
        row(cap("姓名"), val("idName"), widths=[300, 860], total=1160, height=130),
        row(cap("性别"), val("sex"), cap("出生日期"), val("birthdate"), widths=[300, 280, 300, 280],
            total=1160, height=130),
        row(cap("国籍地区"), val("nationalityArea"), cap("民族"), val("nation"),
            widths=[300, 280, 300, 280], total=1160, height=130),
    ]


# An identity row: an 18-character document number fits its value cell on
# one line, clear of both borders.
ID_ROW = [300, 310, 300, 550]

# The enterprise's name and its 18-character credit code, whose letters are
# wider than digits: the code stands on one line, clear of both borders.
CREDIT_ROW = [300, 270, 280, 610]

# A period of whole days, "2003-09-15到2007-07-15", prints on two lines, the
# first ending at "到": no line ever ends inside a date.
PERIOD = 320

# A date of whole days, "1988-07-20", stands on one line of its cell, clear
# of both borders.
DATE = 320


def photoRows(rows: List[Row], source: str) -> PhotoRows:
    return PhotoRows(rows, Image(source, "ZhengJianZhao"))


# ---------------------------------------------------------------- bands


def listSection(title: Optional[Sequence[Row]], names: Sequence[str], widths: Sequence[int],
                source: str, values: Sequence[Cell], headerPrintIfEmpty: bool = False,
                dataPrintIfEmpty: bool = False, table: str = "") -> List[Band]:
    """A list: its heading rows and captions in a data header, one row per
    record in the data band beneath."""
    header = Band("DataHeader", list(title or []) + [captions(names, widths)],
                  printIfEmpty=headerPrintIfEmpty)
    data = Band("Data", [row(*values, widths=widths)], source=source, table=table,
                printIfEmpty=dataPrintIfEmpty, keepTogether=True)
    return [header, data]


def pageFooter(font: Font = FS14) -> Band:
    return Band("PageFooter", [full(text(Var("#PAGE"), Style(font, CENTER, B_NONE, False)))])


# ---------------------------------------------------------------- boxes


def statement(lines: Sequence[str], indent: str, font: Font = HT14,
              borders: int = B_TOP | B_LEFT | B_RIGHT) -> Row:
    """The text of a commitment or opinion: one line per paragraph."""
    body = "\n".join(indent + t for t in lines)
    return _kept(full(Cell([body], Style(font, LEFT | VCENTER, borders)), height=ROW_HEIGHT))


def boxRow(cells: Sequence[Cell], last: bool, height: int = 160) -> Row:
    """A row inside a box whose sides are drawn: the first cell carries the
    left border, the last the right one, and the closing row the bottom."""
    n = len(cells)
    for i, c in enumerate(cells):
        b = B_BOTTOM if last else 0
        if i == 0:
            b |= B_LEFT
        if i == n - 1:
            b |= B_RIGHT
        c.style = Style(c.style.font, c.style.align, b, c.style.autoHeight)
    r = row(*cells, widths=[c.width for c in cells], height=height)
    r.keepWithNext = not last
    return r


def boxCell(textValue: str, width: int, font: Font = FS14B, align: int = LEFT | VCENTER) -> Cell:
    return Cell([textValue] if textValue else [""], Style(font, align), width)


def avoidance(source: str, answered: bool = False) -> List[Row]:
    """The question on experts to avoid and the declarer's answer: the
    experts named, after the yes or no itself where a page stores it."""
    personnel = source + ".avoidancePersonnel"
    return [
        _kept(full(Cell(["在匿名评审过程中是否有需要回避的专家和单位，如果有，请详细列出："],
                        Style(HT14, LEFT | VCENTER, B_TOP | B_LEFT | B_RIGHT)))),
        full(Cell([yesWith(source + ".avoidance", personnel) if answered else F(personnel)],
                  Style(FS14, LEFT | TOP, B_BOTTOM | B_LEFT | B_RIGHT, breakable=True)), height=200),
    ]


# ---------------------------------------------------------------- pages


COVER_LEFT = 320            # left margin of the page in units


def cover(title: Sequence[str], itemName: Optional[str], rows: Sequence[Sequence[Cell]], *,
          titleY: int = 800, blockX: int = 351, blockY: int = 1650, rowHeight: int = 112,
          sealRow: Optional[int] = None, footerLines: Sequence[tuple] = (("二〇二五年制", 2540),),
          itemGap: int = 40) -> Page:
    """A cover: the title, the item name, the fill-in block of caption and
    underlined value cells, the seal note and the year of the form."""
    page = Page("0-封面", sizeCode=30)
    titleHeight = 130 * len(title)
    page.placed.append(Placed(Cell(["\n".join(title)], Style(HT22, HCENTER | TOP, B_NONE)),
                              COVER_LEFT, titleY, CONTENT_WIDTH, titleHeight))
    if itemName:
        page.placed.append(Placed(Cell([itemName], Style(KT16, HCENTER | TOP, B_NONE)),
                                  COVER_LEFT, titleY + titleHeight + itemGap, CONTENT_WIDTH, 100))
    y = blockY
    blockEnd = blockX + sum(c.width for c in rows[0])
    for index, r in enumerate(rows):
        x = blockX
        for c in r:
            page.placed.append(Placed(c, x, y, c.width, rowHeight))
            x += c.width
        if index == sealRow:
            page.placed.append(Placed(Cell(["(盖公章)"], Style(ST16, LEFT | BOTTOM, B_NONE, False)),
                                      blockEnd, y, COVER_LEFT + CONTENT_WIDTH - blockEnd,
                                      rowHeight))
        y += rowHeight
    for textValue, ty in footerLines:
        page.placed.append(Placed(Cell([textValue], Style(KT16, HCENTER | TOP, B_NONE, False)),
                                  COVER_LEFT, ty, CONTENT_WIDTH, 90))
    return page


def coverCaption(textValue: str, width: int = 300) -> Cell:
    return Cell([textValue], Style(ST16, LEFT | BOTTOM, B_NONE, False), width)


def coverValue(*items, width: int) -> Cell:
    return Cell(parts(items), Style(ST16, HCENTER | BOTTOM, B_BOTTOM, False), width)


def coverDateRow(column: str, captionWidth: int = 300) -> List[Cell]:
    """"申报日期" | year | "年" | month | "月" | day | "日"."""
    unit = lambda t, w: Cell([t], Style(ST16, LEFT | BOTTOM, B_NONE, False), w)
    return [coverCaption("申报日期", captionWidth),
            coverValue(datePart(column, "year"), width=270), unit("年", 80),
            coverValue(datePart(column, "month"), width=170), unit("月", 80),
            coverValue(datePart(column, "day"), width=170), unit("日", 100)]


def notesPage(title: str, notes: Sequence[Sequence[tuple]], reset: bool = True) -> Page:
    """"填表须知": the heading and the numbered notes as rich text; each note
    is a list of (text, bold) runs."""
    paragraphs = []
    for note in notes:
        runs = "".join(('<span style="font-weight:900;">%s</span>' % _html(t)) if bold else _html(t)
                       for t, bold in note)
        paragraphs.append("<p>&nbsp;&nbsp;&nbsp;&nbsp;%s</p>" % runs)
    body = Cell(["".join(paragraphs)],
                Style(FS16, LEFT | TOP, B_NONE, True, html=True, lineSpacing=10, breakable=True))
    band = Band("ReportHeader", [full(cap("填表须知", style=Style(HT16, CENTER, B_NONE, False)),
                                      height=150),
                                 full(body, height=1800)])
    return Page(title, [band], resetPageNumber=reset)


def _html(t: str) -> str:
    return t.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def note(*runs) -> List[tuple]:
    """A note: plain strings are regular text, B("...") bold."""
    return [(str(r), isinstance(r, B)) for r in runs]


class B(str):
    """A bold phrase of a note."""
