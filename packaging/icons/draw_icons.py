#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws the program icons as PNG files (standard library only), so they can be remade anywhere.

Icon 102 (TDDISP): a page whose arrow forks towards three programs.
Icon 128 (TDSETUP): a page with a list of choices and a check mark.
Run from any directory; writes tandrel-tddisp-<size>.png and tandrel-tdsetup-<size>.png beside itself.
The larger sizes are rendered from the SVGs of the same design by render_icons.sh.
"""
import os
import struct
import zlib

SUPERSAMPLE = 4


def png(width, height, rows):
    """PNG bytes for RGBA rows (lists of (r, g, b, a))."""
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def inside_polygon(x, y, points):
    hit = False
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def near_segment(x, y, a, b, width):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    px, py = ax + t * dx, ay + t * dy
    return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2


# Shapes in a 32-unit square: each is (test(x, y), colour); later shapes paint over earlier ones.
PAGE = [(3, 2), (20, 2), (27, 9), (27, 30), (3, 30)]
FOLD = [(20, 2), (20, 9), (27, 9)]
INK = (40, 40, 40, 255)
PAPER = (250, 250, 245, 255)
FOLD_SHADE = (205, 205, 200, 255)


def page(x, y):
    return inside_polygon(x, y, PAGE)


def outline(x, y):
    pts = PAGE + PAGE[:1]
    return any(near_segment(x, y, a, b, 1.2) for a, b in zip(pts, pts[1:]))


def dispatcher_shapes():
    blue = (30, 100, 200, 255)
    trunk = [((6, 18), (14, 18))]
    branches = [((14, 18), (22, 11)), ((14, 18), (23, 18)), ((14, 18), (22, 25))]
    heads = [[(20, 8), (25, 9), (23, 14)], [(21, 15), (26, 18), (21, 21)], [(23, 22), (25, 27), (20, 28)]]
    return [
        (page, PAPER),
        (lambda x, y: inside_polygon(x, y, FOLD), FOLD_SHADE),
        (outline, INK),
        (lambda x, y: any(near_segment(x, y, a, b, 2.6) for a, b in trunk + branches), blue),
        (lambda x, y: any(inside_polygon(x, y, h) for h in heads), blue),
    ]


def setup_shapes():
    grey = (120, 120, 120, 255)
    green = (20, 150, 60, 255)
    lines = [((8, 13), (22, 13)), ((8, 18), (22, 18)), ((8, 23), (16, 23))]
    check = [((15, 23), (19, 27)), ((19, 27), (29, 15))]
    return [
        (page, PAPER),
        (lambda x, y: inside_polygon(x, y, FOLD), FOLD_SHADE),
        (outline, INK),
        (lambda x, y: any(near_segment(x, y, a, b, 2.0) for a, b in lines), grey),
        (lambda x, y: any(near_segment(x, y, a, b, 3.4) for a, b in check), green),
    ]


def render(shapes, size):
    scale = 32 / size
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SUPERSAMPLE):
                for sx in range(SUPERSAMPLE):
                    x = (px + (sx + 0.5) / SUPERSAMPLE) * scale
                    y = (py + (sy + 0.5) / SUPERSAMPLE) * scale
                    colour = (0, 0, 0, 0)
                    for test, c in shapes:
                        if test(x, y):
                            colour = c
                    a = colour[3] / 255
                    for i in range(3):
                        acc[i] += colour[i] * a
                    acc[3] += a
            n = SUPERSAMPLE * SUPERSAMPLE
            alpha = acc[3] / n
            rgb = [round(acc[i] / acc[3]) if acc[3] else 0 for i in range(3)]
            row.append((*rgb, round(alpha * 255)))
        rows.append(row)
    return png(size, size, rows)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, shapes in (("tandrel-tddisp", dispatcher_shapes()), ("tandrel-tdsetup", setup_shapes())):
        for size in (16, 32):
            with open(os.path.join(here, f"{name}-{size}.png"), "wb") as out:
                out.write(render(shapes, size))


if __name__ == "__main__":
    main()
