#pragma once
// The one dispatcher of the application. Its single switch cuts off every touch and key, touches
// under way included (their moves and ends are lost while it is off).
#include <map>
#include <vector>

#include "engine/core/Event.h"

namespace eng {

class Scene;

class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The listener belongs to the node: it hears events only while the node runs, and goes with it.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForNode(Node* node);
    void removeAll();
    size_t listenerCount() const;
    // Whether any touch listener belongs to the node.
    bool hasTouchListener(const Node* node) const;

    // Delivery, in design order: front-most node first. `scene` is the running scene.
    void dispatchTouchBegan(Scene* scene, Touch& touch);
    void dispatchTouchMoved(Touch& touch);
    void dispatchTouchEnded(Touch& touch, bool cancelled = false);
    // Takes the touch away from the listeners of nodes under `root` (every listener when null):
    // they hear a cancel, if the dispatcher is on, and nothing more of that touch.
    void cancelClaims(Touch& touch, const Node* root = nullptr);
    // Whether `listener` holds a claim on the touch with this id.
    bool isClaimedBy(int touchId, const EventListener* listener) const;
    void dispatchKey(KeyCode code, bool pressed);

private:
    struct Entry {
        RefPtr<EventListener> listener;
    };
    std::vector<Entry> entries_;
    // Touch id -> the listeners that claimed it, in the order they claimed it.
    std::map<int, std::vector<RefPtr<EventListener>>> claims_;
    bool enabled_ = true;
    uint64_t nextOrder_ = 0;
    void compact();
    // The end (or cancel) of a touch to the listeners that held it, unless the switch is off.
    void deliverEnd(const std::vector<RefPtr<EventListener>>& listeners, Touch& touch, bool cancelled);
    int dispatchDepth_ = 0;
    bool needsCompact_ = false;
};

}  // namespace eng
