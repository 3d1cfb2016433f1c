#pragma once
// Base classes of the timed actions a node runs. An action is started on its target when it is run
// (it takes its start values then) and is stepped once per frame by the ActionManager.
//
// Time inside composite actions is passed on exactly: advance() reports the time left over once an
// action has finished, so a sequence can hand it on to the next step within the same frame.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>

#include "engine/actions/ActionAllocator.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"

namespace eng {

class Node;

// The memory the next step of an action reads, as a few runs of whole cache lines, so that the
// manager can fetch it a few nodes ahead in one go instead of chasing pointers one miss after the
// other. Runs that meet are joined; past kMostRuns the rest is left out (a fetch is only a hint).
struct Footprint {
    static constexpr std::uintptr_t kLine = 64;
    static constexpr int kMostRuns = 4;
    struct Run {
        std::uintptr_t first = 0, end = 0;  // line numbers, end excluded
    };
    Run runs[kMostRuns];
    int count = 0;
    void add(const void* p, std::size_t n);
    bool covers(const void* p) const;
};

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // For create() of actions without parameters.
    bool init() { return true; }

    // Actions come from their own pool (see ActionAllocator.h); the size is the dynamic type's.
    static void* operator new(std::size_t bytes) { return action_memory::allocate(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { action_memory::deallocate(p, bytes); }
    static void* operator new(std::size_t bytes, std::align_val_t align) { return ::operator new(bytes, align); }
    static void operator delete(void* p, std::align_val_t align) noexcept { ::operator delete(p, align); }

    // Binds the action to its target and takes the start values.
    virtual void startWithTarget(Node* target) { bind(target); }
    // One frame of dt seconds.
    virtual void step(float dt) = 0;
    // Sets the target to the state at progress t (0 to 1).
    virtual void update(float t) {}
    virtual bool isDone() const { return true; }
    // Detaches from the target; a stopped action changes nothing any more.
    virtual void stop() { target_ = nullptr; }
    // Seconds from start to end; infinity for actions that never end.
    virtual float getDuration() const { return 0; }

    // Adds what the next step reads: the action's own memory (its first cache line holds what a
    // step reads) and that of the held actions that step would reach. A sequence adds only its
    // running child, so the half of a tween that waits is not fetched.
    virtual void addFootprint(Footprint& f) const { f.add(this, 64); }
    // Counts the times any running action moved on to another child. The manager compares it
    // around a node's step to know when that node's footprint has to be taken again.
    static unsigned pathSwitches() { return pathSwitches_; }

    // The node the action runs on; nullptr before start and after stop.
    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    // Call from startWithTarget overrides.
    void bind(Node* target) { target_ = target; }
    static void notePathSwitch() { ++pathSwitches_; }

    // Thousands of actions are stepped each frame, so every word counts: the tag fits in the
    // padding at the end of Ref, and the whole base is three words.
    int tag_ = kInvalidTag;
    Node* target_ = nullptr;

private:
    static inline unsigned pathSwitches_ = 0;  // main thread only, like the rest of the engine
};

// An action with an end.
class FiniteTimeAction : public Action {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) final { advance(dt); }
    // Final, so calls through a FiniteTimeAction pointer need no virtual dispatch.
    bool isDone() const final { return done_; }
    float getDuration() const override { return duration_; }

    // Moves the action on by dt seconds. Returns the time left over after it finished in this call
    // (0 while it still runs). Composite actions use it to pass time on without loss.
    virtual double advance(double dt) = 0;

protected:
    float duration_ = 0;
    bool done_ = false;
};

// An action spread over a duration. progress = min(1, elapsed / duration); a duration of 0 completes
// on the first step. Subclasses override startWithTarget (call the base first) and update(t).
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    double getElapsed() const { return elapsed_; }

protected:
    bool initWithDuration(float duration);
    // For composite actions driven by progress (under an easing): moves on to time t * duration.
    // Time only goes forward; progress below the time already reached is ignored.
    void advanceToProgress(float t);

    double elapsed_ = 0;
};

// A single change that happens on its first step (callback, show, hide, place, remove-self).
class ActionInstant : public FiniteTimeAction {
public:
    double advance(double dt) override;
};

}  // namespace eng
