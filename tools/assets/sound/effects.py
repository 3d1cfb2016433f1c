"""The game's sound effects, one recipe per file name. Each recipe returns raw samples; the
build levels and encodes them. Lengths follow the game's use: a rub sound never outlasts the
gap the scene keeps between two rubs, a looped sound repeats without a seam."""
import math

from .synth import (RATE, concat, envelope, fx, grain, mix, scatter, seamless_loop, secs, silence, sox,
                    tone)

RECIPES = {}


def recipe(*names):
    def register(fn):
        for n in names:
            RECIPES[n] = fn
        return fn
    return register


def noise(dur, color, *effects):
    return sox("synth", dur, color + "noise", *effects)


def strokes(x, count, floor=0.15):
    """Shapes a noise bed into `count` back-and-forth strokes (rubbing, towelling)."""
    n = len(x)
    for i in range(n):
        s = math.sin(math.pi * count * i / n)
        x[i] *= floor + (1.0 - floor) * s * s
    return x


def periodic(freqs, dur):
    """Sum of sines with whole cycles in dur: a hum that loops with no seam at all."""
    n = secs(dur)
    out = silence(dur)
    for f, amp in freqs:
        cycles = max(1, round(f * n / RATE))
        for i in range(n):
            out[i] += amp * math.sin(2.0 * math.pi * cycles * i / n)
    return out


BELL = ((1.0, 1.0), (2.76, 0.25), (5.4, 0.08))
SOFT = ((1.0, 1.0), (2.0, 0.3), (3.0, 0.1))


def note_hz(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


# --- taps, pops, drips -----------------------------------------------------------------------

@recipe("button_press.mp3")
def button_press():
    body = tone(0.07, "1100:550", decay=0.05)
    click = envelope(noise(0.012, "white", "lowpass", 3000), 0.001, 0.008)
    return mix(body, click, 0.0, 0.25)


def pop(f0, f1, dur):
    x = tone(dur, "%d:%d" % (f0, f1), decay=dur * 0.8, attack=0.002)
    return mix(x, envelope(noise(0.01, "white", "highpass", 2000), 0.001, 0.008), 0.0, 0.15)


@recipe("Bubble_Blast_1.mp3")
def bubble_blast_1():
    return pop(260, 1300, 0.09)


@recipe("Bubble_Blast_2.mp3")
def bubble_blast_2():
    return pop(330, 1650, 0.08)


@recipe("Bubble_Blast_3.mp3")
def bubble_blast_3():
    return pop(200, 1050, 0.11)


@recipe("pop up.mp3")
def pop_up():
    x = pop(380, 1000, 0.12)
    return mix(x, pop(600, 1500, 0.1), 0.07, 0.7)


@recipe("Button_Scale.mp3")
def button_scale():
    x = tone(0.18, "340:880", decay=0.2, attack=0.004)
    return mix(x, grain(1760, 0.12, 0.08, BELL), 0.06, 0.15)


@recipe("Water_Drop.mp3")
def water_drop():
    return concat(grain(700, 0.12, 0.06, sweep=1.3), silence(0.02))


@recipe("drop2.mp3")
def drop2():
    x = grain(520, 0.13, 0.07, sweep=1.2)
    return mix(x, grain(900, 0.08, 0.04, sweep=1.0), 0.07, 0.4)


@recipe("put Tap button.mp3")
def put_cap():
    x = grain(150, 0.12, 0.05, SOFT, sweep=-0.4)
    return mix(x, grain(1900, 0.05, 0.02), 0.01, 0.35)


@recipe("close.mp3")
def close():
    rip = noise(0.16, "white", "bandpass", 2500, "1.5q", "tremolo", 70, 80)
    x = envelope(rip, 0.01, 0.05)
    return mix(x, grain(300, 0.1, 0.05, SOFT), 0.15, 0.8)


# --- chimes and rewards ----------------------------------------------------------------------

def bell(midi, dur=0.6, decay=0.5):
    return grain(note_hz(midi), dur, decay, BELL)


@recipe("Sparkle_SFx.mp3")
def sparkle():
    pent = [84, 86, 88, 91, 93, 96, 98, 100]
    return scatter(0.9, 14, lambda r: grain(note_hz(r.choice(pent)), 0.3, 0.22, BELL), seed=11)


@recipe("Change_Sound.mp3")
def change_sound():
    x = bell(88, 0.6, 0.45)
    mix(x, bell(95, 0.6, 0.5), 0.12)
    return mix(x, scatter(0.5, 6, lambda r: grain(note_hz(r.choice([96, 100, 103])), 0.2, 0.12, BELL), seed=5),
               0.15, 0.4)


@recipe("Correct Put.mp3")
def correct_put():
    x = silence(0.6)
    for i, m in enumerate((84, 88, 91)):
        mix(x, grain(note_hz(m), 0.45, 0.35, SOFT), 0.07 * i)
    return x


@recipe("character give star.mp3")
def give_star():
    x = silence(1.0)
    for i, m in enumerate((79, 81, 84, 86, 88, 91, 93, 96)):
        mix(x, grain(note_hz(m), 0.2, 0.12, BELL), 0.035 * i, 0.5)
    return mix(x, bell(96, 0.7, 0.6), 0.32)


@recipe("View_Complete_Sfx.mp3")
def view_complete():
    x = silence(2.2)
    for i, m in enumerate((72, 76, 79, 84)):
        mix(x, grain(note_hz(m), 0.4, 0.3, SOFT), 0.12 * i, 0.8)
    for m in (72, 76, 79, 84):
        mix(x, grain(note_hz(m), 1.6, 1.2, SOFT), 0.5, 0.45)
    return mix(x, sparkle(), 0.55, 0.35)


@recipe("Wronge_SFX.mp3")
def wrong():
    a = tone(0.16, note_hz(64), "triangle", attack=0.01, release=0.04, effects=("lowpass", 1500))
    b = tone(0.3, note_hz(60), "triangle", attack=0.01, release=0.15, effects=("lowpass", 1200))
    return concat(a, silence(0.04), b)


@recipe("machine_button.mp3")
def machine_button():
    beep = envelope(sox("synth", 0.07, "sine", 1320, "lowpass", 4000), 0.004, 0.01)
    return concat(beep, silence(0.05), beep, silence(0.03))


# --- whooshes --------------------------------------------------------------------------------

def whoosh(dur, lo, hi):
    x = noise(dur, "pink", "sinc", "%d-%d" % (lo, hi))
    n = len(x)
    for i in range(n):
        x[i] *= math.sin(math.pi * i / n) ** 2
    return x


@recipe("Tool_Exit.mp3")
def tool_exit():
    return whoosh(0.45, 300, 3500)


@recipe("Panel_Entry.mp3")
def panel_entry():
    x = whoosh(0.7, 250, 3000)
    return mix(x, grain(110, 0.2, 0.12, SOFT, sweep=-0.5), 0.55, 0.6)


# --- water -----------------------------------------------------------------------------------

def droplets(length, count, seed):
    return scatter(length, count, lambda r: grain(r.uniform(900, 2200), 0.06, 0.03, sweep=0.8), seed=seed)


@recipe("Shower_SFX.mp3")
def shower():
    bed = noise(3.0, "white", "highpass", 1200, "lowpass", 8000)
    mix(bed, noise(3.0, "pink", "lowpass", 1500), 0.0, 0.5)
    mix(bed, droplets(3.0, 24, seed=3), 0.0, 0.3)
    return seamless_loop(bed, 0.5)


@recipe("Tub_Water_Fill.mp3")
def tub_fill():
    bed = noise(3.5, "pink", "sinc", "200-2500")
    mix(bed, noise(3.5, "brown", "lowpass", 600), 0.0, 0.6)
    mix(bed, scatter(3.5, 26, lambda r: grain(r.uniform(220, 520), 0.12, 0.06, SOFT, sweep=0.7), seed=4), 0.0, 0.5)
    return seamless_loop(bed, 0.5)


@recipe("pour_milk.mp3")
def pour_milk():
    bed = envelope(noise(2.2, "pink", "sinc", "300-2000"), 0.12, 0.35)
    return mix(bed, scatter(2.0, 18, lambda r: grain(r.uniform(180, 380), 0.15, 0.08, SOFT, sweep=0.6), seed=6),
               0.1, 0.6)


@recipe("Bubbling_sfx.mp3")
def bubbling():
    x = scatter(3.0, 32, lambda r: grain(r.uniform(300, 900), 0.1, 0.05, sweep=1.0), seed=7)
    return mix(x, envelope(noise(3.0, "pink", "sinc", "200-1200"), 0.2, 0.4), 0.0, 0.15)


@recipe("spray.mp3")
def spray():
    return envelope(noise(0.7, "white", "highpass", 3000, "lowpass", 10000), 0.02, 0.3)


# --- rubbing (each fits inside the scene's gap between two rubs) ----------------------------

def squish(length, count, seed):
    return scatter(length, count, lambda r: grain(r.uniform(500, 1200), 0.05, 0.02, sweep=0.5), seed=seed)


@recipe("Sponge_rub.mp3")
def sponge_rub():  # gap 1.28 s
    x = strokes(noise(1.2, "pink", "sinc", "500-3000"), 2)
    return envelope(mix(x, squish(1.2, 10, seed=8), 0.0, 0.4), 0.02, 0.1)


@recipe("MP_towelRub.mp3")
def towel_rub():  # gap 0.79 s
    return envelope(strokes(noise(0.68, "white", "highpass", 800, "lowpass", 5000), 2), 0.02, 0.08)


@recipe("hand rub.mp3")
def hand_rub():  # gap 1.75 s
    return envelope(strokes(noise(1.6, "pink", "sinc", "300-2500"), 3, 0.1), 0.03, 0.1)


@recipe("cream apply.mp3")
def cream_apply():  # gap 1.6 s
    x = strokes(noise(1.4, "pink", "lowpass", 1500), 2)
    return envelope(mix(x, squish(1.4, 8, seed=9), 0.0, 0.5), 0.03, 0.1)


@recipe("cream.mp3")
def cream():
    x = envelope(noise(0.45, "pink", "lowpass", 1200), 0.03, 0.2)
    return mix(x, grain(210, 0.3, 0.2, SOFT, sweep=-0.6), 0.05, 0.6)


@recipe("tube_cream.mp3")
def tube_cream():  # gap 1.7 s
    x = envelope(noise(1.1, "pink", "sinc", "200-1800"), 0.08, 0.3)
    mix(x, squish(1.0, 9, seed=10), 0.05, 0.6)
    return mix(x, envelope(noise(0.25, "white", "bandpass", 2500, "1q"), 0.02, 0.15), 0.8, 0.3)


# --- kitchen ---------------------------------------------------------------------------------

def clink(rng_or_freq, decay=0.12):
    f = rng_or_freq if isinstance(rng_or_freq, (int, float)) else rng_or_freq.uniform(2400, 4200)
    return grain(f, decay * 1.5, decay, BELL)


@recipe("Spoon_Sugar_Sfx.mp3")
def spoon_sugar():
    x = scatter(0.35, 40, lambda r: envelope(noise(0.006, "white", "highpass", 4000), 0.001, 0.004), seed=12)
    return concat(mix(x, clink(3200, 0.12), 0.05, 0.5), silence(0.12))


@recipe("Stair_in_Glass.mp3")
def stir_in_glass():
    # The spoon swings every 0.3 s; two swings per 0.6 s hit the glass. Loop of 1.8 s.
    swirl = strokes(noise(2.3, "pink", "lowpass", 900), 6, 0.3)
    for i, at in enumerate((0.28, 0.58, 0.88, 1.18, 1.48)):
        mix(swirl, clink(3000 + 180 * (i % 3), 0.09), at, 0.9)
    return seamless_loop(swirl, 0.5)


@recipe("food pour.mp3")
def food_pour():
    x = scatter(2.5, 140, lambda r: grain(r.uniform(2500, 6000), 0.02, 0.008), seed=13)
    mix(x, noise(2.5, "pink", "sinc", "1500-6000"), 0.0, 0.12)
    return seamless_loop(x, 0.5)


@recipe("fruit put in jar.mp3")
def fruit_in_jar():
    x = silence(0.7)
    for at, f in ((0.0, 150), (0.13, 130), (0.24, 170)):
        mix(x, grain(f, 0.25, 0.1, ((1.0, 1.0), (2.3, 0.4)), sweep=-0.5), at)
        mix(x, clink(2600, 0.08), at + 0.01, 0.12)
    return x


@recipe("mixer_sound.mp3")
def mixer_sound():
    motor = sox("synth", 2.6, "sawtooth", 110, "lowpass", 2200, "tremolo", 25, 25)
    mix(motor, sox("synth", 2.6, "sawtooth", 113.5, "lowpass", 1800), 0.0, 0.6)
    mix(motor, noise(2.6, "pink", "sinc", "400-3000"), 0.0, 0.4)
    return envelope(motor, 0.25, 0.3)


def gulp(f=330, dur=0.3):
    x = grain(f, dur, dur * 0.6, SOFT, sweep=-0.8)
    return fx(x, "lowpass", 1500)


@recipe("drink.mp3")
def drink():
    x = silence(0.7)
    mix(x, gulp(), 0.03)
    return mix(x, gulp(300), 0.36)


@recipe("Char_drink.mp3")
def char_drink():
    x = silence(1.2)
    for at, f in ((0.05, 320), (0.45, 300), (0.85, 280)):
        mix(x, gulp(f), at)
    return mix(x, envelope(noise(1.2, "pink", "sinc", "800-2500"), 0.05, 0.2), 0.0, 0.05)


@recipe("drink_syrup.mp3")
def drink_syrup():
    slurp = strokes(noise(1.7, "pink", "sinc", "800-2500"), 3, 0.05)
    for at in (0.1, 0.7, 1.3):
        mix(slurp, gulp(), at, 1.6)
    return seamless_loop(slurp, 0.5)


@recipe("eat.mp3")
def eat():
    x = silence(1.8)
    for k, at in enumerate((0.0, 0.6, 1.2)):
        crunch = scatter(0.15, 14, lambda r: envelope(noise(0.01, "white", "sinc", "1500-5000"), 0.001, 0.008),
                         seed=20 + k)
        mix(x, crunch, at + 0.02, 0.8)
        mix(x, grain(180, 0.15, 0.1, SOFT), at, 0.7)
    return x


# --- care and check-up machines --------------------------------------------------------------

@recipe("heart_beat.mp3")
def heart_beat():  # one beat every 0.4 s: lub-dub fits inside
    lub = grain(70, 0.16, 0.11, SOFT, sweep=-0.4)
    dub = grain(85, 0.13, 0.09, SOFT, sweep=-0.4)
    x = silence(0.36)
    mix(x, lub, 0.0)
    return mix(x, dub, 0.17, 0.8)


@recipe("clock_ticking.mp3")
def clock_ticking():  # the fork turns for 3.5 s; the scene stops the sound
    x = silence(4.0)
    for i in range(8):
        f = 2800 if i % 2 == 0 else 2000
        mix(x, grain(f, 0.05, 0.02, ((1.0, 1.0), (1.5, 0.5))), 0.05 + 0.5 * i)
        mix(x, envelope(noise(0.008, "white", "highpass", 2000), 0.001, 0.006), 0.05 + 0.5 * i, 0.4)
    return x


@recipe("sonography machine.mp3")
def sonography():
    hum = periodic(((110, 0.25), (220, 0.1)), 2.0)
    beep = envelope(sox("synth", 0.06, "sine", 1500), 0.005, 0.02)
    mix(hum, beep, 0.2, 0.8)
    return mix(hum, beep, 1.2, 0.8)


@recipe("x-ray.mp3")
def x_ray():
    return periodic(((100, 0.3), (200, 0.15), (300, 0.08), (3000, 0.04)), 2.0)


@recipe("ice_on_head.mp3")
def ice_on_head():
    x = scatter(2.5, 16, lambda r: clink(r, 0.05), seed=14)
    mix(x, strokes(noise(2.5, "white", "sinc", "2000-7000"), 4, 0.3), 0.0, 0.15)
    return seamless_loop(x, 0.5)
