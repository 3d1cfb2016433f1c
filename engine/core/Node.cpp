/*
 * Implements the scene tree: parents retain their children, and entering or leaving the running
 * scene spreads down from parent to child. Actions, timers and listeners live in managers owned by
 * the director, keyed by node, so the node pauses, resumes and removes them there. Child order is
 * sorted lazily: changes set childrenDirty_, and the lookups and drawing sort before they read.
 * Transforms are cached in the same way behind dirty_.
 */
#include "engine/core/Node.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Director.h"
#include "engine/core/DrawList.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"

namespace eng {
namespace {
// Shared by all parents and never reset, so no two additions get the same number and siblings with
// equal z have a definite order.
uint64_t g_nextArrival = 0;

constexpr std::size_t kNodeAlign = alignof(Node);

// Never destroyed: nodes released during static destruction still find their pool.
BlockPool& nodePool() {
    static BlockPool* p = new BlockPool(kNodeAlign, 1024);
    return *p;
}
}  // namespace

void* Node::operator new(std::size_t bytes, std::align_val_t align) {
    // The pool's blocks are aligned for Node itself, so a subclass with stricter alignment goes to
    // the global heap. The matching delete must make the same choice, or a block would be returned
    // to the wrong allocator.
    if (static_cast<std::size_t>(align) > kNodeAlign) return ::operator new(bytes, align);
    return nodePool().allocate(bytes);
}

void Node::operator delete(void* p, std::size_t bytes, std::align_val_t align) noexcept {
    if (static_cast<std::size_t>(align) > kNodeAlign) {
        ::operator delete(p, align);
        return;
    }
    nodePool().deallocate(p, bytes);
}

Node::Node() = default;

Node::~Node() {
    for (Node* c : children_) {
        // A child may outlive this node if someone else retains it, so its parent pointer is
        // cleared before the release.
        c->parent_ = nullptr;
        c->release();
    }
    children_.clear();
    // Timers and listeners hold plain pointers; make sure none outlives the node.
    if (Director* d = Director::instanceIfAlive()) {
        d->getScheduler().unscheduleAllForTarget(this);
        d->getEventDispatcher().removeEventListenersForNode(this);
    }
}

Affine Node::getNodeToParentTransform() const {
    // Most nodes stand still most frames: the transform is kept until a setter changes it.
    if (!dirty_) return transform_;
    Vec2 ap = getAnchorPointInPoints();
    // A turn about x or y seen through the orthographic projection only shortens that axis.
    float sx = rotationY_ == 0 ? scaleX_ : scaleX_ * std::cos(degToRad(rotationY_));
    float sy = rotationX_ == 0 ? scaleY_ : scaleY_ * std::cos(degToRad(rotationX_));
    // Scale and rotation turn about the anchor because it is moved to the origin first. With ap
    // (10, 5), position (100, 50) and no turn or scale, the bottom-left corner lands at (90, 45);
    // when the anchor is ignored for position, t is (110, 55) and the corner lands at (100, 50).
    Vec2 t = ignoreAnchorForPosition_ ? position_ + ap : position_;
    Affine m = Affine::translation(t.x, t.y);
    if (rotation_ != 0) m = m * Affine::rotationDegrees(rotation_);
    if (sx != 1 || sy != 1) m = m * Affine::scaling(sx, sy);
    if (ap.x != 0 || ap.y != 0) m = m * Affine::translation(-ap.x, -ap.y);
    transform_ = m;
    dirty_ = false;
    return m;
}

Affine Node::getNodeToWorldTransform() const {
    Affine m = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so a point passes through the nearest parent first
    // and the root last.
    for (const Node* p = parent_; p; p = p->parent_) m = p->getNodeToParentTransform() * m;
    return m;
}

Rect Node::getBoundingBox() const {
    // The box is in the parent's coordinates and covers this node's own content size, not its
    // children.
    return getNodeToParentTransform().applyRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

void Node::setLocalZOrder(int z) {
    localZ_ = z;
    // The sort waits for the next ordered read. arrival_ is kept, so a node moved to a z already
    // in use is placed among those siblings by when it was added.
    if (parent_) parent_->childrenDirty_ = true;
}

void Node::addChild(Node* child) { addChild(child, child ? child->localZ_ : 0); }

void Node::addChild(Node* child, int localZ) {
    if (!child) return;
    // Moving a node to another parent takes a removal first. That removal may drop the last
    // reference, so the caller must retain the node across it.
    if (child->parent_) {
        logLine(kEngineLogTag, "addChild: node already has a parent; ignored");
        return;
    }
    child->retain();
    child->parent_ = this;
    child->localZ_ = localZ;
    // A node that is removed and added again gets a new number and is drawn after siblings of the
    // same z.
    child->arrival_ = ++g_nextArrival;
    children_.push_back(child);
    childrenDirty_ = true;
    // Comes last, so that onEnter() finds the child linked to its parent and already counted among
    // the children.
    if (running_) child->onEnter();
}

void Node::addChild(Node* child, int localZ, int tag) {
    if (!child) return;
    child->setTag(tag);
    addChild(child, localZ);
}

void Node::addChild(Node* child, int localZ, const std::string& name) {
    if (!child) return;
    child->setName(name);
    addChild(child, localZ);
}

void Node::removeChild(Node* child, bool doCleanup) {
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // Exit and cleanup run while the child still has its parent, and the release comes last
    // because it may destroy the child. Without cleanup, a child kept alive elsewhere retains its
    // paused actions and timers, which resume when it enters again.
    if (child->running_) child->onExit();
    if (doCleanup) child->cleanup();
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool doCleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, doCleanup);
}

void Node::removeAllChildren(bool doCleanup) {
    std::vector<Node*> kids;
    // The list is emptied before any callback runs, so an onExit() that looks at the parent's
    // children finds none of those being removed.
    kids.swap(children_);
    for (Node* c : kids) {
        if (c->running_) c->onExit();
        if (doCleanup) c->cleanup();
        c->parent_ = nullptr;
        c->release();
    }
}

void Node::removeFromParent(bool doCleanup) {
    // The parent's reference may be the last one, so this node may be gone when the call returns.
    if (parent_) parent_->removeChild(this, doCleanup);
}

// Looks at direct children only. Among equal tags the lowest local z wins, then the earliest
// added.
Node* Node::getChildByTag(int tag) const {
    sortChildrenIfNeeded();
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    sortChildrenIfNeeded();
    for (Node* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

// This is the live list, not a copy: adding or removing children while walking it invalidates the
// walk.
const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    // Children added as A (z 1), B (z 0), C (z 1) end up as B, A, C.
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // Null when the topmost ancestor is not a Scene, as in a tree not yet attached to one.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::onEnter() {
    // Set before the children are walked, so a child added from a callback is entered by
    // addChild() itself. An override must call this base method, or the node's actions and timers
    // stay paused.
    running_ = true;
    resume();
    // Children may be added or removed by their own onEnter; walk a snapshot.
    std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
    // The test skips children that a sibling's onEnter() has removed, and those that have already
    // been entered.
    for (auto& c : kids)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onExit() {
    pause();
    running_ = false;
    std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
    for (auto& c : kids)
        if (c->parent_ == this && c->running_) c->onExit();
}

// Works on the whole subtree whether it runs or not. It takes away actions, timers and listeners,
// but leaves the tree links and running_ as they are.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::instance().getEventDispatcher().removeEventListenersForNode(this);
    std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
    for (auto& c : kids) c->cleanup();
}

void Node::pause() {
    auto& d = Director::instance();
    d.getActionManager().pauseTarget(this);
    d.getScheduler().pauseTarget(this);
}

void Node::resume() {
    auto& d = Director::instance();
    d.getActionManager().resumeTarget(this);
    d.getScheduler().resumeTarget(this);
}

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    action->startWithTarget(this);
    // An action started before the node enters the scene is added paused, and resume() in
    // onEnter() sets it going. The timers below follow the same rule.
    Director::instance().getActionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { Director::instance().getActionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { Director::instance().getActionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { Director::instance().getActionManager().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const {
    return Director::instance().getActionManager().getActionByTag(tag, this);
}
size_t Node::getNumberOfRunningActions() const {
    return Director::instance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

void Node::schedule(TimerCallback cb, float interval, const std::string& key) {
    // The interval is also passed as the first delay, so a timer with interval 0.5 waits 0.5
    // before its first call too.
    schedule(std::move(cb), interval, kRepeatForever, interval, key);
}

void Node::schedule(TimerCallback cb, float interval, unsigned repeat, float delay, const std::string& key) {
    Director::instance().getScheduler().schedule(std::move(cb), this, key, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(TimerCallback cb, float delay, const std::string& key) {
    Director::instance().getScheduler().schedule(std::move(cb), this, key, 0, 0, delay, !running_);
}

void Node::unschedule(const std::string& key) { Director::instance().getScheduler().unschedule(key, this); }
void Node::unscheduleAllCallbacks() { Director::instance().getScheduler().unscheduleAllForTarget(this); }
bool Node::isScheduled(const std::string& key) const {
    return Director::instance().getScheduler().isScheduled(key, this);
}

void Node::scheduleUpdate() {
    Director::instance().getScheduler().scheduleUpdate([this](float dt) { update(dt); }, this, !running_);
}

void Node::unscheduleUpdate() { Director::instance().getScheduler().unscheduleUpdate(this); }

void Node::visit(DrawList& list, const Affine& parentWorld) {
    // An invisible node hides its whole subtree, whereas opacity 0 does not stop the children from
    // being visited.
    if (!visible_) return;
    if (startsLayer_ && opacity_ > 0) list.markLayer();
    Affine world = parentWorld * getNodeToParentTransform();
    sortChildrenIfNeeded();
    size_t i = 0;
    // Children with negative z are drawn behind the parent. collectDrawOrder() in the dispatcher
    // splits the children in the same way, so a change here must be made there too, or touches
    // would reach nodes in another order than they are seen.
    for (; i < children_.size() && children_[i]->localZ_ < 0; ++i) children_[i]->visit(list, world);
    draw(list, world);
    for (; i < children_.size(); ++i) children_[i]->visit(list, world);
}

}  // namespace eng
