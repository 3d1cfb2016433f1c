/*
 * Declares the curve functions and one action class per curve, all driven by a shared wrapper. A
 * create() call leads to init(), which stores the curve's parameter, if there is one, and hands
 * the inner action to initWithAction(). While running, the wrapper's update() asks the virtual
 * ease() for the bent progress and passes that on. A new curve therefore needs only a function, an
 * ease() override and a create().
 */
#pragma once
// Easing curves over progress t in 0..1, and the wrappers that apply them to an interval action.
#include "engine/actions/Action.h"

namespace eng {

namespace ease {
// Sets how far the back curves swing past their ends; at 0 they would be plain cubics.
inline constexpr float kBackOvershoot = 1.70158f;
inline constexpr float kDefaultElasticPeriod = 0.3f;

float in(float t, float rate);      // t^rate
float out(float t, float rate);     // t^(1/rate)
float inOut(float t, float rate);   // t^rate on each half
// Starts by going below 0.
float backIn(float t);
// Rises above 1 before it settles there.
float backOut(float t);
float backInOut(float t);           // overshoot * 1.525 on each half
// Swings around both ends; a period of 0 or less is replaced by 0.45.
float elasticInOut(float t, float period);
float bounceOut(float t);
// bounceOut() turned around in time and value, so the small bounces come first.
float bounceIn(float t);
// bounceIn() squeezed into the first half and bounceOut() into the second, meeting at 0.5.
float bounceInOut(float t);
}  // namespace ease

// Runs the inner action with eased progress. Subclasses only give the curve.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_; }
    void addFootprint(Footprint& f) const override;

protected:
    // Returns false on a null action. The other methods use the inner action without a test, so
    // they may run only after this has succeeded.
    bool initWithAction(ActionInterval* inner);
    // Not asked at t = 1 or later, where update() passes exactly 1, so a curve may miss its end by
    // a rounding error.
    virtual float ease(float t) const = 0;

private:
    // Holds one reference, taken in initWithAction() and released in the destructor.
    ActionInterval* inner_ = nullptr;
};

// Curves that take a rate (ease-in, ease-out, ease-in-out).
class EaseRateAction : public ActionEase {
public:
    bool init(ActionInterval* inner, float rate) {
        rate_ = rate;
        return initWithAction(inner);
    }

protected:
    // Used as an exponent, or as 1 / rate_ in ease-out; at 1 all three curves are straight lines.
    float rate_ = 1;
};

class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* inner, float rate);

protected:
    float ease(float t) const override { return ease::in(t, rate_); }
};

class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* inner, float rate);

protected:
    float ease(float t) const override { return ease::out(t, rate_); }
};

class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* inner, float rate);

protected:
    float ease(float t) const override { return ease::inOut(t, rate_); }
};

// Curves without parameters.
class EaseCurveAction : public ActionEase {
public:
    bool init(ActionInterval* inner) { return initWithAction(inner); }
};

class EaseBackIn : public EaseCurveAction {
public:
    static EaseBackIn* create(ActionInterval* inner);

protected:
    float ease(float t) const override { return ease::backIn(t); }
};

class EaseBackOut : public EaseCurveAction {
public:
    static EaseBackOut* create(ActionInterval* inner);

protected:
    float ease(float t) const override { return ease::backOut(t); }
};

class EaseBackInOut : public EaseCurveAction {
public:
    static EaseBackInOut* create(ActionInterval* inner);

protected:
    float ease(float t) const override { return ease::backInOut(t); }
};

class EaseBounceIn : public EaseCurveAction {
public:
    static EaseBounceIn* create(ActionInterval* inner);

protected:
    float ease(float t) const override { return ease::bounceIn(t); }
};

class EaseBounceOut : public EaseCurveAction {
public:
    static EaseBounceOut* create(ActionInterval* inner);

protected:
    float ease(float t) const override { return ease::bounceOut(t); }
};

class EaseBounceInOut : public EaseCurveAction {
public:
    static EaseBounceInOut* create(ActionInterval* inner);

protected:
    float ease(float t) const override { return ease::bounceInOut(t); }
};

// Derives from ActionEase directly, since its init() takes a period instead of a rate.
class EaseElasticInOut : public ActionEase {
public:
    static EaseElasticInOut* create(ActionInterval* inner, float period = ease::kDefaultElasticPeriod);
    bool init(ActionInterval* inner, float period) {
        period_ = period;
        return initWithAction(inner);
    }

protected:
    float ease(float t) const override { return ease::elasticInOut(t, period_); }

private:
    float period_ = ease::kDefaultElasticPeriod;
};

}  // namespace eng
