#!/usr/bin/env python3
"""Proposes the game's level layouts from the sketches in PLAN and keeps, for each stage, the proposal
that fits the level curve best (tune_levels.py states the curve and measures it).

A sketch draws the board's 7 rows of 5 cells, row 0 on top; on the board odd columns sit half a row lower.
  .    an open, empty cell                 #  a hole
  o    a stone: 2 to 4 tiles of the offer's first three colours
  c    a stone of the fourth and fifth colours, which the offer brings only later in a level
  1-9  a cell locked until the score reaches that many tens
  a    a cell locked until the player watches a video;   A  the same over a stone
For each stage the generator tries the sketch and variations of it (other stones; a hole opened or a cell
closed at the edge of the open board, on both sides alike; a lock a ten earlier or later), rates each with
both bots on the stage it will be played on, chooses its target (at most 1.3 times the one before it, near
the stage's wish, within the stage's goals) and keeps the proposal nearest its wishes that keeps to the
goals on other seeds as well, and to the curve's rules on the seeds of the README's table. The levels file
it writes has one entry a line; each line it prints gives a stage's rates and time on the other seeds.

usage: tools/make_levels.py GAME OUT [--seeds N] [--from S] [--check-from C] [--jobs J] [--tries K] [--seed G]
                             [--stages A:B]
       tools/make_levels.py --plan        the sketches drawn as boards
--seeds N seeds from S rate each proposal (120 from 1 by default), and as many from C (100001) check the one
kept; --tries K proposals a stage (48); --seed G the generator's own randomness (1); --stages A:B makes only
stages A to B-1 again and keeps the others as OUT has them.
"""
import json
import os
import random
import sys
import time

import tune_levels as tl

RGB = ("Red", "Green", "Blue")
NEW_COLOURS = ("Yellow", "Purple")


class Stage:
    def __init__(self, key, wish, sketch, tuned=0.8, vary=True):
        self.key, self.wish, self.sketch, self.tuned_wish, self.vary = key, wish, sketch, tuned, vary


OPEN = ["....."] * 7

# The stages in play order. Each element (holes, narrow passages, stones, score locks, ad locks, the
# fourth and fifth colours) comes first on its own, on a board of the shapes met before, then with others.
PLAN = [
    # Open boards: the rules alone.
    Stage("first-steps", 30, OPEN, tuned=1.0, vary=False),
    Stage("warm-up", 36, OPEN, tuned=1.0, vary=False),
    # Holes.
    Stage("corners", 45, ["#...#", ".....", ".....", ".....", ".....", ".....", "#...#"], tuned=1.0, vary=False),
    Stage("pillars", 55, [".....", ".....", ".#.#.", ".....", ".#.#.", ".....", "....."], tuned=1.0),
    Stage("frame", 65, ["##.##", "#...#", ".....", "..#..", ".....", "#...#", "##.##"], tuned=1.0),
    Stage("lantern", 80, ["#####", "#...#", ".....", "..#..", ".....", "#...#", "#####"], tuned=0.95),
    Stage("ring", 70, ["#####", "#...#", "..#..", ".#.#.", "..#..", "#...#", "#####"], tuned=0.85),
    Stage("arcade", 85, ["#...#", "#.#.#", "#...#", "#.#.#", "#...#", "#.#.#", "#...#"], tuned=0.85),
    # Narrow passages.
    Stage("hourglass", 90, ["#...#", "#...#", "##.##", "##.##", "##.##", "#...#", "#...#"], tuned=0.8),
    Stage("two-rooms", 95, ["#####", "#...#", "#...#", "##.##", "#...#", "#...#", "#####"], tuned=0.8),
    Stage("winding", 90, ["...##", "...##", "##.##", "#...#", "##.##", "##...", "##..."], tuned=0.8),
    Stage("doorway", 95, ["#...#", "#...#", "#.#.#", "##.##", "#...#", "#...#", "#####"], tuned=0.8),
    # Stones.
    Stage("stone-bridge", 90, ["#...#", "#o.o#", "##.##", "##.##", "##.##", "#o.o#", "#...#"], tuned=0.8),
    Stage("gate", 85, ["#...#", "#...#", "#o#o#", "##.##", "#...#", "#...#", "#####"], tuned=0.85),
    Stage("chevron", 100, ["#####", "#####", ".#.#.", "..o..", "#...#", "##.##", "##.##"], tuned=0.8),
    Stage("fork", 100, ["#####", ".#.#.", ".....", "#...#", "##o##", "##.##", "#...#"], tuned=0.8),
    # Score locks.
    Stage("late-bridge", 100, ["#...#", "#...#", "##.##", "#5.5#", "##.##", "#...#", "#...#"], tuned=0.85),
    Stage("islands", 85, ["#####", "#...#", "#...#", "##4##", "#...#", "#...#", "#####"], tuned=0.8),
    Stage("bridges", 110, ["#...#", "#...#", "#5#5#", "#...#", "#5#5#", "#...#", "#...#"], tuned=0.85),
    Stage("growing", 120, ["##6##", "#...#", "3...3", "#.#.#", "3...3", "#...#", "##6##"], tuned=0.9),
    # Cells a video opens (the bots never watch one: for them these stay shut).
    Stage("paid-arches", 90, ["#...#", "#.#.#", "#...#", "#a.a#", "#...#", "#.#.#", "#...#"], tuned=0.8),
    Stage("toll-bridge", 95, ["#...#", "#...#", "#a.a#", "##.##", "#a.a#", "#...#", "#...#"], tuned=0.8),
    Stage("toll-rooms", 100, ["#####", "#...#", "#...#", "#a.a#", "#...#", "#...#", "#####"], tuned=0.8),
    # The fourth and fifth colours on the board before the offer brings them.
    Stage("comb", 100, ["#####", "#.#.#", "#...#", "#...#", "#c.c#", "#.#.#", "#####"], tuned=0.8),
    Stage("painted-rooms", 100, ["#####", "#c..#", "#...#", "##.##", "#...#", "#..c#", "#####"], tuned=0.8),
    # Everything together.
    Stage("lattice", 105, ["#####", "#.o.#", "a...a", "#.#.#", "a...a", "#.o.#", "#####"], tuned=0.8),
    Stage("orchard", 105, ["#####", "#o.o#", "#...#", "#.c.#", "#...#", "#o.o#", "#####"], tuned=0.8),
    Stage("tower", 120, ["#####", "##.##", "#...#", "#.c.#", "#...#", "#...#", "#.3.#"], tuned=0.85),
    Stage("harbour", 115, ["#####", "#####", "#...#", "#.6.#", "..a..", "#...#", "#...#"], tuned=0.85),
    Stage("twin-locks", 100, ["#...#", "#...#", "#a#a#", "#...#", "#5#5#", "#...#", "#...#"], tuned=0.8),
    Stage("hive", 120, ["#####", "#.5.#", "..o..", ".#.#.", "..o..", "#.5.#", "#####"], tuned=0.85),
    Stage("stony-path", 95, ["...##", "..o##", "##.##", "#...#", "##.##", "##o..", "##..."], tuned=0.8),
    Stage("locked-ring", 90, ["#####", "#...#", "..4..", ".#.#.", "..4..", "#...#", "#####"], tuned=0.8),
    Stage("bright-hourglass", 100, ["#c.c#", "#...#", "##.##", "##.##", "##.##", "#...#", "#c.c#"], tuned=0.8),
    Stage("crossing", 105, ["#...#", "#o.o#", "#.#.#", "#.5.#", "#.#.#", "#...#", "#...#"], tuned=0.8),
    Stage("stone-rooms", 100, ["#####", "#.o.#", "#...#", "##.##", "#...#", "#.o.#", "#####"], tuned=0.8),
    Stage("paid-chevron", 110, ["#####", "#####", ".#.#.", "..o..", "#a.a#", "##.##", "##.##"], tuned=0.8),
    Stage("keyed-arcade", 115, ["#...#", "#.#.#", "..5..", "#.#.#", "#...#", "#.#.#", "#.c.#"], tuned=0.8),
    Stage("vaulted-bridge", 110, ["#...#", "A...A", "##.##", "##.##", "##.##", "#...#", "#...#"], tuned=0.8),
    Stage("colour-fork", 110, ["#####", "c#.#c", ".....", "#...#", "##o##", "##.##", "#...#"], tuned=0.8),
    Stage("lock-gate", 115, ["#...#", "#...#", "#o#o#", "##.##", "#.5.#", "#...#", "#####"], tuned=0.8),
    Stage("garden", 120, ["#...#", "#...#", "#c#c#", "#...#", "#5#5#", "#o.o#", "#...#"], tuned=0.8),
    Stage("night-rooms", 110, ["#####", "#c.c#", "#...#", "#a.a#", "#...#", "#o.o#", "#...#"], tuned=0.8),
    Stage("long-winding", 115, ["....#", ".c..#", "##.##", "#.5.#", "##.##", "#..o.", "#...."], tuned=0.8),
    Stage("citadel", 120, ["#...#", "#a.a#", "#.#.#", "#...#", "#.#.#", "#5.5#", "#...#"], tuned=0.8),
    Stage("prism", 115, ["#####", "#.5.#", "c...c", "#.o.#", "a#.#a", "#...#", "#####"], tuned=0.8),
    Stage("stone-arcade", 120, ["#...#", "#.#.#", "#o.o#", "#.#.#", "#c.c#", "#.#.#", "#...#"], tuned=0.8),
    Stage("cloister", 115, ["#####", "#...#", "a.4.a", ".#.#.", "..o..", "#...#", "#####"], tuned=0.8),
    Stage("twin-gates", 120, ["#...#", "#o.o#", "#a.a#", "##.##", "#5.5#", "#...#", "#.c.#"], tuned=0.75),
    Stage("labyrinth", 120, ["#####", "#.c.#", "a.o.a", "..#..", "5.o.5", "#.c.#", "#####"], tuned=0.75),
    Stage("final-hive", 125, ["#...#", "#c.c#", "#...#", "#a5a#", "#...#", "#o.o#", "#...#"], tuned=0.75),
]


def neighbours(x, y):
    offsets = ((0, -1), (1, -1), (1, 0), (0, 1), (-1, 0), (-1, -1)) if x % 2 == 0 else \
        ((0, -1), (1, 0), (1, 1), (0, 1), (-1, 1), (-1, 0))
    for dx, dy in offsets:
        if 0 <= x + dx < tl.COLUMNS and 0 <= y + dy < tl.ROWS:
            yield x + dx, y + dy


def connected(grid):
    cells = {(x, y) for y, row in enumerate(grid) for x, c in enumerate(row) if c != "#"}
    if not cells:
        return False
    seen, todo = set(), [min(cells)]
    while todo:
        c = todo.pop()
        if c in seen:
            continue
        seen.add(c)
        todo += [n for n in neighbours(*c) if n in cells]
    return seen == cells


def tiles(r, colours, must=()):
    """2 to 4 tiles, bottom first, in distinct colours of runs of at most two, as the offer makes them;
    the top one of `must` when given."""
    count = r.randint(2, 4)
    runs, kinds = [], list(colours)
    r.shuffle(kinds)
    if must:
        top = r.choice(must)
        kinds.remove(top)
        kinds.append(top)
    while sum(runs) < count:
        runs.append(min(r.randint(1, 2), count - sum(runs)))
    chosen = kinds[-len(runs):]
    return [k for k, n in zip(chosen, runs) for _ in range(n)]


def layout_of(key, grid, r):
    """A layout from a sketch, its stones filled at random."""
    entries = []
    for x in range(tl.COLUMNS):
        for y in range(tl.ROWS):
            c = grid[y][x]
            e = {"Coordinates": [x, y]}
            if c == "#":
                e["isOpen"] = False
            elif c == "o":
                e["ContentInfo"] = tiles(r, RGB)
            elif c == "c":
                e["ContentInfo"] = tiles(r, RGB + NEW_COLOURS, must=NEW_COLOURS)
            elif c.isdigit():
                e.update(isLocked=True, unlockWithScore=True, scoreToUnlock=10 * int(c))
            elif c in "aA":
                e.update(isLocked=True, unlockWithAd=True)
                if c == "A":
                    e["ContentInfo"] = tiles(r, RGB)
            else:
                continue
            entries.append(e)
    return {"levelKey": key, "scoreToWin": 1, "startInfos": entries}


def vary(grid, r):
    """The sketch with one or two changes at the edge of its open board, mirrored, or a lock moved by a ten."""
    grid = [list(row) for row in grid]
    for _ in range(r.randint(1, 2)):
        locks = [(x, y) for y in range(tl.ROWS) for x in range(tl.COLUMNS) if grid[y][x].isdigit()]
        if locks and r.random() < 0.3:
            x, y = r.choice(locks)
            grid[y][x] = str(min(9, max(1, int(grid[y][x]) + r.choice((-1, 1)))))
            continue
        edge = [(x, y) for y in range(tl.ROWS) for x in range(tl.COLUMNS) if grid[y][x] in ".#"
                and any((grid[n[1]][n[0]] == "#") != (grid[y][x] == "#") for n in neighbours(x, y))]
        if not edge:
            continue
        x, y = r.choice(edge)
        flipped = "." if grid[y][x] == "#" else "#"
        grid[y][x] = flipped
        if grid[y][tl.COLUMNS - 1 - x] in ".#":
            grid[y][tl.COLUMNS - 1 - x] = flipped
    return ["".join(row) for row in grid]


def lock_scores(layout):
    return [e["scoreToUnlock"] for e in layout["startInfos"] if e.get("unlockWithScore")]


def on_stage(layout, target, index):
    """A levels file whose layout `index` is this one, so that the bots meet it on its own stage (the
    first stage differs: its level shows the hand that teaches the drag)."""
    return {"layouts": [dict(layout, scoreToWin=target)] * (index + 1)}


def reached(game, layout, target, index, seeds, jobs):
    return tl.reach(game, on_stage(layout, target, index), [index], seeds, jobs, [target] * (index + 1))[index]


def tuned_seconds(game, layout, target, index, seeds, jobs):
    return tl.tuned_seconds(game, on_stage(layout, target, index), [index], seeds, jobs)[index]


def measure(game, layout, target, index, seeds, jobs):
    """(naive rate, tuned rate, tuned median seconds) of one layout at its target on its stage."""
    rating = reached(game, layout, target, index, seeds, jobs)
    return (tl.rate(rating.naive, target), tl.rate(rating.tuned, target),
            tuned_seconds(game, layout, target, index, seeds, jobs))


def keeps_to(goals, naive, tuned, seconds):
    return ((goals.naive_at_least is None or naive >= goals.naive_at_least) and
            (goals.naive_at_most is None or naive <= goals.naive_at_most) and tuned >= goals.tuned_at_least and
            goals.seconds[0] <= seconds <= goals.seconds[1])


def propose(game, stage, index, previous, seeds, check_seeds, jobs, tries, seed):
    """The best proposal for a stage that keeps to its goals on the seeds it was chosen on and on others:
    (layout with its target, naive rate, tuned rate, tuned seconds) on `check_seeds`, or None."""
    r = random.Random(seed * 1000 + index)
    goals = tl.Goals(index)
    ceiling = tl.max_target(previous) if previous else 2 * stage.wish
    proposals = []

    def checked(proposal):
        # Among many proposals the best looks better on its own seeds than it is: other seeds say. The
        # seeds of the README's table must keep to the rules as well.
        layout = proposal[1]
        target = layout["scoreToWin"]
        if tl.broken_rules(index, target, previous, *measure(game, layout, target, index, tl.TABLE_SEEDS, jobs)):
            return None
        found = measure(game, layout, target, index, check_seeds, jobs)
        return (layout,) + found if keeps_to(goals, *found) else None

    for attempt in range(tries if stage.vary else 1):
        grid = vary(stage.sketch, r) if attempt > 0 else stage.sketch
        if not connected(grid):
            continue
        layout = layout_of(stage.key, grid, r)
        rating = reached(game, layout, ceiling, index, seeds, jobs)
        # A lock the level never reaches would only narrow the board.
        fits = [t for t in tl.fitting_targets(rating, goals, ceiling) if t > max(lock_scores(layout), default=0) + 10]

        def seconds_at(t, layout=layout):
            s = tuned_seconds(game, layout, t, index, seeds, jobs)
            return s if goals.seconds[0] <= s <= goals.seconds[1] else None

        # Only the nearest few targets are timed: the time grows with the target.
        target, _ = tl.choose_target(sorted(fits, key=lambda t: abs(t - stage.wish))[:4], stage.wish, seconds_at)
        if target is None:
            continue
        tuned = tl.rate(rating.tuned, target)
        miss = abs(target - stage.wish) / stage.wish + abs(tuned - stage.tuned_wish)
        proposals.append((miss, dict(layout, scoreToWin=target)))
        if miss < 0.05 and (found := checked(proposals[-1])):
            return found
    for proposal in sorted(proposals, key=lambda p: p[0]):
        if found := checked(proposal):
            return found
    return None


def draw_plan():
    r = random.Random(0)
    tl.show({"layouts": [dict(layout_of(s.key, s.sketch, r), scoreToWin=s.wish) for s in PLAN]})


def main():
    args = sys.argv[1:]
    if "--plan" in args:
        draw_plan()
        return 0
    if "--help" in args or len(args) < 2:
        print(__doc__.strip())
        return 0 if "--help" in args else 2

    def value(name, default):
        return args[args.index(name) + 1] if name in args else default

    game, out = args[0], args[1]
    first = int(value("--from", 1))
    count = int(value("--seeds", 120))
    seeds, jobs = range(first, first + count), int(value("--jobs", os.cpu_count() or 1))
    check_from = int(value("--check-from", 100001))
    check_seeds = range(check_from, check_from + count)
    tries, seed = int(value("--tries", 48)), int(value("--seed", 1))
    a, b = (int(v) for v in value("--stages", f"0:{len(PLAN)}").split(":"))
    kept = []
    if os.path.exists(out) and (a, b) != (0, len(PLAN)):
        with open(out) as f:
            kept = json.load(f)["layouts"]
    layouts = []
    began = time.monotonic()
    for i, stage in enumerate(PLAN):
        if not a <= i < b and i < len(kept):
            layouts.append(kept[i])
            continue
        previous = layouts[-1]["scoreToWin"] if layouts else None
        found = propose(game, stage, i, previous, seeds, check_seeds, jobs, tries, seed)
        if found is None:
            print(f"stage {i:2d} {stage.key}: no proposal fits the curve; the sketch needs more or less room")
            return 1
        layout, naive, tuned, seconds = found
        layouts.append(layout)
        print(f"stage {i:2d} {stage.key:14s} target {layout['scoreToWin']:3d}  naive {naive:4.0%}  "
              f"tuned {tuned:4.0%}  tuned {seconds:5.1f} s  ({time.monotonic() - began:.0f} s)", flush=True)
        tl.write_levels(out, {"layouts": layouts + kept[len(layouts):]})
    return 0


if __name__ == "__main__":
    sys.exit(main())
