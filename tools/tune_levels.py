#!/usr/bin/env python3
"""Measures how far the bot gets on each layout of a levels file, and sets each
layout's scoreToWin so that difficulty rises with the stage: the target grows a
little every stage, and on tight layouts it stays below what the bot usually
reaches before its board fills up.

usage: tools/tune_levels.py GAME LEVELS [--seeds N] [--write]   tune the targets
       tools/tune_levels.py GAME LEVELS --table [--seeds N]     win rate per layout
"""
import json
import subprocess
import sys
import tempfile


def reach(game, levels, stage, seed):
    out = subprocess.run([game, "--headless", "--levels", levels, "--autoplay", "1", "--stage", str(stage),
                          "--seed", str(seed)], capture_output=True, text=True, check=True).stdout
    return int(out.splitlines()[0].split()[5].split("/")[0])


def table(game, path, seeds, count):
    print("layout  won   rate   (seeds 1 to %d, one level each)" % seeds)
    total = 0
    for i in range(count):
        won = 0
        for seed in range(1, seeds + 1):
            out = subprocess.run([game, "--headless", "--levels", path, "--autoplay", "1", "--stage", str(i + 1),
                                  "--seed", str(seed)], capture_output=True, text=True, check=True).stdout
            won += " won " in out.splitlines()[0]
        total += won
        print(f"{i:6d}  {won:3d}/{seeds:<3d} {100.0 * won / seeds:5.1f}%")
    print(f"all     {total}/{seeds * count}")


def main():
    game, path = sys.argv[1], sys.argv[2]
    seeds = int(sys.argv[sys.argv.index("--seeds") + 1]) if "--seeds" in sys.argv else 10
    doc = json.load(open(path))
    if "--table" in sys.argv:
        table(game, path, seeds, len(doc["layouts"]))
        return
    endless = json.loads(json.dumps(doc))
    for layout in endless["layouts"]:
        layout["scoreToWin"] = 1000000
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        json.dump(endless, f)
    count = len(doc["layouts"])
    for i, layout in enumerate(doc["layouts"]):
        scores = sorted(reach(game, f.name, i + 1, seed) for seed in range(1, seeds + 1))
        # The first layouts are won almost always, the last about half the time.
        quantile = 0.02 + 0.45 * (i / max(1, count - 1)) ** 1.5
        reached = scores[min(len(scores) - 1, int(quantile * len(scores)))]
        target = max(30, min(30 + 15 * i, int(reached * 0.9)) // 10 * 10)
        print(f"layout {i:2d}  scores {scores}  target {target}")
        layout["scoreToWin"] = target
    if "--write" in sys.argv:
        with open(path, "w") as out:
            json.dump(doc, out, indent=1)
            out.write("\n")


if __name__ == "__main__":
    main()
