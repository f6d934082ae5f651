#!/usr/bin/env python3
"""Compares screenshots pixel by pixel.

Usage: python3 tools/ui/compare_png.py [--tolerance N] [--diff DIR] BEFORE AFTER
BEFORE and AFTER are two PNG files, or two folders whose PNG files of the same name are compared.
A pixel differs when one of its channels (red, green, blue, alpha) moves by more than the tolerance
(default 2: rounding). For each pair the tool prints the largest channel change, the number of pixels
that differ and the box around them; with --diff it also writes a picture of where they are (the after
picture darkened, the differing pixels in magenta). Exits 1 when a pair differs or a picture is missing.
Reads 8-bit PNG files (grey, grey and alpha, RGB, RGBA, palette), not interlaced.
"""

import os
import struct
import sys
import zlib


def read_png(path):
    """Answers (width, height, rows) where rows is a list of bytearrays of RGBA pixels."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, palette, trns = 8, [], None, None
    width = height = depth = ctype = interlace = None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if depth != 8 or interlace != 0 or ctype not in (0, 2, 3, 4, 6):
        raise ValueError(f"{path}: only 8-bit, non-interlaced PNG files are read")
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        unfilter(kind, line, prev, channels)
        rows.append(to_rgba(line, ctype, palette, trns))
        prev = line
    return width, height, rows


def unfilter(kind, line, prev, bpp):
    if kind == 1:
        for i in range(bpp, len(line)):
            line[i] = (line[i] + line[i - bpp]) & 255
    elif kind == 2:
        for i in range(len(line)):
            line[i] = (line[i] + prev[i]) & 255
    elif kind == 3:
        for i in range(len(line)):
            left = line[i - bpp] if i >= bpp else 0
            line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
    elif kind == 4:
        for i in range(len(line)):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            pred = a if pa <= pb and pa <= pc else b if pb <= pc else c
            line[i] = (line[i] + pred) & 255


def to_rgba(line, ctype, palette, trns):
    if ctype == 6:
        return line
    out = bytearray()
    if ctype == 2:
        for i in range(0, len(line), 3):
            out += line[i:i + 3] + b"\xff"
    elif ctype == 0:
        for v in line:
            out += bytes((v, v, v, 255))
    elif ctype == 4:
        for i in range(0, len(line), 2):
            v = line[i]
            out += bytes((v, v, v, line[i + 1]))
    else:
        for v in line:
            alpha = trns[v] if trns and v < len(trns) else 255
            out += palette[3 * v:3 * v + 3] + bytes((alpha,))
    return out


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


def compare(before, after, tolerance, diff_path):
    """Prints one line for the pair; answers True when they match within the tolerance."""
    w1, h1, a = read_png(before)
    w2, h2, b = read_png(after)
    name = os.path.basename(after)
    if (w1, h1) != (w2, h2):
        print(f"{name}: sizes differ ({w1}x{h1} and {w2}x{h2})")
        return False
    largest, count = 0, 0
    box = [w1, h1, -1, -1]
    marks = []
    for y in range(h1):
        ra, rb = a[y], b[y]
        if ra == rb:
            marks.append(None)
            continue
        row_marks = []
        for x in range(w1):
            i = 4 * x
            d = max(abs(ra[i + k] - rb[i + k]) for k in range(4))
            largest = max(largest, d)
            if d > tolerance:
                count += 1
                row_marks.append(x)
                box = [min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y)]
        marks.append(row_marks)
    where = f", in x {box[0]}..{box[2]}, y {box[1]}..{box[3]}" if count else ""
    print(f"{name}: largest channel change {largest}, {count} pixels beyond {tolerance}{where}")
    if diff_path and count:
        rows = []
        for y in range(h1):
            row = bytearray(b[y])
            for x in range(w1):
                i = 4 * x
                row[i:i + 4] = bytes((row[i] // 3, row[i + 1] // 3, row[i + 2] // 3, 255))
            for x in marks[y] or ():
                row[4 * x:4 * x + 4] = b"\xff\x00\xff\xff"
            rows.append(row)
        write_png(diff_path, w1, h1, rows)
        print(f"  where: {diff_path}")
    return count == 0


def main(argv):
    tolerance, diff_dir, paths = 2, None, []
    it = iter(argv)
    for arg in it:
        if arg == "--tolerance":
            tolerance = int(next(it))
        elif arg == "--diff":
            diff_dir = next(it)
        else:
            paths.append(arg)
    if len(paths) != 2:
        print(__doc__.strip().splitlines()[2])
        return 2
    before, after = paths
    if os.path.isdir(before):
        names = sorted(n for n in os.listdir(before) if n.endswith(".png"))
        pairs = [(os.path.join(before, n), os.path.join(after, n)) for n in names]
    else:
        pairs = [(before, after)]
    if diff_dir:
        os.makedirs(diff_dir, exist_ok=True)
    same = True
    for one, two in pairs:
        if not os.path.exists(two):
            print(f"{os.path.basename(two)}: missing in {after}")
            same = False
            continue
        diff_path = os.path.join(diff_dir, "diff_" + os.path.basename(two)) if diff_dir else None
        same = compare(one, two, tolerance, diff_path) and same
    return 0 if same else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
