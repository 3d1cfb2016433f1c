#pragma once
// Draws its children into an offscreen image shown on a grid of cells whose vertices an effect moves
// (the waves). Purely visual: no box changes.
#include "engine/core/DrawList.h"
#include "engine/core/Node.h"

namespace eng {

// The effect state a grid action sets each step.
struct GridEffect {
    int gridX = 0, gridY = 0;
    float timeSeconds = 0;  // since the effect started
    float waves = 0, amplitude = 0;
    bool horizontal = false, vertical = false;
};

// Where the waves move a grid vertex at the effect's time: a vertical wave shifts x by a sine of y,
// a horizontal one shifts y by a sine of x.
Vec2 wavesDisplace(Vec2 vertex, const GridEffect& effect);

class GridNode : public Node {
public:
    static GridNode* create() { return makeAutoreleased<GridNode>(); }
    // The grid covers the design window unless told otherwise.
    static GridNode* create(const Rect& gridRect) { return makeAutoreleased<GridNode>(gridRect); }

    GridNode();
    bool init() override { return true; }
    bool init(const Rect& gridRect);
    const char* className() const override { return "NodeGrid"; }

    void setGridRect(const Rect& r) { gridRect_ = r; }
    const Rect& getGridRect() const { return gridRect_; }
    void setEffect(const GridEffect& effect);
    // Back to plain drawing.
    void clearEffect() { active_ = false; }
    bool hasEffect() const { return active_; }
    const GridEffect& getEffect() const { return effect_; }

    // Grid vertex (i, j), 0 <= i <= gridX, 0 <= j <= gridY, in world coordinates: undisplaced and as
    // the current effect shows it.
    Vec2 gridVertex(int i, int j) const;
    Vec2 displacedVertex(int i, int j) const { return wavesDisplace(gridVertex(i, j), effect_); }

    void visit(DrawList& list, const Affine& parentWorld) override;

private:
    Rect gridRect_;
    GridEffect effect_;
    bool active_ = false;
};

}  // namespace eng
