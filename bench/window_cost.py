#!/usr/bin/env python3
"""What the game costs a player in a window, measured on a virtual display (Xvfb) with this
machine's GL driver:

- CPU while idle in the lobby, over 20 s once the splash has gone;
- memory in the lobby beside a bare SDL window of the same size on the same driver;
- CPU per painted frame at 540 x 960 (the frame benchmarks that need a display);
- the time from start to "Loading done" beside GNOME Sudoku's first window (when
  /usr/games/gnome-sudoku is installed), in alternating runs.

Run it after ./play has built build/:  bench/window_cost.py [--runs N]
Needs the Debian packages xvfb and xdotool."""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build")
GAME = os.path.join(BUILD, "emoji-trio")
BARE_WINDOW = os.path.join(BUILD, "emoji-trio-bare-window")
BENCH = os.path.join(BUILD, "emoji-trio-bench")
OTHER_GAME = "/usr/games/gnome-sudoku"
# A display 1011 pixels high: the game's window, 95 % of it, is 540 x 960.
SCREEN = "1200x1011x24"
TICKS = os.sysconf("SC_CLK_TCK")


def start_display():
    for number in range(90, 100):
        if not os.path.exists(f"/tmp/.X11-unix/X{number}"):
            server = subprocess.Popen(
                ["Xvfb", f":{number}", "-screen", "0", SCREEN, "-nolisten", "tcp"],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            for _ in range(100):
                if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                    return server, f":{number}"
                time.sleep(0.02)
            server.kill()
    sys.exit("window_cost: no free display for Xvfb")


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def wait_for_line(process, text):
    for line in process.stderr:
        if line.startswith(text):
            return True
    return False


def game(env, data_dir):
    return subprocess.Popen([GAME, "--data-dir", data_dir], env=env, text=True,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def drain(process):
    """Keeps reading a process's log so that it never blocks on a full pipe."""
    threading.Thread(target=lambda: process.stderr.read(), daemon=True).start()


def stop(process):
    process.terminate()
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def lobby_costs(env):
    bare = subprocess.Popen([BARE_WINDOW, "540", "960"], env=env, text=True,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    wait_for_line(bare, "bare-window: shown")
    time.sleep(2)
    bare_kib = resident_kib(bare.pid)
    stop(bare)

    with tempfile.TemporaryDirectory() as data_dir:
        process = game(env, data_dir)
        wait_for_line(process, "Loading done")
        drain(process)
        time.sleep(5)
        before = cpu_ticks(process.pid)
        time.sleep(20)
        idle = (cpu_ticks(process.pid) - before) / TICKS / 20 * 100
        game_kib = resident_kib(process.pid)
        stop(process)
    print(f"idle in the lobby: {idle:.2f} % of one core over 20 s")
    print(f"resident in the lobby: game {game_kib / 1024:.1f} MiB, bare window "
          f"{bare_kib / 1024:.1f} MiB, the game's own {(game_kib - bare_kib) / 1024:.1f} MiB")


def window_visible(env, name):
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--class", name], env=env,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0


def start_times(env, runs):
    ours, theirs = [], []
    for _ in range(runs):
        with tempfile.TemporaryDirectory() as data_dir:
            start = time.monotonic()
            process = game(env, data_dir)
            if wait_for_line(process, "Loading done"):
                ours.append(time.monotonic() - start)
            stop(process)
        if os.path.exists(OTHER_GAME):
            start = time.monotonic()
            other = subprocess.Popen([OTHER_GAME], env=env, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
            while not window_visible(env, "gnome-sudoku") and time.monotonic() - start < 10:
                pass
            theirs.append(time.monotonic() - start)
            stop(other)

    def summary(times):
        return (f"median {statistics.median(times) * 1000:.0f} ms of {len(times)} "
                f"({', '.join(f'{t * 1000:.0f}' for t in times)})")

    print(f"start to \"Loading done\": {summary(ours)}")
    if theirs:
        print(f"GNOME Sudoku's first window: {summary(theirs)}")


def frame_benchmarks(env):
    for name, with_display in (("BM_LobbyFrameAtFullSize|BM_FrameOfSpritesAndLabels", False),
                               ("BM_Window", True)):
        run_env = env if with_display else {k: v for k, v in env.items() if k != "DISPLAY"}
        subprocess.run([BENCH, f"--benchmark_filter={name}"], env=run_env,
                       stderr=subprocess.DEVNULL)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runs", type=int, default=7, help="start-up runs of each game")
    arguments = parser.parse_args()
    for needed in ("Xvfb", "xdotool"):
        if not shutil.which(needed):
            sys.exit(f"window_cost: {needed} is missing (apt-get install xvfb xdotool)")
    server, display = start_display()
    env = dict(os.environ, DISPLAY=display)
    try:
        lobby_costs(env)
        start_times(env, arguments.runs)
        frame_benchmarks(env)
    finally:
        server.kill()


if __name__ == "__main__":
    main()
