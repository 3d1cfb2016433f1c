// The draw plan on its own (no GL): odd lists are mended into balanced steps.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/DrawPlan.h"

using namespace eng;
using K = DrawStep::Kind;

namespace {
void quad(DrawList& l) { l.addQuad(nullptr, Affine::identity(), Rect(0, 0, 10, 10), Rect(0, 0, 1, 1), {}, {}, 0); }

// One letter per step: Q quads, S mask quads, ( clip begin, | content, ) clip end, [ grid, ] grid end.
std::string shape(const DrawPlan& p) {
    std::string s;
    for (const DrawStep& st : p.steps()) {
        switch (st.kind) {
            case K::Quads: s += 'Q'; break;
            case K::StencilQuads: s += 'S'; break;
            case K::ClipBegin: s += '('; break;
            case K::ClipContent: s += '|'; break;
            case K::ClipEnd: s += ')'; break;
            case K::GridBegin: s += '['; break;
            case K::GridEnd: s += ']'; break;
        }
    }
    return s;
}
}  // namespace

TEST(DrawPlan, OddListsBecomeBalancedSteps) {
    struct Case {
        const char* name;
        void (*fill)(DrawList&);
        const char* expected;
    };
    const Case cases[] = {
        {"plain clip", [](DrawList& l) { l.beginClip(0, 1, false); quad(l); l.clipContent(); quad(l); l.endClip(); },
         "(S|Q)"},
        {"clip left open", [](DrawList& l) { l.beginClip(0, 1, false); quad(l); }, "(S|)"},
        {"no content marker", [](DrawList& l) { l.beginClip(0, 1, false); quad(l); l.endClip(); quad(l); }, "(S|)Q"},
        // A clip or grid inside a stencil only shapes the outer mask.
        {"groups inside a mask",
         [](DrawList& l) {
             l.beginClip(0, 1, false);
             l.beginGrid(0, DrawCommand{});
             quad(l);
             l.endGrid();
             l.beginClip(0, 1, true);
             quad(l);
             l.clipContent();
             quad(l);
             l.endClip();
             l.clipContent();
             quad(l);
             l.endClip();
         },
         "(S|Q)"},
        {"grid left open", [](DrawList& l) { l.beginGrid(0, DrawCommand{}); quad(l); }, "[Q]"},
    };
    for (const Case& c : cases) {
        DrawList list;
        c.fill(list);
        DrawPlan plan;
        plan.build(list);
        EXPECT_EQ(shape(plan), c.expected) << c.name;
    }
}

TEST(DrawPlan, GridMeshIsClampedAndCoversOnlyItsContent) {
    DrawCommand g;
    g.gridX = 100000;
    g.gridY = -3;
    g.gridRect = Rect(0, 0, 100, 100);
    DrawList list;
    list.beginGrid(0, g);
    list.addQuad(nullptr, Affine::identity(), Rect(0, 0, 100, 100), Rect(0, 0, 1, 1), {}, {}, 0);
    list.endGrid();
    DrawPlan plan;
    plan.build(list);
    ASSERT_EQ(shape(plan), "[Q]");
    EXPECT_EQ(plan.steps().back().quadCount, uint32_t(DrawPlan::kMaxGridCells));  // 256 x 1

    // 10 x 10 cells of 10 points; content at 34.5..45.5 x 14.5..15.5, with the margin, touches the
    // cells 3..4 x 1 only.
    static_assert(DrawPlan::kGridMargin < 4.5f);
    g.gridX = g.gridY = 10;
    list.clear();
    list.beginGrid(0, g);
    list.addQuad(nullptr, Affine::identity(), Rect(34.5f, 14.5f, 11, 1), Rect(0, 0, 1, 1), {}, {}, 0);
    list.endGrid();
    plan.build(list);
    ASSERT_EQ(shape(plan), "[Q]");
    EXPECT_EQ(plan.steps().back().quadCount, 2u);
    const float m = DrawPlan::kGridMargin;
    EXPECT_EQ(plan.steps().front().region, Rect(30 - m, 10 - m, 20 + 2 * m, 10 + 2 * m));

    struct Empty {
        const char* name;
        Rect gridRect, content;
    };
    const Empty empties[] = {
        {"no content", Rect(0, 0, 100, 100), Rect()},
        {"content of no size", Rect(0, 0, 100, 100), Rect(10, 10, 0, 50)},
        {"content outside the grid", Rect(0, 0, 100, 100), Rect(300, 300, 50, 50)},
        {"grid of no size", Rect(0, 0, 0, 100), Rect(0, 0, 50, 50)},
    };
    for (const Empty& e : empties) {
        g.gridRect = e.gridRect;
        list.clear();
        list.addQuad(nullptr, Affine::identity(), Rect(0, 0, 5, 5), Rect(0, 0, 1, 1), {}, {}, 0);
        list.beginGrid(0, g);
        if (e.content.size.width > 0 || e.content.size.height > 0)
            list.addQuad(nullptr, Affine::identity(), e.content, Rect(0, 0, 1, 1), {}, {}, 0);
        list.endGrid();
        list.addQuad(nullptr, Affine::identity(), Rect(0, 0, 5, 5), Rect(0, 0, 1, 1), {}, {}, 0);
        plan.build(list);
        // No offscreen pass: the quads around it are one batch again.
        EXPECT_EQ(shape(plan), "Q") << e.name;
        EXPECT_EQ(plan.quadCount(), 3u) << e.name;  // the cover quad and the two around the grid
    }
}
