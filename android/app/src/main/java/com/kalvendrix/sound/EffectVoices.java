package com.kalvendrix.sound;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * The native player's voices on an EffectPool. The native side numbers the voices and keeps every
 * rule (channels, what has run out); this keeps what the pool needs: which sample each file is,
 * which stream each voice is, and the plays asked for while their sample still loads, started
 * when it is ready unless stopped, forgotten or paused meanwhile.
 */
final class EffectVoices implements EffectPool.Listener {
    private static final class Sample {
        final String file;
        final int id;
        final int millis;
        boolean ready;

        Sample(String file, int id, int millis) {
            this.file = file;
            this.id = id;
            this.millis = millis;
        }
    }

    private static final class Voice {
        final Sample sample;
        final boolean loop;
        final float rate;
        final float left;
        final float right;
        int stream;  // 0 while its sample loads
        boolean paused;

        Voice(Sample sample, boolean loop, float rate, float left, float right) {
            this.sample = sample;
            this.loop = loop;
            this.rate = rate;
            this.left = left;
            this.right = right;
        }
    }

    private final EffectPool pool;
    private final Map<String, Sample> byFile = new HashMap<>();
    private final Map<Integer, Sample> byId = new HashMap<>();
    private final Map<Integer, Voice> voices = new LinkedHashMap<>();
    // Loads the pool reported before load() had the sample's id (a pool that finishes at once).
    private final Map<Integer, Boolean> reportedEarly = new HashMap<>();
    private String lastError = "";

    EffectVoices(EffectPool pool) {
        this.pool = pool;
        pool.listen(this);
    }

    synchronized String lastError() {
        return lastError;
    }

    /** The file's length in milliseconds (0: cannot be told), or -1 when it cannot be loaded. */
    synchronized int load(String file) {
        Sample known = byFile.get(file);
        if (known != null) return known.millis;
        int millis = pool.lengthMillis(file);
        if (millis < 0) return fail("no such asset");
        int id = pool.load(file);
        if (id <= 0) return fail("the sound pool refused it");
        Boolean early = reportedEarly.remove(id);
        if (early != null && !early) {
            pool.unload(id);
            return fail("the sound pool cannot decode it");
        }
        Sample s = new Sample(file, id, millis);
        s.ready = early != null;
        byFile.put(file, s);
        byId.put(id, s);
        return millis;
    }

    private int fail(String why) {
        lastError = why;
        return -1;
    }

    synchronized boolean play(int voice, String file, boolean loop, float rate, float left, float right) {
        if (!byFile.containsKey(file) && load(file) < 0) return false;
        Voice v = new Voice(byFile.get(file), loop, rate, left, right);
        voices.put(voice, v);
        if (v.sample.ready && !start(v)) {
            voices.remove(voice);
            fail("the sound pool refused to play it");
            return false;
        }
        return true;
    }

    private boolean start(Voice v) {
        v.stream = pool.play(v.sample.id, v.left, v.right, v.loop, v.rate);
        return v.stream > 0;
    }

    synchronized void stop(int voice) {
        Voice v = voices.remove(voice);
        if (v != null && v.stream > 0) pool.stop(v.stream);
    }

    /** The voice has run out: its stream plays its tail and is left to the pool. */
    synchronized void forget(int voice) {
        voices.remove(voice);
    }

    synchronized void pauseAll() {
        for (Voice v : voices.values()) {
            if (v.paused) continue;
            v.paused = true;
            if (v.stream > 0) pool.pause(v.stream);
        }
    }

    synchronized void resumeAll() {
        List<Integer> refused = new ArrayList<>();
        for (Map.Entry<Integer, Voice> e : voices.entrySet()) {
            Voice v = e.getValue();
            if (!v.paused) continue;
            v.paused = false;
            if (v.stream > 0) {
                pool.resume(v.stream);
            } else if (v.sample.ready && !start(v)) {
                refused.add(e.getKey());
            }
        }
        for (Integer id : refused) voices.remove(id);
    }

    synchronized void stopAll() {
        for (Voice v : voices.values())
            if (v.stream > 0) pool.stop(v.stream);
        voices.clear();
    }

    synchronized void unload(String file) {
        Sample s = byFile.remove(file);
        if (s == null) return;
        byId.remove(s.id);
        dropVoicesOf(s, true);
        pool.unload(s.id);
    }

    private void dropVoicesOf(Sample s, boolean stopStreams) {
        voices.values().removeIf(v -> {
            if (v.sample != s) return false;
            if (stopStreams && v.stream > 0) pool.stop(v.stream);
            return true;
        });
    }

    @Override
    public synchronized void loaded(int sample, boolean ok) {
        Sample s = byId.get(sample);
        if (s == null) {
            // Unknown: not yet returned by load() (kept), or unloaded meanwhile (pool ids are
            // not reused, so the entry is never consulted).
            reportedEarly.put(sample, ok);
            return;
        }
        if (!ok) {
            // Nothing of it can sound; a later play loads it afresh.
            byFile.remove(s.file);
            byId.remove(s.id);
            dropVoicesOf(s, false);
            pool.unload(s.id);
            return;
        }
        s.ready = true;
        voices.values().removeIf(v -> v.sample == s && v.stream == 0 && !v.paused && !start(v));
    }

    synchronized void release() {
        stopAll();
        for (Sample s : byId.values()) pool.unload(s.id);
        byFile.clear();
        byId.clear();
        pool.release();
    }
}
