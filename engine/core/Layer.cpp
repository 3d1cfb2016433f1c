/*
 * Sizes the layer to the window and forwards keys to its virtual handlers. The key listener is
 * built on first enabling and switched on or off afterwards; its lambdas hold a plain this, which
 * works because ~Node removes the node's listeners.
 */
#include "engine/core/Layer.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"

namespace eng {

Layer::~Layer() = default;

bool Layer::init() {
    setContentSize(Director::instance().getWinSize());
    setIgnoreAnchorPointForPosition(true);
    return true;
}

void Layer::setKeyboardEnabled(bool enabled) {
    keyboardEnabled_ = enabled;
    if (enabled && !keyListener_) {
        keyListener_ = EventListenerKeyboard::create();
        keyListener_->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
        keyListener_->onKeyReleased = [this](KeyCode k, Event* e) { onKeyReleased(k, e); };
        Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keyListener_, this);
    }
    if (keyListener_) keyListener_->setEnabled(enabled);
}

}  // namespace eng
