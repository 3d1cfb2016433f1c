"""The spoken lines: the praise and the mother's cheers and sigh, in Festival's HTS voice (a
natural female US English voice), left close to how the voice says them: trimmed, a short fade,
levelled by the build. No pitch shift or reverb: children must make out the words."""
import os
import subprocess
import tempfile

from .synth import RATE, SoundError, concat, fade_edges, read_wav, silence

VOICE = "voice_cmu_us_slt_arctic_hts"

PRAISE = {
    "Appriciation_New_amzing.mp3": "Amazing!",
    "Appriciation_New_Excellent.mp3": "Excellent!",
    "Appriciation_New_GOOD_JOB.mp3": "Good job!",
    "Appriciation_New_owsome.mp3": "Awesome!",
    "Appriciation_New_perfect.mp3": "Perfect!",
    "Appriciation_New_Vary_Good.mp3": "Very good!",
    "Appriciation_New_Well_Done.mp3": "Well done!",
}
# A line of several sentences is said one sentence at a time, with a pause between them.
MOTHER = {
    "Girl_Happy.mp3": "Yay!",
    "Girl_Happy 2.mp3": "Hooray!",
    "Girl_Idle_sad.mp3": ("Aww.", "Hmm."),
}
# Speaking rate against the voice's own pace (below 1 is slower): the sigh is said slowly.
SLOW = {"Girl_Idle_sad.mp3": 0.65}
PAUSE_SECONDS = 0.3

# Interjections the voice's lexicon lacks: without these it spells "Hmm" out as letters.
LEXICON = {
    "aww": "(((ao) 1))",
    "hmm": "(((hh m) 1))",
}


def sentences(name):
    said = {**PRAISE, **MOTHER}[name]
    return (said,) if isinstance(said, str) else said


def lines():
    """Every spoken file and its text (the speech check hears these)."""
    return {n: " ".join(sentences(n)) for n in (*PRAISE, *MOTHER)}


def _quoted(text):
    return '"%s"' % text.replace("\\", "\\\\").replace('"', '\\"')


def speak(text, rate=1.0):
    """One utterance from Festival as samples at our rate."""
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "say.wav")
        script = ["(%s)" % VOICE,
                  '(set! hts_engine_params (cons (list "-r" %.3f) hts_engine_params))' % rate]
        script += ["(lex.add.entry '(%s nil %s))" % (_quoted(w), p) for w, p in sorted(LEXICON.items())]
        script.append("(utt.save.wave (utt.synth (Utterance Text %s)) %s 'riff)" % (_quoted(text), _quoted(wav)))
        path = os.path.join(tmp, "say.scm")
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(script) + "\n")
        try:
            proc = subprocess.run(["festival", "--batch", path], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                  timeout=60)
        except FileNotFoundError:
            raise SoundError("festival not found: install the Debian packages festival and festvox-us-slt-hts "
                             "(scripts/setup.sh does)")
        if proc.returncode != 0 or not os.path.exists(wav):
            raise SoundError("festival failed for %r: %s" % (text, proc.stderr.decode(errors="replace").strip()))
        return read_wav(wav)


def trim(x, floor_db=-45.0, margin=0.015):
    """Cuts the voice's leading and trailing silence, keeping a few ms before and after the words."""
    peak = max(map(abs, x), default=0.0)
    if peak <= 0.0:
        raise SoundError("the voice said nothing")
    floor = peak * 10.0 ** (floor_db / 20.0)
    loud = [i for i, v in enumerate(x) if abs(v) > floor]
    pad = int(margin * RATE)
    return x[max(0, loud[0] - pad): loud[-1] + pad]


def say(name):
    rate = SLOW.get(name, 1.0)
    parts = []
    for sentence in sentences(name):
        if parts:
            parts.append(silence(PAUSE_SECONDS))
        parts.append(trim(speak(sentence, rate)))
    return concat(silence(0.01), fade_edges(concat(*parts), 0.005, 0.03), silence(0.05))


RECIPES = {n: (lambda n=n: say(n)) for n in lines()}
