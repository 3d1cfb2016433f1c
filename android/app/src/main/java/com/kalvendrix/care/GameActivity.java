package com.kalvendrix.care;

import android.annotation.SuppressLint;
import android.app.Activity;
import android.content.Context;
import android.content.res.AssetManager;
import android.opengl.GLSurfaceView;
import android.os.Bundle;
import android.os.SystemClock;
import android.view.MotionEvent;

import com.kalvendrix.sdk.InterstitialPacing;
import com.kalvendrix.sdk.KalvendrixTamsolin;
import com.kalvendrix.sdk.ParentalGate;
import com.kalvendrix.sound.GameSound;

import java.security.SecureRandom;

import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The game's only activity: a GL surface whose GL thread runs the native game. Touches, back,
 * pause and resume are queued onto that thread; the activity finishes when the game asks to end.
 */
public class GameActivity extends Activity {
    static {
        // Its JNI_OnLoad registers the VM for the ad bridge and installs the sound player.
        System.loadLibrary("care_game");
    }

    // UI thread. The assets are the application's, which live as long as the process.
    private static native void nativeCreate(String filesDir, AssetManager assets);
    // GL thread only.
    private static native void nativeSurfaceCreated();
    private static native void nativeSurfaceChanged(int width, int height);
    private static native boolean nativeDrawFrame();
    private static native void nativeTouch(int action, int actionIndex, int[] ids, float[] xs, float[] ys);
    private static native void nativeBack();
    private static native void nativePause();
    private static native void nativeResume();
    private static native void nativeAudioFocus(boolean held);

    private GLSurfaceView surface;
    private AudioFocus audioFocus;
    private boolean gameEnded;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        long second = 1000L;
        InterstitialPacing pacing = new InterstitialPacing(SystemClock.elapsedRealtime(),
            getResources().getInteger(R.integer.interstitial_launch_grace_seconds) * second,
            getResources().getInteger(R.integer.interstitial_min_interval_seconds) * second);
        // No ad network is configured in this build: the ad class then shows nothing.
        KalvendrixTamsolin.install(new ActivityAdHost(this), null, pacing, new ParentalGate(new SecureRandom()));
        AssetManager assets = getApplicationContext().getAssets();
        nativeCreate(getFilesDir().getAbsolutePath(), assets);
        // Once per process, like the native game: the pool and the track outlive activities.
        if (!GameSound.isInstalled()) {
            GameSound.install(new SoundPoolEffects(assets, GameSound.MAX_VOICES), new MediaPlayerMusic(assets));
        }
        audioFocus = new AudioFocus(getApplicationContext(),
                                    held -> surface.queueEvent(() -> nativeAudioFocus(held)));

        surface = new GameSurface(this);
        surface.setEGLContextClientVersion(3);
        // The renderer clips through the stencil buffer.
        surface.setEGLConfigChooser(8, 8, 8, 8, 24, 8);
        // Keeps the textures on the GPU across a pause where the device allows it; otherwise the
        // native side uploads them again into the new context.
        surface.setPreserveEGLContextOnPause(true);
        surface.setRenderer(new GLSurfaceView.Renderer() {
            @Override
            public void onSurfaceCreated(GL10 unused, EGLConfig config) {
                nativeSurfaceCreated();
            }

            @Override
            public void onSurfaceChanged(GL10 unused, int width, int height) {
                nativeSurfaceChanged(width, height);
            }

            @Override
            public void onDrawFrame(GL10 unused) {
                if (nativeDrawFrame()) runOnUiThread(GameActivity.this::endGame);
            }
        });
        setContentView(surface);
    }

    private void endGame() {
        if (gameEnded) return;
        gameEnded = true;
        finish();
    }

    // The game decides what back means (exit popup, previous screen), so the activity does not finish.
    @Override
    @SuppressWarnings("deprecation")
    public void onBackPressed() {
        surface.queueEvent(GameActivity::nativeBack);
    }

    @Override
    protected void onPause() {
        super.onPause();
        audioFocus.give();
        // Queued before the GL thread pauses: it runs the event first; the game pauses its sound.
        surface.queueEvent(GameActivity::nativePause);
        surface.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        surface.onResume();
        // Before the game resumes its sound: if a call holds the output, the music waits for it.
        audioFocus.take();
        surface.queueEvent(GameActivity::nativeResume);
    }

    @Override
    protected void onDestroy() {
        KalvendrixTamsolin.uninstall();
        super.onDestroy();
        // The native game lives as long as the process and cannot start again once it has ended:
        // the process goes with the activity, and the next launch starts the game afresh.
        if (gameEnded && isFinishing()) System.exit(0);
    }

    /** Touches in the surface's own pixels, which are the game's view pixels. */
    private static final class GameSurface extends GLSurfaceView {
        GameSurface(Context context) {
            super(context);
        }

        @Override
        @SuppressLint("ClickableViewAccessibility")
        public boolean onTouchEvent(MotionEvent event) {
            int count = event.getPointerCount();
            int[] ids = new int[count];
            float[] xs = new float[count];
            float[] ys = new float[count];
            for (int i = 0; i < count; ++i) {
                ids[i] = event.getPointerId(i);
                xs[i] = event.getX(i);
                ys[i] = event.getY(i);
            }
            int action = event.getActionMasked();
            int index = event.getActionIndex();
            queueEvent(() -> nativeTouch(action, index, ids, xs, ys));
            return true;
        }
    }
}
