#!/usr/bin/env python3
"""Reads a playthrough's log and fails naming every player action that did not happen.

Usage: check_actions.py LOG. Besides winning the levels (playthrough.sh checks those), the run
must have used every control of the options, opened and closed every window a player reaches,
made and deleted a second player, cancelled the exit question, restarted a level from the pause
menu, left a level and continued it to its win, and on the levels: upgraded a building, the shop
and both its boxes, sold a worker and hired one back, dismissed a gardener and hired one back,
raised a rope to stairs and a connection to a teleport, and taken a thief's bag in the air and
one on the ground. Each is read from the lines the game logs for it.
"""
import re
import sys

SHOWN = re.compile(r"window (\d+) shown$")
LOADED = re.compile(r"Load level (lev\d+)\.lev")
OPTIONS = re.compile(r"Options: music ([\d.]+) sound ([\d.]+) tutorial (\d) full screen (\d) cursor (\d)")
SETTINGS = re.compile(r"LoadSettings .*: music ([\d.]+) sound ([\d.]+) tutorial (\d) windowed (\d) cursor (\d)")
CONTROLS = ("music slider", "sound slider", "tutorial box", "full-screen box", "cursor box")
WINDOWS = {4: "about window", 5: "options window", 6: "achievements window", 8: "player list",
           10: "delete question", 13: "continue window", 15: "exit question"}


def windows(lines):
    """The window lines in order, as (line index, window id)."""
    return [(k, int(m.group(1))) for k, line in enumerate(lines) if (m := SHOWN.search(line))]


def closed(shown, window):
    """Whether `window` was shown and some window (or none) replaced it afterwards."""
    return any(w == window and k + 1 < len(shown) and shown[k + 1][1] != window for k, (_, w) in enumerate(shown))


def after(lines, first, then):
    """Whether a line matching the pattern `then` follows one matching `first`."""
    seen = False
    for line in lines:
        if seen and re.search(then, line):
            return True
        seen = seen or re.search(first, line) is not None
    return False


def controls_changed(lines):
    """The options controls whose value some OK of the options saved differently from the
    settings the game started with."""
    start = next((m for line in lines if (m := SETTINGS.search(line))), None)
    if start is None:
        return set()
    music, sound, tutorial, windowed, cursor = start.groups()
    base = (float(music), float(sound), int(tutorial), 1 - int(windowed), int(cursor))
    changed = set()
    for line in lines:
        if m := OPTIONS.search(line):
            values = (float(m.group(1)), float(m.group(2)), int(m.group(3)), int(m.group(4)), int(m.group(5)))
            changed |= {name for name, old, new in zip(CONTROLS, base, values) if old != new}
    return changed


def restarted(lines):
    """A level loaded again from the pause menu's restart: the yes-no question, then the same
    level loaded with no map between."""
    level, asked = None, False
    for line in lines:
        if m := LOADED.search(line):
            if asked and m.group(1) == level:
                return True
            level, asked = m.group(1), False
        elif "SetCurrent 1" in line:
            level, asked = None, False
        elif "window 11 shown" in line and level is not None:
            asked = True
    return False


def continued_and_won(lines):
    """A level continued from the map's continue window, then won."""
    state = None
    for line in lines:
        if "window 13 shown" in line:
            state = "asked"
        elif state == "asked" and LOADED.search(line):
            state = "playing"
        elif state == "playing" and "window 2 shown" in line:
            return True
        elif state == "playing" and "SetCurrent 1" in line:
            state = None
    return False


def missing_actions(lines):
    shown = windows(lines)
    missing = []
    changed = controls_changed(lines)
    missing += [f"options' {name} not changed" for name in CONTROLS if name not in changed]
    missing += [f"{name} not opened and closed" for window, name in WINDOWS.items() if not closed(shown, window)]
    if sum(1 for _, w in shown if w == 9) < 2:
        missing.append("no second player made")
    if not any(line.endswith("SetMessages DELETE_USER_OK") for line in lines):
        missing.append("no player deleted")
    if not any(w == 15 and k + 1 < len(shown) and shown[k + 1][1] == 16 for k, (_, w) in enumerate(shown)):
        missing.append("exit question not cancelled")
    if not any(w == 3 and k + 1 < len(shown) and shown[k + 1][1] == 5 for k, (_, w) in enumerate(shown)):
        missing.append("options not opened from the pause menu")
    if not restarted(lines):
        missing.append("no level restarted from the pause menu")
    if not continued_and_won(lines):
        missing.append("no level continued and won")
    for text, name in (("EntityBuilding: building", "building upgraded"),
                       ("EntityShop: the shop upgraded", "shop upgraded"),
                       ("EntityShop: the left box upgraded", "shop's left box upgraded"),
                       ("EntityShop: the right box upgraded", "shop's right box upgraded"),
                       ("upgraded to type 2", "rope raised to stairs"),
                       ("upgraded to type 4", "connection raised to a teleport"),
                       ("a bag taken in the air", "bag taken in the air"),
                       ("a bag taken on the ground", "bag taken on the ground")):
        if not any(text in line for line in lines):
            missing.append(f"no {name}")
    if not after(lines, r"EntityBuilding: the worker of building \d+ sold",
                 r"EntityBuilding: the worker of building \d+ hired"):
        missing.append("no worker sold and hired")
    if not after(lines, "EntityGarden: the gardener dismissed", "EntityGarden: a gardener hired"):
        missing.append("no gardener dismissed and hired")
    return missing


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    with open(sys.argv[1], encoding="utf-8", errors="replace") as log:
        lines = [line.rstrip("\n") for line in log]
    missing = missing_actions(lines)
    if missing:
        print("; ".join(missing))
        sys.exit(1)
    print("every player action happened")


if __name__ == "__main__":
    main()
