"""Listens to the generated sounds: Debian's speech recogniser (pocketsphinx, its default US English
model, no grammar) must hear every spoken line's words, and every sound and music file must sit at
its family's loudness.

    python3 -m tools.assets.sound.check --assets assets/gen            fails on any finding
    python3 -m tools.assets.sound.check --assets some/dir --report     only prints the tables
"""
import argparse
import math
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

from . import FAMILIES, PEAK_CEILING_DBTP, voices
from .loudness import measure
from .synth import SoundError, read_wav

MODEL_DIR = "/usr/share/pocketsphinx/model/en-us"
DICTIONARY = os.path.join(MODEL_DIR, "cmudict-en-us.dict")

# Spellings of one word that the dictionary lists apart.
SPELLINGS = {"hooray": {"hurray"}}
# A sigh's sounds, not words: the model's language model never puts out "aw" or "hmm" for them,
# however they are said (96 deliveries tried). Of these it asks only that they are not spelled
# out letter by letter ("h m m"), as a voice does that reads them as an abbreviation.
NOT_WORDS = {"aww", "hmm"}

LOUDNESS_TOLERANCE_LU = 1.0
PEAK_LIMIT_DBTP = -1.0
# A sound this close to the ceiling is as loud as its peaks allow: it may stay under its target.
PEAK_BOUND_DB = 0.5


def words(text):
    return re.findall(r"[a-z']+", text.lower())


def read_dictionary(path=DICTIONARY):
    """word -> set of pronunciations (variants like "word(2)" fold into "word")."""
    prons = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 2:
                prons.setdefault(re.sub(r"\(\d+\)$", "", parts[0]), set()).add(" ".join(parts[1:]))
    return prons


def same_word(expected, heard, prons):
    """Heard counts as the expected word when spelled alike, a listed spelling, or a homophone in
    the recogniser's own dictionary ("yea" for "yay")."""
    forms = {expected} | SPELLINGS.get(expected, set())
    if heard in forms:
        return True
    said = set().union(*(prons.get(f, set()) for f in forms))
    return bool(said & prons.get(heard, set()))


def heard_all(text, heard, prons):
    """Every word of the text heard, in order (other words around them are let pass), and no
    letter heard on its own."""
    got = words(heard)
    if any(len(w) == 1 and w not in ("a", "i") for w in got):
        return False
    at = 0
    for w in words(text):
        if w in NOT_WORDS:
            continue
        while at < len(got) and not same_word(w, got[at], prons):
            at += 1
        if at == len(got):
            return False
        at += 1
    return True


def recognise(path):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "in.wav")
        subprocess.run(["sox", "-R", path, "-r", "16000", "-c", "1", "-b", "16", wav], check=True,
                       stderr=subprocess.DEVNULL)
        try:
            proc = subprocess.run(["pocketsphinx_continuous", "-infile", wav, "-logfn", os.devnull],
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
        except FileNotFoundError:
            raise SoundError("pocketsphinx_continuous not found: install the Debian packages pocketsphinx "
                             "and pocketsphinx-en-us (scripts/setup.sh does)")
        if proc.returncode != 0:
            raise SoundError("pocketsphinx failed on %s: %s" % (path, proc.stderr.decode(errors="replace")[-300:]))
        return " ".join(proc.stdout.decode(errors="replace").split())


def target_of(name):
    for recipes, target, *_ in FAMILIES:
        if name in recipes:
            return target
    return None


def loudness_finding(name, lufs, peak):
    target = target_of(name)
    if target is None:
        return "no loudness target"
    if not math.isfinite(lufs):
        return "silent"
    if peak > PEAK_LIMIT_DBTP:
        return "true peak %.1f dBTP over %.1f" % (peak, PEAK_LIMIT_DBTP)
    if abs(lufs - target) <= LOUDNESS_TOLERANCE_LU:
        return None
    if lufs < target and peak >= PEAK_CEILING_DBTP - PEAK_BOUND_DB:
        return None
    return "%.1f LUFS, target %.1f" % (lufs, target)


def sound_names():
    return sorted(n for recipes, *_ in FAMILIES for n in recipes)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", required=True)
    ap.add_argument("--report", action="store_true", help="print the tables, fail on nothing")
    ap.add_argument("--jobs", type=int, default=4)
    args = ap.parse_args(argv)
    prons = read_dictionary()
    problems = []
    spoken = voices.lines()

    def path(name):
        return os.path.join(args.assets, name)

    def safely(fn, name):
        """fn's result for one file, or None with the reason among the problems."""
        if not os.path.isfile(path(name)):
            problems.append("%s: missing" % name)
            return None
        try:
            return fn(path(name))
        except (SoundError, OSError, subprocess.SubprocessError) as e:
            problems.append("%s: cannot be read: %s" % (name, e))
            return None

    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        heard = dict(zip(spoken, pool.map(lambda n: safely(recognise, n), spoken)))
        levels = dict(zip(sound_names(), pool.map(lambda n: safely(lambda p: measure(read_wav(p)), n), sound_names())))
    heard = {n: h for n, h in heard.items() if h is not None}
    levels = {n: v for n, v in levels.items() if v is not None}
    print("%-32s %-12s %s" % ("spoken file", "says", "recogniser hears"))
    for name, text in spoken.items():
        if name not in heard:
            continue
        ok = heard_all(text, heard[name], prons)
        print("%-32s %-12s %s%s" % (name, text, heard[name] or "(nothing)", "" if ok else "   <- not heard"))
        if not ok:
            problems.append("%s: says %r, heard %r" % (name, text, heard[name]))
    print("\n%-32s %8s %8s %8s" % ("sound file", "LUFS", "target", "dBTP"))
    for name, (lufs, peak) in levels.items():
        finding = loudness_finding(name, lufs, peak)
        bound = finding is None and abs(lufs - target_of(name)) > LOUDNESS_TOLERANCE_LU
        print("%-32s %8.1f %8.1f %8.1f%s" % (name, lufs, target_of(name) or math.nan, peak,
                                             "  peak-bound" if bound else "" if finding is None else "   <- " + finding))
        if finding:
            problems.append("%s: %s" % (name, finding))
    problems = list(dict.fromkeys(problems))  # a missing spoken file is missed by both passes
    if problems:
        print("\nsound check: %d problems:\n  %s" % (len(problems), "\n  ".join(problems)), file=sys.stderr)
        return 0 if args.report else 1
    print("\nsound check: %d spoken lines heard, %d files levelled" % (len(spoken), len(levels)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
