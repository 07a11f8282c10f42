#!/usr/bin/env python3
"""Draws the client's own pictures with the Python standard library only: the
application icon, the background of the loading dialog and the animated
loading picture (resource library), and the default ID photo (base data). The
base data's resource tree takes the first three from the resource library's
folder, so both trees carry the same bytes."""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
BLUE = (30, 111, 217)
GREEN = (45, 181, 93)


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a); 8-bit RGBA, no metadata."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixel(x + 0.5, y + 0.5))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


def coverage(distance):
    """Anti-aliased inside-ness from a signed distance (negative inside)."""
    return max(0.0, min(1.0, 0.5 - distance))


def rounded_rect(x, y, left, top, right, bottom, radius):
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return math.hypot(x - cx, y - cy) - radius


def segment(x, y, ax, ay, bx, by, half_width):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy) - half_width


def blend(under, over, alpha):
    return tuple(round(u + (o - u) * alpha) for u, o in zip(under, over))


def icon(x, y):
    # A blue rounded square with a white sheet, two lines and a green tick.
    a = coverage(rounded_rect(x, y, 8, 8, 248, 248, 40))
    color = BLUE
    color = blend(color, (255, 255, 255), coverage(rounded_rect(x, y, 64, 40, 192, 216, 12)))
    for line_y in (84, 116):
        color = blend(color, BLUE, coverage(segment(x, y, 88, line_y, 168, line_y, 5)))
    tick = min(segment(x, y, 92, 164, 118, 190, 8), segment(x, y, 118, 190, 170, 138, 8))
    color = blend(color, GREEN, coverage(tick))
    return color + (round(255 * a),)


def background(x, y):
    # A white panel with a light blue border.
    inside = rounded_rect(x, y, 0, 0, 300, 300, 16)
    border = coverage(abs(inside + 1.5) - 1.0)
    color = blend((255, 255, 255), (200, 214, 234), border)
    return color + (round(240 * coverage(inside)),)


def user_photo(x, y):
    # A grey head and shoulders on a light blue ground.
    ground, figure = (220, 232, 245), (169, 184, 204)
    head = math.hypot(x - 147, y - 150) - 68
    shoulders = math.hypot((x - 147) / 120.0, (y - 413) / 150.0) - 1.0
    color = blend(ground, figure, max(coverage(head), coverage(shoulders * 120)))
    return color + (255,)


def lzw_gif_data(indices, min_code_size):
    """GIF's variable-length LZW, packed into 255-byte sub-blocks."""
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    out, bit_buffer, bit_count = bytearray(), 0, 0
    code_size, table, next_code = min_code_size + 1, {}, end + 1

    def emit(code):
        nonlocal bit_buffer, bit_count
        bit_buffer |= code << bit_count
        bit_count += code_size
        while bit_count >= 8:
            out.append(bit_buffer & 0xFF)
            bit_buffer >>= 8
            bit_count -= 8

    emit(clear)
    prefix = indices[0]
    for symbol in indices[1:]:
        key = (prefix, symbol)
        if key in table:
            prefix = table[key]
            continue
        emit(prefix)
        if next_code < 4096:
            table[key] = next_code
            next_code += 1
            if next_code > (1 << code_size) and code_size < 12:
                code_size += 1
        else:
            emit(clear)
            table, next_code, code_size = {}, end + 1, min_code_size + 1
        prefix = symbol
    emit(prefix)
    emit(end)
    if bit_count:
        out.append(bit_buffer & 0xFF)
    blocks = bytearray()
    for i in range(0, len(out), 255):
        part = out[i:i + 255]
        blocks.append(len(part))
        blocks.extend(part)
    blocks.append(0)
    return bytes(blocks)


def write_loading_gif(path, width=800, height=600, frames=8):
    # Eight frames of a blue dot travelling round a light ring.
    palette = [(255, 255, 255), (213, 226, 245), BLUE, (255, 255, 255)]
    cx, cy = width / 2, height / 2
    data = bytearray(b"GIF89a")
    data += struct.pack("<HHBBB", width, height, 0xF1, 0, 0)
    for color in palette:
        data += bytes(color)
    data += b"\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"  # loop for ever
    for frame in range(frames):
        angle = 2 * math.pi * frame / frames
        dot_x, dot_y = cx + 80 * math.sin(angle), cy - 80 * math.cos(angle)
        indices = []
        for y in range(height):
            for x in range(width):
                if math.hypot(x - dot_x, y - dot_y) <= 18:
                    indices.append(2)
                elif abs(math.hypot(x - cx, y - cy) - 80) <= 6:
                    indices.append(1)
                else:
                    indices.append(0)
        data += b"\x21\xf9\x04\x04" + struct.pack("<H", 10) + b"\x00\x00"
        data += b"\x2c" + struct.pack("<HHHHB", 0, 0, width, height, 0)
        data.append(2)
        data += lzw_gif_data(indices, 2)
    data.append(0x3B)
    with open(path, "wb") as f:
        f.write(data)


def main():
    resources = os.path.join(ROOT, "resource", "resources")
    os.makedirs(os.path.join(resources, "icon"), exist_ok=True)
    os.makedirs(os.path.join(resources, "image"), exist_ok=True)
    os.makedirs(os.path.join(ROOT, "basedata", "resources", "image"), exist_ok=True)
    write_png(os.path.join(resources, "icon", "app.png"), 256, 256, icon)
    write_png(os.path.join(resources, "image", "bk.png"), 300, 300, background)
    write_loading_gif(os.path.join(resources, "image", "loading.gif"))
    write_png(os.path.join(ROOT, "basedata", "resources", "image", "user.png"), 295, 413, user_photo)


if __name__ == "__main__":
    main()
