package com.kalvendrix.sdk;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;

/**
 * Test double of the application's ad class: every static method of the bridge records its call
 * and arguments, the string methods answer what the test scripted, and any method can be made to
 * throw. The native tests drive it through the control methods at the bottom.
 */
public final class KalvendrixTamsolin {
    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, String> answers = new HashMap<>();
    private static final Set<String> throwing = new HashSet<>();
    private static String lastThread = "";

    private KalvendrixTamsolin() {}

    private static synchronized void record(String method, String line) {
        calls.add(line);
        lastThread = Thread.currentThread().getName();
        if (throwing.contains(method)) {
            throw new IllegalStateException(method + " fails on purpose");
        }
    }

    private static synchronized String answer(String method) {
        record(method, method);
        return answers.get(method);
    }

    public static void bannerAdTop() { record("bannerAdTop", "bannerAdTop"); }
    public static void bannerAdBottom() { record("bannerAdBottom", "bannerAdBottom"); }
    public static void hideBanner() { record("hideBanner", "hideBanner"); }
    public static String bannerHeight() { return answer("bannerHeight"); }
    public static void showRectangleBanner(int position) {
        record("showRectangleBanner", "showRectangleBanner " + position);
    }
    public static void rectangleBannerHide() { record("rectangleBannerHide", "rectangleBannerHide"); }
    public static void interstitialAd() { record("interstitialAd", "interstitialAd"); }
    public static void moreApps() { record("moreApps", "moreApps"); }
    public static void ShowAlertAD() { record("ShowAlertAD", "ShowAlertAD"); }
    public static void IconAdShow() { record("IconAdShow", "IconAdShow"); }
    public static String isAlertLoaded() { return answer("isAlertLoaded"); }
    public static String isIconLoaded() { return answer("isIconLoaded"); }
    public static void showIconAd(int left, int top, int width, int height) {
        record("showIconAd", "showIconAd " + left + " " + top + " " + width + " " + height);
    }

    // ---- test controls ----

    public static synchronized void reset() {
        calls.clear();
        answers.clear();
        throwing.clear();
        lastThread = "";
    }

    /** The answer of a string method; null makes it return null. */
    public static synchronized void script(String method, String text) { answers.put(method, text); }

    public static synchronized void throwFrom(String method) { throwing.add(method); }

    /** The calls since the last take, one a line. */
    public static synchronized String takeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    public static synchronized String lastThread() { return lastThread; }

    /** Whether a live thread of that name is known to the VM (attached native threads are). */
    public static boolean threadAlive(String name) {
        for (Thread t : Thread.getAllStackTraces().keySet()) {
            if (t.getName().equals(name)) return true;
        }
        return false;
    }
}
