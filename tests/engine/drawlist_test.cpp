// The draw list: quads from node rectangles, batching, and the global z sort that keeps groups whole.
#include <gtest/gtest.h>

#include "engine/core/DrawList.h"
#include "engine/core/Texture.h"

using namespace eng;
using Kind = DrawCommand::Kind;

namespace {
const Rect kUnitUv(0, 0, 1, 1);

// One quad whose red channel tells the commands apart after sorting.
void quad(DrawList& l, const Texture* t, float z, uint8_t id) {
    l.addQuad(t, Affine::identity(), Rect(0, 0, 1, 1), kUnitUv, Color4F{id / 255.0f, 0, 0, 1}, Blend{}, z);
}
uint8_t idOf(const DrawList& l, const DrawCommand& c) { return l.vertices()[c.firstVertex].r; }
}  // namespace

TEST(DrawList, QuadMapsTheNodeRectangleAndItsTextureCoordinates) {
    DrawList l;
    Affine m = Affine::translation(10, 20) * Affine::scaling(2, 3);
    l.addQuad(nullptr, m, Rect(0, 0, 5, 4), Rect(0.25f, 0.5f, 0.5f, 0.25f), Color4F{1, 0.5f, 0, 2}, Blend{}, 0);
    ASSERT_EQ(l.vertices().size(), 4u);
    const auto& v = l.vertices();
    EXPECT_EQ(v[0].pos, Vec2(10, 20));  // bl
    EXPECT_EQ(v[1].pos, Vec2(20, 20));  // br
    EXPECT_EQ(v[2].pos, Vec2(10, 32));  // tl
    EXPECT_EQ(v[3].pos, Vec2(20, 32));  // tr
    EXPECT_EQ(v[0].uv, Vec2(0.25f, 0.75f));
    EXPECT_EQ(v[3].uv, Vec2(0.75f, 0.5f));
    EXPECT_EQ(v[0].g, 128);
    EXPECT_EQ(v[0].a, 255);  // clamped
}

TEST(DrawList, ConsecutiveQuadsOfOneTextureShareACommand) {
    Texture a("a", 1, 1, {0, 0, 0, 255}), b("b", 1, 1, {0, 0, 0, 255});
    DrawList l;
    quad(l, &a, 0, 1);
    quad(l, &a, 0, 2);
    quad(l, &b, 0, 3);
    quad(l, &b, 1, 4);
    ASSERT_EQ(l.commands().size(), 3u);
    EXPECT_EQ(l.commands()[0].vertexCount, 8u);
    EXPECT_EQ(l.commands()[1].vertexCount, 4u);
}

TEST(DrawList, SortIsStableByGlobalZAndKeepsGroupsWhole) {
    Texture t1("1", 1, 1, {0, 0, 0, 255}), t2("2", 1, 1, {0, 0, 0, 255});
    DrawList l;
    quad(l, &t1, 0, 1);
    l.beginClip(5, 0.5f, false);
    quad(l, &t2, -3, 2);  // inside a group its own z does not tear it out
    l.clipContent();
    DrawCommand grid;
    grid.gridX = 4;
    l.beginGrid(99, grid);  // nested: sorts with the clip group
    quad(l, &t1, 10, 3);
    l.endGrid();
    l.endClip();
    quad(l, &t2, 1, 4);
    quad(l, &t1, 0, 5);
    quad(l, &t2, -1, 6);
    l.sort();

    std::vector<Kind> kinds;
    std::vector<int> ids;
    for (const auto& c : l.commands()) {
        kinds.push_back(c.kind);
        if (c.kind == Kind::Quads) ids.push_back(idOf(l, c));
    }
    EXPECT_EQ(ids, (std::vector<int>{6, 1, 5, 4, 2, 3}));
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Quads, Kind::Quads, Kind::Quads, Kind::Quads, Kind::ClipBegin, Kind::Quads,
                                        Kind::ClipContent, Kind::GridBegin, Kind::Quads, Kind::GridEnd, Kind::ClipEnd}));
    EXPECT_EQ(l.commands()[9].gridX, 4);  // the end carries the grid parameters too
    for (size_t i = 4; i < l.commands().size(); ++i) EXPECT_EQ(l.commands()[i].globalZ, 5);
}

TEST(DrawList, ALayerMarkHoldsWhileTheSortKeepsTheLayersApart) {
    Texture t("t", 1, 1, {0, 0, 0, 255}), u("u", 1, 1, {0, 0, 0, 255});
    struct Case {
        const char* name;
        float underZ, overZ;
        bool kept;
    };
    const Case cases[] = {
        {"over sorts above", 0, 1e30f, true},
        {"same z: tree order", 2, 2, true},
        {"over sorts below", 1, -1, false},
    };
    for (const Case& c : cases) {
        DrawList l;
        quad(l, &t, 0, 1);
        quad(l, &u, c.underZ, 2);
        l.markLayer();
        quad(l, nullptr, c.overZ, 3);
        l.sort();
        if (c.kept) {
            ASSERT_EQ(l.layerStart(), 2u) << c.name;
            EXPECT_EQ(idOf(l, l.commands()[2]), 3) << c.name;
        } else {
            EXPECT_EQ(l.layerStart(), DrawList::kNoLayer) << c.name;
        }
    }
    DrawList l;
    l.beginClip(0, 1, false);
    l.markLayer();  // inside a group: the group would be torn in two
    EXPECT_EQ(l.layerStart(), DrawList::kNoLayer);
    l.endClip();
    l.markLayer();
    EXPECT_EQ(l.layerStart(), 2u);
    l.clear();
    EXPECT_EQ(l.layerStart(), DrawList::kNoLayer);
}

TEST(DrawList, UnbalancedGroupCallsAreIgnored) {
    DrawList l;
    l.endClip();
    l.clipContent();
    l.endGrid();
    EXPECT_TRUE(l.commands().empty());
    l.beginClip(0, 1, false);
    l.clear();
    quad(l, nullptr, 3, 1);
    quad(l, nullptr, 1, 2);
    l.sort();  // the cleared group no longer holds the quads together
    EXPECT_EQ(idOf(l, l.commands()[0]), 2);
}

namespace {
// 10 x 10, clear but coloured everywhere except the pixels x 3..5, y 2..6 (rows from the top).
Texture marginTexture() {
    std::vector<uint8_t> px(10 * 10 * 4);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            uint8_t* p = &px[size_t(y * 10 + x) * 4];
            p[0] = 200;
            p[3] = x >= 3 && x <= 5 && y >= 2 && y <= 6 ? 255 : 0;
        }
    return Texture("margin", 10, 10, std::move(px));
}
}  // namespace

TEST(DrawList, OpaqueBoundsFollowThePixels) {
    Texture t = marginTexture();
    EXPECT_EQ(t.opaqueBounds(), Rect(3, 2, 3, 5));
    t.update(2, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 9, 9, 0});
    EXPECT_EQ(t.opaqueBounds(), Rect());  // recomputed for the new pixels: nothing shows
    t.update(2, 1, {0, 0, 0, 0, 1, 1, 1, 1});
    EXPECT_EQ(t.opaqueBounds(), Rect(1, 0, 1, 1));
}

// The quad keeps only the opaque bounds and one texel around them, where clear texels add nothing.
TEST(DrawList, QuadsAreTrimmedToTheImagesOpaqueBounds) {
    Texture t = marginTexture();
    Texture clear("clear", 1, 1, {255, 255, 255, 0});
    const Rect full(0, 0, 100, 100);
    struct Case {
        const char* name;
        const Texture* tex;
        Blend blend;
        bool flip, inMask;
        float alpha;
        Rect uv;
        size_t vertices;
        Vec2 bl, tr;  // expected corners (world = local here)
        Vec2 uvBl, uvTr;
    };
    const Blend add{kBlendOne, kBlendOne}, glow{kBlendSrcAlpha, kBlendOne};
    const Case cases[] = {
        // Texels 2..7 across, rows 1..8: node y = 100 - row * 10.
        {"normal blend", &t, Blend{}, false, false, 1, kUnitUv, 4, {20, 20}, {70, 90}, {0.2f, 0.8f}, {0.7f, 0.1f}},
        {"additive with alpha", &t, glow, false, false, 1, kUnitUv, 4, {20, 20}, {70, 90}, {0.2f, 0.8f}, {0.7f, 0.1f}},
        {"flipped", &t, Blend{}, true, false, 1, kUnitUv, 4, {30, 20}, {80, 90}, {0.7f, 0.8f}, {0.2f, 0.1f}},
        // Right half of the image: texels 5..7 of it, the left cut only.
        {"sub-rectangle", &t, Blend{}, false, false, 1, Rect(0.5f, 0, 0.5f, 1), 4, {0, 20}, {40, 90}, {0.5f, 0.8f},
         {0.7f, 0.1f}},
        // Colour counts where alpha does not: nothing may be cut.
        {"additive", &t, add, false, false, 1, kUnitUv, 4, {0, 0}, {100, 100}, {0, 1}, {1, 0}},
        // A mask counting its whole drawn area needs the margins.
        {"in a mask", &t, Blend{}, false, true, 1, kUnitUv, 4, {0, 0}, {100, 100}, {0, 1}, {1, 0}},
        {"clear image", &clear, Blend{}, false, false, 1, kUnitUv, 0, {}, {}, {}, {}},
        {"clear colour", &t, Blend{}, false, false, 0, kUnitUv, 0, {}, {}, {}, {}},
        {"margin only", &t, Blend{}, false, false, 1, Rect(0.8f, 0, 0.2f, 1), 0, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        DrawList l;
        if (c.inMask) l.beginClip(0, 1, false);
        l.addQuad(c.tex, Affine::identity(), full, c.uv, Color4F{1, 1, 1, c.alpha}, c.blend, 0, c.flip);
        ASSERT_EQ(l.vertices().size(), c.vertices) << c.name;
        if (c.vertices == 0) continue;
        const auto& v = l.vertices();
        EXPECT_NEAR(v[0].pos.x, c.bl.x, 1e-3) << c.name;
        EXPECT_NEAR(v[0].pos.y, c.bl.y, 1e-3) << c.name;
        EXPECT_NEAR(v[3].pos.x, c.tr.x, 1e-3) << c.name;
        EXPECT_NEAR(v[3].pos.y, c.tr.y, 1e-3) << c.name;
        EXPECT_NEAR(v[0].uv.x, c.uvBl.x, 1e-6) << c.name;
        EXPECT_NEAR(v[0].uv.y, c.uvBl.y, 1e-6) << c.name;
        EXPECT_NEAR(v[3].uv.x, c.uvTr.x, 1e-6) << c.name;
        EXPECT_NEAR(v[3].uv.y, c.uvTr.y, 1e-6) << c.name;
    }
    // A turned quad keeps its corners: the rasteriser would snap new ones anew along its edges.
    DrawList turned;
    turned.addQuad(&t, Affine::rotationDegrees(30), full, kUnitUv, {}, Blend{}, 0);
    EXPECT_EQ(turned.vertices()[3].pos, Affine::rotationDegrees(30).apply({100, 100}));
    // Once the mask is done, the clipped content is trimmed again.
    DrawList l;
    l.beginClip(0, 1, false);
    l.clipContent();
    l.addQuad(&t, Affine::identity(), full, kUnitUv, {}, Blend{}, 0);
    EXPECT_NEAR(l.vertices()[0].pos.x, 20, 1e-3);
}
