#include "engine/nodes/ClippingNode.h"

#include <cmath>

#include "engine/core/DrawList.h"
#include "engine/nodes/Sprite.h"

namespace eng {
namespace {
// Below this a transform squashes the node to a line or a point: it covers nothing.
constexpr float kDegenerateDeterminant = 1e-12f;

// Whether any visible sprite of the subtree at `node` (drawn under `parentWorld`) covers `world` with
// enough alpha.
bool stencilCovers(const Node* node, const Affine& parentWorld, Vec2 world, float threshold) {
    if (!node->isVisible()) return false;
    Affine m = parentWorld * node->getNodeToParentTransform();
    if (std::fabs(m.a * m.d - m.b * m.c) < kDegenerateDeterminant) return false;
    if (const auto* sprite = dynamic_cast<const Sprite*>(node); sprite && sprite->getTexture()) {
        Vec2 p = m.inverse().apply(world);
        Size s = sprite->getContentSize();
        bool inside = p.x >= 0 && p.y >= 0 && p.x < s.width && p.y < s.height;
        if (inside) {
            // Threshold 1 (or more) tests no alpha at all: every drawn pixel writes the mask.
            if (threshold >= 1) return true;
            if (sprite->alphaAtNodePoint(p) / 255.0f > threshold) return true;
        }
    }
    for (const Node* child : node->getChildren())
        if (stencilCovers(child, m, world, threshold)) return true;
    return false;
}
}  // namespace

bool ClippingNode::init(Node* stencil) {
    setStencil(stencil);
    return true;
}

bool ClippingNode::ownsStencilLifecycle() const { return stencil_ && stencil_->getParent() == nullptr; }

void ClippingNode::setStencil(Node* stencil) {
    if (stencil_.get() == stencil) return;
    if (ownsStencilLifecycle() && stencil_->isRunning()) stencil_->onExit();
    stencil_ = RefPtr<Node>(stencil);
    if (running_ && ownsStencilLifecycle() && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (ownsStencilLifecycle() && !stencil_->isRunning()) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (ownsStencilLifecycle() && stencil_->isRunning()) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (ownsStencilLifecycle()) stencil_->cleanup();
    Node::cleanup();
}

bool ClippingNode::maskCountsAt(Vec2 world) const {
    if (!stencil_) return false;
    return stencilCovers(stencil_.get(), getNodeToWorldTransform(), world, alphaThreshold_);
}

bool ClippingNode::showsAt(Vec2 world) const {
    if (maskCountsAt(world) == inverted_) return false;
    for (const Node* p = parent_; p; p = p->getParent())
        if (const auto* outer = dynamic_cast<const ClippingNode*>(p)) return outer->showsAt(world);
    return true;
}

void ClippingNode::visit(DrawList& list, const Affine& parentWorld) {
    // A stencil that contains this node would draw it again, without end.
    if (!visible_ || visitingStencil_) return;
    Affine world = parentWorld * getNodeToParentTransform();
    list.beginClip(globalZ_, alphaThreshold_, inverted_);
    if (stencil_) {
        visitingStencil_ = true;
        stencil_->visit(list, world);
        visitingStencil_ = false;
    }
    list.clipContent();
    Node::visit(list, parentWorld);
    list.endClip();
}

}  // namespace eng
