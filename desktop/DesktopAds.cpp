/*
 * Keeps flags for the simulated ads that are up and draws them as plain boxes with text. The show
 * and hide calls change the flags, and draw reads them afresh for each frame. Full-screen ads go
 * through cover and uncover, which also call the background callback; click is what takes them
 * down.
 */
#include "desktop/DesktopAds.h"

#include <cmath>

#include "engine/core/DrawList.h"
#include "engine/core/Ref.h"
#include "engine/nodes/Label.h"

using namespace eng;

// The references keep the label objects alive from one draw to the next.
struct DesktopAds::Labels {
    RefPtr<Label> banner, rectangle, interstitial, closeHint, moreGames;
};

DesktopAds::DesktopAds(std::function<double()> clock, std::function<void(bool)> background)
    : clock_(std::move(clock)), background_(std::move(background)), labels_(std::make_unique<Labels>()) {}

// Defined here because unique_ptr can delete Labels only where the type is complete.
DesktopAds::~DesktopAds() = default;

void DesktopAds::setFrameSize(int width, int height) {
    // At least 1, since draw divides by the height.
    frameW_ = width > 0 ? width : 1;
    frameH_ = height > 0 ? height : 1;
}

// A frame 1024 pixels high gives 61.44, rounded to 61.
int DesktopAds::bannerPixels() const { return static_cast<int>(std::lround(frameH_ * kBannerShareOfFrame)); }

void DesktopAds::showBannerAdsTop() { banner_ = Banner::Top; }
void DesktopAds::showBannerAdsBottom() { banner_ = Banner::Bottom; }
void DesktopAds::hideBannerAds() { banner_ = Banner::None; }

std::optional<std::string> DesktopAds::getBannerHeight() {
    return std::to_string(banner_ == Banner::None ? 0 : bannerPixels());
}

void DesktopAds::showRectangleBanner(int) { rectangle_ = true; }
void DesktopAds::hideRectangleBanner() { rectangle_ = false; }

void DesktopAds::cover(bool& flag) {
    // A request while an ad is up is dropped, so the callback gets one false for each true and the
    // first ad keeps its start time.
    if (isCovering()) return;
    flag = true;
    coveredSince_ = clock_();
    if (background_) background_(true);
}

void DesktopAds::uncover() {
    interstitialOpen_ = moreGamesOpen_ = false;
    if (background_) background_(false);
}

void DesktopAds::showInterstitialAds() { cover(interstitialOpen_); }
void DesktopAds::showMoreApps() { cover(moreGamesOpen_); }

bool DesktopAds::click() {
    if (!isCovering()) return false;
    double shown = clock_() - coveredSince_;
    // The more-games page closes at once, an interstitial only after its 3 seconds. An earlier
    // click still returns true, so the caller can keep it from the game.
    if (moreGamesOpen_ || shown >= kInterstitialClosableAfterSeconds) uncover();
    return true;
}

Label* DesktopAds::text(const std::string& s, float size) {
    return Label::create(s, "fonts/arial.ttf", size);
}

namespace {
void box(DrawList& list, Rect r, Color4F c) {
    list.addQuad(nullptr, Affine::identity(), r, Rect(0, 0, 1, 1), c, Blend{}, 2e30f);
}

void label(DrawList& list, Label* l, Vec2 centre) {
    // Without a texture the quad would come out as a plain white box, since box draws its fills
    // with a null texture.
    if (!l || !l->getTexture()) return;
    Size s = l->getContentSize();
    list.addQuad(l->getTexture(), Affine::identity(), Rect(centre.x - s.width / 2, centre.y - s.height / 2, s.width, s.height),
                 Rect(0, 0, 1, 1), Color4F{1, 1, 1, 1}, Blend{}, 2e30f);
}
}  // namespace

void DesktopAds::draw(DrawList& list) {
    const float W = 768, H = 1024;
    auto& L = *labels_;
    // All five labels are made together on the first draw, so the banner label answers for the
    // rest.
    if (!L.banner) {
        L.banner = text("Banner ad (simulated)", 22);
        L.rectangle = text("Rectangle ad (simulated)", 22);
        L.interstitial = text("Full-screen ad (simulated)", 36);
        L.closeHint = text("Click to close", 26);
        L.moreGames = text("More games page (simulated) - click to close", 24);
    }
    if (banner_ != Banner::None) {
        // Back from frame pixels to design points: at a frame height of 2048 the banner is 123
        // pixels, which gives 61.5 points.
        float h = bannerPixels() * H / static_cast<float>(frameH_);
        float y = banner_ == Banner::Top ? H - h : 0;
        box(list, Rect(0, y, W, h), {0.2f, 0.25f, 0.35f, 1});
        label(list, L.banner.get(), {W / 2, y + h / 2});
    }
    if (rectangle_) {
        Rect r(W / 2 - 150, 20, 300, 250);
        box(list, r, {0.95f, 0.95f, 0.85f, 1});
        label(list, L.rectangle.get(), {W / 2, r.midY()});
    }
    if (interstitialOpen_) {
        box(list, Rect(0, 0, W, H), {0.1f, 0.1f, 0.15f, 1});
        label(list, L.interstitial.get(), {W / 2, H / 2 + 40});
        // The same limit as in click, so the hint appears just when a click starts to work.
        if (clock_() - coveredSince_ >= kInterstitialClosableAfterSeconds) label(list, L.closeHint.get(), {W / 2, H / 2 - 40});
    } else if (moreGamesOpen_) {
        box(list, Rect(0, 0, W, H), {0.15f, 0.3f, 0.2f, 1});
        label(list, L.moreGames.get(), {W / 2, H / 2});
    }
}
