#pragma once
// The waves grid effect: sets a grid node's effect state each step (no box changes). On any other
// node it does nothing.
#include "engine/actions/Action.h"
#include "engine/nodes/GridNode.h"

namespace eng {

class Waves : public ActionInterval {
public:
    // gridSize in cells (width = columns, height = rows).
    static Waves* create(float duration, Size gridSize, unsigned waves, float amplitude, bool horizontal,
                         bool vertical);
    bool init(float duration, Size gridSize, unsigned waves, float amplitude, bool horizontal, bool vertical);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    GridNode* grid_ = nullptr;
    GridEffect effect_;
};

}  // namespace eng
