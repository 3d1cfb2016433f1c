"""Loudness after EBU R 128 / ITU-R BS.1770 (K-weighted, gated, in LUFS) and true peak (dBTP),
measured by Debian's libebur128 through ctypes: one small library instead of a whole media tool.

A sound shorter than one 400 ms measuring block is measured over one block, as if silence
followed it, so a short click gets a figure too (the meter itself has none for it).
"""
import ctypes
import ctypes.util
import math

from .synth import RATE, SoundError, scale

_MODE_I = 5  # momentary blocks + gated integration
_MODE_TRUE_PEAK = 49  # sample peak + 4x oversampled true peak (+ momentary)
_BLOCK_SECONDS = 0.4

_lib = None


def _library():
    global _lib
    if _lib is None:
        path = ctypes.util.find_library("ebur128") or "libebur128.so.1"
        try:
            lib = ctypes.CDLL(path)
        except OSError:
            raise SoundError("libebur128 not found: install the Debian package libebur128-1 "
                             "(scripts/setup.sh does)")
        lib.ebur128_init.restype = ctypes.c_void_p
        lib.ebur128_init.argtypes = [ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        lib.ebur128_destroy.argtypes = [ctypes.POINTER(ctypes.c_void_p)]
        lib.ebur128_add_frames_double.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_double),
                                                  ctypes.c_size_t]
        lib.ebur128_loudness_global.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_double)]
        lib.ebur128_true_peak.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.POINTER(ctypes.c_double)]
        _lib = lib
    return _lib


def _db(v):
    return 20.0 * math.log10(v) if v > 0 else -math.inf


def measure(samples, rate=RATE):
    """(integrated loudness in LUFS, true peak in dBTP) of mono samples; -inf for silence."""
    lib = _library()
    state = ctypes.c_void_p(lib.ebur128_init(1, rate, _MODE_I | _MODE_TRUE_PEAK))
    if not state:
        raise SoundError("libebur128 could not start a meter at %d Hz" % rate)
    try:
        n = len(samples)
        short = int(math.ceil(_BLOCK_SECONDS * rate)) - n
        buf = (ctypes.c_double * (n + max(0, short)))(*samples)
        if lib.ebur128_add_frames_double(state, buf, len(buf)) != 0:
            raise SoundError("libebur128 refused the samples")
        lufs, peak = ctypes.c_double(), ctypes.c_double()
        if lib.ebur128_loudness_global(state, ctypes.byref(lufs)) != 0 or \
                lib.ebur128_true_peak(state, 0, ctypes.byref(peak)) != 0:
            raise SoundError("libebur128 could not measure")
        return lufs.value, _db(peak.value)
    finally:
        lib.ebur128_destroy(ctypes.byref(state))


def _limit(x, ceiling_db, attack=0.0015, release=0.06):
    """Peak limiter: the gain dips just before each peak that passes the ceiling (it looks ahead)
    and recovers over `release`, so no peak clips and nothing pumps."""
    thr = 10.0 ** (ceiling_db / 20.0)
    need = [thr / abs(v) if abs(v) > thr else 1.0 for v in x]
    a = math.exp(-1.0 / (attack * RATE))
    r = math.exp(-1.0 / (release * RATE))
    g = 1.0
    for i in range(len(need) - 1, -1, -1):
        g = min(need[i], 1.0 - (1.0 - g) * a)
        need[i] = g
    g = 1.0
    for i, d in enumerate(need):
        g = min(d, 1.0 - (1.0 - g) * r)
        x[i] *= g
    return x


def level(x, target_lufs, ceiling_dbtp, max_limiting_db=0.0, tolerance=0.1):
    """Gains samples to target_lufs with the true peak under the ceiling. Where the peaks stop a
    plain gain, the sound is driven into a limiter by up to max_limiting_db (a few dB are not heard
    on speech); the drive is found by bisection, as loudness grows with it. Past that the sound
    stays quieter: a short click or pop is all peak, and more limiting only makes it a buzz."""
    lufs, peak = measure(x)
    if not math.isfinite(lufs) or not math.isfinite(peak):
        raise SoundError("silent sound")
    gain = target_lufs - lufs
    free = ceiling_dbtp - peak
    if gain <= free or max_limiting_db <= 0.0:
        return scale(x, 10.0 ** (min(gain, free) / 20.0))
    aim = ceiling_dbtp - 0.3  # sample peaks sit under true peaks: aim lower until the true peak fits
    for _ in range(4):
        lo, hi = free, free + max_limiting_db
        drive = hi
        for _ in range(12):
            y = _limit(scale(x, 10.0 ** (drive / 20.0)), aim)
            got, tp = measure(y)
            if abs(got - target_lufs) <= tolerance or (drive == hi and got < target_lufs):
                break
            lo, hi = (drive, hi) if got < target_lufs else (lo, drive)
            drive = 0.5 * (lo + hi)
        if tp <= ceiling_dbtp:
            return y
        aim -= tp - ceiling_dbtp + 0.1
    return scale(x, 10.0 ** (free / 20.0))
