#pragma once
// Shows its children only where the stencil's drawing counts (or, inverted, only where it does not).
// The stencil is drawn into the mask alone, with the clipping node as its parent's transform; it is
// held by the clipping node and runs with it, though it is not a child.
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace eng {

class ClippingNode : public Node {
public:
    static ClippingNode* create() { return makeAutoreleased<ClippingNode>(); }
    static ClippingNode* create(Node* stencil) { return makeAutoreleased<ClippingNode>(stencil); }

    bool init() override { return true; }
    bool init(Node* stencil);
    const char* className() const override { return "ClippingNode"; }

    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_.get(); }
    // A stencil pixel counts where its alpha is above the threshold; 1 counts the whole drawn area.
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    // Whether the children would show at a world point, from the stencil sprites' pixels; enclosing
    // clipping nodes are taken into account.
    bool showsAt(Vec2 world) const;
    // Whether this node's own mask counts at a world point (before inversion).
    bool maskCountsAt(Vec2 world) const;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(DrawList& list, const Affine& parentWorld) override;

private:
    // A stencil that has a parent of its own is run by that parent; only a free one is run by us.
    bool ownsStencilLifecycle() const;

    RefPtr<Node> stencil_;
    float alphaThreshold_ = 1;
    bool inverted_ = false;
    bool visitingStencil_ = false;
};

}  // namespace eng
