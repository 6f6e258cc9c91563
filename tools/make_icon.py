#!/usr/bin/env python3
"""Draws the application icon from its artwork description and writes a Windows .ico file.

Usage: make_icon.py ARTWORK.json OUTPUT.ico [--png-dir DIR]

The artwork is a list of layers (rounded rectangles, polygons, grids of square cells) on a square
canvas, painted in order with straight-alpha "over" compositing. Each image size is rendered on its
own, with exact horizontal coverage and four sample rows per pixel for anti-aliasing, so the output
is the same bytes on every run. The images of 64 px and more are stored PNG-compressed, which
Windows reads from Vista on (the oldest system the manifest names); the smaller ones, which the
title bar, the task switcher and the shell's lists draw from, as 32-bit DIBs with an AND mask.
Only the standard library is used.
"""

import argparse
import json
import math
import struct
import zlib
from pathlib import Path

SUBROWS = 4
# Uncompressed, a 128 px image alone is 66 KiB; as PNG the large images take a few KiB each.
PNG_FROM_SIZE = 64


def parse_colour(text):
    """'#RRGGBB' or '#RRGGBBAA' to (r, g, b, a) floats in 0..1."""
    text = text.lstrip("#")
    if len(text) not in (6, 8):
        raise ValueError(f"bad colour #{text}")
    values = [int(text[i:i + 2], 16) / 255.0 for i in range(0, len(text), 2)]
    return tuple(values) if len(values) == 4 else (*values, 1.0)


def roundrect_span(rect, radius, y):
    x0, y0, x1, y1 = rect
    if not (y0 <= y < y1):
        return []
    r = min(radius, (x1 - x0) / 2, (y1 - y0) / 2)
    if y < y0 + r:
        d = y0 + r - y
    elif y > y1 - r:
        d = y - (y1 - r)
    else:
        d = 0.0
    inset = r - math.sqrt(max(r * r - d * d, 0.0)) if d > 0 else 0.0
    return [(x0 + inset, x1 - inset)]


def polygon_spans(points, y):
    """Even-odd spans of a polygon on the horizontal line at y."""
    crossings = []
    count = len(points)
    for i in range(count):
        (ax, ay), (bx, by) = points[i], points[(i + 1) % count]
        if ay == by:
            continue
        if min(ay, by) <= y < max(ay, by):
            crossings.append(ax + (y - ay) * (bx - ax) / (by - ay))
    crossings.sort()
    return list(zip(crossings[0::2], crossings[1::2]))


def cells_spans(layer, scale, y):
    ox, oy = layer["origin"]
    cell = layer["cell"]
    spans = []
    for row_index, row in enumerate(layer["rows"]):
        top, bottom = (oy + row_index * cell) * scale, (oy + (row_index + 1) * cell) * scale
        if not (top <= y < bottom):
            continue
        for column, mark in enumerate(row):
            if mark == "#":
                spans.append(((ox + column * cell) * scale, (ox + (column + 1) * cell) * scale))
    return spans


def layer_spans(layer, scale, y):
    """Covered x intervals of a layer on the line at y, in pixel units."""
    shape = layer["shape"]
    if shape == "roundrect":
        rect = [v * scale for v in layer["rect"]]
        return roundrect_span(rect, layer["radius"] * scale, y)
    if shape == "polygon":
        return polygon_spans([(x * scale, py * scale) for x, py in layer["points"]], y)
    if shape == "cells":
        return cells_spans(layer, scale, y)
    raise ValueError(f"unknown shape {shape!r} in layer {layer.get('name')}")


def coverage_row(layer, scale, size, row):
    """Fraction of each pixel of one row that the layer covers."""
    coverage = [0.0] * size
    for k in range(SUBROWS):
        y = row + (k + 0.5) / SUBROWS
        for start, end in layer_spans(layer, scale, y):
            start, end = max(start, 0.0), min(end, float(size))
            if end <= start:
                continue
            first, last = int(math.floor(start)), int(math.ceil(end)) - 1
            for x in range(first, last + 1):
                overlap = min(end, x + 1) - max(start, x)
                if overlap > 0:
                    coverage[x] += overlap / SUBROWS
    return coverage


def layer_colour(layer, scale, y):
    if "fill" in layer:
        return parse_colour(layer["fill"])
    top, bottom = (parse_colour(c) for c in layer["gradient"])
    y0, y1 = layer["rect"][1] * scale, layer["rect"][3] * scale
    t = min(max((y - y0) / (y1 - y0), 0.0), 1.0)
    return tuple(a + (b - a) * t for a, b in zip(top, bottom))


def applies(layer, size):
    return layer.get("min_size", 0) <= size <= layer.get("max_size", 1 << 30)


def render(artwork, size):
    """RGBA rows of bytes, top row first."""
    scale = size / artwork["canvas"]
    layers = [layer for layer in artwork["layers"] if applies(layer, size)]
    rows = []
    for row in range(size):
        pixels = [(0.0, 0.0, 0.0, 0.0)] * size
        for layer in layers:
            r, g, b, a = layer_colour(layer, scale, row + 0.5)
            for x, cover in enumerate(coverage_row(layer, scale, size, row)):
                alpha = min(cover, 1.0) * a
                if alpha <= 0.0:
                    continue
                dr, dg, db, da = pixels[x]
                out = alpha + da * (1.0 - alpha)
                keep = da * (1.0 - alpha)
                pixels[x] = ((r * alpha + dr * keep) / out, (g * alpha + dg * keep) / out,
                             (b * alpha + db * keep) / out, out)
        rows.append(bytes(int(round(min(max(c, 0.0), 1.0) * 255)) for p in pixels for c in p))
    return rows


def png_bytes(rows, size):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    raw = b"".join(b"\x00" + row for row in rows)  # filter type 0 on every row
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def dib_bytes(rows, size):
    """BITMAPINFOHEADER, BGRA pixels bottom-up, then the 1-bit AND mask (1 = transparent)."""
    mask_stride = ((size + 31) // 32) * 4
    pixels = bytearray()
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x in range(size):
            r, g, b, a = row[4 * x:4 * x + 4]
            pixels += bytes((b, g, r, a))
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(pixels) + len(mask),
                         0, 0, 0, 0)
    return header + bytes(pixels) + bytes(mask)


def ico_bytes(images):
    """images: list of (size, data). ICONDIR, one ICONDIRENTRY per image, then the images."""
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for size, data in images:
        dimension = 0 if size >= 256 else size  # 0 means 256
        entries += struct.pack("<BBBBHHII", dimension, dimension, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return directory + entries + b"".join(data for _, data in images)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("artwork", type=Path)
    parser.add_argument("output", type=Path)
    parser.add_argument("--png-dir", type=Path, help="also write each image as a PNG, to look at")
    args = parser.parse_args()

    artwork = json.loads(args.artwork.read_text(encoding="utf-8"))
    images = []
    for size in artwork["sizes"]:
        rows = render(artwork, size)
        stored = png_bytes(rows, size) if size >= PNG_FROM_SIZE else dib_bytes(rows, size)
        images.append((size, stored))
        if args.png_dir:
            args.png_dir.mkdir(parents=True, exist_ok=True)
            (args.png_dir / f"mainicon-{size}.png").write_bytes(png_bytes(rows, size))
    args.output.parent.mkdir(parents=True, exist_ok=True)
    temporary = args.output.with_suffix(args.output.suffix + ".tmp")
    temporary.write_bytes(ico_bytes(images))
    temporary.replace(args.output)


if __name__ == "__main__":
    main()
