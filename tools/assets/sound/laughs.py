"""Giggles and coos from a small source-filter voice: a glottal pulse train with jitter and
breath, shaped by formant resonators. A laugh is a run of short breathy syllables at about five a
second whose pitch and strength fall; a coo is one long, soft vowel gliding up and down in pitch.
No words here, so no speech voice: read, these come out as syllables, not as laughter."""
import math
import random

from .synth import RATE, concat, mix, secs, silence

# Formants (Hz, bandwidth Hz). A baby's short vocal tract puts every formant higher.
WOMAN_EE = ((310, 60), (2600, 120), (3300, 200), (4200, 300))
WOMAN_IH = ((420, 70), (2200, 120), (3000, 200), (4200, 300))
BABY_AH = ((1000, 130), (1900, 180), (3900, 300), (5200, 400))
BABY_OO = ((550, 90), (1300, 150), (3700, 300), (5200, 400))


def _resonate(x, formant_at):
    """Cascade of two-pole resonators (unity gain at 0 Hz), coefficients updated every 32 samples."""
    n = len(x)
    out = list(x)
    count = len(formant_at(0.0))
    for k in range(count):
        y1 = y2 = 0.0
        for start in range(0, n, 32):
            f, bw = formant_at(start / n)[k]
            r = math.exp(-math.pi * bw / RATE)
            c = -r * r
            b = 2.0 * r * math.cos(2.0 * math.pi * f / RATE)
            a = 1.0 - b - c
            for i in range(start, min(n, start + 32)):
                y = a * out[i] + b * y1 + c * y2
                y2, y1 = y1, y
                out[i] = y
    return out


def _blend(a, b, t):
    return tuple((fa + (fb - fa) * t, ba + (bb - ba) * t) for (fa, ba), (fb, bb) in zip(a, b))


def vowel(dur, f0_at, formant_at, rng, breath=0.15, aspiration=0.0, attack=0.012, release=0.04):
    """One voiced sound: f0_at(t) and formant_at(t) over t = 0..1; `aspiration` seconds of a
    breathy "h" lead in before the voice starts."""
    lead = secs(aspiration)
    n = secs(dur) + lead
    src = [0.0] * n
    air = [0.0] * n  # breath: the "h" before the voice and the hiss riding on it
    phase, prev, wobble, last = 0.0, 0.0, 1.0, 0.0
    for i in range(n):
        voiced = i >= lead
        t = max(0.0, (i - lead) / max(1, n - lead))
        f = f0_at(t) * wobble
        phase += f / RATE
        if phase >= 1.0:  # a new glottal period: a little jitter, as a real voice has
            phase -= 1.0
            wobble = 1.0 + rng.uniform(-0.012, 0.012)
        # Rosenberg pulse: opens over 40% of the period, closes over 20%, then rests.
        if phase < 0.4:
            g = 0.5 * (1.0 - math.cos(math.pi * phase / 0.4))
        elif phase < 0.6:
            g = math.cos(0.5 * math.pi * (phase - 0.4) / 0.2)
        else:
            g = 0.0
        if voiced:
            src[i] = g - prev  # the lips radiate the flow's change
        prev = g
        noise = rng.gauss(0.0, 1.0)
        hiss = noise - last  # a rising, airy hiss
        last = noise
        air[i] = hiss * (0.02 * breath * (0.3 + g) if voiced else 0.03 * i / max(1, lead))
    out = _resonate(src, formant_at)
    # Breath goes through the mouth too, but a wider one: only the upper formants shape it.
    air = _resonate(air, lambda u: tuple((f, bw * 3.0) for f, bw in formant_at(u)[1:3]))
    out = [v + w for v, w in zip(out, air)]
    a, r = secs(attack) + lead, secs(release)
    for i in range(n):
        if lead <= i < a:
            out[i] *= (i - lead) / max(1, a - lead)
        if n - i <= r:
            out[i] *= (n - 1 - i) / r
    return out


def laugh(syllables, f0_start, f0_end, period, voiced, h, formants, seed, fall=0.1, breath=0.2, close=None):
    """A run of breathy syllables; `close` formants let the last ones drift toward another vowel."""
    rng = random.Random(seed)
    out = silence(0.02)
    for k in range(syllables):
        t = k / max(1, syllables - 1)
        f0 = f0_start + (f0_end - f0_start) * t
        shape = _blend(formants, close, t) if close else formants
        dur = voiced * (1.35 if k == syllables - 1 else 1.0) * rng.uniform(0.9, 1.1)
        syl = vowel(dur, lambda u, f0=f0: f0 * (1.0 + 0.06 * (1.0 - u) - fall * u), lambda u, s=shape: s, rng,
                    breath=breath, aspiration=h * rng.uniform(0.8, 1.2))
        at = 0.02 + k * period * rng.uniform(0.93, 1.07)
        mix(out, syl, at, (1.0 - 0.45 * t) * rng.uniform(0.9, 1.0))
    return concat(out, silence(0.05))


def giggle():
    """The mother: a light, high "hee-hee-hee-hee-hee", fading."""
    return laugh(5, 420, 330, 0.165, 0.075, 0.035, WOMAN_EE, seed=31, close=WOMAN_IH)


def baby_giggle():
    """The baby in the bath: a higher, breathier "ah-ha-ha-ha"."""
    return laugh(4, 520, 440, 0.19, 0.09, 0.04, BABY_AH, seed=32, fall=0.15, breath=0.3)


def baby_coo():
    """The baby's happy coo: "oo-ah" gliding up and down, then a short "ah"."""
    rng = random.Random(33)
    first = vowel(0.42, lambda u: 400 + 150 * math.sin(math.pi * min(1.0, u * 1.3)),
                  lambda u: _blend(BABY_OO, BABY_AH, min(1.0, u * 1.6)), rng, breath=0.25, attack=0.05,
                  release=0.09)
    second = vowel(0.22, lambda u: 520 - 90 * u, lambda u: BABY_AH, rng, breath=0.3, aspiration=0.03,
                   attack=0.02, release=0.08)
    out = concat(silence(0.02), first)
    return concat(mix(out, second, 0.02 + 0.5, 0.7), silence(0.05))


RECIPES = {
    "giggle1.mp3": giggle,
    "Happy_2.mp3": baby_giggle,
    "Happy_1.mp3": baby_coo,
}
