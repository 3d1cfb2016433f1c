package com.kalvendrix.sdk;

/** What the ad class needs from the app around it; the activity provides it on Android. */
public interface AdHost {
    /** Runs on the UI thread, soon; the native calls come on the game thread. */
    void runOnUi(Runnable action);

    /** A monotonic clock in milliseconds (it does not jump with the wall clock). */
    long nowMillis();

    /** Asks the grown-up question; the listener gets the typed text, or nothing when dismissed. */
    void askParentalGate(String question, GateListener listener);

    /** Opens the page of our other games; only called once the parental gate was passed. */
    void openMoreGames();

    void log(String line);

    interface GateListener {
        void onAnswer(String typed);
    }
}
