#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the program's icon: a set of material points on the program's lavender, the centre of
gravity in green and the point nearest to it in red, as the program itself marks them.

Writes a 32x32 PNG with a 16-colour palette (4 bits a pixel), using the standard library only,
and, when asked, the same picture as XPM source that the program compiles in (reading a PNG at
run time would make Qt look through its image format plugins while the program starts).
Usage: make-icon.py OUTPUT.png [OUTPUT.xpm]
"""

import math
import struct
import sys
import zlib

SIZE = 32
PALETTE = [
    (0, 0, 0, 0),  # transparent, outside the rounded square
    (0xA5, 0xA8, 0xDE, 255),  # the program's window colour
    (0x5C, 0x60, 0xA8, 255),  # the square's edge
    (0x70, 0x74, 0xBA, 255),  # lines from the points to the centre
    (0, 0, 0, 255),  # circle outlines
    (255, 255, 255, 255),  # point markers
    (255, 0, 0, 255),  # the nearest point
    (0, 128, 0, 255),  # the centre of gravity
]
CLEAR, LAVENDER, EDGE, LINE, BLACK, WHITE, RED, GREEN = range(len(PALETTE))

# Circle centres (x, y) in pixels and radii. The red one must come out nearest to the mean.
# Centres lie in the middle of a pixel, so that each circle is symmetric on the pixel grid.
WHITE_POINTS = [((7.5, 7.5), 4.5), ((24.5, 8.5), 4.5), ((21.5, 24.5), 4.5)]
RED_POINT = ((7.5, 20.5), 4.5)
CENTRE_RADIUS = 3.5


def centre_of(points):
    xs = [p[0][0] for p in points]
    ys = [p[0][1] for p in points]
    return (sum(xs) / len(xs), sum(ys) / len(ys))


def check_layout(centre):
    nearest = min(WHITE_POINTS + [RED_POINT], key=lambda p: math.dist(p[0], centre))
    if nearest is not RED_POINT:
        sys.exit("make-icon: the red point is not the one nearest to the centre")


def in_rounded_square(x, y, radius=5.0):
    cx = min(max(x, radius), SIZE - radius)
    cy = min(max(y, radius), SIZE - radius)
    return math.dist((x, y), (cx, cy)) <= radius


def draw():
    pixels = [[CLEAR] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            at = (x + 0.5, y + 0.5)
            if in_rounded_square(*at):
                inner = in_rounded_square(at[0], at[1], 4.0) and 1 <= x < SIZE - 1 and 1 <= y < SIZE - 1
                pixels[y][x] = LAVENDER if inner else EDGE
    centre = centre_of(WHITE_POINTS + [RED_POINT])
    check_layout(centre)
    centre = (math.floor(centre[0]) + 0.5, math.floor(centre[1]) + 0.5)
    for (px, py), _ in WHITE_POINTS + [RED_POINT]:
        draw_line(pixels, (px, py), centre)
    for point, radius in WHITE_POINTS:
        draw_circle(pixels, point, radius, WHITE)
    draw_circle(pixels, RED_POINT[0], RED_POINT[1], RED)
    draw_circle(pixels, centre, CENTRE_RADIUS, GREEN)
    return pixels


def draw_line(pixels, start, end):
    steps = int(max(abs(end[0] - start[0]), abs(end[1] - start[1])) * 2) + 1
    for i in range(steps + 1):
        t = i / steps
        x = int(start[0] + (end[0] - start[0]) * t)
        y = int(start[1] + (end[1] - start[1]) * t)
        pixels[y][x] = LINE


def draw_circle(pixels, centre, radius, fill):
    for y in range(SIZE):
        for x in range(SIZE):
            distance = math.dist((x + 0.5, y + 0.5), centre)
            # A little inside the radius, so that the outline has no lone pixels on the axes.
            if distance <= radius - 1.2:
                pixels[y][x] = fill
            elif distance <= radius - 0.2:
                pixels[y][x] = BLACK


def png(pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    rows = b"".join(
        b"\0" + bytes((row[x] << 4) | row[x + 1] for x in range(0, SIZE, 2)) for row in pixels
    )
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 4, 3, 0, 0, 0)  # 4-bit, palette
    palette = b"".join(bytes(colour[:3]) for colour in PALETTE)
    alpha = bytes(colour[3] for colour in PALETTE)
    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", header)
        + chunk(b"PLTE", palette)
        + chunk(b"tRNS", alpha)
        + chunk(b"IDAT", zlib.compress(rows, 9))
        + chunk(b"IEND", b"")
    )


def xpm(pixels):
    symbols = " .+@#$%&"
    lines = ["/* XPM */", "/* Drawn by scripts/make-icon.py; do not edit. */",
             "static const char *const centroid_xpm[] = {",
             f'"{SIZE} {SIZE} {len(PALETTE)} 1",']
    for symbol, (r, g, b, a) in zip(symbols, PALETTE):
        colour = "None" if a == 0 else f"#{r:02X}{g:02X}{b:02X}"
        lines.append(f'"{symbol} c {colour}",')
    rows = ['"' + "".join(symbols[p] for p in row) + '"' for row in pixels]
    lines += [row + "," for row in rows[:-1]] + [rows[-1], "};", ""]
    return "\n".join(lines)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    pixels = draw()
    with open(sys.argv[1], "wb") as out:
        out.write(png(pixels))
    if len(sys.argv) == 3:
        with open(sys.argv[2], "w", encoding="ascii") as out:
            out.write(xpm(pixels))


if __name__ == "__main__":
    main()
