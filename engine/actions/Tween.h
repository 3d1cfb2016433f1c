#pragma once
// Several properties of one node changed together over one duration, in one action: the same
// values, step for step, as a Spawn of the matching single tweens of that duration, but one object
// a step instead of five. For nodes by the thousand, where each object a frame visits costs its
// memory traffic.
//
//     Tween::create(1)->moveBy({40, 0})->scaleTo(1.5f)->rotateBy(90)->fadeTo(96)
//
// Each property is changed by at most one of its kind: a second call for the same property (moveTo
// after moveBy, say) replaces the first. Set what it changes before it runs; changes asked for
// while it runs are logged and left out.
#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/actions/TweenChannels.h"
#include "engine/core/Types.h"

namespace eng {

class Tween : public ActionInterval {
public:
    static Tween* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }

    Tween* moveBy(Vec2 delta);
    Tween* moveTo(Vec2 end);
    Tween* scaleTo(float scale) { return scaleTo(scale, scale); }
    Tween* scaleTo(float sx, float sy);
    Tween* scaleBy(float factor) { return scaleBy(factor, factor); }
    Tween* scaleBy(float fx, float fy);
    Tween* rotateBy(float degrees);
    Tween* rotateTo(float degrees);
    Tween* fadeTo(uint8_t opacity);
    Tween* tintTo(Color3B color);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    // A step reads the whole object, not only its first line.
    void addFootprint(Footprint& f) const override { f.add(this, sizeof(*this)); }

private:
    enum Channel : uint8_t { kMove = 1, kScale = 2, kTurn = 4, kFade = 8, kTint = 16 };
    bool changeable(const char* what) const;

    uint8_t channels_ = 0;
    // Which of each pair the channel is: to a place or by an offset, and so on.
    bool moveTo_ = false, scaleBy_ = false, rotateTo_ = false;
    Vec2 moveGoal_;                      // the end of moveTo; moveBy keeps its offset in move_
    float factorX_ = 1, factorY_ = 1;    // of scaleBy; scaleTo keeps its end in scale_
    float turnGoal_ = 0;                 // the end of rotateTo; rotateBy keeps its angle in turn_
    tween_channel::Move move_;
    tween_channel::Scale scale_;
    tween_channel::Turn turn_;
    tween_channel::Fade fade_;
    tween_channel::Tint tint_;
};

}  // namespace eng
