#pragma once
// The game's advertising bridge: static operations that forward to one AdBackend and read its answers.
// Main thread only, like every caller in the game.
#include <memory>

#include "game/ad/AdBackend.h"

class Kalvendrix {
public:
    static void showBannerAdsTop();
    static void showBannerAdsBottom();
    static void hideBannerAds();
    // Banner height in frame pixels; 0 when there is no banner or the answer is not a plain
    // non-negative decimal int (no sign but '-', no spaces, nothing around the digits).
    static int getBannerHeight();
    static void showRectangleBanner(int rectangleBannerPostion);
    static void hideRectangleBanner();
    static void showInterstitialAds();
    static void showMoreApps();
    static void ShowAlertAD();
    static void ShowIconAD();
    // True only for the exact text "YES".
    static bool isAlertADLoaded();
    static bool isIconADLoaded();
    // An area in design points centred on (x, y), sent in frame pixels.
    static void showIconAd(float x, float y, float w, float h);
    static void hideIconAd();

    // nullptr restores the default backend, which does nothing and answers nothing.
    static void setBackend(std::shared_ptr<AdBackend> backend);
    static std::shared_ptr<AdBackend> backend();

    // Display metrics for the pixel conversion: the device frame in pixels (default: the design size).
    // A frame that is not finite and positive on both axes is refused with a log line.
    static constexpr float kDesignWidth = 768.0f;
    static constexpr float kDesignHeight = 1024.0f;
    static void setFrameSize(float widthPx, float heightPx);
    static float frameWidth();
    static float frameHeight();
    // The conversion showIconAd and hideIconAd send, for backends that draw the area themselves.
    static AdPixelRect iconAdPixels(float x, float y, float w, float h);
};
