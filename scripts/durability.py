#!/usr/bin/env python3
"""Durability: the player bot plays while the game is killed with SIGKILL at random moments.

Each round starts the game on the same data folder with the bot playing one game chosen at
random, kills it after a random time and then checks the store: it opens, passes SQLite's
integrity check, was never moved aside (no progress.db.broken-* file, no such log line), and
holds what the bot's lines said was stored: every key still there, the games not played since a
line holding exactly the values it gave, the game played keeping best values no lower.

usage: scripts/durability.py [--kills N] [--seed S] [--game build/emoji-trio]
"""
import argparse
import glob
import os
import random
import re
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

LINE = re.compile(r"Autoplay: (\w+) level \d+ (?:won|lost).*; stored:(.*)")
STORED = re.compile(r"(\w+)=(-?\d+)")
GAMES = ["sudoku", "pairs", "survival"]
STORE_KEYS = {"sudoku": "sudoku", "pairs": "spara", "survival": "surviv"}


def read_store(path):
    store = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        integrity = store.execute("PRAGMA integrity_check").fetchone()[0]
        values = dict(store.execute("SELECT key, value FROM entries"))
    finally:
        store.close()
    return integrity, values


def play_and_kill(game_path, data, game, seconds, seed):
    """Runs the bot on `game` for `seconds`, kills it, and returns the lines it logged."""
    process = subprocess.Popen(
        [game_path, "--headless", "--autoplay", game, "--levels", "100000", "--seed", str(seed),
         "--data-dir", data],
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    lines = []
    reader = threading.Thread(target=lambda: lines.extend(process.stderr), daemon=True)
    reader.start()
    time.sleep(seconds)
    process.send_signal(signal.SIGKILL)
    process.wait()
    reader.join()
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--kills", type=int, default=100)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--game", default=os.path.join(os.path.dirname(__file__), "..", "build",
                                                       "emoji-trio"))
    args = parser.parse_args()
    draw = random.Random(args.seed)

    failures = []
    logged = {}  # each stored key as the last line gave it
    levels_logged = 0
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="emoji-trio-durability-") as data:
        store_path = os.path.join(data, "progress.db")
        for kill in range(1, args.kills + 1):
            game = draw.choice(GAMES)
            seconds = draw.uniform(0.3, 8.0)
            lines = play_and_kill(args.game, data, game, seconds, draw.randrange(1 << 30))

            def fail(why):
                failures.append(f"kill {kill} ({game} after {seconds:.2f} s): {why}")

            if any("moved aside" in line for line in lines):
                fail("the game moved the store aside")
            if glob.glob(os.path.join(data, "progress.db.broken-*")):
                fail("a store was moved aside")
            try:
                integrity, stored = read_store(store_path)
            except sqlite3.Error as error:
                fail(f"the store does not open: {error}")
                continue
            if integrity != "ok":
                fail(f"the integrity check says {integrity}")
            played_key = STORE_KEYS[game]
            # The lines of this round, from before the kill, say what was stored.
            for line in lines:
                match = LINE.search(line)
                if match:
                    levels_logged += 1
                    logged.update({k: int(v) for k, v in STORED.findall(match.group(2))})
            for key, value in logged.items():
                if key not in stored:
                    fail(f"{key} is gone (logged {value})")
                elif key.startswith(played_key + "_best_"):
                    if stored[key] < value:
                        fail(f"{key} is {stored[key]}, below the {value} logged")
                elif key.startswith(played_key + "_") or key == "balance":
                    if key == "balance" and stored[key] < 0:
                        fail(f"the balance is {stored[key]}")
                elif stored[key] != value:
                    fail(f"{key} is {stored[key]}, not the {value} logged")
            # What the store holds now is what the next round starts from.
            logged.update({k: v for k, v in stored.items() if k in logged})

    elapsed = time.monotonic() - started
    print(f"{args.kills} kills in {elapsed:.0f} s, {levels_logged} levels logged between them, "
          f"{len(logged)} stored values followed")
    for failure in failures[:20]:
        print("FAILED: " + failure, file=sys.stderr)
    print("durability " + ("failed" if failures else "passed"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
