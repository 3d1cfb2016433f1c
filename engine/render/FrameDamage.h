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

// Changed areas as a few boxes, so that a button pulsing in one corner and waves in the other do
// not make the whole screen between them count. Only the design space counts: what lies beyond it
// is never shown.
struct Damage {
    static constexpr size_t kMaxBoxes = 16;
    // What one more box costs, in design points squared: each box is one more pass over the whole
    // plan. Two boxes become one where the pass saved outweighs the pixels added.
    static constexpr float kBoxCost = 96 * 96;
    // Boxes covering this share of the screen or more are drawn as one whole pass, so the comparison
    // stops there (sprites changing everywhere would otherwise be merged box by box to no purpose).
    static constexpr double kWholeShare = 0.8;
    struct Box {
        float x0, y0, x1, y1;  // design points
    };
    bool full = false;  // the whole frame (groups changed shape)
    std::vector<Box> boxes;
    bool empty() const { return !full && boxes.empty(); }
    // Adds the box around these vertices (nothing for none).
    void add(const QuadVertex* v, size_t vertices);
    void add(Box b);
    // Each quad's box on its own (a batch of scattered particles is not one box around them all).
    void addQuads(const QuadVertex* v, size_t quads);
};

// Adds to `damage` where `now` differs from `before`. A clip group is compared step by step; a grid
// group as a whole (its content shows through its waved mesh, so any change counts over the mesh).
void addPlanDamage(const PlanRecord& before, const DrawPlan& now, Damage& damage);

}  // namespace eng
