#pragma once
// A button that reports the raw touch: began, moved, ended. It claims a touch that begins inside its
// box while it and its ancestors are visible.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Node.h"

namespace eng {

class Sprite;

class TouchButton : public Node {
public:
    enum class TouchEvent { Began, Moved, Ended, Canceled };
    using Callback = std::function<void(TouchButton*, TouchEvent)>;
    static TouchButton* create(const std::string& image);
    bool init(const std::string& image);
    const char* className() const override { return "Button"; }
    std::string describeContent() const override { return file_; }
    void addTouchEventListener(Callback cb) { callback_ = std::move(cb); }
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    // The image is the button as seen: it is drawn in the button's global order.
    void setGlobalZOrder(float z) override;
    void onEnter() override;
    // Cleanup drops the listener; a node added again listens again.
    void cleanup() override {
        Node::cleanup();
        listening_ = false;
    }

private:
    std::string file_;
    Sprite* image_ = nullptr;
    Callback callback_;
    bool enabled_ = true;
    bool listening_ = false;
};

}  // namespace eng
