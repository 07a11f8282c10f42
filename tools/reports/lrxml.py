"""Writes a template in the report engine's XML document format: a `Report`
root holding the engine object, whose properties are elements named after
the property with a `Type` attribute (scalars in `Value`, texts as content,
objects with a `ClassName`)."""

from dataclasses import replace
from typing import List, Optional
from xml.sax.saxutils import escape, quoteattr

from reportmodel import (B_ALL, Band, Cell, Field, Font, Image, Page, PhotoRows, Row, Script,
                         Style, Template, Var, PAGE_HEIGHT, PAGE_WIDTH)

# The connection's database file; the report loading puts the open
# declaration file in its place before the engine reads the template.
DATABASE_PLACEHOLDER = "declaration.db"
DRIVER = "QSQLCIPHER"
PAGE_FONT = "SimSun,9,-1,5,50,0,0,0,0,0"
PAGE_FONT_OBJECT = Font("SimSun", 9)
# The inner margin of every text item (0.1 mm): text stays clear of the
# borders, also where it fills its cell, as an 18-character ID number does.
CELL_MARGIN = 10

# Script kinds of the descriptions and the engine's built-in functions.
FUNCTIONS = {
    "datePart": "datePart",
    "otherColon": "otherWithColon",
    "otherSemicolon": "otherWithSemicolon",
    "honourName": "honourName",
    "otherWhenOther": "otherWithColonIfOther",
    "detailWhenOther": "ifOther",
    "line": "line",
}


class Writer:
    def __init__(self) -> None:
        self.lines: List[str] = []
        self.depth = 0
        self.counters = {}

    # -------------------------------------------------------- elements

    def _emit(self, textValue: str) -> None:
        self.lines.append("  " * self.depth + textValue)

    def scalar(self, name: str, type_: str, value) -> None:
        if isinstance(value, bool):
            value = "1" if value else "0"
        self._emit("<%s Type=%s Value=%s/>" % (name, quoteattr(type_), quoteattr(str(value))))

    def string(self, name: str, value: str) -> None:
        self._emit('<%s Type="QString">%s</%s>' % (name, escape(value), name))

    def rect(self, x, y, w, h, name: str = "geometry") -> None:
        self._emit('<%s Type="QRect" x="%d" y="%d" width="%d" height="%d"/>' % (name, x, y, w, h))

    def open(self, name: str, type_: str, className: Optional[str] = None) -> None:
        cls = " ClassName=%s" % quoteattr(className) if className else ""
        self._emit("<%s Type=%s%s>" % (name, quoteattr(type_), cls))
        self.depth += 1

    def close(self, name: str) -> None:
        self.depth -= 1
        self._emit("</%s>" % name)

    def objectName(self, prefix: str, given: str = "") -> str:
        if given:
            return given
        self.counters[prefix] = self.counters.get(prefix, 0) + 1
        return "%s%d" % (prefix, self.counters[prefix])

    # -------------------------------------------------------- content

    def content(self, cell: Cell, table: str) -> str:
        return "".join(self.part(p, table) for p in cell.parts)

    def part(self, p, table: str, inScript: bool = False) -> str:
        if isinstance(p, str):
            return _quote(p) if inScript else p
        if isinstance(p, Field):
            return "$D{%s.%s}" % (p.source or table, p.column)
        if isinstance(p, Var):
            return "$V{%s}" % p.name
        if isinstance(p, Script) and p.kind == "yearMonth":
            date = self.part(p.args[0], table)
            return '$S{datePart(%s, "year")}年$S{datePart(%s, "month")}月' % (date, date)
        if isinstance(p, Script):
            return "$S{%s}" % self.call(p, table)
        raise TypeError(p)

    def call(self, s: Script, table: str) -> str:
        args = lambda items: ", ".join(self.part(a, table, True) for a in items)
        if s.kind == "yesWith":
            # Every answer prints, "否" too; a "是" takes its detail after it.
            flag, detail = s.args
            answer = self.part(flag, table)
            detail = self.call(detail, table) if isinstance(detail, Script) else \
                self.part(detail, table)
            return "otherWithColon(%s, ifYes(%s, %s))" % (answer, answer, detail)
        if s.kind == "lineAfter":
            band, *offsets = s.args
            return "sum(line(%s), %s)" % (_quote(band), args(offsets))
        return "%s(%s)" % (FUNCTIONS[s.kind], args(s.args))

    # -------------------------------------------------------- items

    def font(self, f) -> str:
        weight = 75 if f.bold else 50
        return "%s,%d,-1,5,%d,0,0,0,0,0" % (f.family, f.size, weight)

    def textItem(self, cell: Cell, x: int, y: int, w: int, h: int, table: str) -> None:
        st = cell.style
        self.open("item", "Object", "LimeReport::TextItem")
        self.string("objectName", self.objectName("TextItem", cell.name))
        self.rect(x, y, w, h)
        self.string("content", self.content(cell, table))
        self.scalar("font", "QFont", self.font(st.font))
        self.scalar("alignment", "enumAndFlags", st.align)
        self.scalar("borders", "enumAndFlags", st.borders)
        self.scalar("borderLineSize", "int", 1)
        self.scalar("autoHeight", "bool", st.autoHeight)
        self.scalar("allowHTML", "bool", st.html)
        self.scalar("hideIfEmpty", "bool", st.hideIfEmpty)
        self.scalar("trimValue", "bool", True)
        self.scalar("marginSize", "int", CELL_MARGIN)
        self.scalar("lineSpacing", "int", st.lineSpacing)
        self.scalar("backgroundColor", "QColor", "#ffffff")
        self.scalar("fontColor", "QColor", "#000000")
        self.close("item")

    def image(self, img: Image, x: int, y: int) -> None:
        self.open("item", "Object", "LimeReport::ImageItem")
        self.string("objectName", self.objectName("ImageItem"))
        self.rect(x, y, img.width, img.height)
        if img.variable:
            self.string("datasource", "")
            self.string("field", "")
            self.string("variable", "$V{%s}" % img.variable)
        else:
            self.string("datasource", img.source)
            self.string("field", img.column)
            self.string("variable", "$D{%s.%s}" % (img.source, img.column))
        self.scalar("scale", "bool", True)
        self.scalar("keepAspectRatio", "bool", True)
        self.scalar("center", "bool", True)
        self.scalar("format", "enumAndFlags", 0)
        self.close("item")

    def row(self, r: Row, x: int, y: int, table: str) -> None:
        width = sum(c.width for c in r.cells)
        self.open("item", "Object", "LimeReport::HLayout")
        self.string("objectName", self.objectName("HLayout"))
        self.rect(x, y, width, r.height)
        self.open("children", "Collection")
        cx = 0
        for c in r.cells:
            self.textItem(c, cx, 0, c.width, r.height, table)
            cx += c.width
        self.close("children")
        self.close("item")

    def photoRows(self, block: PhotoRows, y: int, table: str) -> int:
        width = sum(c.width for c in block.rows[0].cells)
        height = sum(r.height for r in block.rows)
        frameHeight = max(height, block.image.height)
        # The photo stands in the grid: a framed empty cell beneath it, in one
        # row with the rows beside it, so that the frame grows with them.
        self.open("item", "Object", "LimeReport::HLayout")
        self.string("objectName", self.objectName("HLayout"))
        self.rect(0, y, width + block.image.width, frameHeight)
        self.open("children", "Collection")
        self.open("item", "Object", "LimeReport::VLayout")
        self.string("objectName", self.objectName("VLayout"))
        self.rect(0, 0, width, height)
        self.open("children", "Collection")
        ry = 0
        for r in block.rows:
            self.row(r, 0, ry, table)
            ry += r.height
        self.close("children")
        self.close("item")
        frame = Cell([""], Style(PAGE_FONT_OBJECT, borders=B_ALL, autoHeight=False))
        self.textItem(frame, width, 0, block.image.width, frameHeight, table)
        self.close("children")
        self.close("item")
        self.image(block.image, width, y)
        return frameHeight

    # -------------------------------------------------------- bands and pages

    def band(self, band: Band, index: int, y: int, width: int, parent: str) -> int:
        height = sum(b.height if isinstance(b, Row) else
                     max(sum(r.height for r in b.rows), b.image.height) for b in band.blocks)
        self.open("item", "Object", "LimeReport::" + band.kind)
        self.string("objectName", band.name)
        self.rect(0, y, width, height)
        self.scalar("bandIndex", "int", index)
        table = band.table or band.source
        if band.kind == "Data":
            self.string("datasource", band.source)
            self.scalar("printIfEmpty", "bool", band.printIfEmpty)
        if band.kind == "DataHeader":
            self.string("parentBand", parent)
            self.scalar("printAlways", "bool", True)
        if band.kind == "PageFooter":
            self.scalar("printOnFirstPage", "bool", True)
            self.scalar("printOnLastPage", "bool", True)
        self.scalar("splittable", "bool", band.kind in ("ReportHeader", "Data")
                    and not band.keepTogether and _breakable(band))
        self.scalar("autoHeight", "bool", True)
        self.scalar("keepBottomSpace", "bool", False)
        self.scalar("startNewPage", "bool", False)
        self.scalar("startFromNewPage", "bool", False)
        self.scalar("columnsCount", "int", 1)
        self.scalar("keepFooterTogether", "bool", False)
        self.scalar("reprintOnEachPage", "bool", False)
        self.open("children", "Collection")
        by = 0
        for block in band.blocks:
            if isinstance(block, Row):
                self.row(block, 0, by, table)
                by += block.height
            else:
                by += self.photoRows(block, by, table)
        self.close("children")
        self.close("item")
        return height

    def page(self, page: Page) -> None:
        self.open("item", "Object", "LimeReport::PageDesignIntf")
        self.open("pageItem", "Object", "PageItem")
        self.string("objectName", page.title)
        self.rect(0, 0, PAGE_WIDTH, PAGE_HEIGHT)
        left, top, right, bottom = page.margins
        self.scalar("leftMargin", "int", left)
        self.scalar("topMargin", "int", top)
        self.scalar("rightMargin", "int", right)
        self.scalar("bottomMargin", "int", bottom)
        self.scalar("pageSize", "enumAndFlags", page.sizeCode)
        self.scalar("pageOrientation", "enumAndFlags", 0)
        self.scalar("units", "enumAndFlags", 0)
        self.scalar("resetPageNumber", "bool", page.resetPageNumber)
        self.scalar("isExtendedInDesignMode", "bool", False)
        self.scalar("fullPage", "bool", False)
        self.scalar("oldPrintMode", "bool", False)
        self.scalar("printable", "bool", True)
        self.scalar("printBehavior", "enumAndFlags", 1)
        self.string("printerName", "")
        self.scalar("font", "QFont", PAGE_FONT)
        self.open("children", "Collection")
        for placed in page.placed:
            self.textItem(placed.cell, placed.x, placed.y, placed.width, placed.height, "")
        y = 10 * top
        width = page.contentWidth
        for index, band in enumerate(page.bands):
            parent = _nextData(page.bands, index) if band.kind == "DataHeader" else ""
            y += self.band(band, index, y, width, parent)
        self.close("children")
        self.close("pageItem")
        self.close("item")

    @staticmethod
    def separateRows(page: Page) -> None:
        """Gives each block of a form its own band, so that a page break
        falls between rows and cuts only free texts; a heading or statement
        stays in one band with the block below it."""
        out: List[Band] = []
        for band in page.bands:
            if band.kind not in ("ReportHeader", "Data") or len(band.blocks) <= 1:
                out.append(band)
                continue
            chunks: List[list] = [[]]
            for block in band.blocks:
                chunks[-1].append(block)
                if not (isinstance(block, Row) and block.keepWithNext):
                    chunks.append([])
            chunks = [c for c in chunks if c]
            for i, chunk in enumerate(chunks):
                out.append(replace(band, blocks=chunk, name=band.name if i == 0 else ""))
        page.bands = out

    def nameBands(self, t: Template) -> None:
        """Gives every band a name unique in the template; the names the
        descriptions chose (line counters refer to them) stay."""
        used = {b.name for p in t.pages for b in p.bands if b.name}
        for p in t.pages:
            for band in p.bands:
                while not band.name:
                    candidate = self.objectName(_prefix(band.kind))
                    if candidate not in used:
                        band.name = candidate
                        used.add(candidate)

    def template(self, t: Template) -> str:
        for p in t.pages:
            self.separateRows(p)
        self.nameBands(t)
        self.lines = ['<?xml version="1.0" encoding="UTF8"?>']
        self._emit("<Report>")
        self.depth += 1
        self.open("object", "Object", "LimeReport::ReportEnginePrivate")
        self.string("objectName", "")
        self.open("pages", "Collection")
        for p in t.pages:
            self.page(p)
        self.close("pages")
        self.datasources(t)
        self.open("scriptContext", "Object", "LimeReport::ScriptEngineContext")
        self.string("objectName", "")
        self._emit('<dialogs Type="Collection"/>')
        self.string("initScript", "")
        self.close("scriptContext")
        self.scalar("suppressFieldAndVarError", "bool", False)
        self.string("translation", "")
        self.close("object")
        self.depth -= 1
        self._emit("</Report>")
        return "\n".join(self.lines) + "\n"

    def datasources(self, t: Template) -> None:
        self.open("datasourcesManager", "Object", "LimeReport::DataSourceManager")
        self.string("objectName", "datasources")
        self.open("connections", "Collection")
        if t.connection:
            self.open("item", "Object", "LimeReport::ConnectionDesc")
            self.string("name", t.connection)
            self.string("driver", DRIVER)
            self.string("databaseName", DATABASE_PLACEHOLDER)
            self.string("userName", "")
            self.string("password", "")
            self.string("host", "")
            self.string("port", "")
            self.scalar("autoconnect", "bool", False)
            self.scalar("keepDBCredentials", "bool", t.keepDBCredentials)
            self.close("item")
        self.close("connections")
        self.open("queries", "Collection")
        for q in t.queries:
            self.open("item", "Object", "LimeReport::QueryDesc")
            self.string("queryName", q.name)
            self.string("queryText", q.sql)
            self.string("connectionName", t.connection or "")
            self.close("item")
        self.close("queries")
        self.open("variables", "Collection")
        for v in t.variables:
            self.open("item", "Object", "LimeReport::VarDesc")
            self.string("name", v.name)
            self.string("value", v.value)
            self.scalar("isMandatory", "bool", False)
            self.scalar("dataType", "int", v.dataType)
            self.close("item")
        self.close("variables")
        for empty in ("subqueries", "subproxies", "csvs"):
            self._emit('<%s Type="Collection"/>' % empty)
        self.close("datasourcesManager")


def _quote(textValue: str) -> str:
    return '"%s"' % textValue.replace("\\", "\\\\").replace('"', '\\"')


def _breakable(band: Band) -> bool:
    for block in band.blocks:
        for r in (block.rows if isinstance(block, PhotoRows) else [block]):
            if any(c.style.breakable for c in r.cells):
                return True
    return False


def _prefix(kind: str) -> str:
    return {"Data": "DataBand"}.get(kind, kind)


def _nextData(bands: List[Band], index: int) -> str:
    for band in bands[index + 1:]:
        if band.kind == "Data":
            return band.name
    return ""


def write(t: Template) -> str:
    return Writer().template(t)
