/*
 * Computes easing curves as plain functions of progress and runs an inner action along them.
 * ActionEase starts and stops the inner action together with itself but never advances it by time:
 * update() bends the progress and passes it to the inner update(). The wrapper takes the inner
 * action's duration, so easing changes the pace within that time, not its length.
 */
#include "engine/actions/Easing.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Types.h"

namespace eng {
namespace ease {

float in(float t, float rate) { return std::pow(t, rate); }

// Undoes in() for the same rate: with rate 2, in() turns 0.5 into 0.25 and this turns 0.25 back
// into 0.5.
float out(float t, float rate) { return std::pow(t, 1.0f / rate); }

float inOut(float t, float rate) {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1.0f - 0.5f * std::pow(2.0f - t, rate);
}

// Negative until t reaches s / (s + 1), about 0.63, so the motion first backs away from its goal;
// t = 0.42 gives about -0.1.
float backIn(float t) {
    const float s = kBackOvershoot;
    return t * t * ((s + 1) * t - s);
}

float backOut(float t) {
    const float s = kBackOvershoot;
    float u = t - 1;
    return u * u * ((s + 1) * u + s) + 1;
}

float backInOut(float t) {
    const float s = kBackOvershoot * 1.525f;
    t *= 2;
    if (t < 1) return (t * t * ((s + 1) * t - s)) / 2;
    t -= 2;
    return (t * t * ((s + 1) * t + s)) / 2 + 1;
}

float elasticInOut(float t, float period) {
    // The formula misses the ends slightly (about -0.0002 at t = 0 with period 0.3), so they are
    // returned directly.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    if (period <= 0) period = kDefaultElasticPeriod * 1.5f;
    // A quarter period of shift makes the sine -1 at the middle, where both branches then give 0.5
    // and join without a jump.
    const float s = period / 4;
    t = t * 2 - 1;
    float wave = std::sin((t - s) * 2 * kPi / period);
    if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * wave;
    return std::pow(2.0f, -10 * t) * wave * 0.5f + 1;
}

// Four parabolas that meet at 1. The later ones have their low points at 0.75, 0.9375 and
// 0.984375, so each bounce is shallower than the one before.
float bounceOut(float t) {
    const float k = 7.5625f;
    if (t < 1 / 2.75f) return k * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

float bounceIn(float t) { return 1 - bounceOut(1 - t); }

float bounceInOut(float t) {
    if (t < 0.5f) return (1 - bounceOut(1 - t * 2)) * 0.5f;
    return bounceOut(t * 2 - 1) * 0.5f + 0.5f;
}

}  // namespace ease

ActionEase::~ActionEase() {
    if (inner_) inner_->release();
}

bool ActionEase::initWithAction(ActionInterval* inner) {
    if (!inner) {
        logLine(kEngineLogTag, "easing: no action to ease");
        return false;
    }
    inner_ = inner;
    inner_->retain();
    return initWithDuration(inner->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::addFootprint(Footprint& f) const {
    Action::addFootprint(f);
    inner_->addFootprint(f);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// The curve's value is not clamped, so the inner update() must accept progress below 0 or above 1
// from the back and elastic curves.
void ActionEase::update(float t) {
    // Some curves reach 1 only within rounding; the end value must be exact (scenes compare it).
    inner_->update(t >= 1 ? 1.0f : ease(t));
}

EaseIn* EaseIn::create(ActionInterval* inner, float rate) { return makeAutoreleased<EaseIn>(inner, rate); }
EaseOut* EaseOut::create(ActionInterval* inner, float rate) { return makeAutoreleased<EaseOut>(inner, rate); }
EaseInOut* EaseInOut::create(ActionInterval* inner, float rate) { return makeAutoreleased<EaseInOut>(inner, rate); }
EaseBackIn* EaseBackIn::create(ActionInterval* inner) { return makeAutoreleased<EaseBackIn>(inner); }
EaseBackOut* EaseBackOut::create(ActionInterval* inner) { return makeAutoreleased<EaseBackOut>(inner); }
EaseBackInOut* EaseBackInOut::create(ActionInterval* inner) { return makeAutoreleased<EaseBackInOut>(inner); }
EaseBounceIn* EaseBounceIn::create(ActionInterval* inner) { return makeAutoreleased<EaseBounceIn>(inner); }
EaseBounceOut* EaseBounceOut::create(ActionInterval* inner) { return makeAutoreleased<EaseBounceOut>(inner); }
EaseBounceInOut* EaseBounceInOut::create(ActionInterval* inner) { return makeAutoreleased<EaseBounceInOut>(inner); }
EaseElasticInOut* EaseElasticInOut::create(ActionInterval* inner, float period) {
    return makeAutoreleased<EaseElasticInOut>(inner, period);
}

}  // namespace eng
