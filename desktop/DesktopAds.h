#pragma once
// What the Java part would show, simulated in the desktop window: a banner strip at the top or
// bottom whose height (frame pixels) the bridge reports, the rectangle banner, an interstitial that
// covers the window and holds the game in the background until it is clicked away, and the
// more-games page.
#include <functional>
#include <memory>
#include <string>

#include "game/ad/AdBackend.h"

namespace eng {
class DrawList;
class Label;
}  // namespace eng

class DesktopAds final : public AdBackend {
public:
    // `clock` gives seconds; `background(true/false)` sends the game to the background and back.
    DesktopAds(std::function<double()> clock, std::function<void(bool)> background);
    ~DesktopAds() override;

    static constexpr double kInterstitialClosableAfterSeconds = 3.0;
    static constexpr float kBannerShareOfFrame = 0.06f;

    void setFrameSize(int width, int height);
    // A click at a window point while an ad covers the game: true when the ad took it.
    bool click();
    bool isCovering() const { return interstitialOpen_ || moreGamesOpen_; }
    // Adds the visible ads to the list (design coordinates, drawn over the game).
    void draw(eng::DrawList& list);

    void showBannerAdsTop() override;
    void showBannerAdsBottom() override;
    void hideBannerAds() override;
    std::optional<std::string> getBannerHeight() override;
    void showRectangleBanner(int position) override;
    void hideRectangleBanner() override;
    void showInterstitialAds() override;
    void showMoreApps() override;
    void ShowAlertAD() override {}
    void ShowIconAD() override {}
    std::optional<std::string> isAlertADLoaded() override { return "NO"; }
    std::optional<std::string> isIconADLoaded() override { return "NO"; }
    void showIconAd(AdPixelRect) override {}
    void hideIconAd(AdPixelRect) override {}

private:
    enum class Banner { None, Top, Bottom };
    int bannerPixels() const;
    void cover(bool& flag);
    void uncover();
    eng::Label* text(const std::string& s, float size);

    std::function<double()> clock_;
    std::function<void(bool)> background_;
    int frameW_ = 768, frameH_ = 1024;
    Banner banner_ = Banner::None;
    bool rectangle_ = false;
    bool interstitialOpen_ = false, moreGamesOpen_ = false;
    double coveredSince_ = 0;
    struct Labels;
    std::unique_ptr<Labels> labels_;
};
