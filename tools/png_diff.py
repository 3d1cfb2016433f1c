#!/usr/bin/env python3
"""Compares the PNGs of two folders (same names): per file, the pixels that differ and the largest
difference of a channel. Exit code 1 when a file differs by more than --tolerance or is missing.
    tools/png_diff.py [--tolerance N] BEFORE_DIR AFTER_DIR"""
import argparse
import pathlib
import struct
import sys
import zlib


def read_png(path):
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, ctype = struct.unpack(">IIBB", body[:10])
            if depth != 8 or ctype not in (2, 6):
                raise ValueError(f"{path}: only 8-bit RGB or RGBA is read")
            channels = 4 if ctype == 6 else 3
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, channels, b"".join(rows)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tolerance", type=int, default=0)
    ap.add_argument("before", type=pathlib.Path)
    ap.add_argument("after", type=pathlib.Path)
    a = ap.parse_args()
    bad = 0
    for p in sorted(a.before.rglob("*.png")):
        q = a.after / p.relative_to(a.before)
        if not q.exists():
            print(f"{p.relative_to(a.before)}: missing")
            bad += 1
            continue
        w1, h1, c1, d1 = read_png(p)
        w2, h2, c2, d2 = read_png(q)
        if (w1, h1, c1) != (w2, h2, c2):
            print(f"{p.relative_to(a.before)}: size differs")
            bad += 1
            continue
        differ, worst = 0, 0
        if d1 != d2:
            for i in range(0, len(d1), c1):
                m = max(abs(d1[i + k] - d2[i + k]) for k in range(c1))
                if m:
                    differ += 1
                    worst = max(worst, m)
        if worst > a.tolerance:
            bad += 1
        print(f"{p.relative_to(a.before)}: {differ} pixels differ, largest difference {worst}")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
