/*
 * Gives a new scene the director's window size, read once at init.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace eng {

bool Scene::init() {
    setContentSize(Director::instance().getWinSize());
    return true;
}

}  // namespace eng
