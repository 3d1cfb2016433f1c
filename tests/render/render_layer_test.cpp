// Frames split in two layers (a transition's veil, or a scene sliding in over another): what lies
// under the mark is kept in an image of its own, and every frame is still the picture of a whole frame.
#include <vector>

#include "render/RenderFixture.h"

using namespace eng;

namespace {
constexpr uint64_t kScreen = 768 * 1024;  // the fixture's target

// One frame of a transition. The scene under it animates; the veil or the incoming scene lies over it.
struct Frame {
    const char* name;
    int lower = 0;              // which scene lies under the mark (0 or 1)
    Vec2 ball{100, 100};        // scene 0's moving sprite
    float veil = -1;            // black veil over the mark (< 0: none)
    float slideX = -1;          // scene 1 drawn over the mark at this offset (< 0: not)
    bool marked = true;         // false: a plain frame after the transition
    bool veilUnderScene = false;  // the veil sorts below the scene: the mark cannot hold
    // Expectations on the pixels drawn again (-1: not checked).
    double lowerMax = -1, redrawnMax = -1;
    bool lowerNone = false;
};

DrawCommand waves(float t) {
    DrawCommand g;
    g.gridX = g.gridY = 10;
    g.gridRect = Rect(200, 500, 300, 300);
    g.time = t;
    g.waves = 1;
    g.amplitude = 6;
    g.horizontal = g.vertical = true;
    return g;
}

class LayerTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        backdrop = makeTexture("backdrop", 32, 32, [](int x, int y) { return Rgba{uint8_t(x * 8), uint8_t(y * 8), 90, 255}; });
        other = makeTexture("other", 16, 16, [](int x, int y) { return Rgba{uint8_t(250 - x * 9), 60, uint8_t(y * 15), 255}; });
        ball = makeTexture("ball", 40, 40, [](int x, int y) {
            int dx = x - 20, dy = y - 20;
            return Rgba{250, 200, 40, uint8_t(dx * dx + dy * dy < 300 ? 255 : 0)};
        });
        star = solidTexture("star", 30, 30, {40, 90, 250, 200});
        banner = solidTexture("banner", 8, 8, {255, 255, 255, 230});
        addRect(overlay, banner.get(), Rect(0, 974, 768, 50));
    }

    // Scene 0: a backdrop, a moving ball, waves over still content, a clip and additive sparks.
    void scene0(DrawList& l, Vec2 ballAt, Vec2 shift = {}) {
        addRect(l, backdrop.get(), Rect(shift.x, shift.y, 768, 1024));
        addRect(l, ball.get(), Rect(ballAt.x + shift.x, ballAt.y + shift.y, 40, 40));
        l.beginGrid(0, waves(0.25f));
        addRect(l, star.get(), Rect(300 + shift.x, 600 + shift.y, 60, 60));
        l.endGrid();
        l.beginClip(0, 1, false);
        addRect(l, nullptr, Rect(400 + shift.x, 100 + shift.y, 150, 150));
        l.clipContent();
        addRect(l, ball.get(), Rect(420 + shift.x, 120 + shift.y, 200, 200));
        l.endClip();
        for (int i = 0; i < 8; ++i) {
            addRect(l, star.get(), Rect(600 + 9 * i + shift.x, 800 + shift.y, 6, 6), {}, 0, {kBlendSrcAlpha, kBlendOne});
        }
    }
    // Scene 1: another backdrop with its own clip and waves (the incoming scene).
    void scene1(DrawList& l, Vec2 shift = {}) {
        addRect(l, other.get(), Rect(shift.x, shift.y, 768, 1024));
        l.beginClip(0, 1, true);
        addRect(l, nullptr, Rect(100 + shift.x, 300 + shift.y, 120, 80));
        l.clipContent();
        addRect(l, star.get(), Rect(80 + shift.x, 280 + shift.y, 200, 200));
        l.endClip();
        l.beginGrid(0, waves(0.6f));
        addRect(l, ball.get(), Rect(260 + shift.x, 560 + shift.y, 80, 80));
        l.endGrid();
    }

    void build(const Frame& f, DrawList& l) {
        l.clear();
        if (f.lower == 0) scene0(l, f.ball);
        else scene1(l);
        if (f.marked) l.markLayer();
        if (f.veil >= 0) addRect(l, nullptr, kFullScreen, {0, 0, 0, f.veil}, f.veilUnderScene ? -1.0f : 1e30f);
        if (f.slideX >= 0) scene1(l, {f.slideX, 0});
        l.sort();
    }

    // Plays the frames as retained frames, then compares each with a whole frame of the same lists.
    void play(const std::vector<Frame>& frames, bool banner = true) {
        const DrawList* over = banner ? &overlay : &noBanner;
        std::vector<DrawList> lists(frames.size());
        std::vector<Image> kept;
        std::vector<RenderStats> stats;
        renderer().beginFrame(context());  // the first frame below is whole
        for (size_t i = 0; i < frames.size(); ++i) {
            build(frames[i], lists[i]);
            renderer().drawRetainedFrame(context(), {&lists[i], over});
            kept.push_back(readFramebuffer(context().targetWidth(), context().targetHeight()));
            stats.push_back(renderer().stats());
        }
        for (size_t i = 0; i < frames.size(); ++i) {
            const Frame& f = frames[i];
            const RenderStats& s = stats[i];
            EXPECT_TRUE(kept[i].rgba == render({&lists[i], over}).rgba) << f.name;
            if (f.lowerNone) {
                EXPECT_EQ(s.lowerLayerPixels, 0u) << f.name;
            }
            if (f.lowerMax >= 0) {
                EXPECT_GT(s.lowerLayerPixels, 0u) << f.name;
                EXPECT_LE(double(s.lowerLayerPixels), f.lowerMax * double(kScreen)) << f.name;
            }
            if (f.redrawnMax >= 0) {
                EXPECT_LE(double(s.redrawnPixels), f.redrawnMax * double(kScreen)) << f.name;
            }
        }
    }

    RefPtr<Texture> backdrop, other, ball, star, banner;
    DrawList overlay;  // an ad banner over everything, as the game draws it
    DrawList noBanner;
};
}  // namespace

TEST_F(LayerTest, FadeFramesAreWholeFramesAndOnlyTheSceneChangesAreDrawnUnderTheVeil) {
    play({
        {.name = "first veil", .veil = 0.05f},
        {.name = "the veil darkens, the scene stands", .veil = 0.3f, .lowerNone = true},
        {.name = "the scene moves under the veil", .ball = {130, 90}, .veil = 0.55f, .lowerMax = 0.02},
        {.name = "black", .ball = {130, 90}, .veil = 1.0f, .lowerNone = true},
        // Half-way the incoming scene takes the old one's place under the veil.
        {.name = "the new scene", .lower = 1, .veil = 0.9f},
        {.name = "it brightens", .lower = 1, .veil = 0.2f, .lowerNone = true},
        {.name = "no veil left", .lower = 1, .lowerNone = true},
        // The transition is over: what the target holds is known, nothing needs drawing again.
        {.name = "after the fade", .lower = 1, .marked = false, .redrawnMax = 0},
    });
    // Plain frames before and after: what the target held is drawn over, and a veil that goes with
    // its mark at once does not stay.
    play({
        {.name = "before", .marked = false},
        {.name = "veiled over a banner", .veil = 0.5f, .lowerMax = 1},
        {.name = "cut short", .marked = false},
    });
    // Without a banner the target holds the scene alone: the kept image starts as its copy.
    play({
        {.name = "before, no banner", .marked = false},
        {.name = "veiled", .veil = 0.2f, .lowerNone = true},
        {.name = "the scene moves", .ball = {140, 100}, .veil = 0.4f, .lowerMax = 0.02},
    }, false);
}

TEST_F(LayerTest, SlideFramesAreWholeFramesAndTheSceneUnderIsKept) {
    play({
        {.name = "enters", .slideX = 742.4f},
        {.name = "a third in", .slideX = 512.6f, .redrawnMax = 0.4, .lowerNone = true},
        {.name = "the old scene moves under it", .ball = {110, 130}, .slideX = 256.2f, .lowerMax = 0.02},
        {.name = "in place", .ball = {110, 130}, .slideX = 0, .lowerNone = true},
        {.name = "after the slide", .lower = 1, .marked = false},
    });
}

TEST_F(LayerTest, AMarkTheSortCannotKeepGivesPlainFrames) {
    play({
        {.name = "veil sorted under the scene", .veil = 0.5f, .veilUnderScene = true, .lowerNone = true},
        {.name = "again", .ball = {120, 100}, .veil = 0.6f, .veilUnderScene = true, .lowerNone = true},
    });
}

// The veil is drawn without a texture; it must give the bits the white texel gave, over every
// destination value and at every alpha.
TEST_F(LayerTest, AnUntexturedQuadGivesThePixelsOfAWhiteTexturedOne) {
    auto ramp = makeTexture("ramp", 256, 1, [](int x, int) { return Rgba{uint8_t(x), uint8_t(255 - x), uint8_t(x * 7), 255}; });
    auto white = solidTexture("white", 1, 1, {255, 255, 255, 255});
    auto build = [&](const Texture* veil, DrawList& l) {
        l.clear();
        addRect(l, ramp.get(), kFullScreen);
        for (int a = 0; a < 256; ++a) {
            Color4F c{a % 3 == 0 ? 0.0f : 0.8f, 0.0f, a % 2 ? 0.3f : 0.0f, float(a) / 255.0f};
            addRect(l, veil, Rect(0, float(a) * 4, 768, 4), c);
        }
    };
    DrawList flat, textured;
    build(nullptr, flat);
    build(white.get(), textured);
    EXPECT_TRUE(render(flat).rgba == render(textured).rgba);
}
