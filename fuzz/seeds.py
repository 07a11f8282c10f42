#!/usr/bin/env python3
"""Writes the seeds of fuzz_rules and fuzz_untrusted into fuzz/corpus/.

The inputs named found-* beside them are those a target once found a fault
with; each is also a row of the ordinary tests.

The pictures' seeds are small PNG and JPEG files written by Qt's own
writers (16 x 24 of each kind, and a plain ID photo of 413 x 626); the two
sequential JPEGs of more than one scan, which Qt never writes, are written
here, at the end.

The opening's fixture declarations (items 16, 32 and 64 as the page tests
store them) are written by the build's tests/bin/kep_fuzz_seeds, which this
script runs where the build is at build/ (KEP_BUILD_DIR sets another).
"""
import os
import re
import sqlite3
import subprocess
import struct
import tempfile

here = os.path.dirname(os.path.abspath(__file__))


def write(target, name, data):
    folder = os.path.join(here, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# fuzz_rules: two bytes of the cut's limit, then the text as UTF-16LE.
texts = {
    "mobile": ("13800138000", 11),
    "mobile-line-feed": ("13800138000\n", 11),
    "email": ("a@b.c", 5),
    "email-line-feed": ("a@b.c\n", 5),
    "postal": ("100000", 6),
    "postal-line-feed": ("100000\n", 6),
    "resident": ("11010519491231002X", 18),
    "resident-line-feed": ("11010519491231002X\n", 18),
    "hong-kong-line-feed": ("A1234567\n", 8),
    "percent": ("99.5", 4),
    "ranking": ("2*/5", 4),
    "thai-emoji": ("\U0001F600\u0E01", 1),
    "devanagari-thumbs": ("\u0915\U0001F44Dx", 2),
    "skin-gujarati": ("\U0001F44D\U0001F3FD\u0A95", 3),
    "myanmar-skin": ("\u1000\U0001F44D\U0001F3FD", 3),
    "khmer-flag-emoji": ("\u1780\U0001F1E8\U0001F1F3\U0001F600", 6),
    "family": ("\U0001F468\u200D\U0001F469\u200D\U0001F467", 5),
    "keycap": ("\u0E011\uFE0F\u20E3", 2),
    "marks": ("e\u0301\u0302x", 2),
    "private-use-mark": ("\uE000\u0301\U000F0000", 1),
    "tag-flag": ("\u1780\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F", 5),
    "devanagari-cr-lf": ("\u0915\r\nx", 2),
    "thai-cr-lf": ("\u0E01\r\nx", 2),
    "devanagari-non-joiner": ("\u0915\u200Cx", 1),
    "thai-non-joiner": ("\u0E01\u200C\u0E01", 1),
    "half-width-sound-mark": ("\uFF76\uFF9E", 1),
    "email-nul": ("li\u0000@b.cn", 3),
    "email-unit-separator": ("li\u001F@b.cn", 3),
    "email-delete": ("li\u007F@b.cn", 3),
    "email-soft-hyphen": ("li\u00AD@b.cn", 3),
    "email-zero-width-space": ("li\u200B@b.cn", 3),
    "email-left-to-right-mark": ("li@b.cn\u200E", 8),
    "email-right-to-left-override": ("\u202Eli@b.cn", 1),
    "email-byte-order-mark": ("li@b\uFEFF.cn", 5),
}
# Above the limit's 64, the two bytes choose the line edit's kind (its
# place in KEPLineEditPromises.cpp's list of kinds) and the identity
# number's document type (the same number modulo the types and none).
EMAIL, ID_CODE, MOBILE, POSTAL, DECIMAL, DOT1, DOT2 = 5, 7, 11, 13, 14, 15, 16
texts.update({
    "edit-email-line-feed": ("li@b.cn\n", 64 * EMAIL),
    "edit-email-zero-width-space": ("li\u200B@b.cn", 64 * EMAIL),
    "edit-resident-line-feed": ("11010519491231002X\n", 64 * ID_CODE),
    "edit-mobile-line-feed": ("13800138000\n", 64 * MOBILE),
    "edit-mobile-cr-lf-limited": ("13800138000\r\n", 64 * MOBILE + 11),
    "edit-postal-line-feed": ("100080\n", 64 * POSTAL),
    "edit-postal-cr-lf": ("100080\r\n", 64 * POSTAL),
    "edit-decimal-2-53-plus-1": ("9007199254740993", 64 * DECIMAL),
    "edit-decimal-twenty-digits": ("12345678901234567891", 64 * DOT2),
    "edit-dot1-pi": ("3.14159", 64 * DOT1),
    "edit-dot1-exponent": ("1E-3", 64 * DOT1),
    "edit-dot2-exponent": ("1E-3", 64 * DOT2),
    "edit-dot2-devanagari-cr-lf": ("\u0915\r\nx", 64 * DOT2 + 2),
    "date-month-line-feed": ("2020-01\n", 0),
    "date-day-tab": ("\t2020-01-31", 0),
})
for name, (text, limit) in texts.items():
    write("fuzz_rules", name, struct.pack("<H", limit) + text.encode("utf-16-le"))


# fuzz_untrusted: one byte of the road (1: the viewer's, with the
# declaration's tables; 0: the report engine's, with none), then a small
# file.
def database(statements, writable_schema=None):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "seed.db")
        db = sqlite3.connect(path)
        db.execute("PRAGMA page_size = 512")
        db.execute("PRAGMA journal_mode = DELETE")
        for statement in statements:
            db.execute(statement)
        db.commit()
        if writable_schema:
            db.execute("PRAGMA writable_schema = ON")
            db.execute(writable_schema)
            db.commit()
        db.close()
        with open(path, "rb") as f:
            return f.read()


declaration = [
    "CREATE TABLE KEP_Table_Papers (id INTEGER, title TEXT, ranking TEXT)",
    "INSERT INTO KEP_Table_Papers VALUES (1, '论文一', '1/3'), (2, '论文二', '2*/5')",
    "CREATE TABLE KEP_Table_Person (id INTEGER, name TEXT, photo BLOB)",
    "INSERT INTO KEP_Table_Person VALUES (1, '李明', x'ffd8ffe0')",
]
seeds = {
    "declaration": declaration,
    "view": declaration[:2] + ["CREATE VIEW KEP_Table_Person AS SELECT 1 AS id, 'x' AS name, NULL AS photo"],
    "trigger": declaration + ["CREATE TABLE log (x)",
                              "CREATE TRIGGER KEP_Table_Papers AFTER INSERT ON KEP_Table_Person "
                              "BEGIN INSERT INTO log VALUES (1); END"],
    "default": ["CREATE TABLE KEP_Table_Papers (id INTEGER, title TEXT DEFAULT 'x', ranking TEXT)"],
}
for name, statements in seeds.items():
    data = database(statements)
    for road in (0, 1):
        write("fuzz_untrusted", "%s-%d" % (name, road), bytes([road]) + data)
# A virtual table, its schema text with room where a comment fits (a seed
# of the same coverage without that room would stand in its place).
spaced = database(declaration[:2] + ["CREATE VIRTUAL TABLE KEP_Table_Person USING rtree(id, a, b)"],
                  "UPDATE sqlite_schema SET sql = 'CREATE    VIRTUAL TABLE KEP_Table_Person "
                  "USING rtree(id, a, b)' WHERE name = 'KEP_Table_Person'")
for road in (0, 1):
    write("fuzz_untrusted", "virtual-spaced-%d" % road, bytes([road]) + spaced)


# Declarations of the client's own tables (fuzz/declaration.sql, held to the
# definitions by StorageTest), with the rows of a registered and handed-in
# file, then with what each bound of the viewing refuses.
def declaration_tables():
    with open(os.path.join(here, "declaration.sql"), encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("--")]


tables = declaration_tables()
handed_in = tables + [
    "INSERT INTO KEP_Table_Header (ShuJuKuMingCheng, ShuJuKuBanBenHao, BanBenHao, "
    "DianNaoMingCheng, ChuangJianShiJian, _USE_FOR_CHECK) "
    "VALUES ('KEP_CLIENT_CHECKED', '1', '1', 'host', '2025-01-01', '')",
    "INSERT INTO Declarer_Paper (titleChinese, titleEnglish, time, ranking, journal, "
    "startPageNumber, endPageNumber, impactFactor, timesCited, _USE_FOR_CHECK) "
    "VALUES ('论文一', 'One', '2020-01', '1/3', '期刊', '1', '9', '1.5', '3', '')",
]
# A table of a name of its own with a b-tree, as many as it takes.
def extra_tables(count):
    return ["CREATE TABLE extra%d (x)" % i for i in range(count)]


# A work-experience row whose duties (a field of 200 characters, judged at
# 2 KiB) are that many bytes long, every other column empty.
def work_row(duties):
    create = next(t for t in tables if t.startswith('CREATE TABLE "Declarer_ImWorkExperience"'))
    columns = re.findall(r'"(\w+)" (TEXT|INTEGER|BLOB) NOT NULL', create)
    values = {"TEXT": "''", "INTEGER": "0", "BLOB": "X''"}
    names = [name for name, kind in columns if name != "id"]
    cells = ["printf('%%.*c', %d, 'x')" % duties if name == "responsibilitiesAndContributions"
             else values[kind] for name, kind in columns if name != "id"]
    return "INSERT INTO Declarer_ImWorkExperience (%s) VALUES (%s)" % (
        ", ".join('"%s"' % n for n in names), ", ".join(cells))


schema_objects = len(tables) + 1  # sqlite_sequence
most_objects = 128  # KEPUntrustedDatabase::kMostSchemaObjects
longest_text = 16 << 10  # KEPUntrustedDatabase::kLongestSchemaText
award = next(t for t in tables if t.startswith('CREATE TABLE "Declarer_Award"'))
declarations = {
    "handed-in": (handed_in, None),
    "papers-past-the-list": (handed_in + [
        "INSERT INTO Declarer_Paper (titleChinese, titleEnglish, time, ranking, journal, "
        "startPageNumber, endPageNumber, impactFactor, timesCited, _USE_FOR_CHECK) "
        "SELECT titleChinese, titleEnglish, time, ranking, journal, startPageNumber, "
        "endPageNumber, impactFactor, timesCited, _USE_FOR_CHECK FROM Declarer_Paper, "
        "(SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL "
        "SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL "
        "SELECT 9 UNION ALL SELECT 10)"], None),
    "text-past-its-field": (handed_in + [work_row(2049)], None),
    "index": (handed_in + ["CREATE INDEX byTitle ON Declarer_Paper (titleChinese)"], None),
    "shared-b-tree": (handed_in,
                      "UPDATE sqlite_schema SET rootpage = (SELECT rootpage FROM sqlite_schema "
                      "WHERE name = 'KEP_Table_Header') WHERE name = 'Declarer_Award'"),
    "generated-column": ([t for t in handed_in if t != award] + [
        award.replace('"name" TEXT NOT NULL', '"name" TEXT GENERATED ALWAYS AS (\'x\') VIRTUAL')],
        None),
    "virtual-table": (handed_in + ["DROP TABLE Declarer_Paper",
                                   "CREATE VIRTUAL TABLE Declarer_Paper USING rtree(id, a, b)"],
                      None),
    "schema-at-its-bound": (handed_in + extra_tables(most_objects - schema_objects), None),
    "schema-past-its-bound": (handed_in + extra_tables(most_objects - schema_objects + 1), None),
    "schema-text-past-its-bound": (handed_in,
                                   "INSERT INTO sqlite_schema VALUES ('table', 'long', 'long', 0, "
                                   "printf('CREATE TABLE long (x /*%%.*c*/)', %d, 'x'))"
                                   % (longest_text + 1 - 26)),
}
for name, (statements, writable) in declarations.items():
    data = database(statements, writable)
    for road in (0, 1):
        write("fuzz_untrusted", "%s-%d" % (name, road), bytes([road]) + data)


# The fixture declarations, where the build is at hand.
build = os.environ.get("KEP_BUILD_DIR", os.path.join(here, "..", "build"))
fixtures = os.path.join(build, "tests", "bin", "kep_fuzz_seeds")
if os.path.exists(fixtures):
    with tempfile.TemporaryDirectory() as home:
        environment = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=home,
                           XDG_DATA_HOME=home, XDG_CACHE_HOME=home, XDG_CONFIG_HOME=home)
        subprocess.run([fixtures, os.path.join(here, "corpus", "fuzz_untrusted")],
                       env=environment, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
else:
    print("seeds: no %s; the fixture declarations are left as they are" % fixtures)


# fuzz_pictures: sequential (baseline) JPEGs of more than one scan, which
# Qt's writer never makes: the decoder reads them whole into the
# coefficients of every component before its first row. Made by hand, each
# block all zero in Huffman tables of one code each ("0": no difference, the
# end of the block), two bits a block, each scan's bits padded with ones.
def segment(marker, data):
    return bytes([0xFF, marker]) + struct.pack(">H", len(data) + 2) + data


def sequential_jpeg(width, height, sampling, scans):
    jpeg = b"\xff\xd8" + segment(0xDB, b"\x00" + bytes([1] * 64))
    frame = struct.pack(">BHHB", 8, height, width, len(sampling))
    for c, factors in enumerate(sampling):
        frame += bytes([c + 1, factors, 0])
    jpeg += segment(0xC0, frame)
    one_code = b"\x01" + bytes(15) + b"\x00"
    jpeg += segment(0xC4, b"\x00" + one_code) + segment(0xC4, b"\x10" + one_code)
    max_h = max(f >> 4 for f in sampling)
    max_v = max(f & 15 for f in sampling)
    for components in scans:
        header = bytes([len(components)])
        for c in components:
            header += bytes([c + 1, 0])
        header += b"\x00\x3f\x00"
        if len(components) == 1:
            # A scan of one component covers its own blocks.
            h, v = sampling[components[0]] >> 4, sampling[components[0]] & 15
            blocks = (-(-width * h // max_h) + 7) // 8 * ((-(-height * v // max_v) + 7) // 8)
        else:
            mcus = -(-width // (8 * max_h)) * -(-height // (8 * max_v))
            blocks = mcus * sum((sampling[c] >> 4) * (sampling[c] & 15) for c in components)
        bits = 2 * blocks
        data = bytes(bits // 8) + (bytes([0xFF >> (bits % 8)]) if bits % 8 else b"")
        jpeg += segment(0xDA, header) + data.replace(b"\xff", b"\xff\x00")
    return jpeg + b"\xff\xd9"


write("fuzz_pictures", "sequential-scans-16x24.jpg",
      sequential_jpeg(16, 24, [0x11, 0x11, 0x11], [[0], [1], [2]]))
write("fuzz_pictures", "sequential-luma-then-chroma-16x24.jpg",
      sequential_jpeg(16, 24, [0x22, 0x11, 0x11], [[0], [1, 2]]))
