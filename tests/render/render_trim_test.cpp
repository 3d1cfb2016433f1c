// Quads trimmed to their image's opaque bounds draw the same picture as the whole quad would.
#include "render/RenderFixture.h"

using namespace eng;

namespace {
class TrimTest : public RenderFixture {};

// 96 x 80: a soft-edged disc in the middle, clear margins that still carry a colour.
RefPtr<Texture> discTexture() {
    return makeTexture("disc", 96, 80, [](int x, int y) {
        float dx = float(x) - 52, dy = float(y) - 36, d = std::sqrt(dx * dx + dy * dy);
        uint8_t a = d < 18 ? 255 : d < 26 ? uint8_t(255 * (26 - d) / 8) : 0;
        return Rgba{uint8_t(40 + x), uint8_t(200 - y), 90, a};
    });
}

// The quad as it would be drawn whole, without trimming.
void addWhole(DrawList& l, const Texture* t, const Affine& m, Rect local, Rect uv, Blend blend, bool flip) {
    float u0 = flip ? uv.maxX() : uv.minX(), u1 = flip ? uv.minX() : uv.maxX();
    QuadVertex v[4] = {
        {m.apply({local.minX(), local.minY()}), {u0, uv.maxY()}, 255, 255, 255, 255},
        {m.apply({local.maxX(), local.minY()}), {u1, uv.maxY()}, 255, 255, 255, 255},
        {m.apply({local.minX(), local.maxY()}), {u0, uv.minY()}, 255, 255, 255, 255},
        {m.apply({local.maxX(), local.maxY()}), {u1, uv.minY()}, 255, 255, 255, 255},
    };
    l.addQuadVertices(t, v, blend, 0);
}
}  // namespace

TEST_F(TrimTest, TrimmedQuadsDrawTheSamePixels) {
    auto tex = discTexture();
    auto backdrop = solidTexture("grey", 4, 4, {120, 120, 120, 255});
    struct Case {
        const char* name;
        Affine world;
        Rect uv;
        Blend blend;
        bool flip;
    };
    const Affine place = Affine::translation(300, 400);
    const Case cases[] = {
        {"in place", place, Rect(0, 0, 1, 1), Blend{}, false},
        {"turned and stretched", place * Affine::rotationDegrees(33) * Affine::scaling(2.7f, 1.9f), Rect(0, 0, 1, 1),
         Blend{}, false},
        {"a quarter turn", place * Affine::rotationDegrees(90) * Affine::scaling(2.7f, 1.9f), Rect(0, 0, 1, 1),
         Blend{}, false},
        {"shrunk", place * Affine::scaling(0.37f, 0.41f), Rect(0, 0, 1, 1), Blend{}, false},
        {"flipped", place * Affine::scaling(1.5f, 1.5f), Rect(0, 0, 1, 1), Blend{}, true},
        {"part of the image", place * Affine::scaling(2, 2), Rect(0.5f, 0.25f, 0.5f, 0.75f), Blend{}, false},
        {"glow", place * Affine::scaling(1.3f, 1.3f), Rect(0, 0, 1, 1), Blend{kBlendSrcAlpha, kBlendOne}, false},
        {"additive", place * Affine::scaling(1.3f, 1.3f), Rect(0, 0, 1, 1), Blend{kBlendOne, kBlendOne}, false},
    };
    for (const Case& c : cases) {
        Rect local(0, 0, 96 * c.uv.size.width, 80 * c.uv.size.height);
        DrawList trimmed, whole;
        for (DrawList* l : {&trimmed, &whole}) addRect(*l, backdrop.get(), kFullScreen);
        trimmed.addQuad(tex.get(), c.world, local, c.uv, {}, c.blend, 0, c.flip);
        addWhole(whole, tex.get(), c.world, local, c.uv, c.blend, c.flip);
        Image a = render(trimmed), b = render(whole);
        ASSERT_EQ(a.rgba.size(), b.rgba.size());
        int worst = 0;
        size_t differ = 0, lit = 0;
        for (size_t i = 0; i < a.rgba.size(); i += 4) {
            int d = 0;
            for (size_t k = 0; k < 3; ++k) d = std::max(d, std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k])));
            worst = std::max(worst, d);
            differ += d > 0;
            lit += b.rgba[i] != 120 || b.rgba[i + 1] != 120;
        }
        EXPECT_GT(lit, 100u) << c.name;  // the disc shows at all
        // Interpolation over a smaller quad may round a texture coordinate the other way now and then.
        EXPECT_LE(worst, 1) << c.name;
        EXPECT_LE(differ, lit / 100) << c.name;
    }
}
