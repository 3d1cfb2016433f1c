#!/usr/bin/env python3
"""Plays walkthroughs in a real window (under its own Xvfb) and checks that what the window shows is
the headless whole frame of the same moment, pixel for pixel (within one level on a hundredth of the
lit pixels, as the render tests allow).

The window run is lock-stepped (care-game --lockstep: fixed 1/60 s frames, the same input at the same
frame); at each screenshot the game holds, the window is read back with xwd, and then something may
happen to the window before the game goes on (--disturb, in turn at each shot):
  bounce      resized away and back before the next frame (the window image made anew at its old size)
  resize      resized away, and back three frames later (frames drawn at the other size between)
  hide        unmapped and mapped again (the game goes to the background and comes back)
  expose      another window mapped over it and taken away again
  minimise    minimised and brought back (needs --wm: a window manager on the display)
  focus       another window takes the focus, then this one again (needs --wm)
  fullscreen  F11, and F11 again three frames later (needs --wm)
Going to the background cancels touches, so hide and minimise come only while no scripted finger is
down (else a bounce). Extra screenshots every --every seconds give many steps to compare.

  tools/window_check.py [--game BIN] [--disturb all|none|a,b] [--every S] [--out DIR] [SCRIPT ...]
Prints one line a script and the failing shots; exit status 1 on any difference. Needs Xvfb, xwd and
xlogo (x11-apps), xdotool and xwininfo (x11-utils).
"""
import argparse
import concurrent.futures
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import time

import xvfb_display

HERE = pathlib.Path(__file__).resolve().parent.parent
DISTURBANCES = ["bounce", "resize", "hide", "expose"]
# Without a window manager SDL loses track of the window's size on leaving full screen.
NEEDS_WM = ["minimise", "focus", "fullscreen"]
TWO_STEP = ("resize", "fullscreen")
WINDOW = (768, 1024)
# The game's window is 0.85 of the screen's height: this screen gives exactly the design size.
SCREEN = "1000x1205x24"
NEXT_SECONDS = 3 / 60


def held_fingers(lines):
    """[(time, fingers down after the events at that time)] of a script's touch lines."""
    down, out = set(), []
    for line in lines:
        parts = line.split("#")[0].split()
        if len(parts) >= 4 and parts[1] in ("down", "up"):
            finger = parts[4] if len(parts) > 4 else "0"
            (down.add if parts[1] == "down" else down.discard)(finger)
            out.append((float(parts[0]), len(down)))
    return out


def fingers_at(timeline, t):
    held = 0
    for at, n in timeline:
        if at > t + 1e-9:
            break
        held = n
    return held


def with_shots(script, every, target):
    """The script with a screenshot every `every` seconds added (sorted in by time), each with a
    second one three frames later: the window is disturbed at the first, and the second shows the
    frames just after (or, after a resize, is where the window is put back)."""
    lines = script.read_text().splitlines()
    timed = []
    end = 0.0
    for i, line in enumerate(lines):
        m = re.match(r"\s*([0-9.]+)\s", line)
        if m:
            timed.append((float(m.group(1)), 0, i, line))
            end = max(end, float(m.group(1)))
    if every > 0:
        t, k = every, 0
        while t + NEXT_SECONDS < end:
            timed.append((t, 1, k, f"{t:.3f} screenshot ws_{k:04d}.png"))
            timed.append((t + NEXT_SECONDS, 1, k, f"{t + NEXT_SECONDS:.3f} screenshot ws_{k:04d}_next.png"))
            t, k = round(t + every, 6), k + 1
    timed.sort()
    target.write_text("\n".join(line for _, _, _, line in timed) + "\n")
    return [line for _, _, _, line in timed]


def start_xvfb():
    started = xvfb_display.start(SCREEN, range(60, 160))
    if not started:
        sys.exit("window_check: no Xvfb display could be started")
    return started


def x(env, *args, check=True):
    r = subprocess.run(list(args), env=env, capture_output=True, text=True)
    if check and r.returncode != 0:
        raise RuntimeError(f"{' '.join(args)}: {r.stderr.strip()}")
    return r.stdout


def window_size(env, wid):
    info = x(env, "xwininfo", "-id", wid)
    w = int(re.search(r"Width: (\d+)", info).group(1))
    h = int(re.search(r"Height: (\d+)", info).group(1))
    return w, h


def wait_size(env, wid, size):
    for _ in range(200):
        if window_size(env, wid) == size:
            return True
        time.sleep(0.01)
    return False


def f11(env, wid):
    # Typed into the focused window (XTEST), as a person would: sent events are not taken by all.
    x(env, "xdotool", "windowactivate", "--sync", wid, check=False)
    x(env, "xdotool", "key", "F11")


def other_window(env, geometry):
    """Another program's window on the display (xlogo), once it shows: (process, window id or None)."""
    p = subprocess.Popen(["xlogo", "-geometry", geometry], env=env, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)
    for _ in range(100):
        found = x(env, "xdotool", "search", "--name", "xlogo", check=False).split()
        if found:
            return p, found[0]
        time.sleep(0.02)
    return p, None


def disturb(kind, env, wid):
    """Does `kind` to the window while the game holds."""
    if kind == "bounce":
        x(env, "xdotool", "windowsize", "--sync", wid, "600", "800")
        x(env, "xdotool", "windowsize", "--sync", wid, *map(str, WINDOW))
    elif kind == "resize":
        x(env, "xdotool", "windowsize", "--sync", wid, "500", "700")
    elif kind == "hide":
        x(env, "xdotool", "windowunmap", "--sync", wid)
        x(env, "xdotool", "windowmap", "--sync", wid)
    elif kind == "expose":
        cover, _ = other_window(env, "300x300+250+300")
        time.sleep(0.05)
        cover.kill()
        cover.wait()
    elif kind == "minimise":
        x(env, "xdotool", "windowminimize", "--sync", wid)
        x(env, "xdotool", "windowactivate", "--sync", wid)
    elif kind == "focus":
        other, other_id = other_window(env, "100x100+0+0")
        if other_id:
            x(env, "xdotool", "windowactivate", "--sync", other_id, check=False)
        x(env, "xdotool", "windowactivate", "--sync", wid)
        other.kill()
        other.wait()
    elif kind == "fullscreen":
        f11(env, wid)


def run_window(game, assets, script, lines, out, disturbances, log, wm):
    xvfb, display = start_xvfb()
    manager = None
    if wm:
        manager = subprocess.Popen([wm], env=dict(os.environ, DISPLAY=display),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.5)
    env = dict(os.environ, DISPLAY=display, LP_NUM_THREADS=os.environ.get("LP_NUM_THREADS", "2"),
               SDL_AUDIODRIVER="dummy")
    timeline = held_fingers(lines)
    done = []
    try:
        cmd = [game, "--lockstep", "--no-ads", "--mute", "--seed", "1", "--assets", assets, "--script", str(script),
               "--screenshot-dir", str(out / "target"), "--settings", str(out / "settings"),
               "--trace", str(out / "window.trace")]
        game_p = subprocess.Popen(cmd, env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=open(out / "window.stderr", "w"), text=True)
        wid, turn, last = None, 0, "-"
        (out / "window").mkdir(exist_ok=True)
        for line in game_p.stdout:
            if not line.startswith("shown "):
                continue
            path = pathlib.Path(line.split(None, 1)[1].strip())
            if wid is None:
                wid = x(env, "xdotool", "search", "--name", "MyGame").split()[0]
            if window_size(env, wid) != WINDOW and last not in TWO_STEP:
                log.append(f"{script.name}: {path.name}: the window is not {WINDOW}")
            dump = out / "window" / (path.stem + ".xwd")
            x(env, "xwd", "-silent", "-id", wid, "-out", str(dump))
            t = float(next(l for l in lines if l.endswith(" " + path.name)).split()[0])
            did = "-"
            if path.stem.endswith("_next"):
                if last in TWO_STEP:
                    # Back to the window's size; the shot itself was drawn at the other one.
                    if last == "resize":
                        x(env, "xdotool", "windowsize", "--sync", wid, *map(str, WINDOW))
                    else:
                        f11(env, wid)
                    did = "back"
                else:
                    done.append((path.name, dump, did))
            elif path.stem.startswith("ws_") and disturbances:
                did = disturbances[turn % len(disturbances)]
                turn += 1
                if did in ("hide", "minimise") and fingers_at(timeline, t):
                    did = "bounce"
                disturb(did, env, wid)
                done.append((path.name, dump, did))
            else:
                done.append((path.name, dump, did))
            last = did
            if did not in TWO_STEP + ("back",) and not wait_size(env, wid, WINDOW):
                log.append(f"{script.name}: the window did not come back to {WINDOW} after {did}")
            game_p.stdin.write("\n")
            game_p.stdin.flush()
        code = game_p.wait()
        if code != 0:
            log.append(f"{script.name}: window run ended with status {code} (see {out / 'window.stderr'})")
    finally:
        if manager:
            manager.kill()
            manager.wait()
        xvfb_display.stop(xvfb)
    return done


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("scripts", nargs="*", type=pathlib.Path)
    parser.add_argument("--game", default=str(HERE / "build/release/desktop/care-game"))
    parser.add_argument("--compare", default=str(HERE / "build/release/tools/window_check/window-compare"))
    parser.add_argument("--assets", default=str(HERE / "assets/gen"))
    parser.add_argument("--disturb", default="all", help="all, none, or a comma list of " + ", ".join(DISTURBANCES))
    parser.add_argument("--every", type=float, default=1.0, help="extra screenshots every S seconds (0: none)")
    parser.add_argument("--out", type=pathlib.Path, help="keep everything here (default: a temporary folder)")
    parser.add_argument("--wm", help="a window manager to run on the display (openbox): minimise, focus")
    parser.add_argument("-j", "--jobs", type=int, default=4)
    o = parser.parse_args()
    scripts = o.scripts or sorted(HERE.glob("tools/walkthrough*.txt"))
    every_kind = DISTURBANCES + (NEEDS_WM if o.wm else [])
    disturbances = [] if o.disturb == "none" else every_kind if o.disturb == "all" else o.disturb.split(",")
    for d in disturbances:
        if d not in every_kind:
            sys.exit(f"window_check: unknown disturbance {d}" + (" (it needs --wm)" if d in NEEDS_WM else ""))
    for tool in ["Xvfb", "xwd", "xdotool", "xwininfo", "xlogo"]:
        if not shutil.which(tool):
            sys.exit(f"window_check: {tool} is missing (x11-apps, x11-utils, xdotool, xvfb)")
    for binary in [o.game, o.compare]:
        if not os.access(binary, os.X_OK):
            sys.exit(f"window_check: no program at {binary} (build the release preset)")
    work = o.out or pathlib.Path(tempfile.mkdtemp(prefix="window_check."))
    work.mkdir(parents=True, exist_ok=True)
    log = []

    def one(script):
        out = work / script.stem
        shutil.rmtree(out, ignore_errors=True)
        out.mkdir(parents=True)
        lines = with_shots(script, o.every, out / "script.txt")
        subprocess.run([o.game, "--headless", "--no-ads", "--mute", "--seed", "1", "--assets", o.assets,
                        "--script", str(out / "script.txt"), "--screenshot-dir", str(out / "headless"),
                        "--settings", str(out / "settings.headless"), "--trace", str(out / "headless.trace")],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        shots = run_window(o.game, o.assets, out / "script.txt", lines, out, disturbances, log, o.wm)
        pairs = []
        for name, dump, _ in shots:
            pairs += [str(out / "headless" / name), str(dump)]
            pairs += [str(out / "headless" / name), str(out / "target" / name)]
        r = subprocess.run([o.compare, "--diff", str(out / "diff")] + pairs, capture_output=True, text=True)
        bad = [l for l in r.stdout.splitlines() if "same" not in l]
        after = {str(dump): did for _, dump, did in shots}
        return script.name, len(shots), bad, after, shots

    failed = False
    with concurrent.futures.ThreadPoolExecutor(o.jobs) as pool:
        for name, count, bad, after, shots in pool.map(one, scripts):
            print(f"{name}: {count} shots, {len(bad)} differ")
            order = [str(d) for _, d, _ in shots]
            for line in bad:
                failed = True
                dump = line.split(":")[0]
                before = ""
                if dump in order and order.index(dump) > 0:
                    before = f" (after {after[order[order.index(dump) - 1]]})"
                print("  " + line + before)
    for line in log:
        failed = True
        print(line)
    print(f"window_check: {'DIFFERENCES' if failed else 'all shots match'}; files in {work}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
