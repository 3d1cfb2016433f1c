/*
 * Turns touches into button presses. A Menu registers one swallowing touch listener when it enters
 * the scene, and a touch that begins on an item makes that item tracked_. Until that touch ends or
 * is cancelled, the item's pressed look follows whether the finger is over it, and a release over
 * it runs the callback through activate(). Items hold just their sprites and state; finding the
 * item under a finger is the menu's work.
 */
#include "engine/nodes/Menu.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/nodes/Sprite.h"

namespace eng {

// The walk ends above the root, so a null node counts as shown.
bool isShownInTree(const Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     Callback callback) {
    return makeAutoreleased<MenuItemImage>(normalImage, selectedImage, std::move(callback));
}

bool MenuItemImage::init(const std::string& normalImage, const std::string& selectedImage, Callback callback) {
    normalFile_ = normalImage;
    callback_ = std::move(callback);
    setAnchorPoint({0.5f, 0.5f});
    normal_ = Sprite::create(normalImage);
    if (normal_) {
        normal_->setAnchorPoint({0, 0});
        addChild(normal_);
        setContentSize(normal_->getContentSize());
    }
    // An empty or identical second image leaves pressed_ null; selected() then changes only the
    // flag and the normal look stays.
    if (!selectedImage.empty() && selectedImage != normalImage) {
        pressed_ = Sprite::create(selectedImage);
        if (pressed_) {
            pressed_->setAnchorPoint({0, 0});
            pressed_->setVisible(false);
            addChild(pressed_);
        }
    }
    return true;
}

void MenuItemImage::selected() {
    selected_ = true;
    if (pressed_) {
        pressed_->setVisible(true);
        if (normal_) normal_->setVisible(false);
    }
}

void MenuItemImage::unselected() {
    selected_ = false;
    if (pressed_) {
        pressed_->setVisible(false);
        if (normal_) normal_->setVisible(true);
    }
}

void MenuItemImage::activate() {
    if (enabled_ && callback_) callback_(this);
}

// The sprites are nodes with a global order of their own, so the new value has to be handed on to
// both.
void MenuItemImage::setGlobalZOrder(float z) {
    Node::setGlobalZOrder(z);
    if (normal_) normal_->setGlobalZOrder(z);
    if (pressed_) pressed_->setGlobalZOrder(z);
}

Menu* Menu::create() { return makeAutoreleased<Menu>(); }
Menu* Menu::create(std::initializer_list<MenuItemImage*> items) { return makeAutoreleased<Menu>(items); }

bool Menu::init() { return init({}); }

bool Menu::init(std::initializer_list<MenuItemImage*> items) {
    // A window-sized node whose position is its origin.
    setContentSize(Director::instance().getWinSize());
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
    for (auto* it : items) addChild(it);
    return true;
}

void Menu::onEnter() {
    Node::onEnter();
    // Entering again without a cleanup() in between must not add a second listener.
    if (listening_) return;
    listening_ = true;
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    l->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    l->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    l->onTouchCancelled = [this](Touch* t, Event*) {
        if (tracked_) tracked_->unselected();
        tracked_ = nullptr;
    };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, this);
}

MenuItemImage* Menu::itemAt(Vec2 worldPoint) const {
    Vec2 p = convertToNodeSpace(worldPoint);
    const auto& kids = getChildren();
    // Goes backwards, so of two overlapping items the later child wins. Hidden and disabled items
    // are passed over, which lets an item beneath them be hit.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        if (item->getBoundingBox().containsPoint(p)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* t) {
    // While an item is tracked a second finger is refused, so tracked_ and trackedTouch_ describe
    // one press until it is over.
    if (!enabled_ || tracked_ || !isShownInTree(this)) return false;
    MenuItemImage* item = itemAt(t->getLocation());
    if (!item) return false;
    tracked_ = item;
    trackedTouch_ = t->getId();
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* t) {
    if (!tracked_ || t->getId() != trackedTouch_) return;
    bool over = itemAt(t->getLocation()) == tracked_;
    if (over && !tracked_->isSelected()) tracked_->selected();
    if (!over && tracked_->isSelected()) tracked_->unselected();
}

void Menu::onTouchEnded(Touch* t) {
    if (!tracked_ || t->getId() != trackedTouch_) return;
    // Holds the item while its callback runs, since the callback may remove it from the menu.
    // tracked_ is cleared before that, so the menu can already take a new touch.
    RefPtr<MenuItemImage> item(tracked_);
    tracked_ = nullptr;
    bool over = itemAt(t->getLocation()) == item.get();
    item->unselected();
    if (over) item->activate();
}

}  // namespace eng
