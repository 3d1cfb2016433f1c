#pragma once
// Interval actions that change one property of their target over time.
#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/actions/TweenChannels.h"
#include "engine/core/Types.h"

namespace eng {

// Moves add up (see tween_channel::Move): a placement or another move running meanwhile is kept.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 delta);
    bool init(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    // The offset from the start at progress t.
    virtual Vec2 offsetAt(float t) const { return move_.delta * t; }

    tween_channel::Move move_;
};

// Heads for a fixed point; the distance is taken at start, then it moves like MoveBy.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, Vec2 end);
    bool init(float duration, Vec2 end);
    void startWithTarget(Node* target) override;

private:
    Vec2 end_;
};

// Hops along the offset: height h, j jumps; ends exactly at start + offset.
class JumpBy : public MoveBy {
public:
    static JumpBy* create(float duration, Vec2 offset, float height, int jumps);
    bool init(float duration, Vec2 offset, float height, int jumps);

protected:
    Vec2 offsetAt(float t) const override;

private:
    float height_ = 0;
    int jumps_ = 1;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float sx, float sy);
    bool init(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    tween_channel::Scale scale_;
};

// Multiplies the scale the node had at start.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor) { return create(duration, factor, factor); }
    static ScaleBy* create(float duration, float fx, float fy);
    bool init(float duration, float fx, float fy);
    void startWithTarget(Node* target) override;

private:
    float factorX_ = 1, factorY_ = 1;
};

// Turns the shorter way: the difference is brought into -180..180 degrees.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float end_ = 0;
    tween_channel::Turn turn_;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    tween_channel::Turn turn_;
};

// Changes the rotation about the x and y axes.
class RotateBy3D : public ActionInterval {
public:
    static RotateBy3D* create(float duration, float degreesX, float degreesY);
    bool init(float duration, float degreesX, float degreesY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float deltaX_ = 0, deltaY_ = 0;
    float startX_ = 0, startY_ = 0;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    tween_channel::Fade fade_;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 255); }
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    bool init(float duration) { return FadeTo::init(duration, 0); }
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b) { return create(duration, Color3B{r, g, b}); }
    static TintTo* create(float duration, Color3B color);
    bool init(float duration, Color3B color);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    tween_channel::Tint tint_;
};

// Waits; used as a pause inside sequences and as a plain busy marker on a node.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
};

}  // namespace eng
