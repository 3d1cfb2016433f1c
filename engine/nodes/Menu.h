#pragma once
// Image buttons in a menu. A button fires when the touch that began on it ends over it; sliding off
// disarms it, sliding back re-arms it.
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Node.h"

namespace eng {

class Sprite;

class MenuItemImage : public Node {
public:
    using Callback = std::function<void(Ref*)>;
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 Callback callback);
    bool init(const std::string& normalImage, const std::string& selectedImage, Callback callback);
    const char* className() const override { return "MenuItemImage"; }
    std::string describeContent() const override { return normalFile_; }

    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    void setCallback(Callback cb) { callback_ = std::move(cb); }
    // Pressed look on and off; activate() calls the callback.
    void selected();
    void unselected();
    void activate();
    // Both looks are drawn in the item's global order.
    void setGlobalZOrder(float z) override;
    bool isSelected() const { return selected_; }

private:
    std::string normalFile_;
    Sprite* normal_ = nullptr;
    Sprite* pressed_ = nullptr;
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

class Menu : public Node {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItemImage*> items);
    bool init();
    bool init(std::initializer_list<MenuItemImage*> items);
    const char* className() const override { return "Menu"; }
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    void onEnter() override;
    // Cleanup drops the listener; a node added again listens again.
    void cleanup() override {
        Node::cleanup();
        listening_ = false;
    }

private:
    MenuItemImage* itemAt(Vec2 worldPoint) const;
    bool onTouchBegan(Touch* t);
    void onTouchMoved(Touch* t);
    void onTouchEnded(Touch* t);
    bool enabled_ = true;
    bool listening_ = false;
    MenuItemImage* tracked_ = nullptr;  // the item the touch began on
    int trackedTouch_ = -1;
};

// True when the node and all its ancestors are visible.
bool isShownInTree(const Node* n);

}  // namespace eng
