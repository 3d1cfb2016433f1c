package com.kalvendrix.care;

import android.content.res.AssetFileDescriptor;
import android.content.res.AssetManager;
import android.media.AudioAttributes;
import android.media.MediaPlayer;

import com.kalvendrix.sound.MusicTrack;

import java.io.IOException;

/** The music on one MediaPlayer, prepared from the APK's assets. */
final class MediaPlayerMusic implements MusicTrack {
    private final AssetManager assets;
    private MediaPlayer player;
    private float volume = 1f;

    MediaPlayerMusic(AssetManager assets) {
        this.assets = assets;
    }

    @Override
    public int open(String file, boolean loop) {
        stop();
        MediaPlayer mp = new MediaPlayer();
        try (AssetFileDescriptor fd = assets.openFd(file)) {
            mp.setAudioAttributes(new AudioAttributes.Builder()
                                      .setUsage(AudioAttributes.USAGE_GAME)
                                      .setContentType(AudioAttributes.CONTENT_TYPE_MUSIC)
                                      .build());
            mp.setDataSource(fd.getFileDescriptor(), fd.getStartOffset(), fd.getLength());
            mp.setLooping(loop);
            mp.prepare();
        } catch (IOException | RuntimeException e) {
            mp.release();
            return -1;
        }
        mp.setVolume(volume, volume);
        player = mp;
        int millis = mp.getDuration();
        return millis > 0 ? millis : 0;
    }

    @Override
    public void start() {
        // The native player never starts a track that has run out, which would begin it again.
        if (player != null) player.start();
    }

    @Override
    public void pause() {
        if (player != null && player.isPlaying()) player.pause();
    }

    @Override
    public void stop() {
        if (player == null) return;
        player.release();
        player = null;
    }

    @Override
    public void volume(float v) {
        volume = v;
        if (player != null) player.setVolume(v, v);
    }

    @Override
    public void release() {
        stop();
    }
}
