#!/bin/sh
# The save of a won level killed (SIGKILL) at random moments of a real run: level 8 is played a
# round and closed, then continued to its win, whose save writes the achievements and progress
# and removes the level save. Each trial starts from the same files, kills the run a random time
# after the achievements' file begins to be written (the save's first), then starts the game
# again (killed once the main menu shows). After that start the save folder must hold every old
# file or every new one, and no temporary. The moments the kills landed at are counted.
# Usage: save_kill_loop.sh <brindlewick-headless> <source folder> <build folder> <scratch folder>
#        <profile_fixture> [trials] [parallel runs]
set -u
. "$(dirname "$0")/page_setup.sh"
trials=${6:-120}
jobs=${7:-4}
make_continue="$source/tests/playthrough/make_continue"
level=8
python3 "$make_continue" save $level save.script && python3 "$make_continue" continue $level win.script --book ||
  fail "make_continue failed"
printf 'wait "SetCurrent 2" 1800\n+100000 move 1 1\n' >start.script
# shellcheck disable=SC2046
make_home "$work/old" $(python3 "$make_continue" options $level)
"$runner" --display 1024x768 --draw shots --no-audio --step 0.05 --data-home "$work/old" --frames 200000 \
  --input save.script --log save.log >/dev/null 2>&1
[ -s "$work/old/brindlewick/Save0_4.dat" ] || fail "no level save to start from"
[ "$failures" -eq 0 ] || finish ""

python3 - "$runner" "$work" "$trials" "$jobs" <<'PY' || fail "the kill loop found faults"
import concurrent.futures, os, random, shutil, signal, subprocess, sys, threading, time
runner, work, trials, jobs = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
TEMPORARY = (".tmp", ".new")
RECORD = "SaveCommit.dat"

def files(home):
    folder = os.path.join(home, "brindlewick")
    return {name: open(os.path.join(folder, name), "rb").read() for name in sorted(os.listdir(folder))
            if os.path.isfile(os.path.join(folder, name))}

def start(home, script, log):
    return subprocess.Popen([runner, "--display", "1024x768", "--draw", "shots", "--no-audio", "--step", "0.05",
                             "--data-home", home, "--frames", "200000", "--input", script, "--log", log],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

def staging(home):
    """The save's files being written: the achievements' first (nothing else writes them),
    then whatever temporary, staged file or commit record is about."""
    names = os.listdir(os.path.join(home, "brindlewick"))
    return [n for n in names if n.startswith("Save0_2.dat.") or n.endswith(TEMPORARY) or n == RECORD]


def saving(home):
    return any(n.startswith("Save0_2.dat.") for n in os.listdir(os.path.join(home, "brindlewick")))

def wait_for(proc, test, limit=60.0):
    end = time.monotonic() + limit
    while proc.poll() is None and time.monotonic() < end:
        if test():
            return True
        time.sleep(0.0002)
    return test()

def log_has(log, text):
    try:
        with open(log, errors="replace") as f:
            return text in f.read()
    except OSError:
        return False

def fresh(name):
    home = os.path.join(work, name)
    shutil.rmtree(home, ignore_errors=True)
    shutil.copytree(os.path.join(work, "old"), home)
    return home

old = files(os.path.join(work, "old"))
# The reference: the save completes, then the run is ended.
home = fresh("reference")
proc = start(home, "win.script", "reference.log")
seen = wait_for(proc, lambda: saving(home))
began = time.monotonic()
wait_for(proc, lambda: not staging(home) and log_has("reference.log", "SetCurrent 1"))
took = time.monotonic() - began
time.sleep(0.2)
proc.kill()
proc.wait()
new = files(home)
if not seen or new == old or "Save0_4.dat" in new:
    print("the reference run did not save the win:", sorted(new))
    sys.exit(1)
changed = sorted(n for n in set(old) | set(new) if old.get(n) != new.get(n))
print(f"the win's save changes {', '.join(changed)} in about {took * 1000:.0f} ms")

moments = {"files staged": 0, "commit record in place": 0, "after the save": 0, "before the save": 0}
problems = []
lock = threading.Lock()


def trial(k):
    rng = random.Random(51 + k)
    home = fresh(f"trial{k}")
    log = os.path.join(home, "run.log")
    proc = start(home, "win.script", log)
    wait_for(proc, lambda: saving(home))
    # Half the kills anywhere in the save, half about the moment its files are renamed.
    time.sleep(took * (rng.uniform(0, 1.2) if k % 2 else rng.uniform(0.8, 1.2)))
    proc.send_signal(signal.SIGKILL)
    proc.wait()
    now = os.listdir(os.path.join(home, "brindlewick"))
    if RECORD in now:
        moment = "commit record in place"
    elif any(n.endswith(".new") for n in now):
        moment = "files staged"
    elif files(home) == old:
        moment = "before the save"
    else:
        moment = "after the save"
    # The next start, ended once the main menu shows.
    log = os.path.join(home, "next.log")
    proc = start(home, "start.script", log)
    wait_for(proc, lambda: log_has(log, "SetCurrent 2"))
    proc.kill()
    proc.wait()
    after = files(home)
    left = [n for n in os.listdir(os.path.join(home, "brindlewick")) if n.endswith(TEMPORARY) or n == RECORD]
    found = []
    if left:
        found.append(f"trial {k} ({moment}): left {left}")
    if after != old and after != new:
        found.append(f"trial {k} ({moment}): a mixture: " + ", ".join(
            f"{n} {'old' if old.get(n) == after.get(n) else ''}{'new' if new.get(n) == after.get(n) else ''}"
            for n in changed))
    shutil.rmtree(home, ignore_errors=True)
    with lock:
        moments[moment] += 1
        problems.extend(found)


with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
    list(pool.map(trial, range(trials)))
for line in problems:
    print(line)
mixtures = sum(1 for p in problems if "mixture" in p)
leftovers = sum(1 for p in problems if "left" in p)
print(f"{trials} kills: " + ", ".join(f"{v} {k}" for k, v in moments.items())
      + f"; after the next start {mixtures} mixtures, {leftovers} with temporaries left")
sys.exit(1 if problems else 0)
PY
finish "save kill loop: ok"
