package com.kalvendrix.sound;

import java.util.ArrayList;
import java.util.List;

/**
 * Tests of the Android sound part that needs no Android: GameSound and its voices over a recording
 * output in place of SoundPool and MediaPlayer. Run with plain `java`; prints "N passed, N failed"
 * and exits non-zero on a failure.
 */
public final class SoundLogicTest {
    private static int passed;
    private static int failed;

    private static void checkEq(Object expected, Object actual, String what) {
        if (expected == null ? actual == null : expected.equals(actual)) {
            passed++;
        } else {
            failed++;
            System.out.println("FAILED: " + what + ":\n  expected <" + expected + ">\n  got      <" + actual + ">");
        }
    }

    private static RecordingOutput fresh() {
        RecordingOutput.installNew();
        RecordingOutput out = RecordingOutput.current();
        out.setLength("a.mp3", 1000);
        out.setLength("b.mp3", 0);
        return out;
    }

    private static void playsAskedWhileLoadingWaitForTheSample() {
        RecordingOutput out = fresh();
        out.holdLoads(true);
        checkEq(1000, GameSound.effectLoad("a.mp3"), "length while loading");
        for (int voice = 1; voice <= 4; ++voice) GameSound.effectPlay(voice, "a.mp3", voice == 4, 1f, 1f, 0.5f);
        GameSound.effectStop(2);
        GameSound.effectForget(3);
        GameSound.effectPauseAll();
        checkEq("load a.mp3 -> sample 1", out.takeCalls(), "nothing starts before the sample is ready");
        out.finishLoads();
        checkEq("", out.takeCalls(), "a paused voice waits for resume");
        GameSound.effectResumeAll();
        GameSound.effectPlay(5, "a.mp3", false, 1f, 1f, 1f);
        GameSound.effectStop(4);
        checkEq("play a.mp3 left=1.00 right=0.50 rate=1.00 -> stream 1\n"
                    + "play a.mp3 loop left=1.00 right=0.50 rate=1.00 -> stream 2\n"
                    + "play a.mp3 left=1.00 right=1.00 rate=1.00 -> stream 3\n"
                    + "stop a.mp3 stream 2",
                out.takeCalls(), "voice 1 and 4 start on resume, voice 5 at once");
    }

    private static void aSampleThatCannotBeDecodedDropsItsPlaysAndLoadsAfreshLater() {
        RecordingOutput out = fresh();
        out.holdLoads(true);
        out.undecodable("a.mp3");
        GameSound.effectLoad("a.mp3");
        GameSound.effectPlay(1, "a.mp3", true, 1f, 1f, 1f);
        out.finishLoads();
        GameSound.effectResumeAll();
        GameSound.effectStop(1);
        checkEq("load a.mp3 -> sample 1\nunload a.mp3", out.takeCalls(), "nothing plays, the sample goes");
        out.holdLoads(false);
        checkEq(false, GameSound.effectPlay(2, "a.mp3", false, 1f, 1f, 1f), "reported at once: refused");
        checkEq("the sound pool cannot decode it", GameSound.lastError(), "why");
        checkEq("load a.mp3 -> sample 2\nunload a.mp3", out.takeCalls(), "loaded afresh");
    }

    private static void missingFilesRefusedPlaysAndNoOutput() {
        RecordingOutput out = fresh();
        checkEq(-1, GameSound.effectLoad("gone.mp3"), "missing effect");
        checkEq("no such asset", GameSound.lastError(), "why");
        checkEq(false, GameSound.effectPlay(1, "gone.mp3", false, 1f, 1f, 1f), "missing effect plays nothing");
        checkEq(-1, GameSound.musicOpen("gone.mp3", true), "missing music");
        checkEq(0, GameSound.effectLoad("b.mp3"), "a length that cannot be told");
        out.refusePlays(true);
        checkEq(false, GameSound.effectPlay(2, "b.mp3", false, 1f, 1f, 1f), "refused by the pool");
        GameSound.effectStop(2);
        GameSound.effectPauseAll();
        checkEq("music open gone.mp3 loop\nload b.mp3 -> sample 1", out.takeCalls(), "a refused voice is not kept");

        GameSound.shutdown();
        checkEq(-1, GameSound.effectLoad("a.mp3"), "nothing installed");
        checkEq("no sound output installed", GameSound.lastError(), "why");
        checkEq(-1, GameSound.musicOpen("a.mp3", false), "no music either");
        GameSound.effectPlay(1, "a.mp3", false, 1f, 1f, 1f);
        GameSound.effectStopAll();
        GameSound.musicStart();
        checkEq(false, GameSound.isInstalled(), "shut down");
    }

    private static void pauseResumeStopAndUnloadReachOnlyLiveStreams() {
        RecordingOutput out = fresh();
        GameSound.effectPlay(1, "a.mp3", false, 1f, 1f, 1f);
        GameSound.effectPlay(2, "b.mp3", true, 1f, 1f, 1f);
        GameSound.effectPlay(3, "a.mp3", false, 1f, 1f, 1f);
        GameSound.effectForget(1);
        GameSound.effectPauseAll();
        GameSound.effectPauseAll();
        GameSound.effectResumeAll();
        GameSound.effectUnload("a.mp3");
        GameSound.effectUnload("a.mp3");
        GameSound.effectStop(3);
        GameSound.effectStopAll();
        GameSound.effectStopAll();
        List<String> calls = new ArrayList<>(List.of(out.takeCalls().split("\n")));
        calls.removeIf(c -> c.startsWith("load") || c.startsWith("play"));
        checkEq(List.of("pause stream 2", "pause stream 3", "resume stream 2", "resume stream 3", "stop a.mp3 stream 3",
                        "unload a.mp3", "stop b.mp3 stream 2"),
                calls, "each live stream once");
    }

    private static void musicGoesToTheTrack() {
        RecordingOutput out = fresh();
        checkEq(1000, GameSound.musicOpen("a.mp3", false), "length");
        GameSound.musicStart();
        GameSound.musicVolume(0.5f);
        GameSound.musicPause();
        GameSound.musicStop();
        checkEq("music open a.mp3\nmusic start\nmusic volume 0.50\nmusic pause\nmusic stop", out.takeCalls(), "calls");
    }

    private static void manyThreadsAndThePoolsOwnThread() throws InterruptedException {
        RecordingOutput out = fresh();
        out.holdLoads(true);
        for (int i = 0; i < 20; ++i) out.setLength("s" + i + ".mp3", 100);
        List<Thread> threads = new ArrayList<>();
        List<Throwable> errors = new ArrayList<>();
        for (int t = 0; t < 6; ++t) {
            final int base = t * 1000;
            threads.add(new Thread(() -> {
                try {
                    for (int i = 0; i < 300; ++i) {
                        String f = "s" + (i % 20) + ".mp3";
                        GameSound.effectPlay(base + i, f, i % 7 == 0, 1f, 1f, 1f);
                        if (i % 2 == 0) GameSound.effectStop(base + i);
                        if (i % 5 == 0) GameSound.effectForget(base + i);
                        if (i % 50 == 0) GameSound.effectUnload(f);
                    }
                } catch (Throwable e) {
                    synchronized (errors) {
                        errors.add(e);
                    }
                }
            }));
        }
        Thread pool = new Thread(() -> {
            for (int i = 0; i < 200; ++i) out.finishLoads();
        });
        for (Thread t : threads) t.start();
        pool.start();
        for (Thread t : threads) t.join();
        pool.join();
        out.finishLoads();
        checkEq(List.of(), errors, "no thread failed");
        GameSound.effectStopAll();
        out.takeCalls();
        GameSound.effectResumeAll();
        checkEq("", out.takeCalls(), "nothing left after stop-all");
    }

    public static void main(String[] args) throws InterruptedException {
        playsAskedWhileLoadingWaitForTheSample();
        aSampleThatCannotBeDecodedDropsItsPlaysAndLoadsAfreshLater();
        missingFilesRefusedPlaysAndNoOutput();
        pauseResumeStopAndUnloadReachOnlyLiveStreams();
        musicGoesToTheTrack();
        manyThreadsAndThePoolsOwnThread();
        System.out.println(passed + " passed, " + failed + " failed");
        if (failed > 0) System.exit(1);
    }
}
