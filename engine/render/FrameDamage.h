#pragma once
// Where two frames differ. A frame drawn into a target that keeps its pixels needs only the area
// where its plan differs from the previous frame's redrawn: pixels outside every changed, added or
// removed quad see the same quads in the same order, so they come out the same. No GL here.
#include <cstdint>
#include <vector>

#include "engine/render/DrawPlan.h"

namespace eng {

// What is kept of a frame's plan: its steps, vertices and the texture versions the steps drew.
struct PlanRecord {
    std::vector<DrawStep> steps;
    std::vector<QuadVertex> stream;
    std::vector<uint64_t> versions;  // per step, 0 without a texture
    void take(const DrawPlan& plan);
};

struct Damage {
    bool full = false;                    // the whole frame (groups changed shape)
    float x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // design points; empty while x1 < x0
    bool empty() const { return !full && x1 < x0; }
    void add(const QuadVertex* v, size_t vertices);
};

// Adds to `damage` where `now` differs from `before`. A clip group is compared step by step; a grid
// group as a whole (its content shows through its waved mesh, so any change counts over the mesh).
void addPlanDamage(const PlanRecord& before, const DrawPlan& now, Damage& damage);

}  // namespace eng
