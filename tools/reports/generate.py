#!/usr/bin/env python3
"""Writes the report templates of every item and their resource collection.

    generate.py [--output DIR] [--schema TSV] [--check]

The templates are described in manufacturing.py, telt.py, talent.py and
summary.py; this script checks every field against the declaration schema
(the tab-separated column list of tests/data) and writes one ".lrxml" per
template with "reports.qrc" beside them. With --check it writes nothing and
fails when the files in DIR differ from what it would write.
"""

import argparse
import os
import re
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

import lrxml  # noqa: E402
import manufacturing  # noqa: E402
import summary  # noqa: E402
import talent  # noqa: E402
import telt  # noqa: E402
from reportmodel import Field, PhotoRows, Script  # noqa: E402

# Summary lists read a database of their own, not the declaration file.
OUTSIDE_SCHEMA = {"approval_sum", "approval_sum1", "approval_sum2", "approval_sum3"}


def allTemplates():
    return (manufacturing.templates() + telt.templates() + talent.templates()
            + summary.templates())


def readSchema(path):
    columns = {}
    with open(path, encoding="utf-8-sig") as f:
        next(f)
        for line in f:
            table, _, column = line.rstrip("\n").split("\t")[:3]
            columns.setdefault(table.lower(), set()).add(column.lower())
    return columns


def fields(parts):
    for p in parts:
        if isinstance(p, Field):
            yield p
        elif isinstance(p, Script):
            yield from fields(a for a in p.args if not isinstance(a, str))


def cellsOf(block):
    rows = block.rows if isinstance(block, PhotoRows) else [block]
    for r in rows:
        yield from r.cells


def check(template, schema):
    """The fields a template names that its queries or the schema lack."""
    problems = []
    sources = {}
    for q in template.queries:
        m = re.match(r"SELECT \*\s+FROM (\w+)", q.sql, re.IGNORECASE)
        if not m:
            problems.append("query %s is not a plain SELECT" % q.name)
            continue
        sources[q.name.lower()] = m.group(1).lower()
        if template.name not in OUTSIDE_SCHEMA and m.group(1).lower() not in schema:
            problems.append("query %s reads no table of the schema" % q.name)

    def resolve(source, column, where):
        table = sources.get(source.lower())
        if table is None:
            if template.name not in OUTSIDE_SCHEMA:
                problems.append("%s: source %s is not defined" % (where, source))
            return
        if table in schema and column.lower() not in schema[table]:
            problems.append("%s: %s has no column %s" % (where, source, column))

    for page in template.pages:
        for placed in page.placed:
            for f in fields(placed.cell.parts):
                resolve(f.source or "", f.column, page.title)
        for band in page.bands:
            own = band.table or band.source
            for block in band.blocks:
                if isinstance(block, PhotoRows) and block.image.source:
                    resolve(block.image.source, block.image.column, page.title)
                for cell in cellsOf(block):
                    for f in fields(cell.parts):
                        if not (f.source or own):
                            problems.append("%s: field %s has no source" % (page.title, f.column))
                            continue
                        resolve(f.source or own, f.column, page.title)
    return problems


QRC_HEAD = '<!DOCTYPE RCC>\n<RCC version="1.0">\n  <qresource prefix="/print">\n'
QRC_TAIL = "  </qresource>\n</RCC>\n"


def outputs(templates):
    files = {}
    for t in templates:
        files[t.name + ".lrxml"] = lrxml.write(t)
    entries = "".join('    <file compress-algo="zlib" alias="resources/print/%s">%s</file>\n'
                      % (name, name) for name in sorted(files))
    files["reports.qrc"] = QRC_HEAD + entries + QRC_TAIL
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--output", default=os.path.join(ROOT, "resource", "reports"))
    parser.add_argument("--schema", default=os.path.join(ROOT, "tests", "data",
                                                         "schema_columns.tsv"))
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()

    schema = readSchema(args.schema)
    templates = allTemplates()
    problems = [t.name + ": " + p for t in templates for p in check(t, schema)]
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    files = outputs(templates)
    if args.check:
        stale = [n for n, content in files.items()
                 if not os.path.exists(os.path.join(args.output, n))
                 or open(os.path.join(args.output, n), encoding="utf-8").read() != content]
        if stale:
            print("out of date: " + ", ".join(sorted(stale)), file=sys.stderr)
            return 1
        return 0
    os.makedirs(args.output, exist_ok=True)
    for name, content in files.items():
        with open(os.path.join(args.output, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(content)
    return 0


if __name__ == "__main__":
    sys.exit(main())
