#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the program's icon: a set of material points on the program's lavender, the centre of
gravity in green and the point nearest to it in red, as the program itself marks them.

One design, in a 32-unit square, gives every form of the icon:
- centroid.png: 32x32 pixel art with a 16-colour palette (4 bits a pixel), and centroid.xpm,
  the same picture as XPM source that the program compiles in (reading a PNG at run time would
  make Qt look through its image format plugins while the program starts);
- centroid-N.png for the other sizes of the desktop's icon theme: the same shapes scaled and
  anti-aliased (4x4 samples a pixel where a pixel holds an edge), RGBA;
- centroid.svg: the same shapes as vector graphics, for any size;
- centroid.ico: the Windows icon (program file, window, taskbar, Explorer), the pixel-art
  picture at 32 pixels and the scaled ones at the other sizes Windows asks for, each as PNG;
- centroid-192.png, centroid-512.png and centroid-maskable-512.png for the browser edition's
  web app manifest (an installed app's icon); the maskable one is the design on a full square of
  the program's lavender, within the middle 80 % that every mask shape keeps.
The standard library only. Usage: make-icon.py OUTPUT_DIR
"""

import math
import pathlib
import struct
import sys
import zlib

SIZE = 32
# The theme's sizes besides the pixel-art one.
SCALED_SIZES = (16, 22, 24, 48, 64, 128, 256)
# The web app manifest's sizes.
WEB_SIZES = (192, 512)
MASKABLE_SIZE = 512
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


# The design as shapes in the 32-unit square, bottom first: the rounded square's edge, its
# lavender inside, the lines to the centre, the circles. The pixel art above rasterises the same
# shapes by hand on the 32-pixel grid.
EDGE_CORNER = 5.0
INSIDE_CORNER = 4.0
LINE_WIDTH = 1.0
OUTLINE_WIDTH = 1.0
OUTLINE_INSET = 0.2  # the outline ends this far inside a circle's radius


def shapes():
    centre = centre_of(WHITE_POINTS + [RED_POINT])
    check_layout(centre)
    centre = (math.floor(centre[0]) + 0.5, math.floor(centre[1]) + 0.5)
    lines = [(point, centre) for point, _ in WHITE_POINTS + [RED_POINT]]
    circles = [(point, radius, WHITE) for point, radius in WHITE_POINTS]
    circles += [(RED_POINT[0], RED_POINT[1], RED), (centre, CENTRE_RADIUS, GREEN)]
    return lines, circles


def in_rounded_rect(u, v, left, top, size, corner):
    if not (left <= u <= left + size and top <= v <= top + size):
        return False
    cu = min(max(u, left + corner), left + size - corner)
    cv = min(max(v, top + corner), top + size - corner)
    return (u - cu) ** 2 + (v - cv) ** 2 <= corner * corner


def on_segment(u, v, start, end, half_width):
    du, dv = end[0] - start[0], end[1] - start[1]
    t = ((u - start[0]) * du + (v - start[1]) * dv) / (du * du + dv * dv)
    if not 0.0 <= t <= 1.0:
        return False
    return abs((u - start[0]) * dv - (v - start[1]) * du) / math.hypot(du, dv) <= half_width


def colour_at(u, v, lines, circles):
    """The palette index of the design at (u, v) in the 32-unit square: the topmost shape there."""
    for (cu, cv), radius, fill in reversed(circles):
        distance = (u - cu) ** 2 + (v - cv) ** 2
        outer = radius - OUTLINE_INSET
        if distance <= outer * outer:
            inner = outer - OUTLINE_WIDTH
            return fill if distance <= inner * inner else BLACK
    for start, end in lines:
        if on_segment(u, v, start, end, LINE_WIDTH / 2):
            return LINE
    if in_rounded_rect(u, v, 1.0, 1.0, SIZE - 2.0, INSIDE_CORNER):
        return LAVENDER
    if in_rounded_rect(u, v, 0.0, 0.0, SIZE, EDGE_CORNER):
        return EDGE
    return CLEAR


def draw_scaled(size, samples=4):
    """RGBA rows of the design at size x size pixels. Above 32 pixels, a pixel whose corners and
    middle show one colour takes it (every shape is wider than such a pixel, so none can hide
    between those five points); any other pixel, and every pixel of the smaller sizes, is the
    mean of samples x samples points."""
    lines, circles = shapes()
    unit = SIZE / size

    def at(x, y):
        return colour_at(x * unit, y * unit, lines, circles)

    corners = [[at(x, y) for x in range(size + 1)] for y in range(size + 1)]
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            seen = {corners[y][x], corners[y][x + 1], corners[y + 1][x], corners[y + 1][x + 1]}
            seen.add(at(x + 0.5, y + 0.5))
            if len(seen) == 1 and size > SIZE:
                row.append(PALETTE[seen.pop()])
                continue
            hits = [
                PALETTE[at(x + (i + 0.5) / samples, y + (j + 0.5) / samples)]
                for j in range(samples)
                for i in range(samples)
            ]
            row.append(mean_colour(hits))
        rows.append(row)
    return rows


def maskable(size):
    """The design at 80 % of size x size pixels, in the middle of a square of lavender."""
    inner = round(size * 0.8)
    margin = (size - inner) // 2
    design = draw_scaled(inner)
    lavender = PALETTE[LAVENDER]
    rows = [[lavender] * size for _ in range(size)]
    for y, row in enumerate(design):
        for x, pixel in enumerate(row):
            alpha = pixel[3] / 255
            rows[margin + y][margin + x] = tuple(
                round(pixel[k] * alpha + lavender[k] * (1 - alpha)) for k in range(3)
            ) + (255,)
    return rows


def mean_colour(colours):
    alpha = sum(c[3] for c in colours)
    if alpha == 0:
        return (0, 0, 0, 0)
    # Weighted by alpha, so that the transparent outside does not darken the edge.
    channel = [round(sum(c[k] * c[3] for c in colours) / alpha) for k in range(3)]
    return (*channel, round(alpha / len(colours)))


def png_rgba(rows):
    size = len(rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    data = b"".join(b"\0" + b"".join(bytes(pixel) for pixel in row) for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", header)
        + chunk(b"IDAT", zlib.compress(data, 9))
        + chunk(b"IEND", b"")
    )


def ico(images):
    """An icon file of (size, PNG bytes) entries; 256 is written as 0 in the directory."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    directory, data = b"", b""
    for size, image in images:
        side = size % 256
        directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
        data += image
    return header + directory + data


def svg():
    lines, circles = shapes()

    def colour(index):
        r, g, b, _ = PALETTE[index]
        return f"#{r:02X}{g:02X}{b:02X}"

    out = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        "<!-- SPDX-License-Identifier: GPL-3.0-or-later -->",
        "<!-- Drawn by scripts/make-icon.py; do not edit. -->",
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}"'
        f' viewBox="0 0 {SIZE} {SIZE}">',
        f'  <rect width="{SIZE}" height="{SIZE}" rx="{EDGE_CORNER:g}" fill="{colour(EDGE)}"/>',
        f'  <rect x="1" y="1" width="{SIZE - 2}" height="{SIZE - 2}" rx="{INSIDE_CORNER:g}"'
        f' fill="{colour(LAVENDER)}"/>',
    ]
    for (x1, y1), (x2, y2) in lines:
        out.append(
            f'  <line x1="{x1:g}" y1="{y1:g}" x2="{x2:g}" y2="{y2:g}" stroke="{colour(LINE)}"'
            f' stroke-width="{LINE_WIDTH:g}"/>'
        )
    for (cx, cy), radius, fill in circles:
        # An SVG stroke is centred on the circle's edge, half of it on each side.
        middle = radius - OUTLINE_INSET - OUTLINE_WIDTH / 2
        out.append(
            f'  <circle cx="{cx:g}" cy="{cy:g}" r="{middle:g}" fill="{colour(fill)}"'
            f' stroke="{colour(BLACK)}" stroke-width="{OUTLINE_WIDTH:g}"/>'
        )
    out += ["</svg>", ""]
    return "\n".join(out)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = pathlib.Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    pixels = draw()
    (folder / "centroid.png").write_bytes(png(pixels))
    (folder / "centroid.xpm").write_text(xpm(pixels), encoding="ascii")
    for size in SCALED_SIZES:
        (folder / f"centroid-{size}.png").write_bytes(png_rgba(draw_scaled(size)))
    (folder / "centroid.svg").write_text(svg(), encoding="ascii")
    pixel_art = [[PALETTE[index] for index in row] for row in pixels]
    windows_sizes = (16, 24, 32, 48, 64, 128, 256)
    images = [
        (size, png_rgba(pixel_art if size == SIZE else draw_scaled(size)))
        for size in windows_sizes
    ]
    (folder / "centroid.ico").write_bytes(ico(images))
    for size in WEB_SIZES:
        (folder / f"centroid-{size}.png").write_bytes(png_rgba(draw_scaled(size)))
    (folder / "centroid-maskable-512.png").write_bytes(png_rgba(maskable(MASKABLE_SIZE)))


if __name__ == "__main__":
    main()
