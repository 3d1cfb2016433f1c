package com.kalvendrix.sound;

/**
 * Every static method the native sound device calls, from any thread. The activity installs the
 * platform's effect pool and music track once per process; until then every file counts as
 * missing and the rest does nothing. Voices are the native player's effect ids.
 */
public final class GameSound {
    /** Streams the pool must allow: as many as the native player's effect channels. */
    public static final int MAX_VOICES = 32;

    private static EffectVoices effects;
    private static MusicTrack music;
    private static String lastError = "";

    private GameSound() {}

    public static synchronized void install(EffectPool pool, MusicTrack track) {
        shutdown();
        effects = new EffectVoices(pool);
        music = track;
    }

    public static synchronized boolean isInstalled() {
        return effects != null;
    }

    /** Why the last load gave -1. */
    public static synchronized String lastError() {
        return lastError;
    }

    public static synchronized int effectLoad(String file) {
        if (effects == null) return missing();
        int millis = effects.load(file);
        if (millis < 0) lastError = effects.lastError();
        return millis;
    }

    private static int missing() {
        lastError = "no sound output installed";
        return -1;
    }

    public static synchronized void effectUnload(String file) {
        if (effects != null) effects.unload(file);
    }

    public static synchronized boolean effectPlay(int voice, String file, boolean loop, float rate, float left,
                                                  float right) {
        if (effects == null) return false;
        boolean played = effects.play(voice, file, loop, rate, left, right);
        if (!played) lastError = effects.lastError();
        return played;
    }

    public static synchronized void effectStop(int voice) {
        if (effects != null) effects.stop(voice);
    }

    public static synchronized void effectForget(int voice) {
        if (effects != null) effects.forget(voice);
    }

    public static synchronized void effectPauseAll() {
        if (effects != null) effects.pauseAll();
    }

    public static synchronized void effectResumeAll() {
        if (effects != null) effects.resumeAll();
    }

    public static synchronized void effectStopAll() {
        if (effects != null) effects.stopAll();
    }

    public static synchronized int musicOpen(String file, boolean loop) {
        if (music == null) return missing();
        int millis = music.open(file, loop);
        if (millis < 0) lastError = "cannot be opened";
        return millis;
    }

    public static synchronized void musicStart() {
        if (music != null) music.start();
    }

    public static synchronized void musicPause() {
        if (music != null) music.pause();
    }

    public static synchronized void musicStop() {
        if (music != null) music.stop();
    }

    public static synchronized void musicVolume(float volume) {
        if (music != null) music.volume(volume);
    }

    /** Frees the pool and the track; nothing sounds until the next install. */
    public static synchronized void shutdown() {
        if (effects != null) effects.release();
        if (music != null) music.release();
        effects = null;
        music = null;
    }
}
