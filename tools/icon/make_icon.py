#!/usr/bin/env python3
"""Draws the program icon: a small signal generator with a sine wave on its screen.

Writes resources/icon-48.png (the picture, RGB) and resources/icon-48-mask.png (its
mask, grey: black where the picture is opaque, white where it is transparent). Only the
standard library is used, so the icon can be drawn again anywhere:

    /usr/bin/python3 tools/icon/make_icon.py
"""
import math
import os
import struct
import zlib

SIZE = 48
SAMPLES = 4  # per axis, for smooth edges

BODY_TOP = (74, 104, 150)
BODY_BOTTOM = (30, 46, 78)
BODY_EDGE = (18, 26, 44)
SCREEN = (12, 28, 22)
SCREEN_EDGE = (90, 110, 100)
TRACE = (120, 255, 120)
KNOB = (232, 120, 40)
KNOB_EDGE = (120, 50, 10)
BUTTON = (200, 206, 214)
BACKDROP = (255, 255, 255)


def rounded_rect(x, y, left, top, right, bottom, radius):
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2 and left <= x <= right and top <= y <= bottom


def circle(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def trace_distance(x, y):
    """Distance from the sine wave drawn across the screen."""
    if not 8.5 <= x <= 39.5:
        return 99.0
    wave = 17.0 - 6.0 * math.sin((x - 8.5) / 31.0 * 2 * math.pi * 1.5)
    slope = -6.0 * math.cos((x - 8.5) / 31.0 * 2 * math.pi * 1.5) * 2 * math.pi * 1.5 / 31.0
    return abs(y - wave) / math.sqrt(1 + slope * slope)


def sample(x, y):
    """Colour and coverage of one sample point (x, y in pixels)."""
    if not rounded_rect(x, y, 2, 5, 46, 43, 6):
        return None
    if not rounded_rect(x, y, 3.2, 6.2, 44.8, 41.8, 5):
        return BODY_EDGE
    colour = tuple(int(t + (b - t) * (y - 5) / 38) for t, b in zip(BODY_TOP, BODY_BOTTOM))
    if rounded_rect(x, y, 6, 8, 42, 27, 2.5):
        if not rounded_rect(x, y, 7, 9, 41, 26, 2):
            return SCREEN_EDGE
        if trace_distance(x, y) <= 1.2:
            return TRACE
        return SCREEN
    if circle(x, y, 35.5, 34.5, 5.0):
        return KNOB if circle(x, y, 35.5, 34.5, 4.0) else KNOB_EDGE
    for bx in (8, 15, 22):
        if rounded_rect(x, y, bx, 31, bx + 5, 38, 1.2):
            return BUTTON
    return colour


def draw():
    picture = []
    mask = []
    for py in range(SIZE):
        picture_row = []
        mask_row = []
        for px in range(SIZE):
            total = [0, 0, 0]
            covered = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = sample(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    if c is not None:
                        covered += 1
                        for i in range(3):
                            total[i] += c[i]
            if covered:
                colour = tuple(round(t / covered) for t in total)
            else:
                colour = BACKDROP
            coverage = covered / (SAMPLES * SAMPLES)
            picture_row.append(colour)
            mask_row.append(round(255 * (1 - coverage)))
        picture.append(picture_row)
        mask.append(mask_row)
    return picture, mask


def png(path, rows, colour):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = bytearray()
    for row in rows:
        raw.append(0)
        for value in row:
            raw.extend(value if colour else (value,))
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2 if colour else 0, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        out.write(chunk(b"IEND", b""))


def main():
    resources = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")
    picture, mask = draw()
    png(os.path.join(resources, "icon-48.png"), picture, True)
    png(os.path.join(resources, "icon-48-mask.png"), mask, False)


if __name__ == "__main__":
    main()
