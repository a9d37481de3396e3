#!/usr/bin/env python3
"""Text against the generated picture under it reaches a contrast ratio of 4.5 : 1: for each text
of the storehouse window, its colour as media/storeshop.gui gives it (or the row colour the window
draws with) and the pixels of the picture under its area (the lightest tenth of them left out, for
highlights and rims).

Usage: contrast.py SOURCE_DIR PICTURE_DIR
"""
import pathlib
import re
import struct
import sys
import zlib


def read_png(path):
    """(width, height, rows of (r, g, b, a)) of an 8-bit RGBA or RGB PNG."""
    data = pathlib.Path(path).read_bytes()
    pos, idat, width, height, channels = 8, b"", 0, 0, 4
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), f"{path}: unsupported PNG"
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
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
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * channels:x * channels + channels]) + ((255,) if channels == 3 else ())
                     for x in range(width)])
        prev = line
    return width, height, rows


def luminance(rgb):
    def channel(v):
        v /= 255.0
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(v) for v in rgb[:3])
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    hi, lo = max(a, b), min(a, b)
    return (hi + 0.05) / (lo + 0.05)


def worst_ratio(text, png, left, top, right, bottom):
    """The ratio of the text colour (0..1 floats) to the area's background, its lightest (or, for
    dark text, darkest) tenth left out; transparent pixels count as absent."""
    _, _, rows = png
    text_l = luminance([c * 255 for c in text])
    lums = sorted(luminance(rows[y][x]) for y in range(top, bottom) for x in range(left, right) if rows[y][x][3] > 200)
    assert lums, "no opaque picture under the text"
    cut = len(lums) // 10
    near = lums[-1 - cut] if text_l > lums[len(lums) // 2] else lums[cut]
    return ratio(text_l, near)


def colours(gui):
    """The button captions' colours (normal, over, pressed, disabled) and the named texts' colours."""
    number = r"([\d.]+)"
    colour = r"\{\s*" + r",\s*".join([number] * 4) + r"\s*\}"
    looks = {}
    for look in ("TextNormal", "TextOver", "TextPressed", "TextDisabled"):
        m = re.search(look + r"\s*=\s*text\(\w+,\s*(?:\w+|\{[^}]*\}),\s*" + colour, gui)
        looks[look] = tuple(float(v) for v in m.groups()[:3])
    named = {m.group(1): tuple(float(v) for v in m.groups()[1:4])
             for m in re.finditer(r'Name = "(\w+)"(?:[^{}]|\{[^{}]*\})*?Colour = ' + colour, gui)}
    return looks, named


def main():
    source, pictures = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    gui = (source / "media" / "storeshop.gui").read_text()
    looks, named = colours(gui)
    sheet = read_png(pictures / "storeshop.png")
    boards = read_png(pictures / "storeshop_boards.png")
    white = (1.0, 1.0, 1.0)
    checks = []
    # The rows' counts and prices and the total, white, over the page boards drawn at (40, 145).
    for page in range(2):
        y0 = 560 * page - 145
        for n in range(12):
            dy = 44 * n
            checks.append((f"page {page} row {n + 1} count", white, boards, (90 - 40, 175 + dy + y0, 200 - 40, 206 + dy + y0)))
            checks.append((f"page {page} row {n + 1} price", white, boards, (221 - 40, 174 + dy + y0, 321 - 40, 205 + dy + y0)))
        checks.append((f"page {page} total", white, boards, (714 - 40, 530 + y0, 842 - 40, 587 + y0)))
        # The tab titles over the banner of each page (inside the tabs' rims).
        top = 681 if page == 0 else 770
        for name, (x0, x1) in (("TitleShop", (20, 505)), ("TitleStorehouse", (520, 1005))):
            checks.append((f"page {page} {name}", named[name], sheet, (x0 + 12, top + 24, x1 - 12, top + 78)))
    # The buttons' captions over each look of the big and the row buttons.
    for k, look in enumerate(("TextNormal", "TextOver", "TextPressed", "TextDisabled")):
        checks.append((f"big button {look}", looks[look], sheet, (12, 44 * k + 8, 148, 44 * k + 36)))
        for b in range(2):
            x0 = 170 + 40 * b
            checks.append((f"row button {b} {look}", looks[look], sheet, (x0 + 6, 40 * k + 6, x0 + 30, 40 * k + 30)))
    failures = []
    for name, text, png, area in checks:
        r = worst_ratio(text, png, *area)
        if r < 4.5:
            failures.append(f"{name}: {r:.2f} : 1")
    if failures:
        print("text below 4.5 : 1 against the picture under it:\n  " + "\n  ".join(failures))
        return 1
    print(f"{len(checks)} texts of the storehouse window reach 4.5 : 1")
    return 0


if __name__ == "__main__":
    sys.exit(main())
