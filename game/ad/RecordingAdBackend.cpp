/*
 * Keeps a text line for each ad call, hands it to the listener, then passes the call on to the
 * inner backend if there is one. Recording comes first, so a request is in the list before the
 * inner backend acts on it. Queries answer from the inner backend when it exists, otherwise from
 * the texts stored by setAnswer.
 */
#include "game/ad/RecordingAdBackend.h"

#include <utility>

// Does not change what the queries answer while an inner backend is set, as they then skip these
// fields.
void RecordingAdBackend::setAnswer(Query query, std::optional<std::string> text) {
    switch (query) {
        case Query::BannerHeight: bannerHeight_ = std::move(text); break;
        case Query::AlertLoaded: alertLoaded_ = std::move(text); break;
        case Query::IconLoaded: iconLoaded_ = std::move(text); break;
    }
}

void RecordingAdBackend::record(std::string line) {
    calls_.push_back(std::move(line));
    // The listener gets a reference into calls_, good only until the vector grows or is cleared;
    // it must copy a line it wants to keep.
    if (listener_) listener_(calls_.back());
}

// The area {568, 1748, 400, 200} gives "ad showIconAd 568 1748 400 200".
std::string RecordingAdBackend::withArea(const char* operation, AdPixelRect area) {
    return std::string("ad ") + operation + ' ' + std::to_string(area.left) + ' ' + std::to_string(area.top) + ' ' +
           std::to_string(area.width) + ' ' + std::to_string(area.height);
}

void RecordingAdBackend::showBannerAdsTop() {
    record("ad showBannerAdsTop");
    if (inner_) inner_->showBannerAdsTop();
}
void RecordingAdBackend::showBannerAdsBottom() {
    record("ad showBannerAdsBottom");
    if (inner_) inner_->showBannerAdsBottom();
}
void RecordingAdBackend::hideBannerAds() {
    record("ad hideBannerAds");
    if (inner_) inner_->hideBannerAds();
}

std::optional<std::string> RecordingAdBackend::getBannerHeight() {
    record("ad getBannerHeight");
    // An inner backend that answers nothing is passed on as nothing; the scripted text does not
    // fill the gap.
    return inner_ ? inner_->getBannerHeight() : bannerHeight_;
}

void RecordingAdBackend::showRectangleBanner(int position) {
    record("ad showRectangleBanner " + std::to_string(position));
    if (inner_) inner_->showRectangleBanner(position);
}

void RecordingAdBackend::hideRectangleBanner() {
    record("ad hideRectangleBanner");
    if (inner_) inner_->hideRectangleBanner();
}
void RecordingAdBackend::showInterstitialAds() {
    record("ad showInterstitialAds");
    if (inner_) inner_->showInterstitialAds();
}
void RecordingAdBackend::showMoreApps() {
    record("ad showMoreApps");
    if (inner_) inner_->showMoreApps();
}
void RecordingAdBackend::ShowAlertAD() {
    record("ad ShowAlertAD");
    if (inner_) inner_->ShowAlertAD();
}
void RecordingAdBackend::ShowIconAD() {
    record("ad ShowIconAD");
    if (inner_) inner_->ShowIconAD();
}

std::optional<std::string> RecordingAdBackend::isAlertADLoaded() {
    record("ad isAlertADLoaded");
    return inner_ ? inner_->isAlertADLoaded() : alertLoaded_;
}

std::optional<std::string> RecordingAdBackend::isIconADLoaded() {
    record("ad isIconADLoaded");
    return inner_ ? inner_->isIconADLoaded() : iconLoaded_;
}

void RecordingAdBackend::showIconAd(AdPixelRect area) {
    record(withArea("showIconAd", area));
    if (inner_) inner_->showIconAd(area);
}

void RecordingAdBackend::hideIconAd(AdPixelRect area) {
    record(withArea("hideIconAd", area));
    if (inner_) inner_->hideIconAd(area);
}
