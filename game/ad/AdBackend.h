#pragma once
// Where the ad bridge's requests go: the Java part on Android, a recorder in tests and headless runs,
// the desktop simulation. Each call is one call of the Java class's static method named beside it.
// Backends pass text through untouched; Kalvendrix reads it.
#include <optional>
#include <string>

// An icon ad's area in frame pixels, top counted down from the frame's top edge.
struct AdPixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const AdPixelRect&) const = default;
};

class AdBackend {
public:
    virtual ~AdBackend() = default;

    virtual void showBannerAdsTop() = 0;                        // bannerAdTop ()V
    virtual void showBannerAdsBottom() = 0;                     // bannerAdBottom ()V
    virtual void hideBannerAds() = 0;                           // hideBanner ()V
    // nullopt: no answer at all (no Java part, missing method, exception, null string).
    virtual std::optional<std::string> getBannerHeight() = 0;   // bannerHeight ()Ljava/lang/String;
    virtual void showRectangleBanner(int position) = 0;         // showRectangleBanner (I)V
    virtual void hideRectangleBanner() = 0;                     // rectangleBannerHide ()V
    virtual void showInterstitialAds() = 0;                     // interstitialAd ()V
    virtual void showMoreApps() = 0;                            // moreApps ()V
    virtual void ShowAlertAD() = 0;                             // ShowAlertAD ()V
    virtual void ShowIconAD() = 0;                              // IconAdShow ()V
    virtual std::optional<std::string> isAlertADLoaded() = 0;   // isAlertLoaded ()Ljava/lang/String;
    virtual std::optional<std::string> isIconADLoaded() = 0;    // isIconLoaded ()Ljava/lang/String;
    virtual void showIconAd(AdPixelRect area) = 0;              // showIconAd (IIII)V
    // Same Java method as showIconAd; kept apart so that a trace can tell the two operations apart.
    virtual void hideIconAd(AdPixelRect area) = 0;              // showIconAd (IIII)V
};
