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
    Texture a("a", 1, 1, {0, 0, 0, 0}), b("b", 1, 1, {0, 0, 0, 0});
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
    Texture t1("1", 1, 1, {0, 0, 0, 0}), t2("2", 1, 1, {0, 0, 0, 0});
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
