#!/usr/bin/env python3
"""Writes the seeds of fuzz_rules and fuzz_untrusted into fuzz/corpus/.

The inputs named found-* beside them are those a target once found a fault
with; each is also a row of the ordinary tests.

The pictures' seeds are small PNG and JPEG files written by Qt's own
writers (16 x 24 of each kind, and a plain ID photo of 413 x 626); the two
sequential JPEGs of more than one scan, which Qt never writes, are written
here, at the end.
"""
import os
import sqlite3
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
}
for name, (text, limit) in texts.items():
    write("fuzz_rules", name, struct.pack("<H", limit) + text.encode("utf-16-le"))


# fuzz_untrusted: one byte of the road (1: the viewer's, with two table
# definitions; 0: the report engine's, with none), then a small file.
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
