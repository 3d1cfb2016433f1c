"""Sound family: builds every sound and music row of the manifest as MP3 (mono, 22.05 kHz).

Plugs into the asset driver as build(out_dir, rows); also runs on its own:
    python3 -m tools.assets.sound --out assets/gen
"""
import os
from concurrent.futures import ThreadPoolExecutor

from . import effects, music, voices
from .synth import SoundError, encode_mp3, set_level

try:
    from ..family_cli import Stamps, package_sources, source_digest
except ImportError:  # imported by the driver as a top-level package
    from family_cli import Stamps, package_sources, source_digest

HERE = os.path.dirname(os.path.abspath(__file__))

# (recipes, loudness of the busy part in dBFS, MP3 bit rate): effects a little below the voices,
# the music below both since it plays under everything.
FAMILIES = (
    (voices.RECIPES, -18.0, 40),
    (effects.RECIPES, -20.0, 32),
    (music.RECIPES, -23.0, 48),
)
KINDS = ("sound", "music")


def plan(name):
    for recipes, level, kbps in FAMILIES:
        if name in recipes:
            return recipes[name], level, kbps
    return None


def build_one(out_dir, name):
    found = plan(name)
    if found is None:
        raise SoundError("no recipe for %r" % name)
    make, level, kbps = found
    path = os.path.join(out_dir, name)
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    encode_mp3(set_level(make(), level), path, kbps)
    return path


def build(out_dir, rows, workers=2):
    """Builds the rows of kind sound or music; raises after building the rest if any fails."""
    names = [r["name"] for r in rows if r.get("kind") in KINDS]
    failures = []
    os.makedirs(out_dir, exist_ok=True)
    stamps = Stamps(out_dir, "sounds")
    # Any change to the recipes or the synthesis kit rebuilds every sound: about ten seconds.
    sources = package_sources(HERE)
    digests = {n: source_digest(*sources, n) for n in names}
    todo = [n for n in names if not stamps.fresh(out_dir, n, digests[n])]

    def one(name):
        try:
            build_one(out_dir, name)
            stamps.mark(name, digests[name])
        except (SoundError, OSError, ValueError) as e:
            failures.append("%s: %s" % (name, e))

    # Threads are enough: most of the time is spent in sox and lame child processes.
    with ThreadPoolExecutor(max_workers=workers) as pool:
        list(pool.map(one, todo))
    stamps.save()
    if failures:
        raise SoundError("sounds not built:\n  " + "\n  ".join(sorted(failures)))


def all_recipe_names():
    return sorted(n for recipes, _, _ in FAMILIES for n in recipes)
