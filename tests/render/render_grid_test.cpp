// Grid effects: the group's drawing goes offscreen and comes back on a waved mesh.
#include "render/RenderFixture.h"

using namespace eng;

namespace {
class GridTest : public RenderFixture {};

// waves 1 at t = 0.25: the phase is pi / 2, so the shift is amplitude * cos(0.01 * coordinate).
DrawCommand waves(float amplitude, bool horizontal, bool vertical) {
    DrawCommand g;
    g.gridX = g.gridY = 16;
    g.gridRect = kFullScreen;
    g.time = 0.25f;
    g.waves = 1;
    g.amplitude = amplitude;
    g.horizontal = horizontal;
    g.vertical = vertical;
    return g;
}

bool white(Rgba p) { return rgbNear(p, 255, 255, 255, 8); }
}  // namespace

TEST_F(GridTest, WavesDisplacePixels) {
    struct Case {
        const char* name;
        DrawCommand grid;
        Rect stripe;
        std::vector<std::pair<float, float>> lit, dark;
    };
    const Case cases[] = {
        // Still: the stripe x 300..340 where it was.
        {"flat", waves(0, false, true), Rect(300, 0, 40, 1024), {{310, 1}, {330, 320}}, {{350, 1}, {290, 320}}},
        // Vertical waves move x: +20 at y = 0, -20 at y = 320 (a vertex row of the 16 x 16 grid).
        {"vertical", waves(20, false, true), Rect(300, 0, 40, 1024), {{350, 1}, {290, 320}}, {{310, 1}, {330, 320}}},
        // Horizontal waves move y: +20 at x = 0.
        {"horizontal", waves(20, true, false), Rect(0, 500, 768, 40), {{1, 550}}, {{1, 510}}},
    };
    for (const Case& c : cases) {
        DrawList list;
        list.beginGrid(0, c.grid);
        addRect(list, nullptr, c.stripe);
        list.endGrid();
        Image img = render(list);
        // Made, or kept from the case before when it drew the same content.
        EXPECT_EQ(renderer().stats().gridPasses + renderer().stats().gridReuses, 1u) << c.name;
        for (auto [x, y] : c.lit) EXPECT_TRUE(white(at(img, x, y))) << c.name << ": " << x << "," << y;
        for (auto [x, y] : c.dark) EXPECT_TRUE(isBlack(at(img, x, y))) << c.name << ": " << x << "," << y;
    }
}

TEST_F(GridTest, TranslucentContentLooksAsIfDrawnDirectly) {
    DrawList list;
    addRect(list, nullptr, Rect(0, 0, 200, 200));
    list.beginGrid(0, waves(0, false, false));
    addRect(list, nullptr, Rect(0, 0, 100, 100), {1, 0, 0, 0.5f});
    list.endGrid();
    Image img = render(list);
    EXPECT_TRUE(rgbNear(at(img, 50, 50), 255, 128, 128, 3));
    EXPECT_TRUE(rgbNear(at(img, 150, 50), 255, 255, 255));  // the image's clear parts hide nothing
}

TEST_F(GridTest, ClipsNestEitherWay) {
    {
        SCOPED_TRACE("clip inside the grid");
        DrawList list;
        list.beginGrid(0, waves(0, false, false));
        list.beginClip(0, 1, false);
        addRect(list, nullptr, Rect(100, 100, 100, 100));
        list.clipContent();
        addRect(list, nullptr, kFullScreen, {1, 0, 0, 1});
        list.endClip();
        addRect(list, nullptr, Rect(0, 500, 768, 10), {0, 0, 1, 1});
        list.endGrid();
        Image img = render(list);
        EXPECT_TRUE(rgbNear(at(img, 150, 150), 255, 0, 0));
        EXPECT_TRUE(isBlack(at(img, 250, 150)));
        EXPECT_TRUE(rgbNear(at(img, 400, 505), 0, 0, 255));
    }
    {
        SCOPED_TRACE("grid inside the clip");
        DrawList list;
        list.beginClip(0, 1, false);
        addRect(list, nullptr, Rect(0, 0, 384, 1024));
        list.clipContent();
        list.beginGrid(0, waves(0, false, false));
        addRect(list, nullptr, kFullScreen);
        list.endGrid();
        list.endClip();
        Image img = render(list);
        EXPECT_TRUE(white(at(img, 100, 500)));
        EXPECT_TRUE(isBlack(at(img, 500, 500)));
    }
}

// Only the part of the offscreen image under the content is cleared and shown: what an earlier frame
// left elsewhere must never show, and a grid with nothing to show costs no pass.
TEST_F(GridTest, OnlyTheCoveredCellsAreDrawnAndNothingStaleShows) {
    DrawList first;
    first.beginGrid(0, waves(6, true, true));
    addRect(first, nullptr, Rect(40, 40, 100, 100));
    first.endGrid();
    Image a = render(first);
    EXPECT_TRUE(white(at(a, 90, 90)));

    DrawList second;
    second.beginGrid(0, waves(6, true, true));
    addRect(second, nullptr, Rect(600, 800, 100, 100));
    second.endGrid();
    Image b = render(second);
    EXPECT_TRUE(white(at(b, 650, 850)));
    for (auto [x, y] : {std::pair{90.f, 90.f}, {45.f, 45.f}, {135.f, 135.f}}) EXPECT_TRUE(isBlack(at(b, x, y))) << x << "," << y;

    DrawList collapsed;
    addRect(collapsed, nullptr, Rect(0, 0, 100, 100), {0, 0, 1, 1});
    collapsed.beginGrid(0, waves(6, true, true));
    addRect(collapsed, nullptr, Rect(300, 300, 0, 100));  // a water surface scaled to nothing
    collapsed.endGrid();
    Image c = render(collapsed);
    EXPECT_EQ(renderer().stats().gridPasses, 0u);
    EXPECT_TRUE(rgbNear(at(c, 50, 50), 0, 0, 255));
}
