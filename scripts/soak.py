#!/usr/bin/env python3
"""The soak: the player bot plays many levels of all three games headless, at full speed.

After every level it checks the store's values as the bot's line reports them against the run
rules: a best value never falls, the balance never goes below 0, and a level won and followed by
"next" has the next level stored. It reads the peak memory of the game (VmHWM) after a tenth of
the levels and after the last one, and fails when the second is more than 10 % above the first.

usage: scripts/soak.py [--levels N] [--seed S] [--game build/emoji-trio]
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import time

LINE = re.compile(
    r"Autoplay: (\w+) level (\d+) (won|lost), score (\d+), ([\d.]+) s, then ([a-z ]+); "
    r"stored:(.*)")
STORED = re.compile(r"(\w+)=(-?\d+)")
STORE_KEYS = {"sudoku": "sudoku", "pairs": "spara", "survival": "surviv"}
# Memory is compared only once every game has had turns enough to reach its working size.
MIN_BASELINE_LEVEL = 60
MEMORY_GROWTH_LIMIT = 0.10


def peak_rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def check_level(number, game, level, won, choice, stored, best, failures):
    """Checks one level's line against the run rules; `best` keeps the best values seen."""
    key = STORE_KEYS[game]

    def fail(why):
        failures.append(f"level {number} ({game} level {level}): {why}")

    for name, value in stored.items():
        if "_best_" in name:
            if value < best.get(name, 0):
                fail(f"{name} fell from {best[name]} to {value}")
            best[name] = max(best.get(name, 0), value)
    if stored.get("balance", 0) < 0:
        fail(f"the balance is {stored['balance']}")
    if won and choice == "next" and stored.get(f"{key}_level") != level + 1:
        fail(f"won and went on, but {key}_level is {stored.get(key + '_level')}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--levels", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--game", default=os.path.join(os.path.dirname(__file__), "..", "build",
                                                       "emoji-trio"))
    args = parser.parse_args()

    baseline_level = max(args.levels // 10, 1)
    failures = []
    best = {}
    played = {game: [0, 0] for game in STORE_KEYS}
    rss = {}
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="emoji-trio-soak-") as data:
        game = subprocess.Popen(
            [args.game, "--headless", "--autoplay", "all", "--levels", str(args.levels),
             "--seed", str(args.seed), "--data-dir", data],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        number = 0
        for line in game.stderr:
            match = LINE.search(line)
            if not match:
                if "error" in line.lower():
                    failures.append("the log says: " + line.strip())
                continue
            number += 1
            name, level, result, _, _, choice, stored_text = match.groups()
            won = result == "won"
            stored = {k: int(v) for k, v in STORED.findall(stored_text)}
            check_level(number, name, int(level), won, choice, stored, best, failures)
            played[name][0] += 1
            played[name][1] += int(won)
            if number in (baseline_level, args.levels):
                rss[number] = peak_rss_kib(game.pid)
            if number % 100 == 0:
                print(f"{number} levels, {time.monotonic() - started:.0f} s", flush=True)
        summary = game.stdout.read()
        status = game.wait()

    elapsed = time.monotonic() - started
    print(summary, end="")
    print(f"{number} levels in {elapsed:.0f} s ({elapsed / max(number, 1):.2f} s a level)")
    for name, (count, won) in played.items():
        print(f"  {name}: {count} played, {won} won")
    if status != 0:
        failures.append(f"the game exited with status {status}")
    if number != args.levels:
        failures.append(f"{number} levels reported of {args.levels}")
    if baseline_level in rss and args.levels in rss:
        before, after = rss[baseline_level], rss[args.levels]
        growth = (after - before) / before
        print(f"peak RSS: {before / 1024:.1f} MiB after level {baseline_level}, "
              f"{after / 1024:.1f} MiB after level {args.levels} ({growth:+.1%})")
        if baseline_level >= MIN_BASELINE_LEVEL and growth > MEMORY_GROWTH_LIMIT:
            failures.append(f"peak RSS grew by {growth:.1%}")
    for failure in failures[:20]:
        print("FAILED: " + failure, file=sys.stderr)
    print("soak " + ("failed" if failures else "passed"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
