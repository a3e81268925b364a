#!/usr/bin/env python3
"""What the game costs a player in a window, measured on a virtual display (Xvfb) with this
machine's GL driver, at two window sizes (540 x 960 and 1080 x 1920):

- CPU while the player does nothing, on each screen: the lobby, the game selection, the sudoku
  waiting for a drag, the pairs with its cards face down, the survival game with a row moving,
  and the pause menu over the sudoku;
- memory on each screen (proportional set size, and the private pages that other processes do
  not move), beside a bare SDL window of the same size on the same driver running at the same
  time (the pages of shared libraries are divided among every process that maps them, so the two
  are read in the same moment);
- CPU per frame in a window of 1080 x 1920: a frame in which a 16 x 24 px area changed against
  one that changed all over, and the busy frames of each game, beside a bare window cleared all
  over and presented each frame (the window benchmarks);
- the time from start to "Loading done" beside GNOME Sudoku's first window (when
  /usr/games/gnome-sudoku is installed), in alternating runs.

Run it after ./play has built build/:  bench/window_cost.py [--runs N] [--seconds S]
Needs the Debian packages xvfb and xdotool. Each display is stopped at the end, its lock gone."""

import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OTHER_GAME = "/usr/games/gnome-sudoku"
TICKS = os.sysconf("SC_CLK_TCK")
SCREEN_FILTER = None

# The display's height makes the game's window (95 % of it at most, never above 1080 x 1920) the
# size measured.
DISPLAYS = {"540 x 960": "1200x1011x24", "1080 x 1920": "1200x2100x24"}

FROM_LOBBY = "wait 2.1\nwait-shown Forms.Lobby\ntap btnPlay\nwait-shown Forms.SelectGame\n"
TO_SUDOKU = (FROM_LOBBY + "tap btnSudoku\nwait-shown Forms.GameDescription\ntap btnStartGame\n"
             "wait 0.3\ntap btnStartGame\nwait-shown Forms.SudokuGame\nwait 0.5\n")
# The screens measured, each reached by a script from a fresh start; the run is measured once the
# script has written its state.
SCREENS = [
    ("lobby", "wait 2.1\nwait-shown Forms.Lobby\n"),
    ("game selection", FROM_LOBBY + "wait 0.5\n"),
    ("sudoku waiting for a drag", TO_SUDOKU),
    ("pairs, cards face down", FROM_LOBBY + "tap btnSpara\nwait-shown Forms.GameDescription\n"
     "tap btnStartGame\nwait-shown Forms.SparaGame\nwait 3\n"),
    ("survival, a row moving", FROM_LOBBY + "tap btnSurviv\nwait-shown Forms.GameDescription\n"
     "tap btnStartGame\nwait-shown Forms.SurvivGame\nwait 0.5\n"),
    ("pause menu over the sudoku", TO_SUDOKU + "tap btnToMenu\nwait-shown Forms.PauseMenu\n"
     "wait 0.5\n"),
]


class Display:
    """An Xvfb server of its own, stopped with SIGTERM so that it removes its lock file."""

    def __init__(self, screen):
        for number in range(90, 100):
            if os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(f"/tmp/.X11-unix/X{number}"):
                continue
            self.server = subprocess.Popen(
                ["Xvfb", f":{number}", "-screen", "0", screen, "-nolisten", "tcp"],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.name = f":{number}"
            for _ in range(250):
                if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                    return
                if self.server.poll() is not None:
                    break
                time.sleep(0.02)
            self.stop()
        sys.exit("window_cost: no free display for Xvfb")

    def stop(self):
        if self.server.poll() is None:
            self.server.send_signal(signal.SIGTERM)
            try:
                self.server.wait(10)
            except subprocess.TimeoutExpired:
                self.server.kill()
                self.server.wait()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.stop()


def cpu_ticks(pid):
    """The CPU time of the process and all its threads, in clock ticks."""
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def memory_kib(pid):
    """The PSS and the private pages of a process, in KiB. PSS divides the pages of shared
    libraries among whoever maps them at the moment (libLLVM alone is 19-30 MiB), so it moves with
    other processes on the GL driver; the private pages do not."""
    memory = {"Pss:": 0, "Private_Clean:": 0, "Private_Dirty:": 0}
    with open(f"/proc/{pid}/smaps_rollup") as rollup:
        for line in rollup:
            field = line.split()
            if field and field[0] in memory:
                memory[field[0]] = int(field[1])
    return memory["Pss:"], memory["Private_Clean:"] + memory["Private_Dirty:"]


def wait_for_line(process, text):
    for line in process.stderr:
        if line.startswith(text):
            return True
    return False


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


def idle_cost(process, seconds):
    """CPU in % of one core over `seconds`, and the PSS and private pages after."""
    before = cpu_ticks(process.pid)
    time.sleep(seconds)
    cpu = (cpu_ticks(process.pid) - before) / TICKS / seconds * 100
    return (cpu, *memory_kib(process.pid))


def start_bare_window(env, size):
    bare = subprocess.Popen([os.path.join(BUILD, "emoji-trio-bare-window"), *size.split(" x ")],
                            env=env, text=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    wait_for_line(bare, "bare-window: shown")
    drain(bare)
    return bare


def beside_bare_window(env, size, measure):
    """What `measure` gives (CPU, PSS and private pages, or None), with a bare window running beside
    it: the memory less the bare window's, read in the same moment, since the pages of the GL
    driver's libraries are divided among every process that maps them at the time."""
    bare = start_bare_window(env, size)
    try:
        cost = measure()
        if cost is None:
            return None
        pss, private = memory_kib(bare.pid)
        return cost[0], cost[1] - pss, cost[2] - private
    finally:
        stop(bare)


def anchor_costs(env, size, seconds):
    """The bare window's cost at rest and GNOME Sudoku's (when installed), in the same units."""
    bare = start_bare_window(env, size)
    time.sleep(2)
    costs = {"bare window": (idle_cost(bare, seconds)[0], 0, 0)}
    stop(bare)
    if OTHER_GAME and os.path.exists(OTHER_GAME):
        costs["GNOME Sudoku"] = beside_bare_window(env, size,
                                                   lambda: other_game_cost(env, seconds))
    return costs


def other_game_cost(env, seconds):
    other = subprocess.Popen([OTHER_GAME], env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    start = time.monotonic()
    while not window_visible(env, "gnome-sudoku") and time.monotonic() - start < 10:
        time.sleep(0.05)
    time.sleep(3)
    cost = idle_cost(other, seconds)
    stop(other)
    return cost


def screen_cost(env, script, seconds):
    """CPU in % of one core over `seconds` once the script has reached its screen, and the PSS
    there; None when the screen was not reached."""
    with tempfile.TemporaryDirectory() as folder:
        state = os.path.join(folder, "state.json")
        script_path = os.path.join(folder, "run.script")
        with open(script_path, "w") as file:
            file.write(script + f"state {state}\n")
        process = subprocess.Popen(
            [GAME, "--data-dir", os.path.join(folder, "data"), "--seed", "1", "--script",
             script_path], env=env, text=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        drain(process)
        start = time.monotonic()
        while not os.path.exists(state) and process.poll() is None:
            if time.monotonic() - start > 30:
                break
            time.sleep(0.05)
        if not os.path.exists(state) or process.poll() is not None:
            stop(process)
            return None
        time.sleep(2)
        cost = idle_cost(process, seconds)
        stop(process)
        return cost


def screen_costs(seconds):
    rows = {}
    for size, screen in DISPLAYS.items():
        with Display(screen) as display:
            env = dict(os.environ, DISPLAY=display.name, SDL_AUDIODRIVER="dummy")
            for name, cost in anchor_costs(env, size, seconds).items():
                rows.setdefault(name, {})[size] = cost
            for name, script in SCREENS:
                if SCREEN_FILTER and SCREEN_FILTER not in name:
                    continue
                rows.setdefault(name, {})[size] = beside_bare_window(
                    env, size, lambda: screen_cost(env, script, seconds))
    print(f"\nWhile the player does nothing ({seconds} s; CPU in % of one core; own memory is "
          "the PSS less that of a bare window running beside it, and in brackets the private "
          "pages less the bare window's, which other processes do not move):")
    sizes = list(DISPLAYS)
    print(f"| screen | {' | '.join(f'{s}: CPU, own memory' for s in sizes)} |")
    print(f"|---|{'---|' * len(sizes)}")
    for name, by_size in rows.items():
        cells = []
        for size in sizes:
            cost = by_size[size]
            cells.append("not reached" if cost is None else
                         f"{cost[0]:.1f} %, {cost[1] / 1024:.1f} MiB ({cost[2] / 1024:.1f})")
        print(f"| {name} | {' | '.join(cells)} |")


def window_visible(env, name):
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--class", name], env=env,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0


def start_times(runs):
    ours, theirs = [], []
    with Display(DISPLAYS["540 x 960"]) as display:
        env = dict(os.environ, DISPLAY=display.name, SDL_AUDIODRIVER="dummy")
        for _ in range(runs):
            with tempfile.TemporaryDirectory() as data_dir:
                start = time.monotonic()
                process = subprocess.Popen([GAME, "--data-dir", data_dir], env=env, text=True,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
                if wait_for_line(process, "Loading done"):
                    ours.append(time.monotonic() - start)
                stop(process)
            if OTHER_GAME and os.path.exists(OTHER_GAME):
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

    print(f"\nstart to \"Loading done\" (540 x 960): {summary(ours)}")
    if theirs:
        print(f"GNOME Sudoku's first window: {summary(theirs)}")


def frame_benchmarks():
    with Display(DISPLAYS["1080 x 1920"]) as display:
        env = dict(os.environ, DISPLAY=display.name, SDL_AUDIODRIVER="dummy")
        print("\nFrames in a window of 1080 x 1920 (CPU of the whole process per frame):")
        subprocess.run([BENCH, "--benchmark_filter=BM_Window"], env=env,
                       stderr=subprocess.DEVNULL)


def main():
    global BUILD, GAME, BENCH, SCREEN_FILTER, OTHER_GAME
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runs", type=int, default=7, help="start-up runs of each game")
    parser.add_argument("--seconds", type=float, default=20, help="idle time measured a screen")
    parser.add_argument("--build", default=os.path.join(ROOT, "build"), help="the build folder")
    parser.add_argument("--only", choices=("screens", "start", "frames"), help="one part only")
    parser.add_argument("--screen", help="only the screens whose name holds this")
    parser.add_argument("--other-game", default=OTHER_GAME,
                        help="the other game measured beside ours; empty for none")
    arguments = parser.parse_args()
    SCREEN_FILTER = arguments.screen
    OTHER_GAME = arguments.other_game
    BUILD = arguments.build
    GAME = os.path.join(BUILD, "emoji-trio")
    BENCH = os.path.join(BUILD, "emoji-trio-bench")
    for needed in ("Xvfb", "xdotool"):
        if not shutil.which(needed):
            sys.exit(f"window_cost: {needed} is missing (apt-get install xvfb xdotool)")
    if arguments.only in (None, "screens"):
        screen_costs(arguments.seconds)
    if arguments.only in (None, "start"):
        start_times(arguments.runs)
    if arguments.only in (None, "frames"):
        frame_benchmarks()


if __name__ == "__main__":
    main()
