#!/usr/bin/env python3
"""The game in a real window (under its own Xvfb) through real X input: a press held while the window
goes away, released out of sight, and the next press after it comes back (it must reach the game); the
loop at rest while the window is away (it must not spin); and the level after its interstitial ad,
which must not start the music under the ad.
    window_input_check.py GAME ASSETS"""
import os
import pathlib
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
from window_check import start_xvfb, x  # noqa: E402
from xvfb_display import stop  # noqa: E402

# Play on the title, in window pixels (the window is the design size).
PLAY = (412, 1024 - 516)
TITLE = (384, 150)  # nothing to press there
# A hidden window's loop waits for events; spinning, it took four cores here.
MAX_HIDDEN_CPU_SHARE = 0.2


def cpu_seconds(pid):
    fields = pathlib.Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def touches(trace):
    return [line.split()[2] for line in trace.read_text().splitlines() if line.split()[1:2] == ["touch"]]


def launch(game, assets, env, work, *extra):
    """The game's process, its trace file and its window id, once the window shows."""
    trace = pathlib.Path(work) / f"trace{len(list(pathlib.Path(work).glob('trace*')))}.txt"
    log = pathlib.Path(work) / "game.log"
    with open(log, "w") as err:
        p = subprocess.Popen([game, "--seed", "1", "--assets", assets, "--settings", os.path.join(work, "settings"),
                              "--trace", str(trace), *extra], env=env, stdout=subprocess.DEVNULL, stderr=err)
    for _ in range(200):
        wid = x(env, "xdotool", "search", "--name", "MyGame", check=False).split()
        if wid:
            time.sleep(0.5)
            return p, trace, wid[0]
        if p.poll() is not None:
            break
        time.sleep(0.05)
    p.kill()
    p.wait()
    raise RuntimeError(f"no window (game exit {p.returncode}); its log ends: {log.read_text()[-2000:]}")


def lost_release(game, assets, env, work):
    """A press held while the window goes away, released out of sight; the loop at rest meanwhile; and
    the tap after the window is back."""
    failures = []
    p, trace, wid = launch(game, assets, env, work, "--no-ads", "--mute")
    try:
        # Press, and the window goes away under the finger; the release happens out of sight.
        x(env, "xdotool", "mousemove", "--window", wid, *map(str, TITLE), "mousedown", "1")
        time.sleep(0.2)
        x(env, "xdotool", "windowunmap", "--sync", wid)
        x(env, "xdotool", "mouseup", "1")
        time.sleep(0.3)
        before = cpu_seconds(p.pid)
        time.sleep(1.0)
        share = cpu_seconds(p.pid) - before
        if share > MAX_HIDDEN_CPU_SHARE:
            failures.append(f"the hidden window's loop used {share:.2f} s of CPU in a second")
        x(env, "xdotool", "windowmap", "--sync", wid)
        time.sleep(0.3)
        # Back, a tap that moves a little, then a still one.
        x(env, "xdotool", "mousemove", "--window", wid, str(PLAY[0] - 5), str(PLAY[1]), "mousedown", "1")
        time.sleep(0.1)
        x(env, "xdotool", "mousemove", "--window", wid, *map(str, PLAY), "mouseup", "1")
        time.sleep(0.5)
    finally:
        p.terminate()
        p.wait()
    got = touches(trace)
    # The first press, then the tap after coming back (down and up; the lost release never shows).
    if got.count("down") != 2 or got[-1] != "up":
        failures.append(f"touches traced: {' '.join(got)} (the tap after coming back is lost)")
    return failures


def music_under_the_ad(game, assets, env, work):
    """Play, level 1, its interstitial, tapped away once it lets itself be (after 3 s): lock-stepped
    and scripted, so that a slow build plays the same frames."""
    script = pathlib.Path(work) / "ad.txt"
    script.write_text("1.5 down 412 516\n1.55 up 412 516\n5 down 197 139\n5.05 up 197 139\n"
                      "9 down 384 512\n9.05 up 384 512\n10 quit\n")
    trace = pathlib.Path(work) / "ad.trace"
    subprocess.run([game, "--lockstep", "--mute", "--seed", "1", "--assets", assets, "--script", str(script),
                    "--settings", os.path.join(work, "ad.settings"), "--trace", str(trace)],
                   env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120, check=False)
    lines = trace.read_text().splitlines()
    shown = [i for i, line in enumerate(lines) if "ad showInterstitialAds" in line]
    if not shown:
        return ["no interstitial was shown"]
    under = []
    for line in lines[shown[0]:]:
        if "music resume" in line:
            break
        under.append(line)
    failures = []
    if not any("music pause" in line for line in under):
        failures.append("the music was not paused under the interstitial")
    if any("music play" in line for line in under):
        failures.append("the music started again under the interstitial: " + " | ".join(under))
    if "scene CheckUp_View" not in trace.read_text():
        failures.append("level 1 did not open after the interstitial")
    return failures


def main():
    game, assets = sys.argv[1], sys.argv[2]
    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    failures = []
    try:
        with tempfile.TemporaryDirectory() as work:
            failures += lost_release(game, assets, env, work)
            failures += music_under_the_ad(game, assets, env, work)
    except RuntimeError as e:
        failures.append(str(e))
    finally:
        stop(xvfb)
    for f in failures:
        print("window_input_check: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
