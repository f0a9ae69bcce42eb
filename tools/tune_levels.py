#!/usr/bin/env python3
"""Measures how far each bot gets on each layout of a levels file, and sets each
layout's scoreToWin so that the levels get harder with the stage: the first
layouts are won by nearly everyone, later ones only by a player who plans.

The naive bot (first offered stack on the first free cell) stands for a player
who does not look; the tuned bot for one who does. A target is chosen from what
both reach before their board fills up: the first layouts keep it below what the
naive bot almost always reaches, later ones put it above what it usually
reaches, while the tuned bot still gets there at least as often as the goal for
that layout says.

usage: tools/tune_levels.py GAME LEVELS [OPTIONS] [--write]   choose the targets (--write keeps them)
       tools/tune_levels.py GAME LEVELS [OPTIONS] --table    both bots' win rate per layout, a Markdown table
options: --seeds N (30 by default) --from S (the first seed, 1 by default) --jobs J (one per processor)

Every level is one headless run of GAME with --autoplay 1 and --bot, on seeds S to
S+N-1, J at a time. Seeds the targets were not chosen on (--from 1001) show how
well the rates hold for other players.
"""
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile
import time

BOTS = ("naive", "tuned")
# The first layouts teach the game: how often the naive bot wins each at least, and its target at most.
LEARNING = ((0.9, 30), (0.9, 40), (0.9, 60), (0.7, 170), (0.5, 200))
# From the next layout on, a player who does not plan loses most levels.
HARD_FROM = len(LEARNING)


def hard_goals(i, count):
    """For layout i from HARD_FROM on: the most often the naive bot may win it and the least often the tuned
    one must, both falling to the last layout, where a planning player wins about two levels in three."""
    along = (i - HARD_FROM) / max(1, count - 1 - HARD_FROM)
    return 0.25 - 0.15 * along, 0.95 - 0.3 * along


def nominal_target(i):
    """The target layout i would have if the bots did not say otherwise: a little more every stage."""
    return LEARNING[i][1] if i < HARD_FROM else 200 + 5 * (i - HARD_FROM)


def play(game, levels, stage, seed, bot):
    """One level on `stage`: (won, score)."""
    out = subprocess.run([game, "--headless", "--levels", levels, "--autoplay", "1", "--stage", str(stage),
                          "--seed", str(seed), "--bot", bot], capture_output=True, text=True, check=True).stdout
    words = out.splitlines()[0].split()
    return words[4] == "won", int(words[5].split("/")[0])


def play_all(game, levels, count, seeds, jobs):
    """{(layout, bot, seed): (won, score)} for every layout, both bots and every seed."""
    runs = [(i, bot, seed) for i in range(count) for bot in BOTS for seed in seeds]
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        results = pool.map(lambda r: play(game, levels, r[0] + 1, r[2], r[1]), runs)
        return dict(zip(runs, results))


def rate(scores, target):
    return sum(s >= target for s in scores) / len(scores)


def choose_target(i, count, naive, tuned):
    """The target for layout i from the scores each bot reached, and a warning when the goals conflict."""
    steps = range(10, 10 * (max(naive + tuned) // 10 + 2), 10)
    if i < HARD_FROM:
        fits = [t for t in steps if rate(naive, t) >= LEARNING[i][0]]
        return min(nominal_target(i), fits[-1] if fits else 10), None
    naive_at_most, tuned_at_least = hard_goals(i, count)
    # Above `low` the naive bot wins rarely enough; up to `high` the tuned bot wins often enough.
    low = next(t for t in steps if rate(naive, t) <= naive_at_most)
    high = max([t for t in steps if rate(tuned, t) >= tuned_at_least], default=10)
    if low > high:
        return high, (f"no target keeps the naive bot at {naive_at_most:.0%} or less and the tuned bot at "
                      f"{tuned_at_least:.0%} or more: the board needs more room for planning")
    return min(max(nominal_target(i) // 10 * 10, low), high), None


def tune(game, path, doc, seeds, jobs, write):
    count = len(doc["layouts"])
    # Scores reached before the board fills up, up to a target well above any the rule chooses.
    ceiling = 2 * nominal_target(count - 1)
    endless = json.loads(json.dumps(doc))
    for layout in endless["layouts"]:
        layout["scoreToWin"] = ceiling
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        json.dump(endless, f)
    try:
        reached = play_all(game, f.name, count, seeds, jobs)
    finally:
        os.unlink(f.name)
    for i, layout in enumerate(doc["layouts"]):
        naive = sorted(reached[(i, "naive", s)][1] for s in seeds)
        tuned = sorted(reached[(i, "tuned", s)][1] for s in seeds)
        target, warning = choose_target(i, count, naive, tuned)
        print(f"layout {i:2d}  target {target:3d}  naive {rate(naive, target):4.0%}  tuned {rate(tuned, target):4.0%}  "
              f"naive reached {naive}  tuned reached {tuned}")
        if warning:
            print(f"  layout {i}: {warning}")
        for cell in layout["startInfos"]:
            if cell.get("unlockWithScore") and cell.get("scoreToUnlock", 0) >= target:
                print(f"  layout {i}: the cell at {cell['Coordinates']} unlocks only at {cell['scoreToUnlock']}")
        layout["scoreToWin"] = target
    if write:
        with open(path, "w") as out:
            json.dump(doc, out, indent=1)
            out.write("\n")


def table(game, path, doc, seeds, jobs):
    count = len(doc["layouts"])
    results = play_all(game, path, count, seeds, jobs)
    print("| layout | key | target | naive bot | tuned bot |")
    print("|---|---|---|---|---|")
    for i, layout in enumerate(doc["layouts"]):
        cells = []
        for bot in BOTS:
            won = sum(results[(i, bot, s)][0] for s in seeds)
            cells.append(f"{won}/{len(seeds)} ({100.0 * won / len(seeds):.0f}%)")
        print(f"| {i} | {layout.get('levelKey', '')} | {layout['scoreToWin']} | {cells[0]} | {cells[1]} |")
    totals = [sum(results[(i, bot, s)][0] for i in range(count) for s in seeds) for bot in BOTS]
    print(f"| all | | | {totals[0]}/{len(seeds) * count} | {totals[1]}/{len(seeds) * count} |")


def main():
    args = sys.argv[1:]
    if len(args) < 2 or "--help" in args:
        print(__doc__.strip())
        return 0 if "--help" in args else 2

    def value(name, default):
        return int(args[args.index(name) + 1]) if name in args else default

    game, path = args[0], args[1]
    first = value("--from", 1)
    seeds, jobs = range(first, first + value("--seeds", 30)), value("--jobs", os.cpu_count() or 1)
    with open(path) as f:
        doc = json.load(f)
    began = time.monotonic()
    if "--table" in args:
        table(game, path, doc, seeds, jobs)
    else:
        tune(game, path, doc, seeds, jobs, "--write" in args)
    print(f"({len(doc['layouts']) * len(BOTS) * len(seeds)} levels on seeds {seeds[0]} to {seeds[-1]}, {jobs} at a time, "
          f"in {time.monotonic() - began:.0f} s)", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
