#pragma once
#include "engine/core/Event.h"
#include "engine/core/Node.h"

namespace eng {

// Window-sized node. Its position is its bottom-left corner whatever the anchor; the anchor is only
// the pivot of scale and rotation. It can carry its own switchable key listener.
class Layer : public Node {
public:
    static Layer* create() { return makeAutoreleased<Layer>(); }
    ~Layer() override;
    bool init() override;
    const char* className() const override { return "Layer"; }

    // The layer's own key listener: created on first use, on while enabled and the layer runs.
    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return keyboardEnabled_; }
    virtual void onKeyPressed(KeyCode, Event*) {}
    virtual void onKeyReleased(KeyCode, Event*) {}

private:
    bool keyboardEnabled_ = false;
    EventListenerKeyboard* keyListener_ = nullptr;  // owned by the dispatcher
};

}  // namespace eng
