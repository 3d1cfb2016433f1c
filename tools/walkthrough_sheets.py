#!/usr/bin/env python3
"""Review sheets of the walkthroughs: each script replayed headless with the hit boxes drawn and a
frame taken at every step (each touch going down, and the last move of a drag before it lifts),
laid out one sheet per script with the finger marked on each frame.

  walkthrough_sheets.py --game build/debug/desktop/care-game [--assets assets/gen]
                        [--out build/walkthrough-sheets] [--only level4] [--frames-dir DIR]

A step is left out when it comes less than --min-gap seconds after the previous one (the bubble
game's rows of taps would otherwise fill a sheet on their own).
"""
from __future__ import annotations

import argparse
import glob
import os
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
W, H = 768, 1024
THUMB, COLS, LABEL_H = 0.3, 6, 34


def steps_of(lines: list[str], min_gap: float) -> list[tuple[float, str, float, float]]:
    """(time, what, x, y) of each step, from a script's down/move/up lines (first finger only), and
    the script's own screenshots (loading screens, popups, panels: x and y None)."""
    steps, last_move, last_t = [], None, -1e9
    for raw in lines:
        cells = raw.split("#", 1)[0].split()
        if len(cells) >= 3 and cells[1] == "screenshot":
            steps.append((float(cells[0]), cells[2][:-4], None, None))
            continue
        if len(cells) < 4 or cells[1] not in ("down", "move", "up"):
            continue
        if len(cells) > 4 and cells[4] != "0":
            continue
        t, kind, x, y = float(cells[0]), cells[1], float(cells[2]), float(cells[3])
        if kind == "down":
            last_move = None
            if t - last_t >= min_gap:
                steps.append((t, "down", x, y))
                last_t = t
        elif kind == "move":
            last_move = (t, x, y)
        elif kind == "up" and last_move is not None:
            mt, mx, my = last_move
            steps.append((mt, "drag", mx, my))
            last_t = mt
            last_move = None
    return steps


def with_screenshots(lines: list[str], steps) -> list[str]:
    """The script with a screenshot line right after each step's event (same time: it is taken
    once that event has been handled in its frame); the script's own screenshots become steps."""
    extra = [(t, f"{t:.3f} screenshot step_{i:03d}.png") for i, (t, *_rest) in enumerate(steps)]
    timed = []
    for no, raw in enumerate(lines):
        cells = raw.split("#", 1)[0].split()
        if not cells:
            continue
        if cells[1] == "screenshot":
            continue  # the script's own frames are not part of the sheet
        timed.append((float(cells[0]), 0, no, raw))
    timed += [(t, 1, i, line) for i, (t, line) in enumerate(extra)]
    timed.sort()
    return [line for *_k, line in timed]


def scenes_at(trace: str, steps) -> list[str]:
    """The scene running at each step's time, from the run's trace ("<time> scene <name>")."""
    starts = []
    for line in trace.splitlines():
        cells = line.split()
        if len(cells) == 3 and cells[1] == "scene":
            starts.append((float(cells[0]), cells[2]))
    names = []
    for t, *_rest in steps:
        name = ""
        for at, scene in starts:
            if at <= t + 1e-6:
                name = scene
        names.append(name)
    return names


def sheet_svg(title: str, frames_dir: str, steps, scenes=None) -> str:
    tw, th = W * THUMB, H * THUMB
    rows = max(1, (len(steps) + COLS - 1) // COLS)
    w, h = COLS * (tw + 8) + 8, 50 + rows * (th + LABEL_H + 8)
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w:.0f}" height="{h:.0f}">',
             f'<rect width="{w:.0f}" height="{h:.0f}" fill="#ffffff"/>',
             f'<text x="10" y="34" font-family="Liberation Sans" font-size="26" font-weight="bold">'
             f'{escape(title)} ({len(steps)} steps)</text>']
    for i, (t, what, x, y) in enumerate(steps):
        x0, y0 = 8 + (i % COLS) * (tw + 8), 50 + (i // COLS) * (th + LABEL_H + 8)
        name = f"step_{i:03d}.png"
        if os.path.isfile(os.path.join(frames_dir, name)):
            # by name, beside the sheet's SVG: long walkthroughs would be too big inlined
            parts.append(f'<image x="{x0:.1f}" y="{y0:.1f}" width="{tw:.1f}" height="{th:.1f}" href="{name}"/>')
        parts.append(f'<rect x="{x0:.1f}" y="{y0:.1f}" width="{tw:.1f}" height="{th:.1f}" fill="none" stroke="#444"/>')
        if x is not None:
            fx, fy = x0 + x * THUMB, y0 + (H - y) * THUMB
            parts.append(f'<circle cx="{fx:.1f}" cy="{fy:.1f}" r="7" fill="none" stroke="#ff2020" stroke-width="3"/>'
                         f'<circle cx="{fx:.1f}" cy="{fy:.1f}" r="1.8" fill="#ff2020"/>')
        where = f" ({x:.0f}, {y:.0f})" if x is not None else ""
        parts.append(f'<text x="{x0 + 2:.1f}" y="{y0 + th + 14:.1f}" font-family="Liberation Sans" font-size="13">'
                     f'{i}: {t:.2f} s {escape(what)}{where}</text>')
        if scenes and scenes[i]:
            parts.append(f'<text x="{x0 + 2:.1f}" y="{y0 + th + 28:.1f}" font-family="Liberation Sans" font-size="12" '
                         f'fill="#555">{escape(scenes[i])}</text>')
    parts.append("</svg>")
    return "".join(parts)


def main(argv=None) -> int:
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "debug", "desktop", "care-game"))
    ap.add_argument("--assets", default=os.path.join(ROOT, "assets", "gen"))
    ap.add_argument("--out", default=os.path.join(ROOT, "build", "walkthrough-sheets"))
    ap.add_argument("--only", action="append", default=[], help="script name without walkthrough_ (level4, ...)")
    ap.add_argument("--min-gap", type=float, default=0.5, help="seconds between two steps on a sheet")
    ap.add_argument("--frames-dir", help="keep each script's frames in DIR/<script>/ (default: a temporary folder)")
    args = ap.parse_args(argv)
    if not os.access(args.game, os.X_OK):
        print(f"walkthrough sheets: no game program at {args.game} (build it first)", file=sys.stderr)
        return 2
    os.makedirs(args.out, exist_ok=True)
    scripts = sorted(glob.glob(os.path.join(ROOT, "tools", "walkthrough*.txt")))
    for script in scripts:
        name = os.path.basename(script)[:-4].replace("walkthrough_", "").replace("walkthrough", "menus")
        if args.only and name not in args.only:
            continue
        with open(script, encoding="utf-8") as f:
            lines = f.read().splitlines()
        steps = sorted(steps_of(lines, args.min_gap), key=lambda s: s[0])
        with tempfile.TemporaryDirectory() as tmp:
            frames = os.path.join(args.frames_dir, name) if args.frames_dir else tmp
            os.makedirs(frames, exist_ok=True)
            replay = os.path.join(tmp, "replay.txt")
            with open(replay, "w", encoding="utf-8") as f:
                f.write("\n".join(with_screenshots(lines, steps)) + "\n")
            trace = os.path.join(tmp, "trace.txt")
            proc = subprocess.run([args.game, "--headless", "--mute", "--seed", "1", "--assets", args.assets,
                                   "--debug-boxes", "--settings", os.path.join(tmp, "settings"), "--trace", trace,
                                   "--script", replay, "--screenshot-dir", frames],
                                  capture_output=True, text=True)
            if proc.returncode != 0:
                print(f"walkthrough sheets: {name}: the game ended with {proc.returncode}\n{proc.stderr[-2000:]}",
                      file=sys.stderr)
                return 1
            dest = os.path.join(args.out, f"{name}.png")
            svg = os.path.join(frames, "sheet.svg")
            with open(svg, "w", encoding="utf-8") as f:
                f.write(sheet_svg(os.path.basename(script), frames, steps, scenes_at(open(trace, encoding="utf-8").read(), steps)))
            conv = subprocess.run(["rsvg-convert", "-f", "png", "-o", os.path.abspath(dest), "sheet.svg"],
                                  cwd=frames, capture_output=True)
            if conv.returncode != 0:
                print(f"walkthrough sheets: {name}: {conv.stderr.decode().strip()}", file=sys.stderr)
                return 1
        print(dest)
    return 0


if __name__ == "__main__":
    sys.exit(main())
