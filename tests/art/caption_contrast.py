#!/usr/bin/env python3
"""A clip's caption reads against the picture under it: in a headless shot taken while a caption
shows, every edge of the caption's letters lies against a dark outline. The letters are the
near-white pixels of the caption area; for each letter pixel beside a pixel that is not a letter,
the darkest pixel within two pixels of it must give the caption colour (white) a contrast ratio
of at least 4.5 : 1. A caption drawn bare over a pale road or sky fails at most of its edges.

Usage: caption_contrast.py SHOT.png [SHOT.png ...]
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from contrast import luminance, ratio, read_png  # noqa: E402

# The caption area of media/clip_text.lua.
AREA = (112, 620, 912, 690)
WHITE = 1.0
# Edges allowed to miss the outline: the letters' anti-aliased corners.
ALLOWED = 0.02


def edge_failures(path):
    """(edges, edges without a dark pixel within two pixels) of the caption in the shot."""
    _, _, rows = read_png(path)
    left, top, right, bottom = AREA
    lum = {(x, y): luminance(rows[y][x]) for y in range(top - 3, bottom + 3) for x in range(left - 3, right + 3)}
    letter = {p for p, v in lum.items() if v >= 0.85 and left <= p[0] < right and top <= p[1] < bottom}
    edges = failures = 0
    for (x, y) in letter:
        if all(n in letter for n in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1))):
            continue
        edges += 1
        darkest = min(lum[(x + dx, y + dy)] for dy in range(-2, 3) for dx in range(-2, 3))
        if ratio(WHITE, darkest) < 4.5:
            failures += 1
    return edges, failures


def main():
    bad = []
    for path in sys.argv[1:]:
        edges, failures = edge_failures(path)
        if edges < 100:
            bad.append(f"{path}: no caption found ({edges} letter edges)")
        elif failures > ALLOWED * edges:
            bad.append(f"{path}: {failures} of {edges} letter edges below 4.5 : 1")
    if bad:
        print("captions without contrast against the picture:\n  " + "\n  ".join(bad))
        return 1
    print(f"{len(sys.argv) - 1} captions reach 4.5 : 1 at their letters' edges")
    return 0


if __name__ == "__main__":
    sys.exit(main())
