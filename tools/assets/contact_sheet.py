#!/usr/bin/env python3
"""One review sheet per manifest family: every image of the family with its name and size.

  contact_sheet.py --assets assets/gen [--out build/contact-sheets] [--only FAMILY]
"""
from __future__ import annotations

import argparse
import base64
import os
import subprocess
import sys
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import build_assets  # noqa: E402

CELL_W, CELL_H, LABEL_H, COLS = 250, 250, 34, 6


def sheet_svg(family: str, rows: list[dict], assets: str) -> str:
    images = [r for r in rows if r["kind"] == "image"]
    n_rows = max(1, (len(images) + COLS - 1) // COLS)
    w, h = COLS * CELL_W, 60 + n_rows * (CELL_H + LABEL_H)
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}">',
             '<defs><pattern id="chk" width="20" height="20" patternUnits="userSpaceOnUse">'
             '<rect width="20" height="20" fill="#e4e4e4"/><rect width="10" height="10" fill="#c8c8c8"/>'
             '<rect x="10" y="10" width="10" height="10" fill="#c8c8c8"/></pattern></defs>',
             f'<rect width="{w}" height="{h}" fill="#ffffff"/>',
             f'<text x="12" y="40" font-family="Liberation Sans" font-size="30" font-weight="bold">'
             f'{escape(family)} ({len(images)} images)</text>']
    for i, r in enumerate(images):
        x0, y0 = (i % COLS) * CELL_W, 60 + (i // COLS) * (CELL_H + LABEL_H)
        box = CELL_W - 16
        parts.append(f'<rect x="{x0 + 8}" y="{y0 + 4}" width="{box}" height="{box}" fill="url(#chk)"/>')
        path = os.path.join(assets, r["name"])
        if os.path.isfile(path):
            f = min(box / r["width"], box / r["height"], 1.0)
            iw, ih = r["width"] * f, r["height"] * f
            data = base64.b64encode(open(path, "rb").read()).decode()
            parts.append(f'<image x="{x0 + 8 + (box - iw) / 2:.1f}" y="{y0 + 4 + (box - ih) / 2:.1f}" '
                         f'width="{iw:.1f}" height="{ih:.1f}" href="data:image/png;base64,{data}"/>')
        else:
            parts.append(f'<text x="{x0 + CELL_W / 2}" y="{y0 + CELL_H / 2}" text-anchor="middle" fill="red" '
                         f'font-family="Liberation Sans" font-size="22">MISSING</text>')
        label = escape(r["name"])
        size = 13 if len(r["name"]) < 30 else 11
        parts.append(f'<text x="{x0 + CELL_W / 2}" y="{y0 + box + 20}" text-anchor="middle" '
                     f'font-family="Liberation Sans" font-size="{size}">{label}</text>')
        parts.append(f'<text x="{x0 + CELL_W / 2}" y="{y0 + box + 34}" text-anchor="middle" fill="#777" '
                     f'font-family="Liberation Sans" font-size="11">{r["width"]}x{r["height"]}</text>')
    parts.append("</svg>")
    return "".join(parts)


def main(argv=None) -> int:
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", default=os.path.join(build_assets.ROOT, "assets", "gen"))
    ap.add_argument("--out", default=os.path.join(build_assets.ROOT, "build", "contact-sheets"))
    ap.add_argument("--only", action="append", default=[])
    args = ap.parse_args(argv)
    families = build_assets.read_manifest()
    os.makedirs(args.out, exist_ok=True)
    for fam, rows in sorted(families.items()):
        if args.only and fam not in args.only:
            continue
        if not any(r["kind"] == "image" for r in rows):
            continue
        dest = os.path.join(args.out, f"{fam}.png")
        proc = subprocess.run(["rsvg-convert", "-f", "png", "-o", dest],
                              input=sheet_svg(fam, rows, args.assets).encode(), capture_output=True)
        if proc.returncode != 0:
            print(f"contact sheet {fam}: {proc.stderr.decode().strip()}", file=sys.stderr)
            return 1
        print(dest)
    return 0


if __name__ == "__main__":
    sys.exit(main())
