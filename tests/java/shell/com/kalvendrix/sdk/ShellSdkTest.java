package com.kalvendrix.sdk;

import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Random;

/**
 * Tests of the shell's pure-Java ad parts (no Android needed): the ad class with a fake host and
 * network, the interstitial pacing and the parental gate. Run with plain `java`; prints
 * "N passed, N failed" and exits non-zero on a failure.
 */
public final class ShellSdkTest {
    private static int passed;
    private static int failed;

    private static void check(boolean ok, String what) {
        if (ok) {
            passed++;
        } else {
            failed++;
            System.out.println("FAILED: " + what);
        }
    }

    private static void checkEq(Object expected, Object actual, String what) {
        check(expected == null ? actual == null : expected.equals(actual),
              what + ": expected <" + expected + "> got <" + actual + ">");
    }

    /** UI work is queued and run by drain(), so tests see that it does not run on the caller. */
    static final class FakeHost implements AdHost {
        final ArrayDeque<Runnable> ui = new ArrayDeque<>();
        final List<String> logs = new ArrayList<>();
        long now;
        String question;
        GateListener gate;
        int moreGamesOpened;

        @Override public void runOnUi(Runnable action) { ui.add(action); }
        @Override public long nowMillis() { return now; }
        @Override public void askParentalGate(String q, GateListener listener) { question = q; gate = listener; }
        @Override public void openMoreGames() { moreGamesOpened++; }
        @Override public void log(String line) { logs.add(line); }

        void drain() {
            while (!ui.isEmpty()) ui.poll().run();
        }
    }

    static final class FakeNetwork implements AdNetwork {
        final List<String> calls = new ArrayList<>();
        int height;
        boolean ready = true;
        boolean broken;

        private void note(String call) {
            calls.add(call);
            if (broken) throw new IllegalStateException("network down");
        }

        @Override public void showBanner(boolean atTop) { note(atTop ? "banner top" : "banner bottom"); }
        @Override public void hideBanner() { note("hide banner"); }
        @Override public int bannerHeightPx() { note("height"); return height; }
        @Override public void showRectangle(int position) { note("rectangle " + position); }
        @Override public void hideRectangle() { note("hide rectangle"); }
        @Override public boolean isInterstitialReady() { return ready; }
        @Override public void showInterstitial() { note("interstitial"); }
        @Override public boolean isAlertLoaded() { note("alert loaded?"); return true; }
        @Override public void showAlert() { note("alert"); }
        @Override public boolean isIconLoaded() { note("icon loaded?"); return false; }
        @Override public void showIcon() { note("icon"); }
        @Override public void placeIcon(int l, int t, int w, int h) { note("icon at " + l + " " + t + " " + w + " " + h); }
    }

    private static void everyCall() {
        KalvendrixTamsolin.bannerAdTop();
        KalvendrixTamsolin.bannerAdBottom();
        KalvendrixTamsolin.hideBanner();
        KalvendrixTamsolin.showRectangleBanner(1);
        KalvendrixTamsolin.rectangleBannerHide();
        KalvendrixTamsolin.interstitialAd();
        KalvendrixTamsolin.moreApps();
        KalvendrixTamsolin.ShowAlertAD();
        KalvendrixTamsolin.IconAdShow();
        KalvendrixTamsolin.showIconAd(1, 2, 3, 4);
    }

    static void withoutSetUpEverythingIsQuiet() {
        KalvendrixTamsolin.uninstall();
        everyCall();
        checkEq("0", KalvendrixTamsolin.bannerHeight(), "banner height before set-up");
        checkEq("NO", KalvendrixTamsolin.isAlertLoaded(), "alert before set-up");
        checkEq("NO", KalvendrixTamsolin.isIconLoaded(), "icon before set-up");

        FakeHost host = new FakeHost();
        host.now = 1_000_000;
        KalvendrixTamsolin.install(host, null, new InterstitialPacing(0, 0, 0), new ParentalGate(new Random(1)));
        everyCall();
        host.drain();
        checkEq("0", KalvendrixTamsolin.bannerHeight(), "banner height with no network");
        checkEq("NO", KalvendrixTamsolin.isAlertLoaded(), "alert with no network");
        check(host.logs.isEmpty(), "no network logs nothing: " + host.logs);
    }

    static void callsReachTheNetworkOnTheUiThread() {
        FakeHost host = new FakeHost();
        FakeNetwork net = new FakeNetwork();
        KalvendrixTamsolin.install(host, net, new InterstitialPacing(0, 0, 0), new ParentalGate(new Random(1)));
        KalvendrixTamsolin.bannerAdTop();
        KalvendrixTamsolin.showRectangleBanner(1);
        KalvendrixTamsolin.showIconAd(10, 20, 30, 40);
        check(net.calls.isEmpty(), "screen work waits for the UI thread");
        host.drain();
        checkEq(Arrays.asList("banner top", "rectangle 1", "icon at 10 20 30 40"), net.calls, "calls in order");

        net.height = 90;
        checkEq("90", KalvendrixTamsolin.bannerHeight(), "banner height read from the network");
        net.height = -4;
        checkEq("0", KalvendrixTamsolin.bannerHeight(), "a negative height reads as 0");
        checkEq("YES", KalvendrixTamsolin.isAlertLoaded(), "alert loaded");
        checkEq("NO", KalvendrixTamsolin.isIconLoaded(), "icon not loaded");

        net.broken = true;
        KalvendrixTamsolin.hideBanner();
        host.drain();
        checkEq("0", KalvendrixTamsolin.bannerHeight(), "a broken network reads as no banner");
        checkEq("NO", KalvendrixTamsolin.isAlertLoaded(), "a broken network has nothing loaded");
        checkEq(3, host.logs.size(), "each failure logged: " + host.logs);
    }

    static void pacingKeepsInterstitialsAwayFromLaunchAndApart() {
        InterstitialPacing p = new InterstitialPacing(5_000, 60_000, 120_000);
        check(!p.tryShow(5_000), "not at launch");
        check(!p.tryShow(64_999), "not within the launch grace");
        check(p.tryShow(65_000), "first after the grace");
        check(!p.tryShow(65_000), "not twice at once");
        check(!p.tryShow(184_999), "not within the interval");
        check(p.tryShow(185_000), "again after the interval");
        check(!p.tryShow(100_000), "a clock that goes back shows nothing");

        InterstitialPacing none = new InterstitialPacing(0, 0, 0);
        check(none.tryShow(0) && none.tryShow(0), "zero grace and interval never hold back");
        try {
            new InterstitialPacing(0, -1, 10);
            check(false, "a negative grace is refused");
        } catch (IllegalArgumentException expected) {
            passed++;
        }
    }

    static void theAdClassPacesInterstitials() {
        FakeHost host = new FakeHost();
        FakeNetwork net = new FakeNetwork();
        KalvendrixTamsolin.install(host, net, new InterstitialPacing(0, 30_000, 60_000), new ParentalGate(new Random(1)));
        KalvendrixTamsolin.interstitialAd();  // at launch
        host.now = 30_000;
        net.ready = false;
        KalvendrixTamsolin.interstitialAd();  // nothing to show: the pace is not used up
        net.ready = true;
        host.now = 31_000;
        KalvendrixTamsolin.interstitialAd();
        host.now = 40_000;
        KalvendrixTamsolin.interstitialAd();
        host.now = 91_000;
        KalvendrixTamsolin.interstitialAd();
        host.drain();
        checkEq(Arrays.asList("interstitial", "interstitial"), net.calls, "two interstitials, a minute apart");
    }

    private static final List<String> WORDS =
        Arrays.asList("zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine");

    /** Works the gate's question out the way a grown-up would. */
    private static int solve(String question) {
        String[] w = question.replace("?", "").split(" ");
        int times = Arrays.asList(w).indexOf("times");
        return WORDS.indexOf(w[times - 1]) * WORDS.indexOf(w[times + 1]);
    }

    static void theParentalGateAsksInWordsAndChecksDigits() {
        ParentalGate gate = new ParentalGate(new Random(7));
        for (int i = 0; i < 50; i++) {
            ParentalGate.Question q = gate.next();
            check(!q.text.matches(".*\\d.*"), "no digits in the question: " + q.text);
            int answer = solve(q.text);
            check(answer >= ParentalGate.MIN_FACTOR * ParentalGate.MIN_FACTOR
                  && answer <= ParentalGate.MAX_FACTOR * ParentalGate.MAX_FACTOR, "answer in range: " + q.text);
            check(ParentalGate.isCorrect(q, Integer.toString(answer)), "right answer passes: " + q.text);
            check(ParentalGate.isCorrect(q, " " + answer + " "), "spaces around are fine");
            String[] wrong = {Integer.toString(answer + 1), "", "+" + answer, answer + "a", "99999999999", "-" + answer, null};
            for (String typed : wrong) check(!ParentalGate.isCorrect(q, typed), "wrong answer <" + typed + "> fails");
        }
    }

    static void moreGamesOpensOnlyAfterTheGate() {
        FakeHost host = new FakeHost();
        KalvendrixTamsolin.install(host, new FakeNetwork(), new InterstitialPacing(0, 0, 0), new ParentalGate(new Random(3)));
        KalvendrixTamsolin.moreApps();
        check(host.gate == null, "the question waits for the UI thread");
        host.drain();
        check(host.gate != null, "the gate was asked");
        host.gate.onAnswer(Integer.toString(solve(host.question) + 1));
        host.gate.onAnswer(null);  // dismissed
        checkEq(0, host.moreGamesOpened, "wrong or no answer keeps the page closed");

        KalvendrixTamsolin.moreApps();
        host.drain();
        host.gate.onAnswer(Integer.toString(solve(host.question)));
        checkEq(1, host.moreGamesOpened, "the right answer opens the page");
    }

    public static void main(String[] args) {
        withoutSetUpEverythingIsQuiet();
        callsReachTheNetworkOnTheUiThread();
        pacingKeepsInterstitialsAwayFromLaunchAndApart();
        theAdClassPacesInterstitials();
        theParentalGateAsksInWordsAndChecksDigits();
        moreGamesOpensOnlyAfterTheGate();
        KalvendrixTamsolin.uninstall();
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
