#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Rewrites an RGB PNG file in place as an 8-bit palette PNG of its 256 most frequent colours.

The splash picture is decoded before the desk's first frame; one byte a pixel inflates and
converts in about a third of the time of three. It has more colours than a palette holds, so
this is the one step optipng cannot take without changing pixels: the palette is the picture's
256 most frequent colours, kept exactly, so flat fills and every step of the sky's gradient stay
as drawn (no banding, no dithering noise); the few remaining colours, anti-aliased edge pixels,
take the nearest palette colour. The input's rows must be unfiltered (`optipng -f0`), and the
output is left for `optipng -f0` to compress.
"""
import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
PALETTE_SIZE = 256


def chunks(data):
    pos = len(SIGNATURE)
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        yield data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def nearest(colour, palette):
    r, g, b = colour
    # Weighted like the eye's sensitivity, so an edge pixel keeps its lightness.
    return min(range(len(palette)),
               key=lambda i: 2 * (palette[i][0] - r) ** 2 + 4 * (palette[i][1] - g) ** 2 + 3 * (palette[i][2] - b) ** 2)


def rewrite(path):
    data = open(path, "rb").read()
    if not data.startswith(SIGNATURE):
        raise ValueError(f"{path}: not a PNG file")
    header, idat = None, b""
    for kind, body in chunks(data):
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            idat += body
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", header)
    if depth != 8 or interlace or colour != 2:
        raise ValueError(f"{path}: only 8-bit, non-interlaced RGB files are handled")
    raw = zlib.decompress(idat)
    stride = 1 + 3 * width
    if any(raw[y * stride] for y in range(height)):
        raise ValueError(f"{path}: rows are filtered; run optipng -f0 on it first")
    rows = [raw[y * stride + 1:(y + 1) * stride] for y in range(height)]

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
    out = SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0))
    out += chunk(b"PLTE", b"".join(bytes(c) for c in palette))
    out += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    for name in sys.argv[1:]:
        rewrite(name)
