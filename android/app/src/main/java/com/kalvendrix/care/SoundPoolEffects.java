package com.kalvendrix.care;

import android.content.res.AssetFileDescriptor;
import android.content.res.AssetManager;
import android.media.AudioAttributes;
import android.media.MediaMetadataRetriever;
import android.media.SoundPool;

import com.kalvendrix.sound.EffectPool;

import java.io.IOException;

/**
 * Effects on a SoundPool, read from the APK's assets. Sound files are stored uncompressed in the
 * APK (aapt leaves mp3, ogg and wav alone), so each opens as a file descriptor.
 */
final class SoundPoolEffects implements EffectPool {
    private final AssetManager assets;
    private final SoundPool pool;

    SoundPoolEffects(AssetManager assets, int maxStreams) {
        this.assets = assets;
        AudioAttributes attributes = new AudioAttributes.Builder()
            .setUsage(AudioAttributes.USAGE_GAME)
            .setContentType(AudioAttributes.CONTENT_TYPE_SONIFICATION)
            .build();
        pool = new SoundPool.Builder().setMaxStreams(maxStreams).setAudioAttributes(attributes).build();
    }

    @Override
    public void listen(Listener listener) {
        pool.setOnLoadCompleteListener((p, sample, status) -> listener.loaded(sample, status == 0));
    }

    @Override
    public int lengthMillis(String file) {
        try (AssetFileDescriptor fd = assets.openFd(file)) {
            return lengthOf(fd);
        } catch (IOException | RuntimeException e) {
            return -1;
        }
    }

    @Override
    public int load(String file) {
        // The pool takes its own copy of the descriptor, so it is closed here.
        try (AssetFileDescriptor fd = assets.openFd(file)) {
            return pool.load(fd, 1);
        } catch (IOException | RuntimeException e) {
            return 0;
        }
    }

    @Override
    public int play(int sample, float left, float right, boolean loop, float rate) {
        return pool.play(sample, left, right, 1, loop ? -1 : 0, rate);
    }

    @Override
    public void stop(int stream) {
        pool.stop(stream);
    }

    @Override
    public void pause(int stream) {
        pool.pause(stream);
    }

    @Override
    public void resume(int stream) {
        pool.resume(stream);
    }

    @Override
    public void unload(int sample) {
        pool.unload(sample);
    }

    @Override
    public void release() {
        pool.release();
    }

    /** A file's playing time from its metadata; 0 when it does not say. */
    private static int lengthOf(AssetFileDescriptor fd) {
        MediaMetadataRetriever retriever = new MediaMetadataRetriever();
        try {
            retriever.setDataSource(fd.getFileDescriptor(), fd.getStartOffset(), fd.getLength());
            String millis = retriever.extractMetadata(MediaMetadataRetriever.METADATA_KEY_DURATION);
            return millis == null ? 0 : Math.max(0, Integer.parseInt(millis.trim()));
        } catch (RuntimeException e) {
            return 0;
        } finally {
            try {
                retriever.release();
            } catch (Exception ignored) {
                // release() declares IOException from API 29 on; nothing is left to free.
            }
        }
    }
}
