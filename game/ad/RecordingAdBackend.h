#pragma once
// Ad backend for tests and headless runs: nothing is shown; every call is kept as one text line
// "ad <operation> <arguments>" and handed to an optional listener (the game's trace), and the
// queries answer with scripted text.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ad/AdBackend.h"

class RecordingAdBackend final : public AdBackend {
public:
    RecordingAdBackend() = default;
    // Records, then forwards every call to `inner`, whose answers win (the desktop simulation).
    explicit RecordingAdBackend(std::shared_ptr<AdBackend> inner) : inner_(std::move(inner)) {}
    using Listener = std::function<void(const std::string& line)>;
    enum class Query { BannerHeight, AlertLoaded, IconLoaded };

    void setListener(Listener listener) { listener_ = std::move(listener); }
    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    // Raw answer text; nullopt answers nothing, as a missing Java method would. All start as nullopt.
    void setAnswer(Query query, std::optional<std::string> text);
    void setBannerHeight(int px) { setAnswer(Query::BannerHeight, std::to_string(px)); }

    void showBannerAdsTop() override;
    void showBannerAdsBottom() override;
    void hideBannerAds() override;
    std::optional<std::string> getBannerHeight() override;
    void showRectangleBanner(int position) override;
    void hideRectangleBanner() override;
    void showInterstitialAds() override;
    void showMoreApps() override;
    void ShowAlertAD() override;
    void ShowIconAD() override;
    std::optional<std::string> isAlertADLoaded() override;
    std::optional<std::string> isIconADLoaded() override;
    void showIconAd(AdPixelRect area) override;
    void hideIconAd(AdPixelRect area) override;

private:
    void record(std::string line);
    static std::string withArea(const char* operation, AdPixelRect area);

    std::shared_ptr<AdBackend> inner_;
    std::vector<std::string> calls_;
    Listener listener_;
    std::optional<std::string> bannerHeight_;
    std::optional<std::string> alertLoaded_;
    std::optional<std::string> iconLoaded_;
};
