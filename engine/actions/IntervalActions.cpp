#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace eng {
namespace {

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Eased progress may overshoot 0..1; a colour channel cannot.
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    float v = lerp(a, b, t);
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
}

}  // namespace

// --- moves ---

MoveBy* MoveBy::create(float duration, Vec2 delta) { return makeAutoreleased<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, Vec2 delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Whatever moved the node since our last step is kept.
    start_ += target_->getPosition() - previous_;
    Vec2 p = start_ + offsetAt(t);
    target_->setPosition(p);
    previous_ = p;
}

MoveTo* MoveTo::create(float duration, Vec2 end) { return makeAutoreleased<MoveTo>(duration, end); }

bool MoveTo::init(float duration, Vec2 end) {
    end_ = end;
    return MoveBy::init(duration, Vec2());
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    delta_ = end_ - start_;
}

JumpBy* JumpBy::create(float duration, Vec2 offset, float height, int jumps) {
    return makeAutoreleased<JumpBy>(duration, offset, height, jumps);
}

bool JumpBy::init(float duration, Vec2 offset, float height, int jumps) {
    height_ = height;
    jumps_ = std::max(0, jumps);
    return MoveBy::init(duration, offset);
}

Vec2 JumpBy::offsetAt(float t) const {
    float f = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    if (f < 0) f += 1.0f;
    float hop = height_ * 4.0f * f * (1.0f - f);
    return {delta_.x * t, delta_.y * t + hop};
}

// --- scale ---

ScaleTo* ScaleTo::create(float duration, float sx, float sy) { return makeAutoreleased<ScaleTo>(duration, sx, sy); }

bool ScaleTo::init(float duration, float sx, float sy) {
    endX_ = sx;
    endY_ = sy;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float duration, float fx, float fy) { return makeAutoreleased<ScaleBy>(duration, fx, fy); }

bool ScaleBy::init(float duration, float fx, float fy) {
    factorX_ = fx;
    factorY_ = fy;
    return ScaleTo::init(duration, 1, 1);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

// --- rotation ---

RotateTo* RotateTo::create(float duration, float degrees) { return makeAutoreleased<RotateTo>(duration, degrees); }

bool RotateTo::init(float duration, float degrees) {
    end_ = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Start from the same angle within one turn so the node never spins through extra turns.
    start_ = std::fmod(target->getRotation(), 360.0f);
    diff_ = std::remainder(end_ - start_, 360.0f);
}

void RotateTo::update(float t) {
    if (!target_) return;
    target_->setRotation(start_ + diff_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees) { return makeAutoreleased<RotateBy>(duration, degrees); }

bool RotateBy::init(float duration, float degrees) {
    delta_ = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (!target_) return;
    target_->setRotation(start_ + delta_ * t);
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
    end_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    target_->setOpacity(lerpByte(start_, end_, t));
}

FadeIn* FadeIn::create(float duration) { return makeAutoreleased<FadeIn>(duration); }
FadeOut* FadeOut::create(float duration) { return makeAutoreleased<FadeOut>(duration); }

TintTo* TintTo::create(float duration, Color3B color) { return makeAutoreleased<TintTo>(duration, color); }

bool TintTo::init(float duration, Color3B color) {
    end_ = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor({lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t), lerpByte(start_.b, end_.b, t)});
}

DelayTime* DelayTime::create(float duration) { return makeAutoreleased<DelayTime>(duration); }

}  // namespace eng
