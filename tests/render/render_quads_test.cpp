// Quads on a headless frame: placement, transforms, colour, blending, sub-rectangles, ordering, the
// stretch to the target, batching and the GPU copies of textures.
#include "render/RenderFixture.h"

using namespace eng;

namespace {
class QuadsTest : public RenderFixture {};

// Full-strength channels, so a mix-up of halves or textures shows as a whole channel gone rather
// than a small difference that a tolerance could hide.
const Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255};
}  // namespace

// The sprite spans x 100 to 164 and y 200 to 264. Probes half a point inside and half a point
// outside these edges hit the centres of neighbouring pixels, so a shift of a single pixel fails.
TEST_F(QuadsTest, SpriteShowsItsColourWhereItStandsAndBlackElsewhere) {
    auto tex = solidTexture("orange", 64, 64, {240, 120, 30, 255});
    DrawList list;
    addRect(list, tex.get(), Rect(100, 200, 64, 64));
    Image img = render(list);
    ASSERT_EQ(img.width, 768);
    // Spelling out std::pair on the first element fixes the list's type. The bare braces after it
    // could not be deduced on their own.
    for (auto [x, y] : {std::pair{100.5f, 200.5f}, {163.5f, 263.5f}, {132.f, 232.f}}) {
        EXPECT_TRUE(rgbNear(at(img, x, y), 240, 120, 30)) << x << "," << y;
    }
    for (auto [x, y] : {std::pair{99.5f, 230.f}, {164.5f, 230.f}, {130.f, 199.5f}, {130.f, 264.5f}, {600.f, 900.f}}) {
        EXPECT_TRUE(isBlack(at(img, x, y))) << x << "," << y;
    }
}

TEST_F(QuadsTest, UntexturedQuadIsSolidColour) {
    DrawList list;
    addRect(list, nullptr, Rect(10, 10, 50, 50), {0.2f, 0.4f, 1.0f, 1});
    Image img = render(list);
    // Each channel is the float times 255: 0.2 gives 51 and 0.4 gives 102.
    EXPECT_TRUE(rgbNear(at(img, 35, 35), 51, 102, 255));
    EXPECT_TRUE(isBlack(at(img, 70, 35)));
}

// Left half red, right half green: orientation shows up, not only coverage.
TEST_F(QuadsTest, RotatedAndScaledQuadCoversTheExpectedPixels) {
    auto tex = makeTexture("halves", 40, 20, [](int x, int) { return x < 20 ? kRed : kGreen; });
    struct Case {
        float degrees;
        std::vector<std::pair<float, float>> red, green, black;
    };
    // Local 40 x 20 scaled (2, 3) to 80 x 60, centred on (384, 512), then turned clockwise.
    std::vector<Case> cases = {
        {0, {{346, 512}}, {{422, 512}}, {{342, 512}, {426, 512}, {384, 480}, {384, 544}}},
        // 90 clockwise: the left half goes up; 60 wide, 80 tall.
        {90, {{384, 550}}, {{384, 474}}, {{384, 554}, {384, 470}, {352, 512}, {416, 512}}},
        // 45: a tilted rectangle; its box's corners stay empty.
        {45, {{384 - 25, 512 + 25}}, {{384 + 25, 512 - 25}}, {{384 - 48, 512 - 48}, {384 + 48, 512 + 48}}},
    };
    // The product applies from right to left: the quad's middle (20, 10) goes to the origin, then
    // it is scaled, turned and moved into place. With the rightmost translation missing, it would
    // turn about its corner and miss the probes. At 45 degrees the red probe lies about 35 from
    // the centre along the long axis, inside the half length of 40. The black ones lie about 68
    // along the short axis, outside the half height of 30, yet within the bounding box, which
    // reaches 49.5.
    for (const Case& c : cases) {
        Affine world = Affine::translation(384, 512) * Affine::rotationDegrees(c.degrees) * Affine::scaling(2, 3) *
                       Affine::translation(-20, -10);
        DrawList list;
        list.addQuad(tex.get(), world, Rect(0, 0, 40, 20), Rect(0, 0, 1, 1), {}, {}, 0);
        Image img = render(list);
        for (auto [x, y] : c.red) EXPECT_TRUE(rgbNear(at(img, x, y), 255, 0, 0)) << c.degrees << ": " << x << "," << y;
        for (auto [x, y] : c.green) EXPECT_TRUE(rgbNear(at(img, x, y), 0, 255, 0)) << c.degrees << ": " << x << "," << y;
        for (auto [x, y] : c.black) EXPECT_TRUE(isBlack(at(img, x, y))) << c.degrees << ": " << x << "," << y;
    }
}

TEST_F(QuadsTest, FlippedQuadIsMirrored) {
    auto tex = makeTexture("halves", 40, 20, [](int x, int) { return x < 20 ? kRed : kGreen; });
    DrawList list;
    // The last argument mirrors the image within the quad, which still covers x 100 to 140. Local
    // x 5 would be red unflipped, and a quad mirrored about its origin would leave the probes
    // black.
    list.addQuad(tex.get(), Affine::translation(100, 100), Rect(0, 0, 40, 20), Rect(0, 0, 1, 1), {}, {}, 0, true);
    Image img = render(list);
    EXPECT_TRUE(rgbNear(at(img, 105, 110), 0, 255, 0));
    EXPECT_TRUE(rgbNear(at(img, 135, 110), 255, 0, 0));
}

// Example for the tinted half-alpha case over white: red is 200 * 0.5 + 255 * 0.5 = 227.5, and
// blue is 50 * 0.25 * 0.5 + 127.5 = 133.75. The tolerance of 3 takes up the rounding.
TEST_F(QuadsTest, OpacityAndTintChangeTheColourAsComputed) {
    auto tex = solidTexture("tan", 32, 32, {200, 100, 50, 255});
    struct Case {
        Color4F color;
        bool whiteBehind;
        int r, g, b;
    };
    // Straight alpha: out = image * colour * a + behind * (1 - a).
    const Case cases[] = {
        {{1, 1, 1, 1}, false, 200, 100, 50},
        {{1, 0.5f, 0.25f, 1}, false, 200, 50, 12},
        {{1, 1, 1, 0.5f}, false, 100, 50, 25},
        {{1, 0.5f, 0.25f, 0.5f}, true, 228, 152, 134},
        {{1, 1, 1, 0}, true, 255, 255, 255},
    };
    for (const Case& c : cases) {
        DrawList list;
        // Without this quad the cleared black lies behind, so half alpha simply halves the image
        // colour. At alpha 0 the white has to come through untouched.
        if (c.whiteBehind) addRect(list, nullptr, Rect(0, 0, 200, 200));
        addRect(list, tex.get(), Rect(50, 50, 32, 32), c.color);
        Image img = render(list);
        EXPECT_TRUE(rgbNear(at(img, 66, 66), c.r, c.g, c.b, 3)) << c.color.r << " " << c.color.g << " " << c.color.a;
    }
}

TEST_F(QuadsTest, EachCommandKeepsItsBlend) {
    DrawList list;
    // A destination factor of one keeps all of what lies beneath, so overlapping quads sum: 0.4 *
    // 255 = 102, and twice that is 204.
    Blend additive{kBlendSrcAlpha, kBlendOne};
    addRect(list, nullptr, Rect(100, 100, 100, 100), {0.4f, 0, 0, 1}, 0, additive);
    addRect(list, nullptr, Rect(150, 100, 100, 100), {0.4f, 0, 0, 1}, 0, additive);
    addRect(list, nullptr, Rect(300, 100, 100, 100), {0.4f, 0, 0, 1});
    addRect(list, nullptr, Rect(350, 100, 100, 100), {0.4f, 0, 0, 1});
    Image img = render(list);
    EXPECT_TRUE(rgbNear(at(img, 175, 150), 204, 0, 0));  // added up
    EXPECT_TRUE(rgbNear(at(img, 375, 150), 102, 0, 0));  // the top one covers
}

TEST_F(QuadsTest, BarSubRectangleAtHalfCoversTheLowerHalf) {
    // Top half blue, bottom half yellow, as a bar image whose lower half shows at 50 %.
    auto tex = makeTexture("bar", 40, 80, [](int, int y) { return y < 40 ? Rgba{0, 0, 255, 255} : Rgba{255, 255, 0, 255}; });
    DrawList list;
    // The node is 40 x 80 at (200, 300); 50 % from the bottom: local (0, 0, 40, 40), v from 0.5 to 1.
    list.addQuad(tex.get(), Affine::translation(200, 300), Rect(0, 0, 40, 40), Rect(0, 0.5f, 1, 0.5f), {}, {}, 0);
    Image img = render(list);
    // The quad covers y 300 to 340. If the whole image were squeezed into it, y 338 would sample v
    // 0.05 and show blue, so yellow near both ends proves that the sub-rectangle was used.
    EXPECT_TRUE(rgbNear(at(img, 220, 302), 255, 255, 0));
    EXPECT_TRUE(rgbNear(at(img, 220, 338), 255, 255, 0));
    EXPECT_TRUE(isBlack(at(img, 220, 342)));
    EXPECT_TRUE(isBlack(at(img, 220, 378)));
}

TEST_F(QuadsTest, HigherGlobalZDrawsOnTopAfterSort) {
    DrawList list;
    addRect(list, nullptr, Rect(100, 100, 100, 100), {1, 0, 0, 1}, 5);
    addRect(list, nullptr, Rect(150, 150, 100, 100), {0, 1, 0, 1}, 0);
    addRect(list, nullptr, Rect(120, 120, 20, 20), {0, 0, 1, 1}, 0);
    // The red quad was added first, so in list order the green would cover it at (175, 175) and
    // the blue at (130, 130). Only the sort, run after the last add, brings it to the top.
    list.sort();
    Image img = render(list);
    EXPECT_TRUE(rgbNear(at(img, 175, 175), 255, 0, 0));  // z 5 over the later z 0
    EXPECT_TRUE(rgbNear(at(img, 225, 225), 0, 255, 0));
    EXPECT_TRUE(rgbNear(at(img, 130, 130), 255, 0, 0));
}

TEST_F(QuadsTest, DesignSpaceStretchesToANonPortraitTargetPerAxis) {
    // The axes scale separately: 400 / 768 across and 300 / 1024 up. The quarter of 384 x 512
    // becomes 200 x 150 pixels, which is columns 0 to 199 and rows 150 to 299 from the top. One
    // common scale for both axes would miss the probe at (199, 150).
    ASSERT_TRUE(context().resizeTarget(400, 300));
    DrawList list;
    addRect(list, nullptr, Rect(0, 0, 384, 512), {1, 1, 1, 1});  // the lower-left quarter
    addRect(list, nullptr, Rect(748, 1004, 20, 20), {0, 0, 1, 1});
    Image img = render(list);
    ASSERT_EQ(img.width, 400);
    ASSERT_EQ(img.height, 300);
    // Reads target pixels directly with rows counted from the top, because the expectations here
    // are about the stretched result and not about design points.
    auto px = [&](int x, int yFromTop) {
        const uint8_t* p = img.at(x, yFromTop);
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(rgbNear(px(0, 299), 255, 255, 255));
    EXPECT_TRUE(rgbNear(px(199, 150), 255, 255, 255));
    EXPECT_TRUE(isBlack(px(201, 200)));
    EXPECT_TRUE(isBlack(px(100, 148)));
    EXPECT_TRUE(rgbNear(px(399, 0), 0, 0, 255));  // the top-right corner reaches the target's
    EXPECT_TRUE(isBlack(px(385, 10)));
}

TEST_F(QuadsTest, ConsecutiveQuadsOfOneTextureAndBlendAreOneDrawCall) {
    auto a = solidTexture("a", 8, 8, kRed), b = solidTexture("b", 8, 8, kGreen);
    struct Case {
        const char* name;
        std::vector<const Texture*> textures;
        uint32_t batches;
    };
    const Case cases[] = {
        {"one texture", {a.get(), a.get(), a.get(), a.get()}, 1},
        {"alternating", {a.get(), b.get(), a.get(), b.get()}, 4},
        {"runs", {a.get(), a.get(), b.get(), b.get(), nullptr}, 3},
    };
    for (const Case& c : cases) {
        DrawList list;
        float x = 0;
        for (const Texture* t : c.textures) addRect(list, t, Rect(x += 10, 10, 8, 8));
        render(list);
        // With no clips or grids in the list, the batches are the only draw calls, so both
        // counters must agree.
        EXPECT_EQ(renderer().stats().quadBatches, c.batches) << c.name;
        EXPECT_EQ(renderer().stats().drawCalls, c.batches) << c.name;
        EXPECT_EQ(renderer().stats().quads, c.textures.size()) << c.name;
    }
    {
        // Separate commands that sorting brings together still share a batch.
        DrawList list;
        // In list order the textures run a, b, a, which would take three calls. Sorted by z they
        // run a, a, b, which takes two.
        addRect(list, a.get(), Rect(0, 0, 8, 8), {}, 0);
        addRect(list, b.get(), Rect(10, 0, 8, 8), {}, 1);
        addRect(list, a.get(), Rect(20, 0, 8, 8), {}, 0);
        list.sort();
        // The list still holds three commands after sorting, so the merging happens when the frame
        // is drawn.
        ASSERT_EQ(list.commands().size(), 3u);
        render(list);
        EXPECT_EQ(renderer().stats().drawCalls, 2u);
    }
    // A blend change splits a run.
    DrawList list;
    addRect(list, a.get(), Rect(0, 0, 8, 8));
    addRect(list, a.get(), Rect(10, 0, 8, 8), {}, 0, {kBlendSrcAlpha, kBlendOne});
    render(list);
    EXPECT_EQ(renderer().stats().drawCalls, 2u);
}

// A batch is drawn with the least colour work its quads allow (white, one colour per quad, corner
// colours blended across): a tinted or blended quad keeps its colours in a batch of white ones.
TEST_F(QuadsTest, EachQuadKeepsItsColoursInABatchOfWhiteQuads) {
    auto white = solidTexture("white", 8, 8, {255, 255, 255, 255}), red = solidTexture("red", 8, 8, kRed);
    // A point on the row y 200, which crosses the middle of the added quad, and the colour wanted
    // there. Alpha is not compared.
    struct Probe {
        float x;
        Rgba want;
    };
    struct Case {
        const char* name;
        void (*add)(DrawList&, const Texture*);
        std::vector<Probe> probes;
    };
    // The corner colours blend linearly over x 300 to 500: at 302 the blue share is 0.01, about 3
    // of 255, and at 400 both channels stand near 127.5.
    const Case cases[] = {
        {"corner colours",
         [](DrawList& l, const Texture* t) {
             // Red on the left, blue on the right.
             QuadVertex v[4] = {
                 {{300, 100}, {0, 1}, 255, 0, 0, 255},
                 {{500, 100}, {1, 1}, 0, 0, 255, 255},
                 {{300, 300}, {0, 0}, 255, 0, 0, 255},
                 {{500, 300}, {1, 0}, 0, 0, 255, 255},
             };
             l.addQuadVertices(t, v, Blend{}, 0);
         },
         {{302, {252, 0, 3, 255}}, {400, {128, 0, 127, 255}}, {498, {3, 0, 252, 255}}}},
        {"a tint", [](DrawList& l, const Texture* t) { addRect(l, t, Rect(300, 100, 200, 200), {0, 1, 0, 1}); },
         {{400, {0, 255, 0, 255}}}},
    };
    for (const Case& c : cases) {
        // The element type is written out because a texture pointer and nullptr would deduce
        // different types. Both must give the same pixels, since a white texel leaves the colour
        // unchanged.
        for (const Texture* t : std::initializer_list<const Texture*>{white.get(), nullptr}) {
            // Both orders are tried, so a choice of colour work made from just the first or the
            // last quad of the batch would show up.
            for (bool whiteFirst : {true, false}) {
                // Separate commands, brought together by the sort (a quad drawn on top lies between them).
                DrawList list;
                // Spans x 20 to 220, clear of the other quad at 300 to 500, so each is probed
                // alone. White at half alpha over black gives 128.
                auto halfWhite = [&] { addRect(list, t, Rect(20, 100, 200, 200), {1, 1, 1, 0.5f}); };
                whiteFirst ? halfWhite() : c.add(list, t);
                addRect(list, red.get(), Rect(600, 600, 20, 20), {}, 1);
                whiteFirst ? c.add(list, t) : halfWhite();
                list.sort();
                Image img = render(list);
                std::string name = std::string(c.name) + (t ? ", textured" : ", untextured") +
                                   (whiteFirst ? ", white first" : ", white last");
                // One batch for the red quad and one shared by the other two. Three would mean the
                // white and coloured quads were drawn apart, and the colour checks below would no
                // longer test a mixed batch.
                EXPECT_EQ(renderer().stats().quadBatches, 2u) << name;
                EXPECT_TRUE(rgbNear(at(img, 120, 200), 128, 128, 128)) << name;
                for (const Probe& p : c.probes) {
                    EXPECT_TRUE(rgbNear(at(img, p.x, 200), p.want.r, p.want.g, p.want.b, 3)) << name << " at " << p.x;
                }
            }
        }
    }
}

TEST_F(QuadsTest, ChangedTextureIsUploadedAgainAndAGoneOneIsFreed) {
    auto tex = solidTexture("label", 16, 16, kRed);
    DrawList list;
    addRect(list, tex.get(), Rect(0, 0, 16, 16));
    render(list);
    // The count is cumulative, so it is taken after the first frame has uploaded the texture and
    // later checks compare against it.
    uint64_t uploads = renderer().textures().uploadCount();
    render(list);
    EXPECT_EQ(renderer().textures().uploadCount(), uploads) << "an unchanged texture stays on the GPU";

    // New content goes into the same Texture object, so the list needs no rebuilding. The next
    // render has to notice the change and upload exactly once more.
    tex->update(16, 16, std::vector<uint8_t>(16 * 16 * 4, 255));
    Image img = render(list);
    EXPECT_EQ(renderer().textures().uploadCount(), uploads + 1);
    EXPECT_TRUE(rgbNear(at(img, 8, 8), 255, 255, 255));

    size_t resident = renderer().textures().residentCount();
    // The count must fall at once, with no frame in between, although the list still has a quad
    // that was added with this texture. The list is not drawn again after this.
    tex = {};
    EXPECT_EQ(renderer().textures().residentCount(), resident - 1);
}

TEST_F(QuadsTest, UnusableTextureOrBlendIsLoggedAndTheFrameGoesOn) {
    auto broken = makeTexture("broken.png", 4, 4, [](int, int) { return kRed; });
    broken->update(64, 64, std::vector<uint8_t>(10));  // far fewer bytes than 64 x 64 pixels
    DrawList list;
    addRect(list, broken.get(), Rect(0, 0, 64, 64));
    // The blend factor is not a known one, yet the quad must still appear. Being opaque on black,
    // it comes out green under either normal or additive blending, so the pixel check does not
    // tell which one takes over.
    addRect(list, nullptr, Rect(100, 0, 64, 64), {0, 1, 0, 1}, 0, {0x1234, kBlendOne});
    Image img = render(list);
    EXPECT_TRUE(isBlack(at(img, 32, 32)));
    EXPECT_TRUE(rgbNear(at(img, 132, 32), 0, 255, 0));
    EXPECT_EQ(logCount("broken.png"), 1u);
    EXPECT_EQ(logCount("0x1234"), 1u);
    // The second frame meets the same broken content again, and the count for it must stay at one,
    // or a bad image would add a log line with every frame.
    render(list);
    EXPECT_EQ(logCount("broken.png"), 1u) << "once per texture version";
}
