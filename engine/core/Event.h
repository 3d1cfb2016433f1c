/*
 * A touch remembers its current, previous and first position in view pixels, fed by one setter.
 * Listeners are reference-counted sets of callbacks: their creator fills in the callbacks and
 * flags, then hands them to EventDispatcher, which as a friend writes the private bookkeeping that
 * ties each one to a node.
 */
#pragma once
// Touches, keys and the listeners that receive them.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace eng {

class Node;

enum class KeyCode { Back, Other };

class Touch {
public:
    int getId() const { return id_; }
    // View coordinates: window pixels, origin top left.
    Vec2 getLocationInView() const { return view_; }
    Vec2 getPreviousLocationInView() const { return prevView_; }
    Vec2 getStartLocationInView() const { return startView_; }
    // Design ("GL") coordinates: 768 x 1024, origin bottom left.
    Vec2 getLocation() const;
    Vec2 getPreviousLocation() const;
    Vec2 getStartLocation() const;

    // Used by the director when it delivers input.
    void setTouchInfo(int id, Vec2 view) {
        id_ = id;
        // The first call makes all three positions equal, so the first delta is zero. Calls with
        // (10, 10) and then (14, 10) leave previous and start at (10, 10) and view at (14, 10).
        // Nothing here resets started_, so a new start position needs a fresh Touch.
        prevView_ = started_ ? view_ : view;
        if (!started_) startView_ = view;
        started_ = true;
        view_ = view;
    }

private:
    int id_ = 0;
    bool started_ = false;
    Vec2 view_, prevView_, startView_;
};

struct Event {
    enum class Type { Touch, Keyboard } type = Type::Touch;
};

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard };
    explicit EventListener(Type t) : type_(t) {}
    Type getType() const { return type_; }
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }

private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    // Cleared on removal, so that a delivery still holding this listener in its snapshot skips it.
    bool registered_ = false;
    Node* node_ = nullptr;
    // Registration number; among listeners of the same node the lower one hears a touch first.
    uint64_t order_ = 0;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    bool init() { return true; }
    void setSwallowTouches(bool s) { swallow_ = s; }
    bool isSwallowTouches() const { return swallow_; }

    // Returning true claims the touch. Without a claim the listener hears no move, end or cancel
    // of it.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    friend class EventDispatcher;
    bool swallow_ = false;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
    bool init() { return true; }
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

}  // namespace eng
