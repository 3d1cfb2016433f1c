/*
 * Runs up to five property changes of one node from a single action. The chained setters mark a
 * channel bit and store a goal, startWithTarget lets each marked channel record the node's present
 * value, and update applies those channels at the same progress. Flags tell the absolute and
 * relative kinds of a channel apart, and matter only at the start.
 */
#include "engine/actions/Tween.h"

#include <string>

#include "engine/core/Log.h"

namespace eng {

Tween* Tween::create(float duration) { return makeAutoreleased<Tween>(duration); }

// True while there is no target, that is, before the start. Setters must ask this first, because a
// channel marked during a run would be applied without a recorded start.
bool Tween::changeable(const char* what) const {
    if (!target_) return true;
    logLine(kEngineLogTag, std::string("Tween: ") + what + " asked for while it runs, left out");
    return false;
}

Tween* Tween::moveBy(Vec2 delta) {
    if (!changeable("moveBy")) return this;
    channels_ |= kMove;
    // Both kinds of move share one bit, so this flag must be set each time for the latest call to
    // win.
    moveTo_ = false;
    move_.delta = delta;
    return this;
}

Tween* Tween::moveTo(Vec2 end) {
    if (!changeable("moveTo")) return this;
    channels_ |= kMove;
    moveTo_ = true;
    moveGoal_ = end;
    return this;
}

Tween* Tween::scaleTo(float sx, float sy) {
    if (!changeable("scaleTo")) return this;
    channels_ |= kScale;
    scaleBy_ = false;
    scale_.endX = sx;
    scale_.endY = sy;
    return this;
}

Tween* Tween::scaleBy(float fx, float fy) {
    if (!changeable("scaleBy")) return this;
    channels_ |= kScale;
    scaleBy_ = true;
    // Kept as factors because the end scale depends on the node's scale at the start.
    factorX_ = fx;
    factorY_ = fy;
    return this;
}

Tween* Tween::rotateBy(float degrees) {
    if (!changeable("rotateBy")) return this;
    channels_ |= kTurn;
    rotateTo_ = false;
    turn_.change = degrees;
    return this;
}

Tween* Tween::rotateTo(float degrees) {
    if (!changeable("rotateTo")) return this;
    channels_ |= kTurn;
    rotateTo_ = true;
    turnGoal_ = degrees;
    return this;
}

Tween* Tween::fadeTo(uint8_t opacity) {
    if (!changeable("fadeTo")) return this;
    channels_ |= kFade;
    fade_.end = opacity;
    return this;
}

Tween* Tween::tintTo(Color3B color) {
    if (!changeable("tintTo")) return this;
    channels_ |= kTint;
    tint_.end = color;
    return this;
}

// Each start as the matching single tween takes it.
void Tween::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (channels_ & kMove) {
        if (moveTo_) {
            // Turns the goal into an offset: from x = 10 to x = 50 gives a delta of 40.
            move_.beginTo(*target, moveGoal_);
        } else {
            move_.begin(*target);
        }
    }
    if (channels_ & kScale) {
        if (scaleBy_) {
            scale_.beginBy(*target, factorX_, factorY_);
        } else {
            scale_.begin(*target);
        }
    }
    if (channels_ & kTurn) {
        if (rotateTo_) {
            turn_.beginTo(*target, turnGoal_);
        } else {
            turn_.beginBy(*target);
        }
    }
    if (channels_ & kFade) fade_.begin(*target);
    if (channels_ & kTint) tint_.begin(*target);
}

void Tween::update(float t) {
    if (!target_) return;
    Node& n = *target_;
    // Either kind of move is a plain offset by now, so no flag is needed. Channels without their
    // bit are never written, which leaves those properties to other actions.
    if (channels_ & kMove) move_.apply(n, move_.delta * t);
    if (channels_ & kScale) scale_.apply(n, t);
    if (channels_ & kTurn) turn_.apply(n, t);
    if (channels_ & kFade) fade_.apply(n, t);
    if (channels_ & kTint) tint_.apply(n, t);
}

}  // namespace eng
