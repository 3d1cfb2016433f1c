/*
 * Turns touches that begin inside the node's box into callbacks carrying the button and the phase
 * of the touch. The image is a child whose size becomes that box, and entering the tree registers
 * one swallowing listener for the node. The listener looks up the callback at each event, so it
 * can be set or replaced after registration.
 */
#include "engine/nodes/TouchButton.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"

namespace eng {

TouchButton* TouchButton::create(const std::string& image) { return makeAutoreleased<TouchButton>(image); }

bool TouchButton::init(const std::string& image) {
    file_ = image;
    setAnchorPoint({0.5f, 0.5f});
    image_ = Sprite::create(image);
    if (image_) {
        image_->setAnchorPoint({0, 0});
        addChild(image_);
        setContentSize(image_->getContentSize());
    }
    return true;
}

void TouchButton::setGlobalZOrder(float z) {
    Node::setGlobalZOrder(z);
    if (image_) image_->setGlobalZOrder(z);
}

void TouchButton::onEnter() {
    Node::onEnter();
    // The node can enter again without a cleanup in between; a second listener would then be added
    // beside the first.
    if (listening_) return;
    listening_ = true;
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [this](Touch* t, Event*) {
        if (!enabled_ || !isShownInTree(this)) return false;
        // getBoundingBox is in the parent's space, so the touch is brought there before the
        // comparison.
        Vec2 p = getParent() ? getParent()->convertToNodeSpace(t->getLocation()) : t->getLocation();
        if (!getBoundingBox().containsPoint(p)) return false;
        // The callback may remove the button from the tree; this reference keeps it alive until
        // the call returns.
        RefPtr<TouchButton> keep(this);
        if (callback_) callback_(this, TouchEvent::Began);
        return true;
    };
    l->onTouchMoved = [this](Touch*, Event*) {
        RefPtr<TouchButton> keep(this);
        if (callback_) callback_(this, TouchEvent::Moved);
    };
    // Neither the position nor enabled_ is checked here, so a claimed touch reports its end even
    // when the finger has left the box.
    l->onTouchEnded = [this](Touch*, Event*) {
        RefPtr<TouchButton> keep(this);
        if (callback_) callback_(this, TouchEvent::Ended);
    };
    l->onTouchCancelled = [this](Touch*, Event*) {
        RefPtr<TouchButton> keep(this);
        if (callback_) callback_(this, TouchEvent::Canceled);
    };
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, this);
}

}  // namespace eng
