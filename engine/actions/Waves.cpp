/*
 * Feeds a grid node a wave effect whose settings are fixed at init and whose time advances with
 * the action's progress.
 */
#include "engine/actions/Waves.h"

#include <algorithm>
#include <cmath>

namespace eng {

Waves* Waves::create(float duration, Size gridSize, unsigned waves, float amplitude, bool horizontal, bool vertical) {
    return makeAutoreleased<Waves>(duration, gridSize, waves, amplitude, horizontal, vertical);
}

bool Waves::init(float duration, Size gridSize, unsigned waves, float amplitude, bool horizontal, bool vertical) {
    // Cuts the size to whole cells from 1 to 10000: 12.7 gives 12, while 0.5 or NaN gives 1. The
    // cap comes before the cast, since converting a float beyond int's range is undefined.
    effect_.gridX = std::isfinite(gridSize.width) && gridSize.width >= 1 ? int(std::min(gridSize.width, 1e4f)) : 1;
    effect_.gridY = std::isfinite(gridSize.height) && gridSize.height >= 1 ? int(std::min(gridSize.height, 1e4f)) : 1;
    effect_.waves = float(waves);
    effect_.amplitude = amplitude;
    effect_.horizontal = horizontal;
    effect_.vertical = vertical;
    return initWithDuration(duration);
}

void Waves::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    grid_ = dynamic_cast<GridNode*>(target);
    // Puts the effect on the grid at time zero without waiting for the first step; grid_ must be
    // set before this.
    update(0);
}

void Waves::update(float t) {
    if (!target_ || !grid_) return;
    // The formula counts time in seconds since the effect started.
    effect_.timeSeconds = t * getDuration();
    grid_->setEffect(effect_);
}

}  // namespace eng
