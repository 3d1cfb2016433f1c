package com.kalvendrix.sound;

/** The one music stream: on Android a MediaPlayer over the APK's assets. */
public interface MusicTrack {
    /**
     * Replaces any track by this file, ready to play from its start and silent until start(). Its
     * length in milliseconds (0 when it cannot be told), or -1 when it cannot be opened.
     */
    int open(String file, boolean loop);

    /** Plays on from where the track stands. */
    void start();

    void pause();

    /** Drops the track. */
    void stop();

    void volume(float volume);

    void release();
}
