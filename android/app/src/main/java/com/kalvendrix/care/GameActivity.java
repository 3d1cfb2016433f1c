package com.kalvendrix.care;

import android.app.Activity;
import android.os.Bundle;
import android.os.SystemClock;

import com.kalvendrix.sdk.InterstitialPacing;
import com.kalvendrix.sdk.KalvendrixTamsolin;
import com.kalvendrix.sdk.ParentalGate;

import java.security.SecureRandom;

/** The game's only activity: loads the native library, starts it, and forwards back, pause and resume. */
public class GameActivity extends Activity {
    static {
        // Its JNI_OnLoad registers the VM for the ad bridge.
        System.loadLibrary("care_game");
    }

    private static native void nativeStart();
    private static native void nativeBack();
    private static native void nativePause();
    private static native void nativeResume();

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        long second = 1000L;
        InterstitialPacing pacing = new InterstitialPacing(SystemClock.elapsedRealtime(),
            getResources().getInteger(R.integer.interstitial_launch_grace_seconds) * second,
            getResources().getInteger(R.integer.interstitial_min_interval_seconds) * second);
        // No ad network is configured in this build: the ad class then shows nothing.
        KalvendrixTamsolin.install(new ActivityAdHost(this), null, pacing, new ParentalGate(new SecureRandom()));
        nativeStart();
    }

    // The game decides what back means (exit popup, previous screen), so the activity does not finish.
    @Override
    @SuppressWarnings("deprecation")
    public void onBackPressed() {
        nativeBack();
    }

    @Override
    protected void onPause() {
        super.onPause();
        nativePause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        nativeResume();
    }

    @Override
    protected void onDestroy() {
        KalvendrixTamsolin.uninstall();
        super.onDestroy();
    }
}
