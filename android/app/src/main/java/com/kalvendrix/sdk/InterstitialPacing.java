package com.kalvendrix.sdk;

/**
 * When a full-screen ad may interrupt a child: never in the first moments after launch, and at
 * most one per interval. Time is in milliseconds of a monotonic clock.
 */
public final class InterstitialPacing {
    private final long launchGraceMillis;
    private final long minIntervalMillis;
    private final long launchedAt;
    private long lastShownAt;
    private boolean shownOnce;

    /**
     * @param launchedAt        the clock when the app started
     * @param launchGraceMillis no interstitial before launchedAt + this
     * @param minIntervalMillis at least this long between two interstitials
     */
    public InterstitialPacing(long launchedAt, long launchGraceMillis, long minIntervalMillis) {
        if (launchGraceMillis < 0 || minIntervalMillis < 0) {
            throw new IllegalArgumentException("pacing times must not be negative");
        }
        this.launchedAt = launchedAt;
        this.launchGraceMillis = launchGraceMillis;
        this.minIntervalMillis = minIntervalMillis;
    }

    /** True when an interstitial may be shown now; the caller then shows it, and it counts as shown. */
    public synchronized boolean tryShow(long now) {
        if (now - launchedAt < launchGraceMillis) return false;
        if (shownOnce && now - lastShownAt < minIntervalMillis) return false;
        lastShownAt = now;
        shownOnce = true;
        return true;
    }
}
