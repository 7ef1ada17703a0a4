#!/usr/bin/env python3
"""Start-up and idle benchmark of the window game, against a bare SDL2 program built from the
same tree (bench/bare/BareWindow.cpp), on a virtual display of 1080 x 1920 with the software
renderer. Runs alternate between the two programs so a busy machine weighs on both alike. The
display does not reset when its last client leaves, as a desktop's display never does: otherwise
each program starts while the display is still resetting after the other one's exit (it
recompiles its keymap), and pays for that instead of for its own start. The game spares the X11
input method the compose table (it takes no typed text), which a bare SDL2 program loads; so
the bare program also runs a second time without it, for a like-for-like figure.

  first frame   from starting the process to its "First frame" log line (loading included),
                and the CPU time of a run that closes after it; and from its window (the
                "Window :" line, logged once the renderer is ready) to the first frame
  peak memory   the process's peak resident set up to a moment after its first frame (and, once,
                over the whole idle run below), read from
                /proc (the rusage figure of a child also counts this script's own memory,
                which the child had until it started the program)
  idle CPU      over a stretch of seconds: the game showing its start cover, and the game
                showing the board after a tap (once the interstitial the tap asks for has
                closed or been held back by the cap); the virtual display's own CPU beside it
  full repaint  the CPU time of the game's main thread over a window resize to each of three
                sizes from a size a few pixels off (a new surface as large as the one freed,
                the whole window painted and pushed): the first such resize, whose texts are
                all rendered anew, and the median of several, which find their texts cached;
                beside it the bare program's, which only fills its new surface and pushes it
  whole game    the peak resident memory of the window game over one game played to its end
                by clicks on the columns, at its opening size and at 540 x 960

The bare program opens its window at the game's size. With --before, another build's game starts
in turn with this one's in every run, for start-up figures of the two that one machine's drift
from minute to minute does not tell apart (runs of one build minutes apart differ by a tenth).
Usage: bench/startup.py [--build build] [--before BUILD] [--runs 11] [--idle-seconds 30]
[--settle 1] [--repaints 7]
Needs Xvfb and xdotool (scripts/install-deps.sh bench).
"""
import argparse
import contextlib
import datetime
import json
import os
import shutil
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import threading
import time

SCREEN = (1080, 1920)
LEAN_BARE = "bare, no compose"  # the bare program without the compose table, as the game runs
BEFORE = "game before"  # the game of the build --before names
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def start_display(number):
    """A virtual display, ready to take clients, that does not reset between them."""
    socket = f"/tmp/.X11-unix/X{number}"
    server = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24", "-nolisten", "tcp",
                               "-noreset"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(200):
        if os.path.exists(socket):
            return server
        time.sleep(0.025)
    server.kill()
    sys.exit(f"Xvfb :{number} did not start")


def launch(command, env, window=None):
    """Starts a program and waits for its first frame; (process, seconds to the first frame).
    `window`, a dict, gets the seconds from its window to its first frame and the window's size."""
    start = time.monotonic()
    opened = None
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    for line in process.stderr:
        if "Window : " in line and opened is None:
            opened = time.monotonic()
            if window is not None:
                window["size"] = line.split("Window : ", 1)[1].split()[0]
        if "First frame" in line:
            now = time.monotonic()
            if window is not None and opened is not None:
                window["seconds"] = now - opened
            return process, now - start
    process.wait()
    sys.exit(f"{command[0]} ended without a first frame (status {process.returncode})")


# Log lines of an interstitial answered: closed, whichever network showed it, or held back by
# the cap (which refuses the one TAP TO PLAY asks for: it is no break in play).
INTERSTITIAL_DONE = ("HandleAdClosed event received", "OnUnityAdsDid Finish", "Interstitial ad did close.",
                     "Interstitial capped", "Interstitial refused")


class LogWatcher:
    """Reads a running program's log on a thread of its own (so the pipe never fills) and
    waits for lines."""

    def __init__(self, stream):
        self._lines = []
        self._changed = threading.Condition()
        self._thread = threading.Thread(target=self._read, args=(stream,), daemon=True)
        self._thread.start()

    def _read(self, stream):
        for line in stream:
            with self._changed:
                self._lines.append(line)
                self._changed.notify_all()

    def mark(self):
        """A point in the log, for wait_for to look only past it."""
        with self._changed:
            return len(self._lines)

    def wait_for(self, texts, seconds, since=0):
        """Whether a line holding one of `texts` arrived (past the mark `since`) within `seconds`."""
        deadline = time.monotonic() + seconds
        with self._changed:
            while not any(text in line for line in self._lines[since:] for text in texts):
                left = deadline - time.monotonic()
                if left <= 0:
                    return False
                self._changed.wait(left)
            return True


def first_frame_and_cpu(command, env, window=None):
    """One run that closes after its first frame: (seconds to it, CPU seconds of the whole run,
    which a busy machine disturbs less than the wall clock)."""
    process, seconds = launch(command, env, window)
    process.stderr.read()
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"{command[0]} failed with status {process.returncode}")
    return seconds, usage.ru_utime + usage.ru_stime


def peak_so_far(pid):
    """The peak resident MiB of a running process."""
    with open(f"/proc/{pid}/status") as status:
        return next(int(line.split()[1]) for line in status if line.startswith("VmHWM")) / 1024


def peak_after_first_frame(command, env, settle=0.25):
    """The peak resident MiB of a run, `settle` seconds after its first frame."""
    process, _ = launch(command, env)
    time.sleep(settle)
    peak = peak_so_far(process.pid)
    process.terminate()
    process.communicate()
    return peak


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS  # utime, stime


def main_thread_switches(pid):
    """How often the program's main thread has gone to sleep so far."""
    with open(f"/proc/{pid}/task/{pid}/status") as status:
        for line in status:
            if line.startswith("voluntary_ctxt_switches"):
                return int(line.split()[1])
    return 0


def idle_cpu(process, server, seconds):
    """Over `seconds` of rest: the share of one core the program and the display used, and
    the program's wake-ups a second."""
    game, display, wakes = cpu_seconds(process.pid), cpu_seconds(server.pid), main_thread_switches(process.pid)
    start = time.monotonic()
    time.sleep(seconds)
    wall = time.monotonic() - start
    return ((cpu_seconds(process.pid) - game) / wall, (cpu_seconds(server.pid) - display) / wall,
            (main_thread_switches(process.pid) - wakes) / wall)


def main_thread_seconds(pid):
    """CPU time of the program's main thread so far, to the nanosecond (the scheduler's count)."""
    with open(f"/proc/{pid}/task/{pid}/schedstat") as stat:
        return int(stat.read().split()[0]) / 1e9


def window_of(pid, env):
    for _ in range(100):
        found = subprocess.run(["xdotool", "search", "--pid", str(pid)], env=env, capture_output=True, text=True)
        ids = found.stdout.split()
        if ids:
            return ids[-1]
        time.sleep(0.05)
    sys.exit("no window found for the game")


def repaint_cpu(process, env, sizes, rounds, settle=0.4):
    """Per size, the main thread's CPU seconds over a resize to it from a size a few pixels off,
    so that the surface freed is about as large as the new one: (the first, the median)."""
    window = window_of(process.pid, env)

    def resize(size):
        subprocess.run(["xdotool", "windowsize", window, str(size[0]), str(size[1])], env=env, check=True)
        time.sleep(settle)

    costs = {size: [] for size in sizes}
    for _ in range(rounds):
        for size in sizes:
            resize((size[0] - 6, size[1] - 10))
            before = main_thread_seconds(process.pid)
            resize(size)
            costs[size].append(main_thread_seconds(process.pid) - before)
    return {size: (values[0], statistics.median(values)) for size, values in costs.items()}


def board_columns(game):
    """The canvas centres of the board's five columns, from a headless run's dump."""
    with tempfile.TemporaryDirectory(prefix="tumblor-bench-") as folder:
        dump = subprocess.run([game, "--headless", "--script", "-", "--data-dir", folder], check=True, text=True,
                              input="frames 2\ndump -\n", capture_output=True).stdout
    rect = json.loads(dump)["boardRect"]
    return [(rect["x"] + (i + 0.5) * rect["width"] / 5, rect["y"] + rect["height"] / 2) for i in range(5)]


def canvas_to_window(point, size):
    """A canvas point (origin bottom-left, 1080 x 1920) in a letterboxed window of `size`."""
    scale = min(size[0] / 1080, size[1] / 1920)
    left, top = (size[0] - 1080 * scale) / 2, (size[1] - 1920 * scale) / 2
    return round(left + point[0] * scale), round(top + (1920 - point[1]) * scale)


def whole_game_peak(process, log, env, columns, size, seconds=240):
    """Plays the running game to its end by clicking the columns in turn; its peak resident MiB
    (None if the game did not end within `seconds`)."""
    window = window_of(process.pid, env)
    deadline = time.monotonic() + seconds
    turn = 0
    while time.monotonic() < deadline:
        x, y = canvas_to_window(columns[turn % len(columns)], size)
        subprocess.run(["xdotool", "mousemove", "--window", window, str(x), str(y), "click", "1"], env=env, check=True)
        turn += 1
        if log.wait_for(("OnGameOver",), 0.35):
            return peak_so_far(process.pid)
    return None


def tap_to_play(process, log, env, size):
    """Taps the middle of the running game's window (TAP TO PLAY) and waits for the interstitial
    the tap asks for to be answered, so what follows measures the board."""
    since = log.mark()
    window = window_of(process.pid, env)
    subprocess.run(["xdotool", "mousemove", "--window", window, str(size[0] // 2), str(size[1] // 2), "click", "1"],
                   env=env, check=True)
    if not log.wait_for(INTERSTITIAL_DONE, 30, since):
        print("warning: the tap's interstitial was neither closed nor capped within 30 s", file=sys.stderr)


def play_whole_game(game, env, columns, size, settle):
    """A fresh start in a window of `size`, played to its end; its peak resident MiB (None if
    the game did not end)."""
    data = prepare_data_dir(game, size)
    try:
        opened = {}
        process, _ = launch(game_command_in(game, data), env, opened)
        if opened.get("size") != f"{size[0]}x{size[1]}":
            print(f"warning: the window opened at {opened.get('size')}, not {size[0]}x{size[1]}", file=sys.stderr)
        log = LogWatcher(process.stderr)
        tap_to_play(process, log, env, size)
        time.sleep(settle)
        peak = whole_game_peak(process, log, env, columns, size)
        process.terminate()
        process.wait()
        return peak
    finally:
        shutil.rmtree(data, ignore_errors=True)


def game_command_in(game, data):
    """The window game on the software renderer, with its data in `data` and a fixed seed."""
    return [game, "--renderer", "software", "--data-dir", data, "--seed", "1"]


def prepare_data_dir(game, window=None):
    """A data folder where today's daily reward is already claimed, so no dialog covers the
    board, and where the network clock has no server, so the game sends nothing off this machine.
    `window`, a (width, height), is stored as the window's last size, centred on the display."""
    folder = tempfile.mkdtemp(prefix="tumblor-bench-")
    today = datetime.date.today().strftime("%d/%m/%y")
    script = f"set REWARDTIME string {today}\n"
    if window:
        place = ((SCREEN[0] - window[0]) // 2, (SCREEN[1] - window[1]) // 2) + tuple(window)
        script += "".join(f"set Window{key} int {value}\n" for key, value in zip(("X", "Y", "Width", "Height"), place))
    subprocess.run([game, "--headless", "--script", "-", "--data-dir", folder], check=True, text=True,
                   input=script + "frames 1\n", stdout=subprocess.DEVNULL)
    # Closed before the game starts: the game holds its store exclusively.
    with contextlib.closing(sqlite3.connect(os.path.join(folder, "settings.db"))) as settings, settings:
        settings.execute("INSERT INTO settings(key, value) VALUES('NtpServer', '') "
                         "ON CONFLICT(key) DO UPDATE SET value = excluded.value")
    return folder


def median_line(name, values, unit, scale=1.0):
    shown = [v * scale for v in values]
    return f"{name:<34} median {statistics.median(shown):8.1f} {unit}  (min {min(shown):.1f}, max {max(shown):.1f})"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build", help="the build folder holding tumblor and tumblor_bare_window")
    parser.add_argument("--runs", type=int, default=11, help="start-up runs of each program")
    parser.add_argument("--idle-seconds", type=float, default=30, help="length of each idle measurement")
    parser.add_argument("--settle", type=float, default=1, help="seconds after the first frame before idle is measured")
    parser.add_argument("--display", type=int, default=97, help="number of the virtual display")
    parser.add_argument("--repaints", type=int, default=7, help="resizes to each size for the full repaint")
    parser.add_argument("--before", help="a build folder whose game starts in turn with this one's (start-up only)")
    args = parser.parse_args()

    game = os.path.join(args.build, "tumblor")
    bare = os.path.join(args.build, "tumblor_bare_window")
    before = os.path.join(args.before, "tumblor") if args.before else None
    for program in (game, bare) + ((before,) if before else ()):
        if not os.access(program, os.X_OK):
            sys.exit(f"{program} is missing: build first (make build)")
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is missing: scripts/install-deps.sh bench")

    server = start_display(args.display)
    env = dict(os.environ, DISPLAY=f":{args.display}", SDL_AUDIODRIVER="dummy")
    data = prepare_data_dir(game)
    before_data = prepare_data_dir(before) if before else None
    try:
        game_command = game_command_in(game, data)
        # The game's window size, for the bare program to open the same.
        opened = {}
        first_frame_and_cpu(game_command + ["--frames", "1"], env, opened)
        bare_command = [bare, "--size", opened["size"]]
        window_size = tuple(int(v) for v in opened["size"].split("x"))

        programs = [("bare", bare_command, env), (LEAN_BARE, bare_command, dict(env, XCOMPOSEFILE="/dev/null")),
                    ("game", game_command, env)]
        if before:
            before_command = game_command_in(before, before_data)
            # Its first start keeps the window's place, as the game's first one did.
            first_frame_and_cpu(before_command + ["--frames", "1"], env)
            programs.append((BEFORE, before_command, env))
        frames = {name: [] for name, _, _ in programs}
        mapped = {name: [] for name, _, _ in programs}
        peaks = {name: [] for name, _, _ in programs}
        cpus = {name: [] for name, _, _ in programs}
        for run in range(args.runs):
            # Every other run in the opposite order, so that no program always follows another.
            for name, command, environment in programs if run % 2 == 0 else programs[::-1]:
                window = {}
                seconds, cpu = first_frame_and_cpu(command + ["--frames", "1"], environment, window)
                frames[name].append(seconds)
                mapped[name].append(window["seconds"])
                cpus[name].append(cpu)
                peaks[name].append(peak_after_first_frame(command, environment))

        process, _ = launch(game_command, env)
        log = LogWatcher(process.stderr)
        time.sleep(args.settle)
        cover = idle_cpu(process, server, args.idle_seconds)
        tap_to_play(process, log, env, window_size)
        time.sleep(args.settle)
        board = idle_cpu(process, server, args.idle_seconds)
        session_peak = peak_so_far(process.pid)
        repaint_sizes = ((540, 960), (1080, 1920), (2160, 3840))
        repaints = repaint_cpu(process, env, repaint_sizes, args.repaints)
        process.terminate()
        process.wait()
        process, _ = launch(bare_command, env)
        bare_repaints = repaint_cpu(process, env, repaint_sizes, args.repaints)
        process.terminate()
        process.wait()

        # Fresh starts, each played to its end: at the opening size, and at the size the window
        # opened at before it suited the display.
        columns = board_columns(game)
        game_peaks = {size: play_whole_game(game, env, columns, size, args.settle)
                      for size in (window_size, (540, 960))}
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(data, ignore_errors=True)
        if before_data:
            shutil.rmtree(before_data, ignore_errors=True)

    print(f"{args.runs} runs each, software renderer, {SCREEN[0]}x{SCREEN[1]} virtual display,"
          f" windows {opened['size']}")
    for name in frames:
        print(median_line(f"first frame, {name}", frames[name], "ms", 1000))
        print(median_line(f"window to first frame, {name}", mapped[name], "ms", 1000))
        print(median_line(f"peak memory, {name}", peaks[name], "MiB"))
        print(median_line(f"CPU of the run, {name}", cpus[name], "ms", 1000))
    for name, values in (("first frame", frames), ("window to first frame", mapped), ("peak memory", peaks),
                         ("CPU of the run", cpus)):
        for yardstick in ("bare", LEAN_BARE) + ((BEFORE,) if before else ()):
            ratio = statistics.median(values["game"]) / statistics.median(values[yardstick])
            print(f"{name}, game / {yardstick}  {ratio:.2f}")
    for name, (own, display, wakes) in (("start cover", cover), ("board", board)):
        print(f"idle CPU, {name:<12} {own * 100:6.2f} % of a core  (display {display * 100:.2f} %),"
              f" {wakes:.1f} wake-ups a second, over {args.idle_seconds:g} s")
    print(f"peak memory, game, over the idle run (cover, tap, ad, board)  {session_peak:.1f} MiB")
    for program, costs in (("game", repaints), ("bare", bare_repaints)):
        for (width, height), (first, seconds) in costs.items():
            print(f"full repaint CPU, {program}, {width}x{height}  {seconds * 1000:7.2f} ms"
                  f"  ({seconds * 1e9 / (width * height):.2f} ns a pixel)  median of {args.repaints};"
                  f" the first {first * 1000:.2f} ms")
    (w0, h0), (w1, h1) = repaint_sizes[0], repaint_sizes[-1]
    for program, costs, kinds in (("game", repaints, (("median", 1), ("first", 0))), ("bare", bare_repaints, (("median", 1),))):
        for name, which in kinds:
            low, high = costs[repaint_sizes[0]][which], costs[repaint_sizes[-1]][which]
            slope = (high - low) / (w1 * h1 - w0 * h0)
            print(f"full repaint, {program}, {name}: {slope * 1e9:.2f} ns a pixel above a fixed"
                  f" {(low - slope * w0 * h0) * 1000:.2f} ms")
    for width, height in repaint_sizes:
        ratio = repaints[(width, height)][1] / bare_repaints[(width, height)][1]
        print(f"full repaint, game / bare, {width}x{height}  {ratio:.2f}")
    for (width, height), peak in game_peaks.items():
        print(f"peak memory, game, over one whole game in a {width}x{height} window  " +
              (f"{peak:.1f} MiB" if peak is not None else "(the game did not end)"))


if __name__ == "__main__":
    main()
