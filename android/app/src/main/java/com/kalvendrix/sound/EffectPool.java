package com.kalvendrix.sound;

/**
 * Where effects sound: on Android a SoundPool over the APK's assets. Samples load in the
 * background; the listener says when one is ready. Called under the lock of EffectVoices.
 */
public interface EffectPool {
    /** Told when a sample has finished loading (possibly on another thread). */
    interface Listener {
        void loaded(int sample, boolean ok);
    }

    void listen(Listener listener);

    /** The file's length in milliseconds; 0 when it cannot be told, -1 when there is no such file. */
    int lengthMillis(String file);

    /** Starts loading the file; a sample id above 0, or 0 when refused. */
    int load(String file);

    /** Starts a ready sample; a stream id above 0, or 0 when refused. Levels 0..1, rate 0.5..2. */
    int play(int sample, float left, float right, boolean loop, float rate);

    void stop(int stream);

    void pause(int stream);

    void resume(int stream);

    void unload(int sample);

    void release();
}
