"""The building blocks of a report template.

A template is described as pages of bands; a band holds blocks (rows of
cells, a photo beside some rows); a cell is a text item whose content is a
list of parts: literal text, fields, variables and script expressions.
Geometry is in the engine's unit of 0.1 mm; a page's content width is
fixed by its margins and every row fills it.
"""

from dataclasses import dataclass, field as dc_field
from typing import List, Optional, Tuple, Union

# Qt alignment flags.
LEFT, RIGHT, HCENTER = 0x1, 0x2, 0x4
TOP, BOTTOM, VCENTER = 0x20, 0x40, 0x80
CENTER = HCENTER | VCENTER

# Border bits of a text item.
B_TOP, B_BOTTOM, B_LEFT, B_RIGHT = 1, 2, 4, 8
B_ALL = 15
B_NONE = 0

PAGE_WIDTH, PAGE_HEIGHT = 2100, 2970


@dataclass(frozen=True)
class Font:
    family: str
    size: int
    bold: bool = False


# ---------------------------------------------------------------- content


@dataclass(frozen=True)
class Field:
    """A column of a data source; source None means the band's own table."""
    column: str
    source: Optional[str] = None


@dataclass(frozen=True)
class Var:
    name: str


@dataclass(frozen=True)
class Script:
    """A script expression by kind: the writer turns it into the script text
    that the engine recognises.

    Kinds and their arguments (fields):
      datePart (date, part)        part "year", "month" or "day"
      otherColon (a, b)            a, or a ":" b when b is not empty
      otherSemicolon (a, b)        a, or a ";" b when b is not empty
      honourName (name, rank, o)   name[/rank], or name ":" o when o is set
      otherWhenOther (a, b)        a, or "其他:" b when a is "其他"
      detailWhenOther (a, b)       a, or b alone when a is "其他"
      yesWith (flag, detail)       the answer as stored, and when it is "是"
                                   ":" and the detail (a field or a script)
      yearMonth (date)             yyyy "年" MM "月"
      line (band)                  the row number within a data band
    """
    kind: str
    args: Tuple[Union[Field, str], ...] = ()


Part = Union[str, Field, Var, Script]


def F(column: str) -> Field:
    """A field: "x" of the band's table, or "T.x" of table T."""
    if "." in column:
        source, col = column.split(".", 1)
        return Field(col, source)
    return Field(column)


# ---------------------------------------------------------------- items


@dataclass
class Style:
    font: Font
    align: int = CENTER
    borders: int = B_ALL
    autoHeight: bool = True
    html: bool = False
    hideIfEmpty: bool = False
    lineSpacing: int = 0
    breakable: bool = False     # a free text that may continue on the next page


@dataclass
class Cell:
    parts: List[Part]
    style: Style
    width: int = 0          # 0: takes a share of what the row leaves
    name: str = ""


@dataclass
class Row:
    cells: List[Cell]
    height: int = 100
    keepWithNext: bool = False  # printed on the same page as the block below


@dataclass
class Image:
    source: str
    column: str
    width: int = 300
    height: int = 390
    variable: str = ""      # a "$V{...}" path instead of a column


@dataclass
class PhotoRows:
    """Rows with a photo standing at their right."""
    rows: List[Row]
    image: Image


Block = Union[Row, PhotoRows]


@dataclass
class Band:
    kind: str               # ReportHeader, DataHeader, Data, PageFooter, ReportFooter
    blocks: List[Block]
    source: str = ""
    table: str = ""         # table of the unqualified fields (defaults to source)
    printIfEmpty: bool = False
    name: str = ""
    # A list row moves to the next page whole (only a row taller than a page
    # is cut); other bands break inside their free texts.
    keepTogether: bool = False


@dataclass
class Placed:
    """An item placed on the page itself (covers), in page coordinates."""
    cell: Cell
    x: int
    y: int
    width: int
    height: int


@dataclass
class Page:
    title: str
    bands: List[Band] = dc_field(default_factory=list)
    placed: List[Placed] = dc_field(default_factory=list)
    sizeCode: int = 0
    margins: Tuple[int, int, int, int] = (32, 25, 32, 25)   # mm: left, top, right, bottom
    resetPageNumber: bool = False

    @property
    def contentWidth(self) -> int:
        return PAGE_WIDTH - 10 * (self.margins[0] + self.margins[2])


@dataclass
class Query:
    name: str
    sql: str


@dataclass
class Variable:
    name: str
    value: str = ""
    dataType: int = 1


@dataclass
class Template:
    name: str               # file name without ".lrxml"
    connection: Optional[str]
    queries: List[Query]
    variables: List[Variable]
    pages: List[Page]
    keepDBCredentials: bool = True
