#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Rewrites an RGB PNG file in place as an 8-bit palette PNG with unfiltered rows.

The splash picture is decoded before the desk's first frame; one byte a pixel inflates and
converts in about a third of the time of three. The palette is the picture's 256 most frequent
colours, kept exactly, so flat fills and every step of the sky's gradient stay as drawn (no
banding, no dithering noise); the few remaining colours, anti-aliased edge pixels, take the
nearest palette colour.
"""
import importlib.util
import os
import struct
import sys
import zlib

_spec = importlib.util.spec_from_file_location(
    "png_unfiltered", os.path.join(os.path.dirname(os.path.abspath(__file__)), "png-unfiltered.py"))
png = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(png)

PALETTE_SIZE = 256


def nearest(colour, palette):
    r, g, b = colour
    # Weighted like the eye's sensitivity, so an edge pixel keeps its lightness.
    return min(range(len(palette)),
               key=lambda i: 2 * (palette[i][0] - r) ** 2 + 4 * (palette[i][1] - g) ** 2 + 3 * (palette[i][2] - b) ** 2)


def rewrite(path):
    data = open(path, "rb").read()
    if not data.startswith(png.SIGNATURE):
        raise ValueError(f"{path}: not a PNG file")
    header, idat = None, b""
    for kind, body in png.chunks(data):
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            idat += body
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", header)
    if depth != 8 or interlace or colour != 2:
        raise ValueError(f"{path}: only 8-bit, non-interlaced RGB files are handled")
    rows = png.unfilter(zlib.decompress(idat), width, height, 3)

    counts = {}
    for row in rows:
        for x in range(0, len(row), 3):
            pixel = row[x:x + 3]
            counts[pixel] = counts.get(pixel, 0) + 1
    # Most frequent first; ties by colour, so the output never depends on dictionary order.
    ranked = sorted(counts, key=lambda pixel: (-counts[pixel], pixel))
    palette = [tuple(pixel) for pixel in ranked[:PALETTE_SIZE]]
    index = {pixel: i for i, pixel in enumerate(ranked[:PALETTE_SIZE])}
    for pixel in ranked[PALETTE_SIZE:]:
        index[pixel] = nearest(tuple(pixel), palette)

    raw = b"".join(b"\x00" + bytes(index[row[x:x + 3]] for x in range(0, len(row), 3)) for row in rows)
    out = png.SIGNATURE + png.chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0))
    out += png.chunk(b"PLTE", b"".join(bytes(c) for c in palette))
    out += png.chunk(b"IDAT", zlib.compress(raw, 9)) + png.chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    for name in sys.argv[1:]:
        rewrite(name)
