package com.kalvendrix.sdk;

/** The network when none is configured: shows nothing, has no banner, has nothing loaded. */
public final class NoAdNetwork implements AdNetwork {
    @Override public void showBanner(boolean atTop) {}
    @Override public void hideBanner() {}
    @Override public int bannerHeightPx() { return 0; }
    @Override public void showRectangle(int position) {}
    @Override public void hideRectangle() {}
    @Override public boolean isInterstitialReady() { return false; }
    @Override public void showInterstitial() {}
    @Override public boolean isAlertLoaded() { return false; }
    @Override public void showAlert() {}
    @Override public boolean isIconLoaded() { return false; }
    @Override public void showIcon() {}
    @Override public void placeIcon(int left, int top, int width, int height) {}
}
