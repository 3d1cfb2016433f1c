package com.kalvendrix.sdk;

import java.util.function.Predicate;

/**
 * The game's ad class: the native library calls these static methods through JNI, on the game
 * thread. Until the activity installs a host and a network, and whenever no network is configured,
 * every call does nothing and the banner height is "0". Nothing here throws back into native code.
 */
public final class KalvendrixTamsolin {
    /** Everything the calls need, swapped as one so that a call never sees half a set-up. */
    private static final class Setup {
        final AdHost host;
        final AdNetwork network;
        final InterstitialPacing pacing;
        final ParentalGate gate;

        Setup(AdHost host, AdNetwork network, InterstitialPacing pacing, ParentalGate gate) {
            this.host = host;
            this.network = network;
            this.pacing = pacing;
            this.gate = gate;
        }
    }

    private static volatile Setup setup;

    private KalvendrixTamsolin() {}

    /** Called by the activity before the native start-up; a null network means none is configured. */
    public static void install(AdHost host, AdNetwork network, InterstitialPacing pacing, ParentalGate gate) {
        if (host == null || pacing == null || gate == null) {
            throw new IllegalArgumentException("host, pacing and gate are needed");
        }
        setup = new Setup(host, network != null ? network : new NoAdNetwork(), pacing, gate);
    }

    /** Back to doing nothing (the activity is going away). */
    public static void uninstall() {
        setup = null;
    }

    private interface NetworkCall {
        void run(AdNetwork network);
    }

    // Screen changes belong to the UI thread; a failing network is logged, never thrown to the game.
    private static void onUi(String what, NetworkCall call) {
        final Setup s = setup;
        if (s == null) return;
        s.host.runOnUi(() -> {
            try {
                call.run(s.network);
            } catch (RuntimeException e) {
                s.host.log(what + " failed: " + e);
            }
        });
    }

    private static boolean ask(String what, Setup s, Predicate<AdNetwork> query) {
        try {
            return query.test(s.network);
        } catch (RuntimeException e) {
            s.host.log(what + " failed: " + e);
            return false;
        }
    }

    public static void bannerAdTop() { onUi("bannerAdTop", n -> n.showBanner(true)); }

    public static void bannerAdBottom() { onUi("bannerAdBottom", n -> n.showBanner(false)); }

    public static void hideBanner() { onUi("hideBanner", AdNetwork::hideBanner); }

    public static String bannerHeight() {
        Setup s = setup;
        if (s == null) return "0";
        try {
            return Integer.toString(Math.max(0, s.network.bannerHeightPx()));
        } catch (RuntimeException e) {
            s.host.log("bannerHeight failed: " + e);
            return "0";
        }
    }

    public static void showRectangleBanner(int position) {
        onUi("showRectangleBanner", n -> n.showRectangle(position));
    }

    public static void rectangleBannerHide() { onUi("rectangleBannerHide", AdNetwork::hideRectangle); }

    /** Paced: skipped at launch and when the last one was shown too recently. */
    public static void interstitialAd() {
        Setup s = setup;
        if (s == null) return;
        // Only a shown interstitial counts against the pace, so check readiness first.
        if (!ask("interstitialAd", s, AdNetwork::isInterstitialReady)) return;
        if (!s.pacing.tryShow(s.host.nowMillis())) return;
        onUi("interstitialAd", AdNetwork::showInterstitial);
    }

    /** The more-games page, behind the parental gate. */
    public static void moreApps() {
        Setup s = setup;
        if (s == null) return;
        ParentalGate.Question question = s.gate.next();
        s.host.runOnUi(() -> s.host.askParentalGate(question.text, typed -> {
            if (ParentalGate.isCorrect(question, typed)) s.host.openMoreGames();
        }));
    }

    public static void ShowAlertAD() { onUi("ShowAlertAD", AdNetwork::showAlert); }

    public static void IconAdShow() { onUi("IconAdShow", AdNetwork::showIcon); }

    public static String isAlertLoaded() {
        Setup s = setup;
        return s != null && ask("isAlertLoaded", s, AdNetwork::isAlertLoaded) ? "YES" : "NO";
    }

    public static String isIconLoaded() {
        Setup s = setup;
        return s != null && ask("isIconLoaded", s, AdNetwork::isIconLoaded) ? "YES" : "NO";
    }

    public static void showIconAd(int left, int top, int width, int height) {
        onUi("showIconAd", n -> n.placeIcon(left, top, width, height));
    }
}
