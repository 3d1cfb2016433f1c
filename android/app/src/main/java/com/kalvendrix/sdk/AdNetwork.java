package com.kalvendrix.sdk;

/**
 * One configured ad network, as the ad class drives it. Calls that change what is on screen come
 * on the UI thread; the queries may come on the game thread and must not block.
 */
public interface AdNetwork {
    void showBanner(boolean atTop);
    void hideBanner();
    /** Height of the banner now on screen in frame pixels, 0 when none is shown. */
    int bannerHeightPx();

    void showRectangle(int position);
    void hideRectangle();

    boolean isInterstitialReady();
    void showInterstitial();

    boolean isAlertLoaded();
    void showAlert();
    boolean isIconLoaded();
    void showIcon();
    /** Places (or, with a zero size, removes) the icon ad; top counts down from the frame's top edge. */
    void placeIcon(int left, int top, int width, int height);
}
