// Clipping through the stencil buffer: alpha threshold, inversion, empty masks, nesting, and a mask
// left clean for what follows.
#include "render/RenderFixture.h"

using namespace eng;

namespace {
class ClipTest : public RenderFixture {
protected:
    // 100 x 100 at (300, 400): left 40 columns opaque, 20 at alpha 100 (below 0.5), the rest clear.
    void SetUp() override {
        RenderFixture::SetUp();
        stencil = makeTexture("stencil", 100, 100, [](int x, int) {
            return Rgba{255, 255, 255, uint8_t(x < 40 ? 255 : x < 60 ? 100 : 0)};
        });
    }
    // A clip at (300, 400) over a full-screen green quad.
    void addClip(DrawList& list, float threshold, bool inverted, bool withStencil) {
        list.beginClip(0, threshold, inverted);
        if (withStencil) addRect(list, stencil.get(), Rect(300, 400, 100, 100));
        list.clipContent();
        addRect(list, nullptr, kFullScreen, {0, 1, 0, 1});
        list.endClip();
    }
    RefPtr<Texture> stencil;
};

// Points in the opaque, half-transparent and clear parts of the stencil, and outside it.
constexpr float kY = 450, kOpaqueX = 320, kFaintX = 350, kClearX = 380, kOutsideX = 200;
}  // namespace

TEST_F(ClipTest, MaskCountsWhereAlphaIsAboveTheThreshold) {
    struct Case {
        float threshold;
        bool inverted;
        bool opaque, faint, clear, outside;  // green shows there
    };
    const Case cases[] = {
        {0.5f, false, true, false, false, false},
        {0.0f, false, true, true, false, false},
        {1.0f, false, true, true, true, false},  // the whole drawn quad counts
        {0.5f, true, false, true, true, true},
        {1.0f, true, false, false, false, true},
    };
    for (const Case& c : cases) {
        DrawList list;
        addClip(list, c.threshold, c.inverted, true);
        Image img = render(list);
        auto check = [&](float x, bool green) {
            return green ? rgbNear(at(img, x, kY), 0, 255, 0) : isBlack(at(img, x, kY));
        };
        SCOPED_TRACE(testing::Message() << "threshold " << c.threshold << (c.inverted ? " inverted" : ""));
        EXPECT_TRUE(check(kOpaqueX, c.opaque));
        EXPECT_TRUE(check(kFaintX, c.faint));
        EXPECT_TRUE(check(kClearX, c.clear));
        EXPECT_TRUE(check(kOutsideX, c.outside));
    }
}

TEST_F(ClipTest, EmptyStencilShowsNothingNormalAndEverythingInverted) {
    for (bool inverted : {false, true}) {
        DrawList list;
        addClip(list, 0.5f, inverted, false);
        Image img = render(list);
        for (float x : {kOpaqueX, kOutsideX, 700.f}) {
            EXPECT_TRUE(inverted ? rgbNear(at(img, x, kY), 0, 255, 0) : isBlack(at(img, x, kY)))
                << (inverted ? "inverted " : "normal ") << x;
        }
    }
}

TEST_F(ClipTest, NestedClipsCombineAndEachEndRestoresTheMask) {
    DrawList list;
    list.beginClip(0, 1, false);
    addRect(list, nullptr, Rect(100, 100, 200, 200));  // outer: 100..300
    list.clipContent();
    list.beginClip(0, 1, false);
    addRect(list, nullptr, Rect(200, 200, 200, 200));  // inner: 200..400
    list.clipContent();
    addRect(list, nullptr, kFullScreen, {1, 0, 0, 1});
    list.endClip();
    addRect(list, nullptr, Rect(0, 0, 768, 230), {0, 0, 1, 1});  // back in the outer clip only
    list.endClip();
    addRect(list, nullptr, Rect(0, 280, 768, 10), {1, 1, 1, 1});  // unclipped again, over both
    Image img = render(list);
    EXPECT_TRUE(rgbNear(at(img, 250, 250), 255, 0, 0));
    EXPECT_TRUE(isBlack(at(img, 150, 250)));  // outer only
    EXPECT_TRUE(isBlack(at(img, 350, 250)));  // inner only
    EXPECT_TRUE(rgbNear(at(img, 150, 120), 0, 0, 255));
    EXPECT_TRUE(rgbNear(at(img, 250, 220), 0, 0, 255));  // the inner mask is gone
    EXPECT_TRUE(isBlack(at(img, 50, 120)));
    for (float x : {50.f, 150.f, 250.f, 350.f}) EXPECT_TRUE(rgbNear(at(img, x, 285), 255, 255, 255)) << x;
}

TEST_F(ClipTest, InvertedClipInsideANormalOneCutsAHole) {
    DrawList list;
    list.beginClip(0, 1, false);
    addRect(list, nullptr, Rect(100, 100, 300, 300));
    list.clipContent();
    list.beginClip(0, 1, true);
    addRect(list, nullptr, Rect(200, 200, 100, 100));
    list.clipContent();
    addRect(list, nullptr, kFullScreen, {0, 1, 0, 1});
    list.endClip();
    list.endClip();
    Image img = render(list);
    EXPECT_TRUE(rgbNear(at(img, 150, 150), 0, 255, 0));
    EXPECT_TRUE(isBlack(at(img, 250, 250)));
    EXPECT_TRUE(isBlack(at(img, 450, 150)));
}

TEST_F(ClipTest, UnclosedClipDoesNotLeakIntoTheNextList) {
    DrawList broken;
    broken.beginClip(0, 1, false);
    addRect(broken, nullptr, Rect(0, 0, 10, 10));
    broken.clipContent();
    addRect(broken, nullptr, kFullScreen, {1, 0, 0, 1});
    DrawList next;
    addRect(next, nullptr, Rect(0, 0, 5, 100), {0, 0, 1, 1});
    Image img = render({&broken, &next});  // a transition draws two lists in one frame
    EXPECT_TRUE(rgbNear(at(img, 7, 5), 255, 0, 0));
    EXPECT_TRUE(isBlack(at(img, 100, 100)));
    EXPECT_TRUE(rgbNear(at(img, 2, 5), 0, 0, 255));
    EXPECT_TRUE(rgbNear(at(img, 2, 50), 0, 0, 255));
}
