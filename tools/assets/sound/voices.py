"""Spoken praise and the characters' little voices, from espeak-ng with sox polish."""
import os
import subprocess
import tempfile

from .synth import SoundError, concat, fx, read_wav, silence

# A bright, friendly female voice: espeak's US English with a female variant, pitch raised.
PRAISE_VOICE = "en-us+f4"
PRAISE = {
    "Appriciation_New_amzing.mp3": "Amazing!",
    "Appriciation_New_Excellent.mp3": "Excellent!",
    "Appriciation_New_GOOD_JOB.mp3": "Good job!",
    "Appriciation_New_owsome.mp3": "Awesome!",
    "Appriciation_New_perfect.mp3": "Perfect!",
    "Appriciation_New_Vary_Good.mp3": "Very good!",
    "Appriciation_New_Well_Done.mp3": "Well done!",
}

# (text, espeak pitch 0-99, words per minute, extra sox pitch shift in cents, sox effects)
CHARACTER = {
    # The mother: giggles, a happy cheer, a bored sigh.
    "giggle1.mp3": ("hee hee hee hee", 99, 230, 300, ("tremolo", 9, 35)),
    "Girl_Happy.mp3": ("Yay!", 90, 150, 200, ()),
    "Girl_Happy 2.mp3": ("Hooray!", 90, 160, 200, ()),
    "Girl_Idle_sad.mp3": ("Aww. Hmm.", 35, 110, 0, ("bend", "0.3,-300,0.9")),
    # The babies: higher still, short coos and giggles.
    "Happy_1.mp3": ("ah hah!", 99, 170, 700, ()),
    "Happy_2.mp3": ("hee hee!", 99, 200, 700, ("tremolo", 10, 30)),
}


def speak(text, voice, pitch, wpm):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "say.wav")
        proc = subprocess.run(["espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(wpm), "-a", "160",
                               "-w", wav, text], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        if proc.returncode != 0 or not os.path.exists(wav):
            raise SoundError("espeak-ng failed for %r: %s" % (text, proc.stderr.decode(errors="replace")))
        return read_wav(wav)


def polish(x, cents, extra=()):
    """Trims the silence espeak leaves, brightens, and adds a small room so it is not dry."""
    chain = ["silence", 1, 0.01, "0.5%", "reverse", "silence", 1, 0.01, "0.5%", "reverse"]
    if cents:
        chain += ["pitch", cents]
    chain += list(extra) + ["highpass", 140, "treble", 4, 3500, "reverb", 12, 50, 30]
    # Lead-in and tail of silence so the reverb can ring out.
    return concat(silence(0.02), fx(concat(x, silence(0.25)), *chain))


def praise(name):
    return polish(speak(PRAISE[name], PRAISE_VOICE, 75, 140), 150)


def character(name):
    text, pitch, wpm, cents, extra = CHARACTER[name]
    return polish(speak(text, PRAISE_VOICE, pitch, wpm), cents, extra)


RECIPES = {**{n: (lambda n=n: praise(n)) for n in PRAISE}, **{n: (lambda n=n: character(n)) for n in CHARACTER}}
