// An opaque image hides what was drawn under it: a redrawn box it covers starts at its batch, and the
// picture stays the one a whole frame gives.
#include "engine/render/FrameCover.h"
#include "render/RenderFixture.h"

using namespace eng;

TEST(SolidBounds, FindsARectangleOfFullyOpaquePixelsOnly) {
    struct Case {
        const char* name;
        int w, h;
        Rgba (*pixel)(int x, int y);
        Rect want;
    };
    const Case cases[] = {
        {"opaque", 10, 6, [](int, int) { return Rgba{9, 9, 9, 255}; }, Rect(0, 0, 10, 6)},
        {"clear", 8, 8, [](int, int) { return Rgba{9, 9, 9, 0}; }, Rect()},
        {"nearly opaque", 8, 8, [](int, int) { return Rgba{9, 9, 9, 254}; }, Rect()},
        // A clear border of 2 pixels: the cells it touches do not count.
        {"border", 16, 16, [](int x, int y) { return Rgba{1, 2, 3, uint8_t(x < 2 || y < 2 || x > 13 || y > 13 ? 0 : 255)}; },
         Rect(4, 4, 8, 8)},
        // One translucent pixel: the larger side of it.
        {"hole", 16, 8, [](int x, int y) { return Rgba{1, 2, 3, uint8_t(x == 5 && y == 3 ? 128 : 255)}; }, Rect(8, 0, 8, 8)},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> rgba;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                Rgba p = c.pixel(x, y);
                rgba.insert(rgba.end(), {p.r, p.g, p.b, p.a});
            }
        EXPECT_TRUE(Texture::solidBoundsOf(c.w, c.h, rgba) == c.want) << c.name;
    }
    // Damaged pixel data hides nothing.
    EXPECT_TRUE(Texture::solidBoundsOf(4, 4, std::vector<uint8_t>(10, 255)) == Rect()) << "short";
}

TEST(SolidPixels, OnlyPixelsAnOpaqueQuadCertainlyPaints) {
    auto opaque = solidTexture("opaque", 8, 8, {10, 20, 30, 255});
    // Clear border of 2 texels around a 12 x 12 opaque middle (solid cells 4..12).
    auto framed = makeTexture("framed", 16, 16, [](int x, int y) {
        return Rgba{1, 2, 3, uint8_t(x < 2 || y < 2 || x > 13 || y > 13 ? 0 : 255)};
    });
    struct Case {
        const char* name;
        const Texture* tex;
        Affine at;
        Rect rect;
        float alpha;
        PixelBox want;
    };
    const Case cases[] = {
        {"the whole screen", opaque.get(), Affine::identity(), kFullScreen, 1, {0, 0, 768, 1024}},
        {"untextured", nullptr, Affine::identity(), Rect(10, 20, 30, 40), 1, {10, 20, 30, 40}},
        // Pixel 10's centre lies on the edge at 10.5: not certainly inside.
        {"half-pixel edges", nullptr, Affine::identity(), Rect(10.5f, 20, 30, 40), 1, {11, 20, 29, 40}},
        {"mirrored", opaque.get(), Affine::translation(768, 0) * Affine::scaling(-1, 1), kFullScreen, 1, {0, 0, 768, 1024}},
        // 10 points a texel: the solid cells 4..12 less one texel of filtering each side, 50..110.
        {"framed", framed.get(), Affine::identity(), Rect(0, 0, 160, 160), 1, {50, 50, 60, 60}},
        {"faded", opaque.get(), Affine::identity(), kFullScreen, 254.0f / 255, {}},
        {"turned", opaque.get(), Affine::translation(0, 100) * Affine::rotationDegrees(90), Rect(0, 0, 100, 100), 1, {}},
    };
    for (const Case& c : cases) {
        DrawList l;
        l.addQuad(c.tex, c.at, c.rect, Rect(0, 0, 1, 1), {1, 1, 1, c.alpha}, Blend{}, 0);
        DrawPlan plan;
        plan.build(l);
        ASSERT_EQ(plan.steps().size(), 1u) << c.name;
        const DrawStep& s = plan.steps()[0];
        PixelBox got = solidPixels(s, plan.stream().data() + size_t(s.firstQuad) * 4, 1, 1);
        EXPECT_TRUE(got.x == c.want.x && got.y == c.want.y && got.w == c.want.w && got.h == c.want.h)
            << c.name << ": " << got.x << "," << got.y << " " << got.w << "x" << got.h;
    }
}

namespace {
class CoverTest : public RenderFixture {};

// The panel as drawn; each case varies one thing that decides whether it hides what lies under it.
struct Panel {
    float x = 300;
    float alpha = 1;
    bool clipped = false;
    bool turned = false;  // a quarter turn: corners snapped anew, so never trusted
    Blend blend{};
};
}  // namespace

TEST_F(CoverTest, ABoxUnderAnOpaqueImageStartsAtItAndThePictureIsTheWholeFrames) {
    auto backdrop = makeTexture("backdrop", 16, 16, [](int x, int y) { return Rgba{uint8_t(x * 15), uint8_t(y * 15), 90, 255}; });
    auto ball = makeTexture("ball", 40, 40, [](int x, int y) {
        int dx = x - 20, dy = y - 20;
        return Rgba{250, 200, 40, uint8_t(dx * dx + dy * dy < 300 ? 255 : 0)};
    });
    // Opaque inside a clear border of 6 texels: what lies under the border must still show.
    auto panel = makeTexture("panel", 120, 250, [](int x, int y) {
        bool border = x < 6 || y < 6 || x >= 114 || y >= 244;
        return Rgba{uint8_t(x * 2), 60, uint8_t(y), uint8_t(border ? 0 : 255)};
    });
    auto spark = solidTexture("spark", 6, 6, {255, 255, 255, 160});
    auto build = [&](const Panel& p, DrawList& l) {
        l.clear();
        addRect(l, backdrop.get(), kFullScreen);
        for (int i = 0; i < 12; ++i) addRect(l, ball.get(), Rect(200 + 50 * float(i), 100 + 70 * float(i), 40, 40));
        if (p.clipped) l.beginClip(0, 1, false);
        if (p.clipped) addRect(l, nullptr, Rect(0, 0, 700, 1024));
        if (p.clipped) l.clipContent();
        Rect r(p.x, 0, 768 - p.x, 1024);
        if (p.turned) {
            // The same area, drawn turned a quarter.
            l.addQuad(panel.get(), Affine::translation(p.x, 0) * Affine::rotationDegrees(90) * Affine::translation(0, -r.size.width),
                      Rect(0, 0, r.size.height, r.size.width), Rect(0, 0, 1, 1), {1, 1, 1, p.alpha}, p.blend, 0);
        } else {
            addRect(l, panel.get(), r, {1, 1, 1, p.alpha}, 0, p.blend);
        }
        if (p.clipped) l.endClip();
        addRect(l, spark.get(), Rect(p.x + 100, 500, 6, 6), {}, 0, {kBlendSrcAlpha, kBlendOne});
        l.sort();
    };
    struct Case {
        const char* name;
        void (*change)(Panel&);
        bool hides;
    };
    const Case cases[] = {
        {"opaque", [](Panel&) {}, true},
        {"premultiplied blend", [](Panel& p) { p.blend = {kBlendOne, kBlendOneMinusSrcAlpha}; }, true},
        {"faded a little", [](Panel& p) { p.alpha = 254.0f / 255; }, false},
        {"added", [](Panel& p) { p.blend = {kBlendSrcAlpha, kBlendOne}; }, false},
        {"clipped", [](Panel& p) { p.clipped = true; }, false},
        {"turned", [](Panel& p) { p.turned = true; }, false},
    };
    for (const Case& c : cases) {
        Panel before, after;
        c.change(before);
        c.change(after);
        after.x = 292;  // slides in
        DrawList a, b;
        build(before, a);
        build(after, b);
        renderer().beginFrame(context());
        renderer().drawRetainedFrame(context(), {&a});
        renderer().drawRetainedFrame(context(), {&b});
        Image kept = readFramebuffer(kWidth, kHeight);
        const RenderStats& st = renderer().stats();
        if (c.hides) {
            EXPECT_GT(st.coveredPixels, st.redrawnPixels * 7 / 10) << c.name;
        } else {
            EXPECT_EQ(st.coveredPixels, 0u) << c.name;
        }
        EXPECT_TRUE(kept.rgba == render(b).rgba) << c.name;
    }
}
