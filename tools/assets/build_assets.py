#!/usr/bin/env python3
"""Builds the game's asset set from the sources in this folder into one output folder.

  build_assets.py --out assets/gen               everything that is out of date
  build_assets.py --out assets/gen --only checkup --only shared
  build_assets.py --out assets/gen --check       every manifest row exists with the right size

The manifest is assets/manifest/<family>.tsv (name, kind, width, height, why). Image rows of a
family are drawn by tools/assets/art/<family>.py (an SVG per image, rasterised by rsvg-convert);
the rows of sounds.tsv, particles.tsv and fonts.tsv go to the modules sound/, particles/ and
fonts.py, each exposing build(out_dir: str, rows: list[dict]) -> None and doing its own
incremental work. Images are re-rendered only when their SVG text changed (stamp file of hashes).
"""
from __future__ import annotations

import argparse
import concurrent.futures as cf
import fcntl
import hashlib
import importlib
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
MANIFEST_DIR = os.path.join(ROOT, "assets", "manifest")
STAMP_FILE = ".image-stamps.json"
COLUMNS = ["name", "kind", "width", "height", "why"]
KINDS = {"image", "sound", "music", "particle", "font"}
# Manifest files whose rows belong to another developer's module, by import name.
MODULE_FOR_FAMILY = {"sounds": "sound", "particles": "particles", "fonts": "fonts"}

sys.path.insert(0, HERE)


class ManifestError(Exception):
    pass


def read_manifest(manifest_dir: str = MANIFEST_DIR) -> dict[str, list[dict]]:
    """All rows by family; raises ManifestError on a malformed line or a name listed twice."""
    families: dict[str, list[dict]] = {}
    seen: dict[str, str] = {}
    for fn in sorted(os.listdir(manifest_dir)):
        if not fn.endswith(".tsv"):
            continue
        family = fn[:-4]
        rows = []
        with open(os.path.join(manifest_dir, fn), encoding="utf-8") as f:
            lines = f.read().splitlines()
        if not lines or lines[0].split("\t") != COLUMNS:
            raise ManifestError(f"{fn}: header must be {' '.join(COLUMNS)}")
        for no, raw in enumerate(lines[1:], start=2):
            if not raw.strip():
                continue
            cells = raw.split("\t")
            if len(cells) != len(COLUMNS):
                raise ManifestError(f"{fn}:{no}: {len(cells)} columns, want {len(COLUMNS)}")
            row = dict(zip(COLUMNS, cells))
            row["family"] = family
            if row["kind"] not in KINDS:
                raise ManifestError(f"{fn}:{no}: unknown kind {row['kind']!r}")
            if row["kind"] == "image":
                try:
                    row["width"], row["height"] = int(row["width"]), int(row["height"])
                except ValueError:
                    raise ManifestError(f"{fn}:{no}: image {row['name']} needs a pixel width and height")
                if row["width"] <= 0 or row["height"] <= 0:
                    raise ManifestError(f"{fn}:{no}: image {row['name']} has an empty size")
            if row["name"] in seen:
                raise ManifestError(f"{fn}:{no}: {row['name']} already listed in {seen[row['name']]}.tsv")
            seen[row["name"]] = family
            rows.append(row)
        families[family] = rows
    return families


def png_size(path: str) -> tuple[int, int] | None:
    try:
        with open(path, "rb") as f:
            head = f.read(24)
    except OSError:
        return None
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def load_stamps(out_dir: str) -> dict[str, str]:
    try:
        with open(os.path.join(out_dir, STAMP_FILE), encoding="utf-8") as f:
            data = json.load(f)
        return data if isinstance(data, dict) else {}
    except (OSError, ValueError):
        return {}  # a lost or damaged stamp file only costs a full re-render


def save_stamps(out_dir: str, stamps: dict[str, str]) -> None:
    tmp = os.path.join(out_dir, STAMP_FILE + ".tmp")
    with open(tmp, "w", encoding="utf-8") as f:
        json.dump(stamps, f, indent=0, sort_keys=True)
    os.replace(tmp, os.path.join(out_dir, STAMP_FILE))


def rasterise(svg: str, w: int, h: int, dest: str) -> None:
    os.makedirs(os.path.dirname(dest) or ".", exist_ok=True)
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False, encoding="utf-8") as f:
        f.write(svg)
        src = f.name
    tmp = dest + ".part"
    try:
        proc = subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-f", "png", "-o", tmp, src],
                              capture_output=True, text=True)
        if proc.returncode != 0:
            raise RuntimeError(f"rsvg-convert failed for {os.path.basename(dest)}: {proc.stderr.strip()}")
        if png_size(tmp) != (w, h):
            raise RuntimeError(f"{os.path.basename(dest)}: rendered {png_size(tmp)}, want {(w, h)}")
        os.replace(tmp, dest)
    finally:
        os.unlink(src)
        if os.path.exists(tmp):
            os.unlink(tmp)


def art_module(family: str):
    try:
        return importlib.import_module(f"art.{family}")
    except ModuleNotFoundError as e:
        if e.name == f"art.{family}":
            return None
        raise


def build_images(out_dir: str, rows: list[dict], jobs: int, force: bool) -> tuple[int, int, list[str]]:
    """Returns (rendered, up to date, errors)."""
    stamps = load_stamps(out_dir)
    todo, fresh, errors = [], 0, []
    modules: dict[str, object] = {}
    for row in rows:
        fam = row["family"]
        if fam not in modules:
            modules[fam] = art_module(fam)
        mod = modules[fam]
        name, w, h = row["name"], row["width"], row["height"]
        if mod is None:
            errors.append(f"{name}: no generator tools/assets/art/{fam}.py")
            continue
        try:
            svg = mod.FAMILY.render(name, w, h)
        except KeyError:
            errors.append(f"{name}: tools/assets/art/{fam}.py does not draw it")
            continue
        digest = hashlib.sha256(f"{w}x{h}\n{svg}".encode()).hexdigest()
        dest = os.path.join(out_dir, name)
        if not force and stamps.get(name) == digest and png_size(dest) == (w, h):
            fresh += 1
            continue
        todo.append((name, w, h, svg, digest, dest))
    for fam, mod in modules.items():
        if mod is not None:
            listed = {r["name"] for r in rows if r["family"] == fam}
            extra = sorted(set(mod.FAMILY.names()) - listed)
            if extra:
                print(f"assets: note: {fam}.py draws images the manifest does not list: {', '.join(extra)}")
    rendered = 0
    with cf.ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        futs = {pool.submit(rasterise, svg, w, h, dest): (name, digest) for name, w, h, svg, digest, dest in todo}
        for fut in cf.as_completed(futs):
            name, digest = futs[fut]
            try:
                fut.result()
            except Exception as e:  # one broken drawing must not hide the others
                errors.append(str(e))
                stamps.pop(name, None)
                continue
            stamps[name] = digest
            rendered += 1
    save_stamps(out_dir, stamps)
    return rendered, fresh, errors


def build_others(out_dir: str, families: dict[str, list[dict]]) -> list[str]:
    errors = []
    for fam, modname in MODULE_FOR_FAMILY.items():
        rows = families.get(fam)
        if not rows:
            continue
        try:
            mod = importlib.import_module(modname)
        except ModuleNotFoundError as e:
            if e.name != modname:
                raise
            print(f"assets: warning: tools/assets/{modname} is not there yet; {len(rows)} {fam} rows not built")
            continue
        t0 = time.monotonic()
        try:
            mod.build(out_dir, [dict(r) for r in rows])
        except Exception as e:
            errors.append(f"{fam}: {modname}.build failed: {e}")
            continue
        print(f"assets: {fam}: {len(rows)} rows in {time.monotonic() - t0:.1f} s")
    return errors


def check(out_dir: str, families: dict[str, list[dict]]) -> list[str]:
    problems = []
    for rows in families.values():
        for row in rows:
            dest = os.path.join(out_dir, row["name"])
            if not os.path.isfile(dest) or os.path.getsize(dest) == 0:
                problems.append(f"missing: {row['name']} ({row['family']})")
            elif row["kind"] == "image" and png_size(dest) != (row["width"], row["height"]):
                problems.append(f"wrong size: {row['name']} is {png_size(dest)}, "
                                f"manifest says {(row['width'], row['height'])}")
    return problems


def tree_size(out_dir: str) -> int:
    total = 0
    for base, _, files in os.walk(out_dir):
        total += sum(os.path.getsize(os.path.join(base, f)) for f in files if not f.startswith("."))
    return total


def main(argv=None) -> int:
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "assets", "gen"))
    ap.add_argument("--only", action="append", default=[], metavar="FAMILY")
    ap.add_argument("--check", action="store_true", help="only verify the output against the manifest")
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--force", action="store_true", help="re-render every image")
    args = ap.parse_args(argv)
    out_dir = os.path.abspath(args.out)
    try:
        families = read_manifest()
    except (ManifestError, OSError) as e:
        print(f"assets: manifest error: {e}", file=sys.stderr)
        return 2
    unknown = [f for f in args.only if f not in families]
    if unknown:
        print(f"assets: unknown family {', '.join(unknown)}; have {', '.join(sorted(families))}", file=sys.stderr)
        return 2
    if args.only:
        families = {f: families[f] for f in args.only}
    if args.check:
        problems = check(out_dir, families)
        for p in problems:
            print(f"assets: {p}", file=sys.stderr)
        count = sum(len(r) for r in families.values())
        print(f"assets: checked {count} rows, {len(problems)} problems")
        return 1 if problems else 0
    if shutil.which("rsvg-convert") is None:
        print("assets: rsvg-convert not found: install the Debian package librsvg2-bin "
              "(scripts/setup.sh does)", file=sys.stderr)
        return 2
    os.makedirs(out_dir, exist_ok=True)
    t0 = time.monotonic()
    # Several build folders share one output folder: one driver at a time.
    lock = open(os.path.join(out_dir, ".build.lock"), "w")
    fcntl.flock(lock, fcntl.LOCK_EX)
    images = [r for fam, rows in families.items() if fam not in MODULE_FOR_FAMILY for r in rows]
    rendered, fresh, errors = build_images(out_dir, images, args.jobs, args.force)
    errors += build_others(out_dir, families)
    secs = time.monotonic() - t0
    for e in errors:
        print(f"assets: error: {e}", file=sys.stderr)
    print(f"assets: {len(images)} images ({rendered} rendered, {fresh} up to date), "
          f"{sum(len(families.get(f, [])) for f in MODULE_FOR_FAMILY)} other rows, "
          f"{secs:.1f} s, {tree_size(out_dir) / 1e6:.1f} MB in {out_dir}")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
