#!/usr/bin/env python3
"""Headless screenshots of chosen levels for judging the art: each level started from its stone on
the map (a data home with the levels before it won), then shots with the pointer away, over a
connection (rope, ladder or teleport), with that connection selected, and over a building; a
level that brings a new buyer kind is also shot with its new-visitor window open.

Usage: shots.py --runner BRINDLEWICK_HEADLESS --fixture PROFILE_FIXTURE --source SRC --build BUILD
                --out FOLDER [--levels 1,3,15,48]
SRC is the source tree whose media/ is used (and whose tests/playthrough reads the map and
windows), BUILD the build folder whose media/ holds the generated pictures. The shots are
FOLDER/levelNN-<view>.png, and before the last level the map and its shop (map.png, mapshop.png).
"""
import argparse
import importlib.machinery
import importlib.util
import pathlib
import re
import shutil
import subprocess
import sys


def load_playthrough(source):
    path = source / "tests" / "playthrough" / "make_playthrough"
    sys.path.insert(0, str(path.parent))
    loader = importlib.machinery.SourceFileLoader("make_playthrough", str(path))
    spec = importlib.util.spec_from_loader("make_playthrough", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


def connections(level_path):
    """(column, top row, bottom row) of every connection of the level source and its includes."""
    found = []
    for raw in level_path.read_text().splitlines():
        words = raw.split("#", 1)[0].split()
        if words[:1] == ["connection"]:
            found.append((int(words[1]), int(words[2]), int(words[3])))
        elif words[:1] == ["include"]:
            found += connections(level_path.parent / words[1])
    return found


def objects(level_path, word):
    """(column, row) of every object of that kind in the level source and its includes."""
    found = []
    for raw in level_path.read_text().splitlines():
        words = raw.split("#", 1)[0].split()
        if words[:1] == [word]:
            found.append((int(words[1]), int(words[2])))
        elif words[:1] == ["include"]:
            found += objects(level_path.parent / words[1], word)
    return found


def buildings(level_path):
    found = []
    for raw in level_path.read_text().splitlines():
        words = raw.split("#", 1)[0].split()
        if words[:1] == ["building"]:
            found.append((words[0], int(words[2]), int(words[3])))
        elif words[:1] == ["include"]:
            found += buildings(level_path.parent / words[1])
    return found


def script_for(pt, frame, n, map_shop=False):
    lines = ['wait "SetCurrent 2" 1800']
    frame.lines = []
    frame.reward_handler()
    lines += frame.lines
    lines += pt.click(frame.play, 10) + [f'wait "SetCurrent 1" {30 * pt.FPS}']
    if map_shop:
        # The map shop from its button on the map, and back.
        m = re.search(r'button\("MAP_SHOP", (\d+), (\d+)\)', (pt.MEDIA / "map.lua").read_text())
        at = (int(m.group(1)) + 64, int(m.group(2)) + 20)
        lines += [f"+{2 * pt.FPS} shot map.png"]
        lines += [f'repeat until "MapShopGui opened" {10 * pt.FPS}'] + pt.click_pass(at, 20) + ["end"]
        lines += [f"+{2 * pt.FPS} shot mapshop.png"] + pt.click(frame.shop_ok, 10)
        lines += [f'wait "MapShopGui closed" {5 * pt.FPS}']
    lines += [f'repeat until "window 12 shown" {60 * pt.FPS}'] + pt.click_pass(frame.stones[n], 40) + ["end"]
    lines += pt.click(frame.start_ok, 30)
    frame.lines = []
    if n in frame.story:
        frame.clip(frame.story[n])
    frame.level_start(n, True)
    for line in frame.lines:
        if line.startswith('repeat until "window 1 shown"'):
            lines.append(f"+{3 * pt.FPS} shot level{n:02d}-visitor.png")  # the new visitor's window
        if line.startswith('repeat until "window 16 shown"'):
            lines.append(f"+{2 * pt.FPS} shot level{n:02d}-tasks.png")  # the task window over the level
        if " shot " not in line:
            lines.append(line)
    level_path, _ = pt.read_level(n)
    lines += ["+1 move 1010 300", f"+{2 * pt.FPS} shot level{n:02d}-plain.png"]
    for k, (column, top, bottom) in enumerate(connections(level_path)[:3]):
        x, y = column * 64 + 32, ((top + bottom) // 2) * 24 + 40
        lines += ["+2 move 1010 300", "+2 press left", "+2 release left"]
        lines += [f"+5 move {x} {y}", f"+10 shot level{n:02d}-connection{k + 1}-hover.png"]
        lines += ["+2 press left", "+2 release left", f"+10 shot level{n:02d}-connection{k + 1}-selected.png"]
    # The storehouse window, from the storehouse's flag, and closed by its Cancel.
    for column, row in objects(level_path, "storehouse")[:1]:
        lines += ["+2 move 1010 300", "+2 press left", "+2 release left"]
        lines += [f"+5 move {column * 64 + 158} {row * 24 + 40 - 128}", "+2 press left", 'wait "window 0" 60',
                  "+2 release left", "+2 move 600 620", f"+{pt.FPS} shot level{n:02d}-storehouse-window.png",
                  "+2 move 922 712", "+2 press left", "+2 release left", "+20 move 1010 300"]
    # The storehouse and the shop, hovered (their pictures stand above their floor cell).
    for word, dx in (("storehouse", 56), ("shop", 70)):
        for column, row in objects(level_path, word)[:1]:
            lines += ["+2 move 1010 300", "+2 press left", "+2 release left"]
            lines += [f"+5 move {column * 64 + dx} {row * 24 + 40 - 70}", f"+10 shot level{n:02d}-{word}-hover.png"]
    for kind, column, row in buildings(level_path):
        if kind == "building":
            x, y = (column + 2) * 64, row * 24 + 40 - 50
            lines += ["+2 move 1010 300", "+2 press left", "+2 release left"]
            lines += [f"+5 move {x} {y}", "+10 shot " + f"level{n:02d}-building-hover.png"]
            # Selected: the panel's order buttons; the first order then queues under the building.
            lines += ["+2 press left", "+2 release left", "+10 move 1010 300", f"+10 shot level{n:02d}-building-selected.png"]
            task = (pt.routine.BUILDING_TASK_X[0], pt.routine.BUTTONS_Y)
            lines += pt.click(task, 5) + ["+10 move 1010 300", f"+10 shot level{n:02d}-building-ordered.png"]
            break
    return lines


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runner", required=True)
    ap.add_argument("--fixture", required=True)
    ap.add_argument("--source", required=True, type=pathlib.Path)
    ap.add_argument("--build", required=True, type=pathlib.Path)
    ap.add_argument("--out", required=True, type=pathlib.Path)
    ap.add_argument("--levels", default="1,3,15,48")
    args = ap.parse_args()
    source, build = args.source.resolve(), args.build.resolve()
    runner, fixture = str(pathlib.Path(args.runner).resolve()), str(pathlib.Path(args.fixture).resolve())
    pt = load_playthrough(source)
    frame = pt.Frame()
    out = args.out.resolve()
    out.mkdir(parents=True, exist_ok=True)
    failed = False
    levels = [int(v) for v in args.levels.split(",")]
    last = levels[-1]
    for n in levels:
        work = out / f"run-level{n:02d}"
        shutil.rmtree(work, ignore_errors=True)
        (work / "build").mkdir(parents=True)
        (work / "media").symlink_to(source / "media")
        (work / "build" / "media").symlink_to(build / "media")
        home = work / "home"
        options = frame.fixture_options(n).split() if n > 1 else ["--name", "Ann", "--reached", "0", "--last-clip", "1",
                                                                   "--tutorial", "0"]
        subprocess.run([fixture, "--home", str(home)] + options, check=True)
        (work / "input.script").write_text("\n".join(script_for(pt, frame, n, map_shop=n == last)) + "\n")
        result = subprocess.run([runner, "--display", "1024x768", "--step", "0.05", "--draw", "shots",
                                 "--data-home", str(home), "--frames", "6000", "--input", "input.script",
                                 "--log", "run.log"], cwd=work, capture_output=True, text=True)
        shots = sorted(work.glob("*.png"))
        for shot in shots:
            shutil.copy(shot, out / shot.name)
        print(f"level {n}: exit {result.returncode}, {len(shots)} shots")
        if result.returncode != 0 or not shots:
            failed = True
            print(result.stderr[-2000:], file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
