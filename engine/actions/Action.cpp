#include "engine/actions/Action.h"

#include <algorithm>

namespace eng {

void FiniteTimeAction::startWithTarget(Node* target) {
    bind(target);
    done_ = false;
}

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.0f, duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

double ActionInterval::advance(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    double left = elapsed_ - duration_;
    if (left > -kTimeToleranceSeconds) {
        done_ = true;
        update(1.0f);
        return std::max(0.0, left);
    }
    update(static_cast<float>(elapsed_ / duration_));
    return 0;
}

void ActionInterval::advanceToProgress(float t) {
    if (done_) return;
    double goal = t >= 1.0f ? static_cast<double>(duration_) : static_cast<double>(t) * duration_;
    double delta = goal - elapsed_;
    if (delta > 0 || t >= 1.0f) advance(std::max(0.0, delta));
}

double ActionInstant::advance(double dt) {
    if (done_) return dt;
    done_ = true;
    update(1.0f);
    return dt;
}

}  // namespace eng
