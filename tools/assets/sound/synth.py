"""Small mono synthesis kit: sox renders tones, noise and filters; Python mixes, loops and levels.

Everything is deterministic: sox runs in repeatable mode (-R, fixed noise seed) and the few
scattered events use random.Random with a fixed seed, so a rebuild gives the same bytes.
"""
import array
import itertools
import math
import operator
import os
import random
import subprocess
import sys

RATE = 22050


class SoundError(RuntimeError):
    pass


def _run(cmd, data=None):
    proc = subprocess.run(cmd, input=data, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if proc.returncode != 0:
        raise SoundError("%s failed: %s" % (" ".join(cmd), proc.stderr.decode(errors="replace").strip()))
    return proc.stdout


# Samples travel between Python and sox as raw 64-bit floats: no conversion loop on our side.
_RAW = ["-r", str(RATE), "-c", "1", "-b", "64", "-e", "floating-point", "-t", "raw"]


def _from_raw(raw):
    x = array.array("d")
    x.frombytes(raw[: len(raw) // 8 * 8])
    if sys.byteorder == "big":
        x.byteswap()
    return x


def _to_raw(samples):
    if sys.byteorder == "big":
        samples = array.array("d", samples)
        samples.byteswap()
    return samples.tobytes()


def sox(*args):
    """Renders `sox -n ... <args>` (a synth line and its effects) into samples."""
    return _from_raw(_run(["sox", "-R", "-n"] + _RAW + ["-"] + [str(a) for a in args]))


def fx(samples, *effects):
    """Runs samples through a sox effect chain."""
    out = _run(["sox", "-R"] + _RAW + ["-"] + _RAW + ["-"] + [str(e) for e in effects], _to_raw(samples))
    return _from_raw(out)


def secs(n):
    return int(round(n * RATE))


def silence(seconds):
    return array.array("d", bytes(8 * secs(seconds)))


def mix(dst, src, at_seconds=0.0, gain=1.0):
    """Adds src into dst starting at a time; dst grows when src runs past its end."""
    return mix_at_sample(dst, src, secs(at_seconds), gain)


def mix_at_sample(dst, src, start, gain=1.0):
    end = start + len(src)
    if end > len(dst):
        dst.extend(array.array("d", bytes(8 * (end - len(dst)))))
    if gain != 1.0:
        src = map(operator.mul, src, itertools.repeat(gain))
    dst[start:end] = array.array("d", map(operator.add, dst[start:end], src))
    return dst


def concat(*parts):
    out = array.array("d")
    for p in parts:
        out.extend(p)
    return out


def scale(samples, gain):
    return array.array("d", map(operator.mul, samples, itertools.repeat(gain)))


def tone(dur, freq, wave_type="sine", decay=None, attack=0.003, release=0.02, effects=()):
    """A note: `decay` (seconds to fall by 60 dB) gives a struck sound, else a held one."""
    x = sox("synth", dur, wave_type, freq, *effects)
    return envelope(x, attack, release, decay)


def envelope(x, attack=0.003, release=0.02, decay=None):
    n = len(x)
    a = max(1, secs(attack))
    r = max(1, secs(release))
    k = math.log(1000.0) / (decay * RATE) if decay else 0.0
    for i in range(n):
        g = 1.0
        if i < a:
            g = i / a
        if n - i <= r:
            g *= (n - 1 - i) / r
        if k:
            g *= math.exp(-k * i)
        x[i] *= g
    return x


def grain(freq, dur, decay, partials=((1.0, 1.0),), sweep=0.0):
    """A struck, decaying sine grain (clinks, tinkles, drips); sweep is the octave glide over the grain."""
    n = secs(dur)
    fall = math.exp(-math.log(1000.0) / (decay * RATE))
    glide = 2.0 ** (sweep / n)
    out = array.array("d", bytes(8 * n))
    sin = math.sin
    for mult, amp in partials:
        inc = 2.0 * math.pi * freq * mult / RATE
        phase, g = 0.0, amp
        col = [0.0] * n
        for i in range(n):
            col[i] = g * sin(phase)
            phase += inc
            inc *= glide
            g *= fall
        out = array.array("d", map(operator.add, out, col))
    a = min(n, secs(0.002))
    for i in range(a):
        out[i] *= i / a
    return out


def scatter(length, count, make, seed, start=0.0, gain_range=(0.6, 1.0)):
    """Mixes `count` events made by make(rng) at seeded random times over length seconds."""
    rng = random.Random(seed)
    out = silence(length)
    for _ in range(count):
        ev = make(rng)
        at = start + rng.uniform(0.0, max(0.0, length - start - len(ev) / RATE))
        mix(out, ev, at, rng.uniform(*gain_range))
    return out


def fade_edges(x, fade_in=0.005, fade_out=0.02):
    n = len(x)
    a, r = min(n, secs(fade_in)), min(n, secs(fade_out))
    for i in range(a):
        x[i] *= i / a
    for i in range(r):
        x[n - 1 - i] *= i / r
    return x


def seamless_loop(x, xfade):
    """Folds the last `xfade` seconds over the start with an equal-power crossfade, so the
    result repeats without a seam; the loop is len(x) - xfade long."""
    m = secs(xfade)
    n = len(x) - m
    out = array.array("d", x[:n])
    for i in range(m):
        t = i / m
        out[i] = x[i] * math.sin(0.5 * math.pi * t) + x[n + i] * math.cos(0.5 * math.pi * t)
    return out


def trim_to_zero_crossing(x, near_end=True):
    """Shortens x to end just after its last upward zero crossing, so a cut never clicks."""
    for i in range(len(x) - 1, 0, -1):
        if x[i - 1] <= 0.0 < x[i] or x[i - 1] == 0.0:
            return x[:i]
    return x


def write_wav(path, x):
    """16-bit WAV; sox rounds and clips (repeatable mode makes its dither deterministic)."""
    _run(["sox", "-R"] + _RAW + ["-", "-b", "16", "-e", "signed-integer", "-t", "wav", path], _to_raw(x))


def read_wav(path):
    """Reads any file sox understands (the voice's WAV, an MP3) as samples at our rate."""
    return _from_raw(_run(["sox", "-R", path] + _RAW + ["-", "remix", "1", "rate", str(RATE)]))


def encode_mp3(x, path, kbps):
    """Constant bit rate, mono, with the encoder's gapless header so loops stay tight."""
    tmp = path + ".wav.tmp"
    write_wav(tmp, x)
    try:
        _run(["lame", "--silent", "-m", "m", "-b", str(kbps), "-q", "2", tmp, path + ".tmp"])
        os.replace(path + ".tmp", path)
    finally:
        for p in (tmp, path + ".tmp"):
            if os.path.exists(p):
                os.remove(p)
