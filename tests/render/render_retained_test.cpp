// Retained frames: only what changed since the last frame is drawn again, and the picture is the one
// a whole frame gives.
#include "render/RenderFixture.h"

using namespace eng;

namespace {
class RetainedTest : public RenderFixture {
protected:
    Image retained(std::initializer_list<const DrawList*> lists) {
        renderer().drawRetainedFrame(context(), lists);
        return readFramebuffer(context().targetWidth(), context().targetHeight());
    }
};

// What a frame holds; each case changes some of it between two frames.
struct Scene_State {
    Vec2 ball{100, 100};
    float ballAlpha = 1;
    bool otherBall = false;  // the ball sprite shows another image
    bool showStar = true;
    bool starOnTop = false;
    float wavesTime = 0.25f;
    Rect clipWindow{400, 600, 150, 150};
    bool clipped = true;
    int sparks = 10;
    Vec2 badge{680, 940};
    float waterLevel = 200;
    float backdropX = 0;
    int scattered = 8;  // sparks spread over the screen, one batch
    float drift = 0;
    bool strips = false;  // four tall strips with gaps too wide to merge
    float stripShift = 0;
};

DrawCommand waves(float t) {
    DrawCommand g;
    g.gridX = g.gridY = 12;
    g.gridRect = kFullScreen;
    g.time = t;
    g.waves = 1;
    g.amplitude = 8;
    g.horizontal = g.vertical = true;
    return g;
}
}  // namespace

TEST_F(RetainedTest, OnlyTheChangedAreaIsDrawnAndThePictureIsTheWholeFrames) {
    auto backdrop = makeTexture("backdrop", 16, 16, [](int x, int y) { return Rgba{uint8_t(x * 15), uint8_t(y * 15), 90, 255}; });
    auto ball = makeTexture("ball", 40, 40, [](int x, int y) {
        int dx = x - 20, dy = y - 20;
        return Rgba{250, 200, 40, uint8_t(dx * dx + dy * dy < 300 ? 255 : 0)};
    });
    auto star = solidTexture("star", 30, 30, {40, 90, 250, 200});
    auto ball2 = solidTexture("ball2", 40, 40, {250, 40, 40, 255});
    auto spark = solidTexture("spark", 6, 6, {255, 255, 255, 160});
    auto build = [&](const Scene_State& s, DrawList& l) {
        l.clear();
        addRect(l, backdrop.get(), Rect(s.backdropX, 0, kFullScreen.size.width, kFullScreen.size.height));
        auto starQuad = [&] {
            if (s.showStar) addRect(l, star.get(), Rect(110, 110, 30, 30));
        };
        if (!s.starOnTop) starQuad();
        addRect(l, s.otherBall ? ball2.get() : ball.get(), Rect(s.ball.x, s.ball.y, 40, 40), {1, 1, 1, s.ballAlpha});
        if (s.starOnTop) starQuad();
        l.beginGrid(0, waves(s.wavesTime));
        addRect(l, star.get(), Rect(300, s.waterLevel, 60, 60));
        l.endGrid();
        if (s.clipped) l.beginClip(0, 1, false);
        if (s.clipped) addRect(l, nullptr, s.clipWindow);
        if (s.clipped) l.clipContent();
        addRect(l, ball.get(), Rect(420, 620, 200, 200));
        if (s.clipped) l.endClip();
        addRect(l, star.get(), Rect(s.badge.x, s.badge.y, 30, 30));
        for (int i = 0; i < s.sparks; ++i) addRect(l, spark.get(), Rect(600 + 7 * i, 100, 6, 6), {}, 0, {kBlendSrcAlpha, kBlendOne});
        for (int i = 0; i < s.scattered; ++i)
            addRect(l, spark.get(), Rect(40 + float(i % 4) * 220 + s.drift, 250 + float(i / 4) * 400, 6, 6));
        for (int i = 0; s.strips && i < 4; ++i) addRect(l, star.get(), Rect(float(i) * 192 + s.stripShift, 0, 170, 1024));
        l.sort();
    };
    struct Case {
        const char* name;
        void (*change)(Scene_State&);
        double maxShare;  // of the target redrawn at most
        int gridPasses = -1;  // offscreen passes for the waves, when it matters
        bool before = false;  // the strips show before the change too
    };
    const Case cases[] = {
        {"nothing", [](Scene_State&) {}, 0},
        {"a sprite moves", [](Scene_State& s) { s.ball = {130, 90}; }, 0.02},
        {"a sprite fades", [](Scene_State& s) { s.ballAlpha = 0.5f; }, 0.01},
        {"a sprite goes", [](Scene_State& s) { s.showStar = false; }, 0.01},
        {"a sprite shows another image", [](Scene_State& s) { s.otherBall = true; }, 0.01},
        {"two sprites change places in the order", [](Scene_State& s) { s.starOnTop = true; }, 0.02},
        {"the waves go on", [](Scene_State& s) { s.wavesTime = 0.3f; }, 0.05},
        {"the clip's window moves", [](Scene_State& s) { s.clipWindow.origin = {380, 640}; }, 0.1},
        {"sparks are born", [](Scene_State& s) { s.sparks = 14; }, 0.01},
        // Each spark is its own small box, not the screen between them.
        {"scattered sparks drift", [](Scene_State& s) { s.drift = 3; }, 0.02},
        {"a scattered spark is born", [](Scene_State& s) { s.scattered = 9; }, 0.02},
        // Two boxes, not the screen between them; the waves between are not drawn again.
        {"far corners change", [](Scene_State& s) { s.ball = {110, 100}; s.badge = {670, 950}; }, 0.02, 0},
        // The waves move the image of a still content: the image is kept, only its mesh is drawn.
        {"a corner and the waves change", [](Scene_State& s) { s.badge = {670, 950}; s.wavesTime = 0.3f; }, 0.06, 0},
        {"what the waves show changes", [](Scene_State& s) { s.waterLevel = 210; }, 0.06, 1},
        {"the clip goes", [](Scene_State& s) { s.clipped = false; }, 1},
        // Changes over the whole screen: the comparison stops there, everything is drawn.
        {"the backdrop moves and so does all else", [](Scene_State& s) { s.backdropX = -2; s.ball = {130, 90}; s.sparks = 3; }, 1},
        // Four boxes over 89 % of the screen: one whole pass costs less than four passes.
        {"tall strips shift", [](Scene_State& s) { s.stripShift = 1; }, 1, -1, true},
    };
    for (const Case& c : cases) {
        Scene_State before, after;
        before.strips = after.strips = c.before;
        c.change(after);
        DrawList a, b;
        build(before, a);
        build(after, b);
        renderer().beginFrame(context());  // whatever came before, the first frame below is whole
        retained({&a});
        EXPECT_EQ(renderer().stats().redrawnPixels, uint64_t(kWidth) * kHeight) << c.name;
        Image kept = retained({&b});
        double share = double(renderer().stats().redrawnPixels) / (double(kWidth) * kHeight);
        EXPECT_LE(share, c.maxShare) << c.name;
        if (c.maxShare > 0) {
            EXPECT_GT(share, 0) << c.name;
        }
        if (c.before) {
            EXPECT_EQ(share, 1) << c.name;
        }
        if (c.gridPasses >= 0) {
            EXPECT_EQ(renderer().stats().gridPasses, uint32_t(c.gridPasses)) << c.name;
        }
        EXPECT_LE(renderer().stats().gridPasses + renderer().stats().gridReuses, 1u) << c.name;
        Image whole = render(b);
        EXPECT_TRUE(kept.rgba == whole.rgba) << c.name;
    }
}

TEST_F(RetainedTest, ANewTexturePictureOrTargetSizeIsSeen) {
    auto tex = solidTexture("label", 20, 20, {200, 0, 0, 255});
    DrawList l;
    addRect(l, tex.get(), Rect(10, 10, 20, 20));
    renderer().beginFrame(context());
    retained({&l});
    // Same quads, new pixels (a label's text changed).
    tex->update(20, 20, std::vector<uint8_t>(20 * 20 * 4, 255));
    Image img = retained({&l});
    EXPECT_GT(renderer().stats().redrawnPixels, 0u);
    EXPECT_LT(renderer().stats().redrawnPixels, uint64_t(kWidth) * kHeight / 100);  // only where it lies
    EXPECT_TRUE(rgbNear(at(img, 20, 20), 255, 255, 255));
    // A texture gone (another may be made where it lay) makes the next frame whole; then it is calm.
    solidTexture("gone", 4, 4, {1, 2, 3, 255});
    retained({&l});
    EXPECT_EQ(renderer().stats().redrawnPixels, uint64_t(kWidth) * kHeight);
    retained({&l});
    EXPECT_EQ(renderer().stats().redrawnPixels, 0u);
    // Any other drawing in between makes the next retained frame whole.
    renderer().beginFrame(context());
    retained({&l});
    EXPECT_EQ(renderer().stats().redrawnPixels, uint64_t(kWidth) * kHeight);
    ASSERT_TRUE(context().resizeTarget(384, 512));
    retained({&l});
    EXPECT_EQ(renderer().stats().redrawnPixels, uint64_t(384) * 512);
}
