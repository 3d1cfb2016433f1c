#!/usr/bin/env python3
"""The sound generator's loudness meter and levelling, and the speech check's word matching."""
import array
import contextlib
import io
import math
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))

from tools.assets.sound import check, laughs, loudness  # noqa: E402
from tools.assets.sound.synth import RATE  # noqa: E402


def sine(seconds, amplitude=1.0, freq=997.0):
    return array.array("d", (amplitude * math.sin(2 * math.pi * freq * i / RATE) for i in range(int(seconds * RATE))))


def clicks(seconds, every, amplitude=0.5):
    """A 2 ms decaying tick every `every` seconds: nearly all peak."""
    x = array.array("d", bytes(8 * int(seconds * RATE)))
    for start in range(0, len(x), int(every * RATE)):
        for i in range(min(44, len(x) - start)):
            x[start + i] = amplitude * math.exp(-i / 10.0) * (1 if i % 2 else -1)
    return x


class MeterTest(unittest.TestCase):
    def test_known_signals(self):
        # A full-scale 997 Hz sine reads -3.01 LUFS; a sound shorter than the 400 ms block is
        # measured over one block (50 ms: 9 dB less).
        cases = [
            ("full-scale sine", sine(3.0), -3.0, 0.0),
            ("sine 20 dB down", sine(3.0, 0.1), -23.0, -20.0),
            ("50 ms of the sine", sine(0.05), -12.0, None),  # its hard edges overshoot
        ]
        for label, x, lufs, peak in cases:
            with self.subTest(label):
                got, tp = loudness.measure(x)
                self.assertAlmostEqual(got, lufs, delta=0.15)
                if peak is not None:
                    self.assertAlmostEqual(tp, peak, delta=0.3)

    def test_silence_has_no_loudness(self):
        self.assertEqual(loudness.measure(array.array("d", bytes(8 * RATE))), (-math.inf, -math.inf))


class LevelTest(unittest.TestCase):
    def test_gain_limiting_and_peak_bound(self):
        # (what, samples, target, limiting allowed, loudness expected or None when peak-bound)
        speechy = sine(1.0, 0.17)
        for i in range(0, len(speechy), RATE // 5):  # a sharp spike every 200 ms, like plosives
            speechy[i] = 0.9
        cases = [
            ("quiet tone, plain gain", sine(1.0, 0.01), -16.0, 0.0, -16.0),
            ("spiky sound, a few dB of limiting", speechy, -16.0, 4.0, -16.0),
            ("spiky sound, no limiting", speechy, -16.0, 0.0, None),
            ("sparse clicks, no limiting", clicks(2.0, 0.5), -18.0, 0.0, None),
        ]
        for label, x, target, limiting, want in cases:
            with self.subTest(label):
                y = loudness.level(x, target, -1.5, limiting)
                got, tp = loudness.measure(y)
                self.assertLessEqual(tp, -1.5 + 0.05)
                if want is None:
                    self.assertLess(got, target - 1.0)
                    self.assertGreater(tp, -1.5 - 0.3)  # as loud as its peaks allow
                else:
                    self.assertAlmostEqual(got, want, delta=0.2)

    def test_silence_is_an_error(self):
        with self.assertRaises(loudness.SoundError):
            loudness.level(array.array("d", bytes(800)), -16.0, -1.5)


def bursts(x, window=0.01, floor_db=-25.0):
    """(start, end) seconds of each stretch louder than floor_db under the loudest 10 ms."""
    w = int(window * RATE)
    env = [math.sqrt(sum(v * v for v in x[i:i + w]) / w) for i in range(0, len(x) - w, w)]
    floor = max(env) * 10.0 ** (floor_db / 20.0)
    out, start = [], None
    for k, e in enumerate(env + [0.0]):
        if e > floor and start is None:
            start = k
        elif e <= floor and start is not None:
            out.append((start * window, k * window))
            start = None
    return out


class LaughTest(unittest.TestCase):
    def test_laughs_are_runs_of_short_syllables_and_the_coo_one_long_sound(self):
        # (recipe, syllables, shortest and longest syllable in seconds)
        cases = [
            ("giggle1.mp3", 5, 0.06, 0.2),
            ("Happy_2.mp3", 4, 0.06, 0.2),
            ("Happy_1.mp3", 2, 0.15, 0.5),
        ]
        for name, count, shortest, longest in cases:
            with self.subTest(name):
                found = bursts(laughs.RECIPES[name]())
                self.assertEqual(len(found), count, found)
                for start, end in found:
                    self.assertGreaterEqual(end - start, shortest, found)
                    self.assertLessEqual(end - start, longest, found)
                if count > 2:  # a laugh's pulse: about four to seven syllables a second
                    rate = (count - 1) / (found[-1][0] - found[0][0])
                    self.assertTrue(4.0 <= rate <= 7.0, rate)


class HearingTest(unittest.TestCase):
    prons = None

    @classmethod
    def setUpClass(cls):
        cls.prons = check.read_dictionary()

    def test_words_heard(self):
        cases = [
            ("Good job!", "good job", True),
            ("Yay!", "yea", True),  # a homophone in the recogniser's dictionary
            ("Hooray!", "hurray", True),  # a listed spelling
            ("Well done!", "oh well done", True),  # words around the line let pass
            ("Good job!", "got ya", False),  # how the old formant voice was heard
            ("Well done!", "we are learning", False),
            ("Very good!", "good very", False),  # out of order
            ("Excellent!", "", False),
            ("Aww. Hmm.", "oh hum", True),  # a sigh: no words the model can put out
            ("Aww. Hmm.", "oh wait ten m", False),  # spelled out letter by letter
        ]
        for text, heard, want in cases:
            with self.subTest(text=text, heard=heard):
                self.assertEqual(check.heard_all(text, heard, self.prons), want)

    def test_loudness_findings(self):
        voice = "Appriciation_New_GOOD_JOB.mp3"
        cases = [
            ("on target", voice, -16.4, -3.0, None),
            ("too soft with headroom", voice, -18.5, -6.0, "target"),
            ("too loud", voice, -13.0, -3.0, "target"),
            ("soft but peak-bound", "button_press.mp3", -24.0, -1.6, None),
            ("peak over -1 dBTP", voice, -16.0, -0.5, "true peak"),
            ("silent", voice, -math.inf, -math.inf, "silent"),
            ("not a sound", "no_such.mp3", -16.0, -3.0, "no loudness target"),
        ]
        for label, name, lufs, peak, want in cases:
            with self.subTest(label):
                got = check.loudness_finding(name, lufs, peak)
                if want is None:
                    self.assertIsNone(got)
                else:
                    self.assertIn(want, got or "")


class CheckRunTest(unittest.TestCase):
    def test_missing_and_damaged_files_are_findings_not_crashes(self):
        with tempfile.TemporaryDirectory() as tmp:
            with open(os.path.join(tmp, "x-ray.mp3"), "wb") as f:
                f.write(b"not an mp3")
            err = io.StringIO()
            with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(err):
                self.assertEqual(check.main(["--assets", tmp]), 1)
                self.assertEqual(check.main(["--assets", tmp, "--report"]), 0)
            self.assertIn("Appriciation_New_GOOD_JOB.mp3: missing", err.getvalue())
            self.assertIn("x-ray.mp3: cannot be read", err.getvalue())
            self.assertEqual(err.getvalue().count("Appriciation_New_GOOD_JOB.mp3: missing"), 2)  # once a run


if __name__ == "__main__":
    unittest.main()
