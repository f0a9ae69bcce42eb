#!/usr/bin/env python3
"""Measures both bots on every layout of a levels file, holds the layouts to the level curve, and
chooses each layout's scoreToWin so that they fit it.

The naive bot (first offered stack on the first free cell) stands for a player who does not look; the
tuned bot for one who plans. The curve, one level on each seed:
  - the naive bot wins layouts 0-2 at least 80 % of the time, and from layout 6 on at most 30 %;
  - the tuned bot wins every layout at least 60 % of the time, and from layout 3 on needs 45 to 150
    game seconds for it (the median over the seeds, won and lost levels alike);
  - no scoreToWin is more than 1.3 times the one before it.

usage: tools/tune_levels.py GAME LEVELS [OPTIONS] --table    both bots' rates and median seconds per layout
                                                             (a Markdown table), then the rules it breaks
       tools/tune_levels.py GAME LEVELS [OPTIONS] [--write]   choose the targets again (--write keeps them)
       tools/tune_levels.py LEVELS --show                   each layout drawn as a board, to read while editing
options: --seeds N (30 for the table, 120 for choosing targets) --from S (the first seed, 1 by default)
         --jobs J (one per processor)

Every level is one headless run of GAME with --autoplay 1 and --bot, on seeds S to S+N-1, J at a time.
--table exits with status 1 when a rule is broken. Seeds the targets were not chosen on (--from 1001)
show how well the rates hold for other players.
"""
import concurrent.futures
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

BOTS = ("naive", "tuned")
# The seeds of the README's table.
TABLE_SEEDS = range(1, 31)
COLUMNS, ROWS = 5, 7

# The curve's rules.
EASY_LAYOUTS = 3
NAIVE_EASY_AT_LEAST = 0.8
HARD_FROM = 6
NAIVE_HARD_AT_MOST = 0.3
TUNED_AT_LEAST = 0.6
TIMED_FROM = 3
SECONDS = (45, 150)
GROWTH = 1.3


def max_target(previous):
    """The highest target a layout may have after one with `previous`."""
    return int(GROWTH * previous + 1e-9)


def play(game, levels, stage, seed, bot):
    """One level on `stage`: (won, score, game seconds)."""
    out = subprocess.run([game, "--headless", "--levels", levels, "--autoplay", "1", "--stage", str(stage),
                          "--seed", str(seed), "--bot", bot], capture_output=True, text=True, check=True).stdout
    words = out.splitlines()[0].split()
    return words[4] == "won", int(words[5].split("/")[0]), float(words[8])


def play_layouts(game, doc, runs, jobs):
    """{(layout, bot, seed): (won, score, seconds)} for each run (layout, bot, seed) of the layouts of doc."""
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        json.dump(doc, f)
    try:
        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            results = pool.map(lambda r: play(game, f.name, r[0] + 1, r[2], r[1]), runs)
            return dict(zip(runs, results))
    finally:
        os.unlink(f.name)


def with_targets(doc, targets):
    copy = json.loads(json.dumps(doc))
    for layout, target in zip(copy["layouts"], targets):
        layout["scoreToWin"] = target
    return copy


def rate(scores, target):
    return sum(s >= target for s in scores) / len(scores)


class Rating:
    """How both bots did on one layout: the scores they reached before their boards filled up (up to a
    ceiling), and the tuned bot's median game seconds at the target once it is known."""

    def __init__(self, naive, tuned):
        self.naive, self.tuned = sorted(naive), sorted(tuned)
        self.seconds = None


def reach(game, doc, layouts, seeds, jobs, ceilings):
    """A Rating for each layout index in `layouts`, from runs whose target is that layout's ceiling."""
    runs = [(i, bot, s) for i in layouts for bot in BOTS for s in seeds]
    results = play_layouts(game, with_targets(doc, ceilings), runs, jobs)
    return {i: Rating([results[(i, "naive", s)][1] for s in seeds], [results[(i, "tuned", s)][1] for s in seeds])
            for i in layouts}


def tuned_seconds(game, doc, layouts, seeds, jobs):
    """The tuned bot's median game seconds on each layout index in `layouts`, at the targets of doc."""
    runs = [(i, "tuned", s) for i in layouts for s in seeds]
    results = play_layouts(game, doc, runs, jobs)
    return {i: statistics.median(results[(i, "tuned", s)][2] for s in seeds) for i in layouts}


class Goals:
    """What one layout aims for, with a margin inside the rules so that other seeds keep to them."""

    def __init__(self, index):
        self.naive_at_least = 0.9 if index < EASY_LAYOUTS else None
        self.naive_at_most = 0.15 if index >= HARD_FROM else None
        self.tuned_at_least = 0.77
        self.seconds = (55 if index >= TIMED_FROM else 0, 135)


def fitting_targets(rating, goals, highest, step=5):
    """The targets (multiples of `step` up to `highest`) at which the rates keep to the goals."""
    fits = []
    for t in range(step, highest + 1, step):
        naive, tuned = rate(rating.naive, t), rate(rating.tuned, t)
        if goals.naive_at_least is not None and naive < goals.naive_at_least:
            continue
        if goals.naive_at_most is not None and naive > goals.naive_at_most:
            continue
        if tuned >= goals.tuned_at_least:
            fits.append(t)
    return fits


def choose_target(fits, wanted, seconds_at):
    """The fitting target nearest `wanted` whose tuned median time keeps to the goals, and that time;
    (None, None) when there is none. `seconds_at(t)` measures, or says why not with None."""
    for t in sorted(fits, key=lambda t: (abs(t - wanted), -t)):
        seconds = seconds_at(t)
        if seconds is not None:
            return t, seconds
    return None, None


def tune(game, path, doc, seeds, jobs, write):
    """Chooses every layout's target in turn, each near its present one, within the rules."""
    count = len(doc["layouts"])
    targets = [layout["scoreToWin"] for layout in doc["layouts"]]
    ceiling = max_target(max(targets)) * 2
    ratings = reach(game, doc, range(count), seeds, jobs, [ceiling] * count)
    previous = None
    for i in range(count):
        goals = Goals(i)
        highest = max_target(previous) if previous else ceiling
        fits = fitting_targets(ratings[i], goals, highest)

        def seconds_at(t, i=i):
            trial = with_targets(doc, targets[:i] + [t] + targets[i + 1:])
            s = tuned_seconds(game, trial, [i], seeds, jobs)[i]
            return s if goals.seconds[0] <= s <= goals.seconds[1] else None

        target, seconds = choose_target(fits, targets[i], seconds_at)
        if target is None:
            print(f"layout {i:2d}  keeps {targets[i]}: no target fits the curve; the board needs more or less room")
        else:
            targets[i] = target
            print(f"layout {i:2d}  target {target:3d}  naive {rate(ratings[i].naive, target):4.0%}  "
                  f"tuned {rate(ratings[i].tuned, target):4.0%}  tuned {seconds:.0f} s")
        for cell in doc["layouts"][i].get("startInfos", []):
            if cell.get("unlockWithScore") and cell.get("scoreToUnlock", 0) >= targets[i]:
                print(f"  layout {i}: the cell at {cell['Coordinates']} unlocks only at {cell['scoreToUnlock']}")
        previous = targets[i]
    if write:
        write_levels(path, with_targets(doc, targets))


def broken_rules(i, target, previous, naive, tuned, tuned_median):
    """The rules of the curve that layout i breaks, as sentences."""
    broken = []
    if i < EASY_LAYOUTS and naive < NAIVE_EASY_AT_LEAST:
        broken.append(f"the naive bot wins {naive:.0%}, less than {NAIVE_EASY_AT_LEAST:.0%}")
    if i >= HARD_FROM and naive > NAIVE_HARD_AT_MOST:
        broken.append(f"the naive bot wins {naive:.0%}, more than {NAIVE_HARD_AT_MOST:.0%}")
    if tuned < TUNED_AT_LEAST:
        broken.append(f"the tuned bot wins {tuned:.0%}, less than {TUNED_AT_LEAST:.0%}")
    if i >= TIMED_FROM and not SECONDS[0] <= tuned_median <= SECONDS[1]:
        broken.append(f"the tuned bot needs {tuned_median:.1f} s, outside {SECONDS[0]} to {SECONDS[1]} s")
    if previous is not None and target > max_target(previous):
        broken.append(f"its target {target} is more than {GROWTH} times {previous}")
    return broken


def table(game, doc, seeds, jobs):
    """Prints the table and the broken rules; returns how many rules are broken."""
    count = len(doc["layouts"])
    runs = [(i, bot, s) for i in range(count) for bot in BOTS for s in seeds]
    results = play_layouts(game, doc, runs, jobs)
    print("| layout | key | target | naive bot | naive s | tuned bot | tuned s |")
    print("|---|---|---|---|---|---|---|")
    broken = []
    for i, layout in enumerate(doc["layouts"]):
        cells, rates, medians = [], {}, {}
        for bot in BOTS:
            won = sum(results[(i, bot, s)][0] for s in seeds)
            rates[bot] = won / len(seeds)
            medians[bot] = statistics.median(results[(i, bot, s)][2] for s in seeds)
            cells += [f"{won}/{len(seeds)} ({100.0 * rates[bot]:.0f}%)", f"{medians[bot]:.0f}"]
        print(f"| {i} | {layout.get('levelKey', '')} | {layout['scoreToWin']} | {' | '.join(cells)} |")
        previous = doc["layouts"][i - 1]["scoreToWin"] if i > 0 else None
        for rule in broken_rules(i, layout["scoreToWin"], previous, rates["naive"], rates["tuned"], medians["tuned"]):
            broken.append(f"layout {i}: {rule}")
    totals = [sum(results[(i, bot, s)][0] for i in range(count) for s in seeds) for bot in BOTS]
    print(f"| all | | | {totals[0]}/{len(seeds) * count} | | {totals[1]}/{len(seeds) * count} | |")
    for line in broken:
        print(line)
    return len(broken)


KIND_LETTERS = {"Red": "R", "Green": "G", "Blue": "B", "Yellow": "Y", "Purple": "P"}


def cell_sign(entry):
    """Three characters for one cell: '.' open, '##' a hole, 'sN' a lock opening at score N, 'a' an ad lock,
    'L' a lock for good; the tiles as their number and the top tile's letter ('3R')."""
    if entry is None:
        return "  ."
    if not entry.get("isOpen", True):
        return " ##"
    tiles = entry.get("ContentInfo", [])
    stone = f"{len(tiles)}{KIND_LETTERS[tiles[-1]]}" if tiles else ""
    if entry.get("isLocked"):
        if entry.get("unlockWithAd"):
            return ("a" + (stone or "-")).rjust(3)
        if entry.get("unlockWithScore"):
            return f"s{entry.get('scoreToUnlock', 0)}".rjust(3)
        return ("L" + (stone or "-")).rjust(3)
    return stone.rjust(3) if stone else "  ."


def show(doc):
    for i, layout in enumerate(doc["layouts"]):
        cells = {tuple(e["Coordinates"]): e for e in layout.get("startInfos", [])}
        print(f"layout {i} {layout.get('levelKey', '')!r}, target {layout['scoreToWin']}")
        # Odd columns sit half a row lower, as on the board.
        for half in range(2 * ROWS + 1):
            line = ""
            for x in range(COLUMNS):
                row, rest = divmod(half - x % 2, 2)
                line += cell_sign(cells.get((x, row))) if 0 <= row < ROWS and rest == 0 else "   "
                line += " "
            if line.strip():
                print("  " + line.rstrip())


ENTRY_ORDER = ("Coordinates", "isOpen", "isLocked", "unlockWithAd", "unlockWithScore", "scoreToUnlock", "ContentInfo")


def write_levels(path, doc):
    """Writes the layouts one entry a line, so that the file reads and edits by hand."""

    def one(value):
        return json.dumps(value, separators=(", ", ": "))

    lines = ["{", ' "layouts": [']
    for i, layout in enumerate(doc["layouts"]):
        head = f'  {{"levelKey": {one(layout.get("levelKey", ""))}, "scoreToWin": {layout["scoreToWin"]}, "startInfos": ['
        entries = [{k: e[k] for k in ENTRY_ORDER if k in e} for e in layout.get("startInfos", [])]
        tail = "]}" + ("," if i + 1 < len(doc["layouts"]) else "")
        if not entries:
            lines.append(head + tail)
            continue
        lines.append(head)
        lines += ["   " + one(e) + ("," if k + 1 < len(entries) else "") for k, e in enumerate(entries)]
        lines.append("  " + tail)
    lines += [" ]", "}"]
    with open(path, "w") as out:
        out.write("\n".join(lines) + "\n")


def options(args, seeds):
    def value(name, default):
        return int(args[args.index(name) + 1]) if name in args else default

    first = value("--from", TABLE_SEEDS[0])
    return range(first, first + value("--seeds", seeds)), value("--jobs", os.cpu_count() or 1)


def main():
    args = sys.argv[1:]
    if "--help" in args or len(args) < (1 if "--show" in args else 2):
        print(__doc__.strip())
        return 0 if "--help" in args else 2
    if "--show" in args:
        with open(args[0]) as f:
            show(json.load(f))
        return 0
    game, path = args[0], args[1]
    # Thirty seeds say how the table reads; choosing targets on as few would follow their luck.
    seeds, jobs = options(args, len(TABLE_SEEDS) if "--table" in args else 120)
    with open(path) as f:
        doc = json.load(f)
    began = time.monotonic()
    status = 0
    if "--table" in args:
        status = 1 if table(game, doc, seeds, jobs) else 0
    else:
        tune(game, path, doc, seeds, jobs, "--write" in args)
    print(f"(layouts on seeds {seeds[0]} to {seeds[-1]}, {jobs} at a time, in {time.monotonic() - began:.0f} s)",
          file=sys.stderr)
    return status


if __name__ == "__main__":
    sys.exit(main())
