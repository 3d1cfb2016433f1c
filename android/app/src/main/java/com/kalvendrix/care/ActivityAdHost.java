package com.kalvendrix.care;

import android.app.Activity;
import android.app.AlertDialog;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.net.Uri;
import android.os.Handler;
import android.os.Looper;
import android.os.SystemClock;
import android.text.InputType;
import android.util.Log;
import android.widget.EditText;

import com.kalvendrix.sdk.AdHost;

import java.lang.ref.WeakReference;

/** The ad class's view of the activity: UI thread, clock, the parental-gate dialog, the more-games page. */
final class ActivityAdHost implements AdHost {
    private static final String TAG = "Kalvendrix";

    private final Handler ui = new Handler(Looper.getMainLooper());
    // The ad class is static and outlives activities; it must not keep one alive.
    private final WeakReference<Activity> activity;
    private final String moreGamesUrl;

    ActivityAdHost(Activity activity) {
        this.activity = new WeakReference<>(activity);
        this.moreGamesUrl = activity.getString(R.string.more_games_url);
    }

    private Activity live() {
        Activity a = activity.get();
        return a == null || a.isFinishing() || a.isDestroyed() ? null : a;
    }

    @Override
    public void runOnUi(Runnable action) {
        ui.post(action);
    }

    @Override
    public long nowMillis() {
        return SystemClock.elapsedRealtime();
    }

    @Override
    public void askParentalGate(String question, GateListener listener) {
        Activity a = live();
        if (a == null) {
            listener.onAnswer(null);
            return;
        }
        EditText answer = new EditText(a);
        answer.setInputType(InputType.TYPE_CLASS_NUMBER);
        new AlertDialog.Builder(a)
            .setTitle(R.string.gate_title)
            .setMessage(question)
            .setView(answer)
            .setPositiveButton(R.string.gate_ok, (d, w) -> listener.onAnswer(answer.getText().toString()))
            .setNegativeButton(R.string.gate_cancel, (d, w) -> listener.onAnswer(null))
            .setOnCancelListener(d -> listener.onAnswer(null))
            .show();
    }

    @Override
    public void openMoreGames() {
        Activity a = live();
        if (a == null) return;
        Uri page = Uri.parse(moreGamesUrl);
        if (!"https".equals(page.getScheme())) {
            log("no more-games page configured");
            return;
        }
        try {
            a.startActivity(new Intent(Intent.ACTION_VIEW, page));
        } catch (ActivityNotFoundException e) {
            log("nothing can open the more-games page: " + e);
        }
    }

    @Override
    public void log(String line) {
        Log.i(TAG, line);
    }
}
