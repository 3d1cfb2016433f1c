#pragma once
// Actions that do one thing on their first step.
#include <functional>

#include "engine/actions/Action.h"
#include "engine/core/Types.h"

namespace eng {

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
};

class Place : public ActionInstant {
public:
    static Place* create(Vec2 position);
    bool init(Vec2 position) {
        position_ = position;
        return true;
    }
    void update(float t) override;

private:
    Vec2 position_;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    bool init(std::function<void()> fn) {
        fn_ = std::move(fn);
        return true;
    }
    void update(float t) override;

private:
    std::function<void()> fn_;
};

// Removes the target from its parent with clean-up (its actions and timers stop).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    void update(float t) override;
};

}  // namespace eng
