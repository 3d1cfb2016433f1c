/*
 * Passes the game's ad requests to the one installed backend and turns its text answers into a
 * pixel count or a yes/no. A small shared state holds the backend and the frame size; the size
 * must be set before icon areas are sent, since each conversion reads it afresh. Icon areas go
 * from centred design points with y upwards to a pixel rectangle with y downwards.
 */
#include "game/ad/Kalvendrix.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/ad/AdText.h"

namespace {

// Its empty answers read as banner height 0 and as not loaded, so callers need no check for a
// missing backend.
class SilentAdBackend final : public AdBackend {
public:
    void showBannerAdsTop() override {}
    void showBannerAdsBottom() override {}
    void hideBannerAds() override {}
    std::optional<std::string> getBannerHeight() override { return std::nullopt; }
    void showRectangleBanner(int) override {}
    void hideRectangleBanner() override {}
    void showInterstitialAds() override {}
    void showMoreApps() override {}
    void ShowAlertAD() override {}
    void ShowIconAD() override {}
    std::optional<std::string> isAlertADLoaded() override { return std::nullopt; }
    std::optional<std::string> isIconADLoaded() override { return std::nullopt; }
    void showIconAd(AdPixelRect) override {}
    void hideIconAd(AdPixelRect) override {}
};

struct BridgeState {
    std::shared_ptr<AdBackend> backend = std::make_shared<SilentAdBackend>();
    float frameWidth = Kalvendrix::kDesignWidth;
    float frameHeight = Kalvendrix::kDesignHeight;
    // The banner height is asked once a second by every scene: a garbled answer is logged when it
    // first appears, not every second.
    std::string lastBadBannerText;
    bool badBannerLogged = false;
};

BridgeState& state() {
    static BridgeState s;
    return s;
}

// Needs no null test: the state starts with a silent backend and setBackend never stores null. The
// reference must not be kept past a setBackend call.
AdBackend& current() { return *state().backend; }

int parseBannerHeight(const std::optional<std::string>& answer) {
    if (!answer || answer->empty()) return 0;
    const std::string& text = *answer;
    int value = 0;
    // from_chars stops at the first character that is no digit, so the end is compared too: "50px"
    // gives 0, not 50. A leading "-" is parsed, so "-5" fails on the range test, and a number
    // beyond int comes back with an error code.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    bool ok = ec == std::errc{} && end == text.data() + text.size() && value >= 0;
    if (ok) return value;

    BridgeState& s = state();
    if (!s.badBannerLogged || s.lastBadBannerText != text) {
        s.badBannerLogged = true;
        s.lastBadBannerText = text;
        eng::logLine(kAdLogTag, "banner height " + quotedForLog(text) +
                                    " is not a pixel count (plain non-negative decimal int); using 0");
    }
    return 0;
}

bool isYes(const std::optional<std::string>& answer) { return answer && *answer == "YES"; }

// Truncates towards zero; values beyond int clamp to its range and NaN counts as 0.
int toPixel(double v) {
    // NaN must go first: it fails both range tests and would reach the cast, which is undefined
    // for it as for values outside int.
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

void Kalvendrix::showBannerAdsTop() { current().showBannerAdsTop(); }
void Kalvendrix::showBannerAdsBottom() { current().showBannerAdsBottom(); }
void Kalvendrix::hideBannerAds() { current().hideBannerAds(); }
int Kalvendrix::getBannerHeight() { return parseBannerHeight(current().getBannerHeight()); }
void Kalvendrix::showRectangleBanner(int rectangleBannerPostion) { current().showRectangleBanner(rectangleBannerPostion); }
void Kalvendrix::hideRectangleBanner() { current().hideRectangleBanner(); }
void Kalvendrix::showInterstitialAds() { current().showInterstitialAds(); }
void Kalvendrix::showMoreApps() { current().showMoreApps(); }
void Kalvendrix::ShowAlertAD() { current().ShowAlertAD(); }
void Kalvendrix::ShowIconAD() { current().ShowIconAD(); }
bool Kalvendrix::isAlertADLoaded() { return isYes(current().isAlertADLoaded()); }
bool Kalvendrix::isIconADLoaded() { return isYes(current().isIconADLoaded()); }

void Kalvendrix::showIconAd(float x, float y, float w, float h) { current().showIconAd(iconAdPixels(x, y, w, h)); }
// At the default frame the zero area converts to left 0, top 1024, size 0.
void Kalvendrix::hideIconAd() { current().hideIconAd(iconAdPixels(0, 0, 0, 0)); }

// With a 1536 x 2048 frame both scales are 2: centre (384, 100) and size 200 x 100 give left (384
// - 100) * 2 = 568, top 2048 - (100 + 50) * 2 = 1748, width 400, height 200.
AdPixelRect Kalvendrix::iconAdPixels(float x, float y, float w, float h) {
    // Doubles so that large design values neither lose the fraction nor overflow before clamping.
    const double sx = static_cast<double>(frameWidth()) / kDesignWidth;
    const double sy = static_cast<double>(frameHeight()) / kDesignHeight;
    const double left = (static_cast<double>(x) - static_cast<double>(w) / 2) * sx;
    const double top = frameHeight() - (static_cast<double>(y) + static_cast<double>(h) / 2) * sy;
    return {toPixel(left), toPixel(top), toPixel(static_cast<double>(w) * sx), toPixel(static_cast<double>(h) * sy)};
}

void Kalvendrix::setBackend(std::shared_ptr<AdBackend> backend) {
    state().backend = backend ? std::move(backend) : std::make_shared<SilentAdBackend>();
}

std::shared_ptr<AdBackend> Kalvendrix::backend() { return state().backend; }

void Kalvendrix::setFrameSize(float widthPx, float heightPx) {
    // NaN would slip through the comparisons with 0, hence the finite test. Both sizes are checked
    // before either is stored, so a refused call changes nothing.
    if (!std::isfinite(widthPx) || !std::isfinite(heightPx) || widthPx <= 0 || heightPx <= 0) {
        eng::logf(kAdLogTag, "frame size %gx%g refused; keeping %gx%g", widthPx, heightPx,
                  state().frameWidth, state().frameHeight);
        return;
    }
    state().frameWidth = widthPx;
    state().frameHeight = heightPx;
}

float Kalvendrix::frameWidth() { return state().frameWidth; }
float Kalvendrix::frameHeight() { return state().frameHeight; }
