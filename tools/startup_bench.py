#!/usr/bin/env python3
"""Launch to the title's first frame: starts the game N times in each way it starts (headless, and in a
real window under Xvfb; Mesa's rasteriser with its default threads and with LP_NUM_THREADS=2) and prints
median, 90th percentile and worst. The game itself reports the time from its process start to the frame
(--startup-time); the tool also times from just before the launch to reading that report, as a check.
Runs are interleaved (mode after mode, and build after build with --against), so a busy machine
weighs on every column alike.

  tools/startup_bench.py [--runs 30] [--game build/release/desktop/care-game] [--against OTHER_GAME]
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

import xvfb_display

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
REPORT = re.compile(r"startup_ms (-?[\d.]+) scene (\S+)")


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def start_xvfb():
    started = xvfb_display.start("1280x1100x24", range(90 + os.getpid() % 50, 200))
    if not started:
        sys.exit("startup_bench: Xvfb did not start")
    return started


def launch(game, args, env):
    """(the game's own figure, the launcher's figure, scene) in ms; None when the run failed."""
    begin = time.monotonic()
    proc = subprocess.Popen([game, "--startup-time", "-", *args], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, env=env, text=True)
    line = proc.stdout.readline()
    seen = (time.monotonic() - begin) * 1000
    proc.stdout.read()
    proc.wait()
    match = REPORT.search(line)
    if proc.returncode != 0 or not match:
        print(f"startup_bench: {game} {' '.join(args)} failed (exit {proc.returncode}): {line.strip()!r}",
              file=sys.stderr)
        return None
    return float(match.group(1)), seen, match.group(2)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=30)
    parser.add_argument("--game", default=os.path.join(HERE, "build/release/desktop/care-game"))
    parser.add_argument("--against", help="a second build, run interleaved with the first")
    parser.add_argument("--headless-only", action="store_true", help="no window runs (no Xvfb needed)")
    options = parser.parse_args()
    games = [options.game] + ([options.against] if options.against else [])
    for game in games:
        if not os.access(game, os.X_OK):
            sys.exit(f"startup_bench: no program at {game}")

    xvfb, display = (None, None) if options.headless_only else start_xvfb()
    work = tempfile.TemporaryDirectory(prefix="startup-bench.")
    try:
        modes = []
        for threads in (None, "2"):
            modes.append(("headless", threads, ["--headless", "--mute"]))
            if display:
                modes.append(("window", threads, []))
        results = {}
        scenes = set()
        for run in range(options.runs):
            for gi, game in enumerate(games):
                for name, threads, extra in modes:
                    env = dict(os.environ)
                    env.pop("LP_NUM_THREADS", None)
                    if threads:
                        env["LP_NUM_THREADS"] = threads
                    if display:
                        env["DISPLAY"] = display
                    # One settings file per build: the first launch writes it, the rest read it.
                    settings = os.path.join(work.name, f"settings{gi}")
                    args = extra + ["--assets", os.path.join(HERE, "assets/gen"), "--settings", settings]
                    got = launch(game, args, env)
                    if got:
                        results.setdefault((gi, name, threads), []).append(got)
                        scenes.add(got[2])

        cpu = next((l.split(":", 1)[1].strip() for l in open("/proc/cpuinfo") if l.startswith("model name")), "?")
        print(f"{os.cpu_count()} cores  {cpu}  load {os.getloadavg()[0]:.1f}  first frame of: {', '.join(sorted(scenes))}")
        print(f"{'build':<6} {'mode':<9} {'LP_NUM_THREADS':<15} {'runs':>4} | {'median':>7} {'p90':>7} {'worst':>7}"
              f" | {'launcher median':>15}   (ms)")
        for (gi, name, threads), rows in sorted(results.items(), key=lambda kv: (kv[0][1], kv[0][2] or "", kv[0][0])):
            own = [r[0] for r in rows]
            seen = [r[1] for r in rows]
            print(f"{'ab'[gi]:<6} {name:<9} {threads or 'default':<15} {len(rows):>4} | {statistics.median(own):7.1f}"
                  f" {percentile(own, 0.9):7.1f} {max(own):7.1f} | {statistics.median(seen):15.1f}")
        if options.against:
            print(f"a = {games[0]}\nb = {games[1]}")
        failed = options.runs * len(modes) * len(games) - sum(len(v) for v in results.values())
        if failed:
            print(f"{failed} launches failed (see above)")
        return 1 if failed else 0
    finally:
        if xvfb:
            xvfb_display.stop(xvfb)
        work.cleanup()


if __name__ == "__main__":
    sys.exit(main())
