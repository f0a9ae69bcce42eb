#!/usr/bin/env python3
"""Kills the game with SIGKILL at random instants while it claims daily rewards, spins the wheel and wins
levels, starts it again each time, and checks after every restart that nothing earned was lost or paid
twice: the wallet holds exactly what the totals say was earned (a chest's 50 included), and no total ever goes
down.

usage: kill_soak.py GAME SCRIPTS_FOLDER
STACKHIVE_KILL_SOAK_ROUNDS sets how many rounds (default 40); STACKHIVE_KILL_SOAK_SEED the seed (default 1).
"""
import json
import os
import random
import subprocess
import sys
import tempfile
import time

CLAIMS = "wait 1\nclick DailyButton\nwait 0.2\n" + "clock +24\nwait 0.1\nclick DailyClaimButton\nwait 0.2\n" * 6
SPINS = "wait 1\nclick SpinButton\nwait 0.3\n" + "click SpinWheelButton\nad finish\nwait 5\n" * 4
WINS = "wait 1.5\n" + "start\nplace 0 0 Red Red Red Red\nwait 3\ncontinue\nwait 2.5\nad finish\nwait 1\n" * 4
# The restart: finishes a cut-short commit and pays a spin the kill left owed.
SETTLE = "wait 6\n"


def kept(folder):
    def read(name):
        try:
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                return json.load(f)
        except FileNotFoundError:
            return {}

    prefs, saved = read("prefs.json"), read("SavedGame.json")
    return {
        "cash": saved.get("cash", 0),
        "daily": prefs.get("DailyCashTotal", 0),
        "wheel": prefs.get("WheelCashTotal", 0),
        "stage": prefs.get("n_cumulativeStages", 1),
        "owed": prefs.get("OwedSpins", 0),
        # Every tenth level's chest, opened in turn from the first level on.
        "chests": prefs.get("LastChestLevel", 0) // 10,
        "journal": os.path.exists(os.path.join(folder, "commit.json")),
    }


def main():
    game, scripts = sys.argv[1], sys.argv[2]
    rounds = int(os.environ.get("STACKHIVE_KILL_SOAK_ROUNDS", "40"))
    rng = random.Random(int(os.environ.get("STACKHIVE_KILL_SOAK_SEED", "1")))
    work = tempfile.mkdtemp(prefix="stackhive-kill-soak-")
    data = os.path.join(work, "data")
    levels = ["--levels", os.path.join(scripts, "one_layout.json"), "--set", "BlastObjectiveAmount=3"]

    def start(scene, text):
        path = os.path.join(work, "round.script")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return subprocess.Popen([game, "--headless", "--data-dir", data, "--scene", scene, "--script", path] + levels,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)

    def settle():
        run = start("MainMenu", SETTLE)
        _, err = run.communicate(timeout=120)
        if run.returncode != 0:
            sys.exit(f"the restart failed with status {run.returncode}: {err}")

    # The first run names the player and takes the first claim, so that no screen opens by itself later.
    first = start("MainMenu", "wait 1\nclick ProfileCloseButton\nclick DailyButton\nclick DailyClaimButton\nwait 0.5\n")
    if first.wait(timeout=120) != 0:
        sys.exit("the first run failed: " + first.stderr.read())
    kinds = [("MainMenu", CLAIMS), ("MainMenu", SPINS), ("PokerGameplay", WINS)]
    # How long a whole round takes on this machine, so that kills fall anywhere within one.
    lengths = []
    for scene, text in kinds:
        began = time.monotonic()
        if start(scene, text).wait(timeout=120) != 0:
            sys.exit(f"a {scene} round failed unkilled")
        lengths.append(time.monotonic() - began)
    settle()
    last = kept(data)
    kills = restarts = 0
    for n in range(rounds):
        which = rng.randrange(len(kinds))
        run = start(*kinds[which])
        time.sleep(rng.uniform(0, lengths[which] * 1.1))
        if run.poll() is None:
            run.kill()
            kills += 1
        run.wait()
        settle()
        restarts += 1
        now = kept(data)
        earned = now["daily"] + now["wheel"] + 10 * (now["stage"] - 1) + 50 * now["chests"]
        problems = []
        if now["cash"] != earned:
            problems.append(f"cash {now['cash']}, but the totals say {earned}")
        if now["owed"] != 0:
            problems.append(f"{now['owed']} spins still owed after the restart")
        if now["journal"]:
            problems.append("commit.json left after the restart")
        problems += [f"{key} went down from {last[key]} to {now[key]}" for key in ("cash", "daily", "wheel", "stage")
                     if now[key] < last[key]]
        if problems:
            sys.exit(f"round {n + 1} ({kinds[which][0]}, killed: {kills}): " + "; ".join(problems) + f" in {data}")
        last = now
    print(f"{rounds} rounds, {kills} kills, {restarts} restarts: nothing lost or paid twice "
          f"(cash {last['cash']} = daily {last['daily']} + wheel {last['wheel']} + 10 x {last['stage'] - 1} wins"
          f" + 50 x {last['chests']} chests)")
    subprocess.run(["rm", "-rf", work], check=False)


if __name__ == "__main__":
    main()
