package com.kalvendrix.care;

import android.content.Context;
import android.media.AudioAttributes;
import android.media.AudioFocusRequest;
import android.media.AudioManager;
import android.os.Build;

/**
 * Asks for the audio output while the game is in front and tells the game when another app takes
 * it (a call, a video) or gives it back. Any loss holds the music; the game's effects are short.
 */
final class AudioFocus implements AudioManager.OnAudioFocusChangeListener {
    /** Told on the UI thread. */
    interface Listener {
        void focusChanged(boolean held);
    }

    private final AudioManager manager;
    private final Listener listener;
    private AudioFocusRequest request;  // API 26 on

    AudioFocus(Context context, Listener listener) {
        this.manager = (AudioManager) context.getSystemService(Context.AUDIO_SERVICE);
        this.listener = listener;
    }

    /** In onResume. */
    @SuppressWarnings("deprecation")
    void take() {
        if (manager == null) return;
        int result;
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.O) {
            request = new AudioFocusRequest.Builder(AudioManager.AUDIOFOCUS_GAIN)
                          .setAudioAttributes(new AudioAttributes.Builder()
                                                  .setUsage(AudioAttributes.USAGE_GAME)
                                                  .setContentType(AudioAttributes.CONTENT_TYPE_MUSIC)
                                                  .build())
                          .setAcceptsDelayedFocusGain(true)
                          .setOnAudioFocusChangeListener(this)
                          .build();
            result = manager.requestAudioFocus(request);
        } else {
            result = manager.requestAudioFocus(this, AudioManager.STREAM_MUSIC, AudioManager.AUDIOFOCUS_GAIN);
        }
        // Delayed: a call is going on; the gain comes through the listener when it ends.
        listener.focusChanged(result == AudioManager.AUDIOFOCUS_REQUEST_GRANTED);
    }

    /** In onPause: the game pauses its sound itself there. */
    @SuppressWarnings("deprecation")
    void give() {
        if (manager == null) return;
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.O) {
            if (request != null) manager.abandonAudioFocusRequest(request);
        } else {
            manager.abandonAudioFocus(this);
        }
    }

    @Override
    public void onAudioFocusChange(int change) {
        listener.focusChanged(change == AudioManager.AUDIOFOCUS_GAIN);
    }
}
