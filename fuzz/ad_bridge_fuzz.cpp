// The ad bridge's answers from Java (banner height, loaded flags) and the icon area conversion.
#include <cstring>

#include "FuzzSupport.h"
#include "game/ad/AdText.h"
#include "game/ad/Kalvendrix.h"

namespace {
// Plays the Java side: the three queries return the same stored answer, and the show and hide
// calls do nothing.
class AnswerBackend final : public AdBackend {
public:
    std::optional<std::string> answer;
    void showBannerAdsTop() override {}
    void showBannerAdsBottom() override {}
    void hideBannerAds() override {}
    std::optional<std::string> getBannerHeight() override { return answer; }
    void showRectangleBanner(int) override {}
    void hideRectangleBanner() override {}
    void showInterstitialAds() override {}
    void showMoreApps() override {}
    void ShowAlertAD() override {}
    void ShowIconAD() override {}
    std::optional<std::string> isAlertADLoaded() override { return answer; }
    std::optional<std::string> isIconADLoaded() override { return answer; }
    void showIconAd(AdPixelRect) override {}
    void hideIconAd(AdPixelRect) override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Set up once per process. The pointer is kept so that each run can change the answer of the
    // backend already installed.
    static auto backend = [] {
        fuzz::quietLog();
        auto b = std::make_shared<AnswerBackend>();
        Kalvendrix::setBackend(b);
        return b;
    }();
    // Built with an explicit length, so zero bytes in the input stay part of the answer.
    std::string text(reinterpret_cast<const char*>(data), size);
    backend->answer = text;
    fuzz::require(Kalvendrix::getBannerHeight() >= 0, "a height is never negative");
    // The match is exact: "yes" or "YES" with a trailing space must give false.
    fuzz::require(Kalvendrix::isAlertADLoaded() == (text == "YES"), "YES only");
    // The result is not checked; the call only has to survive the input.
    Kalvendrix::isIconADLoaded();
    std::string quoted = quotedForLog(text);
    for (char c : quoted) fuzz::require(static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f, "printable");
    // The bound depends on the limit alone, so a longer input must not lengthen the log text.
    fuzz::require(quoted.size() <= 2 + 3 + 4 * kAdLogTextLimit, "cut short");
    // Six floats from the input: a frame size and an icon area, converted to pixels.
    float f[6] = {};
    // A short input fills the front and leaves the rest zero: 8 bytes set f[0] and f[1]. Raw bytes
    // can also form NaN or infinity, which the conversion must survive.
    if (size) std::memcpy(f, data, std::min(size, sizeof f));
    Kalvendrix::setFrameSize(f[0], f[1]);
    Kalvendrix::iconAdPixels(f[2], f[3], f[4], f[5]);
    return 0;
}
