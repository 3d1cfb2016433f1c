"""Sound family: builds every sound and music row of the manifest as MP3 (mono, 22.05 kHz).

Plugs into the asset driver as build(out_dir, rows); also runs on its own:
    python3 -m tools.assets.sound --out assets/gen
"""
import os
from concurrent.futures import ThreadPoolExecutor

from . import effects, laughs, music, voices
from .loudness import level, measure
from .synth import SoundError, encode_mp3, read_wav, scale

try:
    from ..family_cli import Stamps, package_sources, source_digest
except ImportError:  # imported by the driver as a top-level package
    from family_cli import Stamps, package_sources, source_digest

HERE = os.path.dirname(os.path.abspath(__file__))

# (recipes, loudness in LUFS, most peak limiting in dB, MP3 bit rate): the voices are the reward
# and lead; effects sit a little below them and the music below both, since it plays under
# everything (and the game plays it at half volume on top).
FAMILIES = (
    (voices.RECIPES, -16.0, 4.0, 48),
    (laughs.RECIPES, -16.0, 4.0, 48),
    (effects.RECIPES, -18.0, 0.0, 32),
    (music.RECIPES, -20.0, 0.0, 48),
)
PEAK_CEILING_DBTP = -1.5  # under the usual -1 dBTP, leaving room for the MP3 encoder's overshoot
# The encoder's low-pass takes some of the treble the meter weighs, and with it some peak: a file
# that comes out further off than this is encoded again with the difference made up.
ENCODED_TOLERANCE_DB = 0.3
KINDS = ("sound", "music")


def plan(name):
    for recipes, target, limiting, kbps in FAMILIES:
        if name in recipes:
            return recipes[name], target, limiting, kbps
    return None


def build_one(out_dir, name):
    found = plan(name)
    if found is None:
        raise SoundError("no recipe for %r" % name)
    make, target, limiting, kbps = found
    path = os.path.join(out_dir, name)
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    x = level(make(), target, PEAK_CEILING_DBTP, limiting)
    for _ in range(5):
        encode_mp3(x, path, kbps)
        lufs, peak = measure(read_wav(path))
        extra = min(target - lufs, PEAK_CEILING_DBTP - peak)
        if abs(extra) <= ENCODED_TOLERANCE_DB:
            break
        x = scale(x, 10.0 ** (extra / 20.0))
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
    return sorted(n for recipes, *_ in FAMILIES for n in recipes)
