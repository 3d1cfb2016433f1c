#include "engine/nodes/GridNode.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"

namespace eng {
namespace {
// Keeps a damaged grid size from asking the renderer for millions of cells.
constexpr int kMaxGridCells = 256;
}  // namespace

Vec2 wavesDisplace(Vec2 v, const GridEffect& e) {
    float phase = e.timeSeconds * kPi * e.waves * 2.0f;
    // In the formula's order: the horizontal wave sees x already moved by the vertical one (the
    // renderer reads it the same way).
    if (e.vertical) v.x += std::sin(phase + v.y * 0.01f) * e.amplitude;
    if (e.horizontal) v.y += std::sin(phase + v.x * 0.01f) * e.amplitude;
    return v;
}

GridNode::GridNode() : gridRect_(0, 0, Director::kDesignWidth, Director::kDesignHeight) {}

bool GridNode::init(const Rect& gridRect) {
    gridRect_ = gridRect;
    return true;
}

void GridNode::setEffect(const GridEffect& effect) {
    effect_ = effect;
    effect_.gridX = std::clamp(effect.gridX, 1, kMaxGridCells);
    effect_.gridY = std::clamp(effect.gridY, 1, kMaxGridCells);
    active_ = true;
}

Vec2 GridNode::gridVertex(int i, int j) const {
    float fx = effect_.gridX > 0 ? float(i) / float(effect_.gridX) : 0.0f;
    float fy = effect_.gridY > 0 ? float(j) / float(effect_.gridY) : 0.0f;
    return {gridRect_.minX() + fx * gridRect_.size.width, gridRect_.minY() + fy * gridRect_.size.height};
}

void GridNode::visit(DrawList& list, const Affine& parentWorld) {
    if (!visible_) return;
    if (!active_) {
        Node::visit(list, parentWorld);
        return;
    }
    DrawCommand params;
    params.gridX = effect_.gridX;
    params.gridY = effect_.gridY;
    params.gridRect = gridRect_;
    params.time = effect_.timeSeconds;
    params.waves = effect_.waves;
    params.amplitude = effect_.amplitude;
    params.horizontal = effect_.horizontal;
    params.vertical = effect_.vertical;
    list.beginGrid(globalZ_, params);
    Node::visit(list, parentWorld);
    list.endGrid();
}

}  // namespace eng
