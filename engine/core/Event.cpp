/*
 * Touch positions are stored in view pixels and converted through the director on each call, so no
 * converted value is cached. The listener factories return autoreleased objects, which a caller
 * must register or retain to keep.
 */
#include "engine/core/Event.h"

#include "engine/core/Director.h"

namespace eng {

Vec2 Touch::getLocation() const { return Director::instance().convertToGL(view_); }
Vec2 Touch::getPreviousLocation() const { return Director::instance().convertToGL(prevView_); }
Vec2 Touch::getStartLocation() const { return Director::instance().convertToGL(startView_); }

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return makeAutoreleased<EventListenerTouchOneByOne>();
}
EventListenerKeyboard* EventListenerKeyboard::create() { return makeAutoreleased<EventListenerKeyboard>(); }

}  // namespace eng
