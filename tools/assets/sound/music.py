"""The two tunes: the looping level-screen music and the lullaby. Notes are synthesised with sox
and laid on a sample grid, so the loop is an exact whole number of beats."""
import array
import math

from .synth import RATE, envelope, fade_edges, fx, mix_at_sample, sox

# Note names to MIDI numbers; C4 = 60.
_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi(name):
    return 12 * (int(name[-1]) + 1) + _STEPS[name[0]] + (1 if "#" in name else 0)


def hz(name):
    return 440.0 * 2.0 ** ((midi(name) - 69) / 12.0)


_cache = {}


def _note(timbre, name, seconds):
    key = (timbre, name, round(seconds, 4))
    if key not in _cache:
        f = hz(name)
        if timbre == "pluck":  # the melody: a soft plucked string
            x = envelope(sox("synth", seconds, "pluck", f, "lowpass", 3500), 0.004, 0.05, seconds * 0.9)
        elif timbre == "box":  # music box: a sine with a faint high partial
            x = sox("synth", seconds, "sine", f)
            hi = sox("synth", seconds, "sine", 4 * f)
            for i in range(len(x)):
                x[i] += 0.12 * hi[i] * math.exp(-6.0 * i / RATE)
            x = envelope(x, 0.003, 0.05, seconds * 0.8)
        elif timbre == "bass":  # a warm, round low note
            x = envelope(sox("synth", seconds, "triangle", f, "lowpass", 600), 0.02, 0.1, seconds * 1.2)
        else:
            raise ValueError(timbre)
        _cache[key] = x
    return _cache[key]


def render(tune):
    """tune: beat_seconds, beats, voices = [(timbre, gain, ring_beats, [(beat, name), ...])].
    Notes that ring past the end wrap to the start when the tune loops."""
    beat = round(tune["beat_seconds"] * RATE)  # whole samples per beat: the loop length is exact
    total = beat * tune["beats"]
    out = array.array("d", bytes(8 * total))
    for timbre, gain, ring, notes in tune["voices"]:
        for at, name in notes:
            x = _note(timbre, name, ring * beat / RATE)
            start = round(at * beat)
            head = x[: total - start]
            mix_at_sample(out, head, start, gain)
            if tune["loop"] and len(head) < len(x):  # rings past the end: wraps to the start
                mix_at_sample(out, x[len(head):], 0, gain)
    if tune["loop"]:
        # Reverb over two copies, keep the second: its tail wraps into its own start.
        wet = fx(out + out, "reverb", 35, 50, 60)
        out = wet[total: 2 * total]
    else:
        out = fx(out, "pad", 0, 1.5, "reverb", 40, 50, 70)
    return fade_edges(out, 0.004, 0.004 if tune["loop"] else 1.0)


def _bars(bar_beats, bars):
    """[(bar, [(beat in bar, note), ...])] -> [(absolute beat, note)]."""
    return [(bar_beats * i + b, n) for i, notes in enumerate(bars) for b, n in notes]


def _arp(bar_beats, chords, pattern_beats):
    notes = []
    for i, chord in enumerate(chords):
        for k, b in enumerate(pattern_beats):
            notes.append((bar_beats * i + b, chord[k % len(chord)]))
    return notes


# 100 beats a minute, eight bars of four: C Am F G, twice. The last beat rests, so the seam is quiet.
_LEVEL_CHORDS = [("C4", "E4", "G4", "E4"), ("A3", "C4", "E4", "C4"), ("F3", "A3", "C4", "A3"),
                 ("G3", "B3", "D4", "B3")] * 2
LEVEL_MUSIC = {
    "beat_seconds": 0.6, "beats": 32, "loop": True,
    "voices": [
        ("pluck", 0.55, 2.0, _bars(4, [
            [(0, "E5"), (1, "G5"), (2, "A5"), (3, "G5")],
            [(0, "E5"), (2, "C5"), (3, "D5")],
            [(0, "C5"), (1, "D5"), (2, "E5"), (3, "A5")],
            [(0, "G5")],
            [(0, "E5"), (1, "G5"), (2, "C6"), (3, "B5")],
            [(0, "A5"), (2, "G5"), (3, "E5")],
            [(0, "F5"), (1, "E5"), (2, "D5"), (3, "G5")],
            [(0, "D5"), (1, "E5"), (2, "D5")],
        ])),
        ("pluck", 0.22, 1.2, [n for n in _arp(4, _LEVEL_CHORDS, [0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5])
                              if n[0] < 31]),
        ("bass", 0.5, 2.0, _bars(4, [[(0, c[0][0] + "2"), (2, c[0][0] + "2")] for c in _LEVEL_CHORDS])),
    ],
}

# A lullaby in three: 75 beats a minute, eight bars, played once to the end.
_LULLABY_CHORDS = [("C4", "E4", "G4"), ("C4", "E4", "G4"), ("G3", "B3", "D4"), ("C4", "E4", "G4"),
                   ("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4"), ("C4", "E4", "G4")]
LULLABY = {
    "beat_seconds": 0.8, "beats": 24, "loop": False,
    "voices": [
        ("box", 0.6, 2.5, _bars(3, [
            [(0, "G5"), (2, "E5")],
            [(0, "G5"), (2, "E5")],
            [(0, "F5"), (1, "E5"), (2, "D5")],
            [(0, "C5")],
            [(0, "E5"), (2, "C5")],
            [(0, "D5"), (1, "E5"), (2, "F5")],
            [(0, "E5"), (1, "D5"), (2, "B4")],
            [(0, "C5")],
        ])),
        ("box", 0.2, 1.5, _arp(3, _LULLABY_CHORDS, [0, 1, 2])),
        ("bass", 0.45, 3.0, _bars(3, [[(0, c[0][0] + "2")] for c in _LULLABY_CHORDS])),
    ],
}

RECIPES = {
    "LEVEL SCREEN MUSIC.mp3": lambda: render(LEVEL_MUSIC),
    "BabyMusic.mp3": lambda: render(LULLABY),
}
