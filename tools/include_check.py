#!/usr/bin/env python3
"""Checks the includes of src/ against the project's floors: engine < platform < game folders < scenes < app.

The engine includes only itself; the platform the engine; a game folder the engine and the game folders it
is listed to reach in the README's Layout section ("game folder -> folders" lines); the scenes the engine and
the game folders; the app everything. Prints each include against the order and exits 1 when there is one.
usage: tools/include_check.py [ROOT]
"""
import os
import re
import sys

GAME = {"game", "board", "merge", "stacks", "hud", "meta", "persist", "services"}
MAY_INCLUDE = {
    "engine": {"engine"},
    "platform": {"engine", "platform"},
    "scenes": {"engine", "scenes"} | GAME,
    "app": {"engine", "platform", "scenes", "app"} | GAME,
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/')
REACH = re.compile(r"^\s{4}(\w+)\s+->\s+(.*)$")


def listed_reach(readme):
    """The game folders each game folder may include, from the README's Layout section."""
    reach = {folder: {folder, "engine"} for folder in GAME}
    in_layout = False
    with open(readme, encoding="utf-8") as f:
        for line in f:
            if line.startswith("## "):
                in_layout = line.strip() == "## Layout"
                continue
            match = REACH.match(line) if in_layout else None
            if match and match.group(1) in GAME:
                reach[match.group(1)] |= set(match.group(2).split())
    return reach


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    allowed = dict(MAY_INCLUDE)
    allowed.update(listed_reach(os.path.join(root, "README.md")))
    problems = []
    for folder, _, files in os.walk(os.path.join(root, "src")):
        for name in sorted(files):
            if not name.endswith((".cpp", ".hpp")):
                continue
            path = os.path.join(folder, name)
            layer = os.path.relpath(path, os.path.join(root, "src")).split(os.sep)[0]
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    if not match or match.group(1) not in allowed or match.group(1) in allowed.get(layer, set()):
                        continue
                    why = ("a game folder reaching one the README's Layout does not list"
                           if layer in GAME and match.group(1) in GAME else "against the order of the floors")
                    problems.append(f"{os.path.relpath(path, root)}:{number}: {line.strip()}: {why}")
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print("include check: engine < platform < game folders < scenes < app, and game folders reach only "
              "what the README's Layout lists", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
