package com.kalvendrix.sdk;

import java.util.ArrayList;
import java.util.List;

/**
 * An older or broken build of the ad class: some methods are missing, some have another
 * signature or are not static, one always throws. The native side must stay calm with it.
 */
public final class KalvendrixTamsolin {
    private static final List<String> calls = new ArrayList<>();

    private KalvendrixTamsolin() {}

    private static synchronized void record(String line) { calls.add(line); }

    // Present and right.
    public static void bannerAdTop() { record("bannerAdTop"); }
    public static String isAlertLoaded() { record("isAlertLoaded"); return "YES"; }
    public static void showIconAd(int left, int top, int width, int height) {
        record("showIconAd " + left + " " + top + " " + width + " " + height);
    }

    // Wrong return type: "()I" instead of "()Ljava/lang/String;".
    public static int bannerHeight() { record("bannerHeight"); return 50; }
    // Wrong parameter type.
    public static void showRectangleBanner(long position) { record("showRectangleBanner " + position); }
    // Not static.
    public void hideBanner() { record("hideBanner"); }
    // Always throws, a checked exception at that.
    public static void interstitialAd() throws Exception {
        record("interstitialAd");
        throw new Exception("no fill");
    }
    // Throws an error rather than an exception.
    public static String isIconLoaded() {
        record("isIconLoaded");
        throw new AssertionError("broken");
    }
    // bannerAdBottom, rectangleBannerHide, moreApps, ShowAlertAD, IconAdShow: missing.

    public static synchronized String takeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }
}
