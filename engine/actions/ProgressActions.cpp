/*
 * Moves a progress bar's percentage in a straight line to an end value, from a start that is
 * either given or read from the bar.
 */
#include "engine/actions/ProgressActions.h"

#include "engine/nodes/ProgressBar.h"

namespace eng {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    return makeAutoreleased<ProgressFromTo>(duration, fromPercent, toPercent);
}

bool ProgressFromTo::init(float duration, float fromPercent, float toPercent) {
    from_ = fromPercent;
    to_ = toPercent;
    return initWithDuration(duration);
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Null when the target is another kind of node, which update checks for.
    bar_ = dynamic_cast<ProgressBar*>(target);
}

void ProgressFromTo::update(float t) {
    // Stopped actions (target_ cleared) change nothing.
    if (target_ && bar_) bar_->setPercentage(from_ + (to_ - from_) * t);
}

ProgressTo* ProgressTo::create(float duration, float toPercent) {
    return makeAutoreleased<ProgressTo>(duration, toPercent);
}

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    // Needs bar_ from the base start. Replaces the 0 from init: a bar at 30 heading for 80 shows
    // 55 halfway.
    if (bar_) from_ = bar_->getPercentage();
}

}  // namespace eng
