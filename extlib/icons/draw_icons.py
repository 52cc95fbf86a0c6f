#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws icon 101 of the extension libraries as 16-colour XPM images.

A page of text with a yellow and green circling arrow at its upper left; the 32x32 image also
bears the extension's three letters at its lower right, the 16x16 one is the same for all.
Run it from this directory; the XPM files it writes are committed beside it.
"""
import math

# The 16 colours of the standard palette; " " is transparent.
PALETTE = [
    ("0", "#000000"), ("1", "#800000"), ("2", "#008000"), ("3", "#808000"),
    ("4", "#000080"), ("5", "#800080"), ("6", "#008080"), ("7", "#C0C0C0"),
    ("8", "#808080"), ("9", "#FF0000"), ("a", "#00FF00"), ("b", "#FFFF00"),
    ("c", "#0000FF"), ("d", "#FF00FF"), ("e", "#00FFFF"), ("f", "#FFFFFF"),
]
BLACK, GREEN, NAVY, SILVER, GRAY, YELLOW, WHITE = "0", "2", "4", "7", "8", "b", "f"

FONT = {  # 3x5 letters, one string per row
    "C": ["011", "100", "100", "100", "011"],
    "D": ["110", "101", "101", "101", "110"],
    "G": ["011", "100", "101", "101", "011"],
    "I": ["111", "010", "010", "010", "111"],
    "J": ["001", "001", "001", "101", "010"],
    "O": ["010", "101", "101", "101", "010"],
    "P": ["110", "101", "110", "100", "100"],
}


def blank(size):
    return [[" "] * size for _ in range(size)]


def page(img, left, top, right, bottom, fold, lines):
    """A white sheet with a black edge, its upper right corner folded, and grey lines of text."""
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            cut = x - (right - fold) > y - top  # beyond the fold
            if cut:
                continue
            edge = x in (left, right) or y in (top, bottom) or x - (right - fold) == y - top
            img[y][x] = BLACK if edge else WHITE
    for y in range(top + 1, top + fold + 1):  # the folded-down flap
        for x in range(right - fold, right - fold + (y - top)):
            img[y][x] = SILVER if x > right - fold else BLACK
    for y in lines:
        for x in range(left + 2, right - 1):
            img[y][x] = GRAY


def arrow(img, cx, cy, inner, outer):
    """A ring around (cx, cy), its upper half yellow and its lower half green, each half ending in
    an arrowhead that points round the circle."""
    for y in range(len(img)):
        for x in range(len(img)):
            d = math.hypot(x - cx, y - cy)
            if inner <= d <= outer:
                img[y][x] = YELLOW if y < cy else GREEN
    r = (inner + outer) / 2
    head = max(1, round(outer - inner))
    for colour, end in ((YELLOW, (cx + r, cy)), (GREEN, (cx - r, cy))):
        ex, ey = round(end[0]), round(end[1])
        step = 1 if colour == YELLOW else -1
        for i in range(head + 2):
            for dx in range(-(head + 1 - i), head + 2 - i):
                x, y = ex + dx, ey + step * i
                if 0 <= x < len(img) and 0 <= y < len(img):
                    img[y][x] = colour


def letters(img, text, right, bottom):
    """The letters in white on a navy label whose lower right corner is (right, bottom)."""
    width = 4 * len(text) + 1
    left, top = right - width + 1, bottom - 6
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            img[y][x] = NAVY
    for i, ch in enumerate(text):
        for row, bits in enumerate(FONT[ch]):
            for col, bit in enumerate(bits):
                if bit == "1":
                    img[top + 1 + row][left + 1 + 4 * i + col] = WHITE


def large(extension):
    img = blank(32)
    page(img, 6, 1, 26, 30, 6, range(11, 26, 3))
    arrow(img, 7, 7, 3.5, 6.5)
    letters(img, extension, 31, 30)
    return img


def small():
    img = blank(16)
    page(img, 3, 0, 13, 15, 3, range(6, 14, 2))
    arrow(img, 4, 4, 1.5, 3.5)
    return img


def xpm(name, img):
    size = len(img)
    used = {c for row in img for c in row}
    colours = [" "] + [key for key, _ in PALETTE]
    assert used <= set(colours)
    out = ["/* XPM */", f"static const char *{name}[] = {{",
           f'"{size} {size} {len(colours)} 1",', '"  c None",']
    out += [f'"{key} c {rgb}",' for key, rgb in PALETTE]
    out += [f'"{"".join(row)}",' for row in img]
    out[-1] = out[-1].rstrip(",")
    out.append("};")
    return "\n".join(out) + "\n"


if __name__ == "__main__":
    for library, extension in (("tddlldoc", "DOC"), ("tddlljpg", "JPG"), ("tddllpic", "PIC")):
        with open(f"{library}-32.xpm", "w") as f:
            f.write(xpm(f"{library}_32", large(extension)))
    with open("tddll-16.xpm", "w") as f:
        f.write(xpm("tddll_16", small()))
