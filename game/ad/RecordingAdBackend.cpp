#include "game/ad/RecordingAdBackend.h"

#include <utility>

void RecordingAdBackend::setAnswer(Query query, std::optional<std::string> text) {
    switch (query) {
        case Query::BannerHeight: bannerHeight_ = std::move(text); break;
        case Query::AlertLoaded: alertLoaded_ = std::move(text); break;
        case Query::IconLoaded: iconLoaded_ = std::move(text); break;
    }
}

void RecordingAdBackend::record(std::string line) {
    calls_.push_back(std::move(line));
    if (listener_) listener_(calls_.back());
}

std::string RecordingAdBackend::withArea(const char* operation, AdPixelRect area) {
    return std::string("ad ") + operation + ' ' + std::to_string(area.left) + ' ' + std::to_string(area.top) + ' ' +
           std::to_string(area.width) + ' ' + std::to_string(area.height);
}

void RecordingAdBackend::showBannerAdsTop() { record("ad showBannerAdsTop"); }
void RecordingAdBackend::showBannerAdsBottom() { record("ad showBannerAdsBottom"); }
void RecordingAdBackend::hideBannerAds() { record("ad hideBannerAds"); }

std::optional<std::string> RecordingAdBackend::getBannerHeight() {
    record("ad getBannerHeight");
    return bannerHeight_;
}

void RecordingAdBackend::showRectangleBanner(int position) {
    record("ad showRectangleBanner " + std::to_string(position));
}

void RecordingAdBackend::hideRectangleBanner() { record("ad hideRectangleBanner"); }
void RecordingAdBackend::showInterstitialAds() { record("ad showInterstitialAds"); }
void RecordingAdBackend::showMoreApps() { record("ad showMoreApps"); }
void RecordingAdBackend::ShowAlertAD() { record("ad ShowAlertAD"); }
void RecordingAdBackend::ShowIconAD() { record("ad ShowIconAD"); }

std::optional<std::string> RecordingAdBackend::isAlertADLoaded() {
    record("ad isAlertADLoaded");
    return alertLoaded_;
}

std::optional<std::string> RecordingAdBackend::isIconADLoaded() {
    record("ad isIconADLoaded");
    return iconLoaded_;
}

void RecordingAdBackend::showIconAd(AdPixelRect area) { record(withArea("showIconAd", area)); }
void RecordingAdBackend::hideIconAd(AdPixelRect area) { record(withArea("hideIconAd", area)); }
