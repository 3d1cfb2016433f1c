/*
 * Delivers touches and keys to registered listeners. A touch that begins is offered to listeners
 * front-most node first, and those that accept are stored as claims under the touch id; moves and
 * ends then go straight to the claims without looking at the scene again. Callbacks may add or
 * remove listeners, so deliveries walk counted snapshots, removal merely marks an entry, and
 * compact() erases marked entries once dispatchDepth_ is back to zero.
 */
#include "engine/core/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace eng {

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // A listener has one registration at a time. Adding it again is ignored, even for another
    // node, until it has been removed.
    if (!listener || !node || listener->registered_) return;
    listener->registered_ = true;
    listener->node_ = node;
    listener->order_ = ++nextOrder_;
    entries_.push_back({RefPtr<EventListener>(listener)});
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    for (auto& e : entries_) {
        if (e.listener.get() == listener) {
            // The flag takes effect at once, even in the middle of a delivery, while the entry
            // itself may stay until compact() can run. A claim may still hold the listener, but
            // deliveries pass it over while the flag is off.
            e.listener->registered_ = false;
            e.listener->node_ = nullptr;
            needsCompact_ = true;
        }
    }
    compact();
}

void EventDispatcher::removeEventListenersForNode(Node* node) {
    bool any = false;
    for (auto& e : entries_) {
        if (e.listener && e.listener->node_ == node) {
            e.listener->registered_ = false;
            e.listener->node_ = nullptr;
            any = true;
        }
    }
    if (any) {
        needsCompact_ = true;
        compact();
    }
}

void EventDispatcher::removeAll() {
    // Touches under way lose their receivers without hearing an end or a cancel.
    claims_.clear();
    for (auto& e : entries_) {
        e.listener->registered_ = false;
        e.listener->node_ = nullptr;
    }
    needsCompact_ = true;
    compact();
}

size_t EventDispatcher::listenerCount() const {
    // Entries marked as removed but not yet erased are left out of the count.
    return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.listener->registered_; });
}

bool EventDispatcher::hasTouchListener(const Node* node) const {
    for (auto& e : entries_)
        if (e.listener->registered_ && e.listener->node_ == node &&
            e.listener->getType() == EventListener::Type::TouchOneByOne)
            return true;
    return false;
}

// Entries are only erased when no delivery is walking the list.
void EventDispatcher::compact() {
    // Nested deliveries raise the depth above one, so only the outermost one to finish gets to
    // erase. needsCompact_ stays set until then.
    if (dispatchDepth_ > 0 || !needsCompact_) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) { return !e.listener->registered_; }),
                   entries_.end());
    needsCompact_ = false;
}

namespace {

// Visit order of every node of the scene as it is drawn: global z-order first, then the tree
// (negative local z before the parent). Visibility plays no part.
void collectDrawOrder(Node* n, std::vector<std::pair<float, Node*>>& out) {
    const auto& kids = n->getChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) collectDrawOrder(kids[i], out);
    out.push_back({n->getGlobalZOrder(), n});
    for (; i < kids.size(); ++i) collectDrawOrder(kids[i], out);
}

}  // namespace

void EventDispatcher::dispatchTouchBegan(Scene* scene, Touch& touch) {
    claims_.erase(touch.getId());  // a finger that comes down again starts a new touch
    if (!enabled_ || !scene) return;
    // Front-most first: reverse of drawing order.
    std::vector<std::pair<float, Node*>> order;
    // Example: P has children A (local z -1) and B (local z 0), all with global z 0. The drawing
    // order is A, P, B, so B is asked first. With global z 1 on A it becomes P, B, A, and A is
    // asked first.
    collectDrawOrder(scene, order);
    // The sort must be stable: nodes with equal global z keep their tree order.
    std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::unordered_map<const Node*, size_t> rank;
    rank.reserve(order.size());
    for (size_t i = 0; i < order.size(); ++i) rank[order[i].second] = i;

    struct Target {
        size_t rank;
        uint64_t order;
        RefPtr<EventListener> listener;
    };
    std::vector<Target> targets;
    for (auto& e : entries_) {
        auto* l = e.listener.get();
        if (l->getType() != EventListener::Type::TouchOneByOne || !l->registered_) continue;
        // Listeners whose node is not in this scene have no rank and are left out. The target
        // holds a reference, so a callback that removes the listener cannot destroy it during the
        // loop.
        if (auto it = rank.find(l->node_); it != rank.end()) targets.push_back({it->second, l->order_, e.listener});
    }
    std::sort(targets.begin(), targets.end(), [](const Target& a, const Target& b) {
        if (a.rank != b.rank) return a.rank > b.rank;
        return a.order < b.order;
    });

    ++dispatchDepth_;
    Event ev{Event::Type::Touch};
    for (auto& target : targets) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(target.listener.get());
        // Checked just before each call, because an earlier callback may have removed or disabled
        // this listener or taken its node off the scene. The node is not retained here; removal
        // clears node_ when the node is destroyed.
        if (!l->registered_ || !l->isEnabled() || !l->node_ || !l->node_->isRunning()) continue;
        if (!l->onTouchBegan) continue;
        bool claimed = l->onTouchBegan(&touch, &ev);
        // A listener that removed itself inside its own callback gets no claim, even if it
        // returned true. Swallowing needs a claim too: a listener that declines lets the touch
        // through to those behind it.
        if (claimed && l->registered_) {
            claims_[touch.getId()].push_back(target.listener);
            if (l->swallow_) break;
        }
        // The claim is stored before this check, so a listener that turns the dispatcher off while
        // accepting still gets later moves once it is on again.
        if (!enabled_) break;
    }
    --dispatchDepth_;
    compact();
}

void EventDispatcher::dispatchTouchMoved(Touch& touch) {
    if (!enabled_) return;
    ++dispatchDepth_;
    Event ev{Event::Type::Touch};
    auto it = claims_.find(touch.getId());
    if (it == claims_.end()) {
        // The depth must be restored on this early way out too, or compact() would never erase
        // again.
        --dispatchDepth_;
        return;
    }
    // A copy, since a callback may change claims_ and invalidate the iterator.
    std::vector<RefPtr<EventListener>> snapshot = it->second;
    for (auto& t : snapshot) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(t.get());
        if (!l->registered_) continue;
        if (!l->node_ || !l->node_->isRunning() || !l->isEnabled()) continue;
        if (l->onTouchMoved) l->onTouchMoved(&touch, &ev);
        if (!enabled_) break;
    }
    --dispatchDepth_;
    compact();
}

void EventDispatcher::dispatchTouchEnded(Touch& touch, bool cancelled) {
    // The claim ends with the touch whether or not the end is heard.
    std::vector<RefPtr<EventListener>> snapshot;
    if (auto it = claims_.find(touch.getId()); it != claims_.end()) {
        // Claims are taken out before any callback runs, so isClaimedBy() is already false inside
        // an end handler.
        snapshot = std::move(it->second);
        claims_.erase(it);
    }
    deliverEnd(snapshot, touch, cancelled);
}

void EventDispatcher::deliverEnd(const std::vector<RefPtr<EventListener>>& listeners, Touch& touch, bool cancelled) {
    if (!enabled_) return;
    ++dispatchDepth_;
    Event ev{Event::Type::Touch};
    for (auto& t : listeners) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(t.get());
        if (!l->registered_ || !l->node_ || !l->node_->isRunning() || !l->isEnabled()) continue;
        // A listener without a cancel handler hears a cancel as an ordinary end, so it can still
        // drop its pressed state.
        auto& cb = cancelled && l->onTouchCancelled ? l->onTouchCancelled : l->onTouchEnded;
        if (cb) cb(&touch, &ev);
        if (!enabled_) break;
    }
    --dispatchDepth_;
    compact();
}

namespace {
// The root counts as under itself. A null node, as a removed listener has, is under nothing.
bool isUnder(const Node* n, const Node* root) {
    for (; n; n = n->getParent())
        if (n == root) return true;
    return false;
}
}  // namespace

void EventDispatcher::cancelClaims(Touch& touch, const Node* root) {
    auto it = claims_.find(touch.getId());
    if (it == claims_.end()) return;
    std::vector<RefPtr<EventListener>> taken;
    auto& held = it->second;
    // With claims by A and B and only A under root, A moves to taken and hears the cancel, while B
    // stays in held and goes on receiving the touch.
    for (auto& l : held)
        if (!root || isUnder(l->node_, root)) taken.push_back(l);
    std::erase_if(held, [&](const RefPtr<EventListener>& l) {
        return std::find(taken.begin(), taken.end(), l) != taken.end();
    });
    // Claims are settled before deliverEnd() runs callbacks, which may change the map and
    // invalidate both it and held.
    if (held.empty()) claims_.erase(it);
    // Like an end: lost while the dispatcher is off.
    deliverEnd(taken, touch, true);
}

bool EventDispatcher::isClaimedBy(int touchId, const EventListener* listener) const {
    auto it = claims_.find(touchId);
    if (it == claims_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const RefPtr<EventListener>& l) { return l.get() == listener; });
}

void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
    if (!enabled_) return;
    ++dispatchDepth_;
    Event ev{Event::Type::Keyboard};
    std::vector<RefPtr<EventListener>> snapshot;
    // Keys go out in registration order, with no regard to drawing order and no swallowing. The
    // snapshot is needed because a callback that registers a listener may reallocate entries_; the
    // newcomer first hears the next key.
    for (auto& e : entries_)
        if (e.listener->getType() == EventListener::Type::Keyboard) snapshot.push_back(e.listener);
    for (auto& t : snapshot) {
        auto* l = static_cast<EventListenerKeyboard*>(t.get());
        if (!l->registered_ || !l->isEnabled() || !l->node_ || !l->node_->isRunning()) continue;
        auto& cb = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (cb) cb(code, &ev);
    }
    --dispatchDepth_;
    compact();
}

}  // namespace eng
