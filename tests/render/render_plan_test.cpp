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

TEST(DrawPlan, GridMeshIsClampedAndSkippedWhenEmpty) {
    DrawCommand g;
    g.gridX = 100000;
    g.gridY = -3;
    g.gridRect = Rect(0, 0, 100, 100);
    DrawList list;
    list.beginGrid(0, g);
    list.endGrid();
    DrawPlan plan;
    plan.build(list);
    ASSERT_EQ(shape(plan), "[]");
    EXPECT_EQ(plan.steps().back().quadCount, uint32_t(DrawPlan::kMaxGridCells));  // 256 x 1

    g.gridRect = Rect(0, 0, 0, 100);
    list.clear();
    list.beginGrid(0, g);
    list.endGrid();
    plan.build(list);
    EXPECT_EQ(plan.steps().back().quadCount, 0u);
}
