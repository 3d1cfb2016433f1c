/*
 * Drives a node's position, scale, rotation, opacity or colour from the progress of an action. The
 * init methods store only goals and the duration; startWithTarget runs the base start, then
 * records the node's present value; update computes the new value from that record and progress t.
 * Starting must therefore come before updating, and a tween started again sets out from wherever
 * the node is then. Derived tweens such as JumpBy and ScaleBy keep their parent's update and
 * replace only the start or the offset.
 */
#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace eng {
// --- moves ---

MoveBy* MoveBy::create(float duration, Vec2 delta) { return makeAutoreleased<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, Vec2 delta) {
    move_.delta = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    move_.begin(*target);
}

void MoveBy::update(float t) {
    if (!target_) return;
    // offsetAt is virtual, so JumpBy bends the path while sharing this step.
    move_.apply(*target_, offsetAt(t));
}

MoveTo* MoveTo::create(float duration, Vec2 end) { return makeAutoreleased<MoveTo>(duration, end); }

bool MoveTo::init(float duration, Vec2 end) {
    end_ = end;
    // The zero offset is a placeholder; beginTo overwrites it once the node's position is known.
    return MoveBy::init(duration, Vec2());
}

void MoveTo::startWithTarget(Node* target) {
    // Skips MoveBy's start because beginTo records the starting position itself.
    ActionInterval::startWithTarget(target);
    move_.beginTo(*target, end_);
}

JumpBy* JumpBy::create(float duration, Vec2 offset, float height, int jumps) {
    return makeAutoreleased<JumpBy>(duration, offset, height, jumps);
}

bool JumpBy::init(float duration, Vec2 offset, float height, int jumps) {
    height_ = height;
    // With no jumps the hop below is always zero, which leaves a straight move.
    jumps_ = std::max(0, jumps);
    return MoveBy::init(duration, offset);
}

Vec2 JumpBy::offsetAt(float t) const {
    // f is the place within the current hop, and 4f(1 - f) is a parabola that peaks at 1. With 2
    // jumps, t = 0.25 gives f = 0.5 and the full height; t = 1 gives f = 0, so the node lands
    // without any hop left over.
    float f = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // fmod keeps the sign of its input, and eased progress may dip below 0. With 2 jumps, t = -0.1
    // gives -0.2, which becomes 0.8, so the hop keeps the sign of height_.
    if (f < 0) f += 1.0f;
    float hop = height_ * 4.0f * f * (1.0f - f);
    return {move_.delta.x * t, move_.delta.y * t + hop};
}

// --- scale ---

ScaleTo* ScaleTo::create(float duration, float sx, float sy) { return makeAutoreleased<ScaleTo>(duration, sx, sy); }

bool ScaleTo::init(float duration, float sx, float sy) {
    scale_.endX = sx;
    scale_.endY = sy;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    scale_.begin(*target);
}

void ScaleTo::update(float t) {
    if (!target_) return;
    scale_.apply(*target_, t);
}

ScaleBy* ScaleBy::create(float duration, float fx, float fy) { return makeAutoreleased<ScaleBy>(duration, fx, fy); }

bool ScaleBy::init(float duration, float fx, float fy) {
    factorX_ = fx;
    factorY_ = fy;
    // The ends of 1 are placeholders until beginBy multiplies the starting scale by the factors.
    return ScaleTo::init(duration, 1, 1);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The factors stay apart from the computed end, so each start multiplies afresh: factor 2
    // takes a node from 1.5 to 3, and a second run takes it to 6.
    scale_.beginBy(*target, factorX_, factorY_);
}

// --- rotation ---

RotateTo* RotateTo::create(float duration, float degrees) { return makeAutoreleased<RotateTo>(duration, degrees); }

bool RotateTo::init(float duration, float degrees) {
    end_ = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // From 350 to 10 degrees the start is 350 and the change 20, so the node finishes at 370,
    // which looks the same as 10.
    turn_.beginTo(*target, end_);
}

void RotateTo::update(float t) {
    if (!target_) return;
    turn_.apply(*target_, t);
}

RotateBy* RotateBy::create(float duration, float degrees) { return makeAutoreleased<RotateBy>(duration, degrees); }

bool RotateBy::init(float duration, float degrees) {
    turn_.change = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    turn_.beginBy(*target);
}

void RotateBy::update(float t) {
    if (!target_) return;
    // Set from the recorded start, not added to the present angle, so a rotation set by other code
    // meanwhile is overwritten, unlike with moves.
    turn_.apply(*target_, t);
}

RotateBy3D* RotateBy3D::create(float duration, float degreesX, float degreesY) {
    return makeAutoreleased<RotateBy3D>(duration, degreesX, degreesY);
}

bool RotateBy3D::init(float duration, float degreesX, float degreesY) {
    deltaX_ = degreesX;
    deltaY_ = degreesY;
    return initWithDuration(duration);
}

void RotateBy3D::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getRotationX();
    startY_ = target->getRotationY();
}

void RotateBy3D::update(float t) {
    if (!target_) return;
    target_->setRotation3D(startX_ + deltaX_ * t, startY_ + deltaY_ * t);
}

// --- opacity and colour ---

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return makeAutoreleased<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity) {
    fade_.end = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    fade_.begin(*target);
}

void FadeTo::update(float t) {
    if (!target_) return;
    // The blended value loses its fraction: from 255 to 0, halfway is 127.5 and is set as 127.
    fade_.apply(*target_, t);
}

// These two differ from FadeTo only in the end value. The start is still the opacity the node has
// at that moment, so a half-visible node fades in from there, not from 0.
FadeIn* FadeIn::create(float duration) { return makeAutoreleased<FadeIn>(duration); }
FadeOut* FadeOut::create(float duration) { return makeAutoreleased<FadeOut>(duration); }

TintTo* TintTo::create(float duration, Color3B color) { return makeAutoreleased<TintTo>(duration, color); }

bool TintTo::init(float duration, Color3B color) {
    tint_.end = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    tint_.begin(*target);
}

void TintTo::update(float t) {
    if (!target_) return;
    tint_.apply(*target_, t);
}

DelayTime* DelayTime::create(float duration) { return makeAutoreleased<DelayTime>(duration); }

}  // namespace eng
