#!/usr/bin/env python3
"""Text against the generated picture under it reaches a contrast ratio of 4.5 : 1: for each text
its colour as the window's data gives it (or the colour the game draws it in) and the pixels of
the picture under its area (the lightest tenth of them left out, for highlights and rims).

  storehouse  the storehouse window: media/storeshop.gui's colours and the rows the window draws
  windows     every window and HUD panel of media/*.gui and the windows' .lua files, as gui_texts
              (tests/support/tool/GuiTextsTool.cpp) lists them, the texts the task and
              achievements windows draw themselves, and the price on every for-sale board

Usage: contrast.py SOURCE_DIR PICTURE_DIR [storehouse|windows GUI_TEXTS]
"""
import pathlib
import re
import struct
import subprocess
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


def storehouse_checks(source, pictures):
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
    return checks


# Files whose texts lie over pictures of their own that the generic listing does not place.
SEPARATE = {"storeshop.gui", "storeshop1.gui", "guidemo.gui"}
# Texts listed over the window's picture that the game draws over another one (checked below).
ELSEWHERE = {"TaskWindowGui.TASKLEVEL_GETMONEY_TASK_CAPTION"}


def window_checks(source, pictures, gui_texts):
    media = source / "media"
    files = sorted(p.name for p in media.glob("*.gui") if p.name not in SEPARATE)
    files += ["achievementgui.lua", "aboutgui.lua", "levelstatistics.lua", "mapshop.lua"]
    listing = subprocess.run([str(pathlib.Path(gui_texts).resolve())] + files, cwd=media, capture_output=True, text=True, check=True).stdout
    cache = {}

    def picture(name):
        if name not in cache:
            cache[name] = read_png(pictures / name)
        return cache[name]

    checks = []
    for line in listing.splitlines():
        file, name, image, *numbers = line.split()
        left, top, right, bottom = (int(v) for v in numbers[:4])
        colour = tuple(float(v) for v in numbers[4:7])
        if name in ELSEWHERE or right <= left or bottom <= top:
            continue
        if name.rsplit(".", 1)[-1] in ("Normal", "Over", "Pressed", "Disabled"):
            # A caption: a line of font01 across the middle of its button.
            mx, my = (left + right) // 2, (top + bottom) // 2
            half = max(4, (right - left) * 3 // 10)
            left, top, right, bottom = mx - half, my - 7, mx + half, my + 7
        checks.append((f"{file} {name}", colour, picture(image), (left, top, right, bottom)))

    white = (1.0, 1.0, 1.0)
    # The HUD's target time takes the gold colour or the silver one as the clock runs.
    top = picture("hud_top.png")
    for name, colour in (("gold", (0.68, 0.23, 0.0)), ("silver", (0.23, 0.23, 0.23))):
        checks.append((f"HUD target time, {name}", colour, top, (846, 8, 912, 36)))
    # The goal counts the HUD writes along the goal strip: the target and what is reached.
    for name, colour in (("target", (0.42, 0.14, 0.01)), ("reached", (0.55, 0.17, 0.0))):
        checks.append((f"HUD goal counts, {name}", colour, top, (10, 4, 540, 28)))
    gui = (media / "tasklevelgui.gui").read_text()
    dark = tuple(float(v) for v in re.search(r"local dark = \{ ([\d.]+), ([\d.]+), ([\d.]+)", gui).groups())
    boards = picture("tasklevel_boards.png")
    # The money goal's caption and amount on the money board (drawn at (43, 133)), the goals'
    # "x N" on the goods board.
    checks.append(("task window money caption", dark, boards, (7, 197, 165, 221)))
    checks.append(("task window money amount", white, boards, (81, 230, 160, 252)))
    checks.append(("task window goal counts", dark, boards, (172 + 87, 24, 172 + 167, 250)))
    # The achievements' tiles on their mount and the current tab's caption on its raised tab.
    ach = (media / "achievementgui.lua").read_text()
    named = {m.group(1): tuple(float(v) for v in m.group(2).split(","))[:3]
             for m in re.finditer(r"local (\w+) = \{ ([\d., ]+) \}", ach)}
    parts = picture("achiev_parts.png")
    for key, (l, t, r, b) in (("ItemHeaderFont", (135, 8, 400, 38)), ("ItemDescriptionFont", (135, 40, 500, 92)),
                              ("ItemProgressFont", (135, 94, 290, 118)), ("ItemPrizeFont", (400, 8, 500, 38))):
        colour = named[re.search(key + r" = \{.*?Colour = (\w+)", ach, re.S).group(1)]
        checks.append((f"achievement tile {key}", colour, parts, (l, t, r, b)))
    # The line an empty tab shows in the view, over the window's inset.
    checks.append(("achievements empty tab line", named["brown"], picture("achiev_window.png"), (80, 280, 560, 360)))
    for i in range(3):
        checks.append((f"achievements tab {i}", named["dark"], parts,
                       (4 + 180 * i + 10, 380 + 36 * i + 4, 174 + 180 * i - 10, 380 + 36 * i + 32)))
    # The price on the for-sale boards, white: a building's site, a garden bed and a connection.
    for image, area in (("buybuilding.png", (69, 60, 125, 82)), ("garden_buy.png", (66, 60, 122, 82)),
                        ("rope_table.png", (2, 34, 68, 56))):
        checks.append((f"for-sale board price on {image}", white, picture(image), area))
    return checks


def main():
    source, pictures = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    which = sys.argv[3] if len(sys.argv) > 3 else "storehouse"
    if which == "windows":
        checks, what = window_checks(source, pictures, sys.argv[4]), "texts of the windows, the HUD and the boards"
    else:
        checks, what = storehouse_checks(source, pictures), "texts of the storehouse window"
    failures = []
    for name, text, png, area in checks:
        r = worst_ratio(text, png, *area)
        if r < 4.5:
            failures.append(f"{name}: {r:.2f} : 1")
    if failures:
        print("text below 4.5 : 1 against the picture under it:\n  " + "\n  ".join(failures))
        return 1
    print(f"{len(checks)} {what} reach 4.5 : 1")
    return 0


if __name__ == "__main__":
    sys.exit(main())
