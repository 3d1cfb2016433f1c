#pragma once
// Actions made of other actions: one after the other, all at once, repeated.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/actions/Action.h"

namespace eng {

// Holds its child actions (one reference each). Null entries are skipped, so a trailing nullptr
// in a create() list is harmless.
class ActionGroup : public ActionInterval {
public:
    ~ActionGroup() override;
    void stop() override;
    // Eased progress moves the group on to time t * duration (it cannot go back in time).
    void update(float t) override;
    std::span<FiniteTimeAction* const> getActions() const { return {actions_, count_}; }
    void addFootprint(Footprint& f) const override;

protected:
    bool initWithActions(std::initializer_list<FiniteTimeAction*> actions);
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
    virtual float computeDuration() const = 0;

    // A fixed list, taken from the action pool once, right after the group itself: a pointer and a
    // count instead of a vector's three words (a sequence's own fields fit in the space left).
    FiniteTimeAction** actions_ = nullptr;
    uint32_t count_ = 0;

private:
    bool adopt(FiniteTimeAction* const* first, size_t n);
};

// One after the other. When a step crosses several boundaries, each crossed action is finished in
// order within that step and the time left over goes on into the next one.
class Sequence : public ActionGroup {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // Sequence::create(a, b, c) with any action pointer types (nullptr allowed).
    template <class... A>
        requires(sizeof...(A) > 0 && (std::is_convertible_v<A, FiniteTimeAction*> && ...))
    static Sequence* create(A... actions) {
        return create({static_cast<FiniteTimeAction*>(actions)...});
    }
    template <class L>
    bool init(const L& actions) { return initWithActions(actions); }

    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    void addFootprint(Footprint& f) const override;

protected:
    float computeDuration() const override;

private:
    uint32_t current_ = 0;
    // actions_[current_] or nullptr once all ran; kept apart to spare a load per step.
    FiniteTimeAction* running_ = nullptr;
};

// All at once; lasts as long as the longest.
class Spawn : public ActionGroup {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
        requires(sizeof...(A) > 0 && (std::is_convertible_v<A, FiniteTimeAction*> && ...))
    static Spawn* create(A... actions) {
        return create({static_cast<FiniteTimeAction*>(actions)...});
    }
    template <class L>
    bool init(const L& actions) { return initWithActions(actions); }

    void startWithTarget(Node* target) override;
    double advance(double dt) override;

protected:
    float computeDuration() const override;
};

// The inner action `times` times back to back. A count of -1 passed in means 4294967295.
class Repeat : public ActionInterval {
public:
    static constexpr unsigned kMaxTimes = 0xffffffffu;
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    void update(float t) override;
    void stop() override;
    unsigned getTimes() const { return times_; }
    // Completed runs of the inner action since start.
    unsigned getCompleted() const { return completed_; }
    FiniteTimeAction* getInnerAction() const { return inner_; }
    void addFootprint(Footprint& f) const override;

private:
    FiniteTimeAction* inner_ = nullptr;
    unsigned times_ = 1;
    unsigned completed_ = 0;
};

// Runs the inner action again and again; never done.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    float getDuration() const override { return std::numeric_limits<float>::infinity(); }
    FiniteTimeAction* getInnerAction() const { return inner_; }
    void addFootprint(Footprint& f) const override;

private:
    FiniteTimeAction* inner_ = nullptr;
};

}  // namespace eng
