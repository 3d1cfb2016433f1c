package com.kalvendrix.sound;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * A recording sound output in place of SoundPool and MediaPlayer: files it was told the length of
 * exist, every call is written down, and loads finish at once or when the test says. The native
 * tests reach it through the static controls at the bottom.
 */
public final class RecordingOutput implements EffectPool, MusicTrack {
    private final List<String> calls = new ArrayList<>();
    private final Map<String, Integer> lengths = new HashMap<>();
    private final Map<Integer, String> sampleFiles = new HashMap<>();
    private final Map<Integer, String> streamFiles = new HashMap<>();
    private final List<int[]> heldLoads = new ArrayList<>();  // {sample, ok}
    private final List<String> undecodable = new ArrayList<>();
    private Listener listener;
    private boolean holdLoads;
    private boolean refusePlays;
    private int nextSample = 1;
    private int nextStream = 1;

    public synchronized void setLength(String file, int millis) {
        lengths.put(file, millis);
    }

    /** The file exists but the pool reports it cannot be decoded. */
    public synchronized void undecodable(String file) {
        undecodable.add(file);
    }

    public synchronized void holdLoads(boolean hold) {
        holdLoads = hold;
    }

    public synchronized void refusePlays(boolean refuse) {
        refusePlays = refuse;
    }

    /** Reports every held load as finished, as the pool's thread would. */
    public void finishLoads() {
        List<int[]> done;
        Listener l;
        synchronized (this) {
            done = new ArrayList<>(heldLoads);
            heldLoads.clear();
            l = listener;
        }
        for (int[] d : done) l.loaded(d[0], d[1] != 0);
    }

    public synchronized String takeCalls() {
        String text = String.join("\n", calls);
        calls.clear();
        return text;
    }

    private synchronized void note(String call) {
        calls.add(call);
    }

    private synchronized String fileOfStream(int stream) {
        String f = streamFiles.get(stream);
        return f == null ? "?" : f;
    }

    // ---- EffectPool ----

    @Override
    public synchronized void listen(Listener l) {
        listener = l;
    }

    @Override
    public synchronized int lengthMillis(String file) {
        Integer ms = lengths.get(file);
        return ms == null ? -1 : ms;
    }

    @Override
    public int load(String file) {
        int sample;
        boolean ok;
        Listener l;
        synchronized (this) {
            if (!lengths.containsKey(file)) return 0;
            sample = nextSample++;
            sampleFiles.put(sample, file);
            ok = !undecodable.contains(file);
            note("load " + file + " -> sample " + sample);
            if (holdLoads) {
                heldLoads.add(new int[] {sample, ok ? 1 : 0});
                return sample;
            }
            l = listener;
        }
        l.loaded(sample, ok);
        return sample;
    }

    @Override
    public synchronized int play(int sample, float left, float right, boolean loop, float rate) {
        if (refusePlays) return 0;
        int stream = nextStream++;
        String file = sampleFiles.get(sample);
        streamFiles.put(stream, file);
        note(String.format("play %s%s left=%.2f right=%.2f rate=%.2f -> stream %d", file, loop ? " loop" : "", left,
                           right, rate, stream));
        return stream;
    }

    @Override
    public void stop(int stream) {
        note("stop " + fileOfStream(stream) + " stream " + stream);
    }

    @Override
    public void pause(int stream) {
        note("pause stream " + stream);
    }

    @Override
    public void resume(int stream) {
        note("resume stream " + stream);
    }

    @Override
    public synchronized void unload(int sample) {
        note("unload " + sampleFiles.get(sample));
    }

    // ---- MusicTrack ----

    @Override
    public synchronized int open(String file, boolean loop) {
        note("music open " + file + (loop ? " loop" : ""));
        Integer ms = lengths.get(file);
        return ms == null ? -1 : ms;
    }

    @Override
    public void start() {
        note("music start");
    }

    @Override
    public void pause() {
        note("music pause");
    }

    @Override
    public void stop() {
        note("music stop");
    }

    @Override
    public void volume(float v) {
        note(String.format("music volume %.2f", v));
    }

    @Override
    public void release() {
        note("release");
    }

    // ---- controls for the native tests: one recording output installed in GameSound ----

    private static RecordingOutput current;

    public static synchronized void installNew() {
        current = new RecordingOutput();
        GameSound.install(current, current);
        current.takeCalls();  // installing is not part of what a test looks at
    }

    public static synchronized RecordingOutput current() {
        return current;
    }

    public static void length(String file, int millis) {
        current().setLength(file, millis);
    }

    public static void hold(boolean hold) {
        current().holdLoads(hold);
    }

    public static void finish() {
        current().finishLoads();
    }

    public static String calls() {
        return current().takeCalls();
    }

    public static boolean threadAlive(String name) {
        for (Thread t : Thread.getAllStackTraces().keySet())
            if (t.getName().equals(name)) return true;
        return false;
    }

    public static int maxVoices() {
        return GameSound.MAX_VOICES;
    }
}
