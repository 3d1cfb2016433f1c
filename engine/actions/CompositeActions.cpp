/*
 * Runs child actions in order, side by side or repeatedly by feeding each step's time into them.
 * The containers retain their children at init and release them on destruction. startWithTarget()
 * resets the progress and must come before advance(), which returns the part of the step that was
 * not needed, so that an enclosing action can spend it. Any child may run a callback that stops
 * the container, so target_ is tested after each child's advance, before anything else is touched.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {
namespace {

// A body that takes no time would spin forever inside one step; such bodies run once per step.
bool takesNoTime(const FiniteTimeAction* a) { return a->getDuration() <= kTimeToleranceSeconds; }

}  // namespace

// --- groups ---

ActionGroup::~ActionGroup() {
    // The children go first, because getActions() reads the array that is given back next. A group
    // without children never took an array.
    for (FiniteTimeAction* a : getActions()) a->release();
    if (actions_) action_memory::deallocate(actions_, count_ * sizeof(FiniteTimeAction*));
}

// Counts the non-null entries first so that the array has the exact size. count_ ends equal to
// that count, and the destructor relies on this when it passes the size to deallocate().
bool ActionGroup::adopt(FiniteTimeAction* const* first, size_t n) {
    size_t count = 0;
    for (size_t i = 0; i < n; ++i)
        if (first[i]) ++count;
    if (count > 0) {
        // Taken now, while the children were the last thing made: the list lands next to them.
        actions_ = static_cast<FiniteTimeAction**>(action_memory::allocate(count * sizeof(FiniteTimeAction*)));
        for (size_t i = 0; i < n; ++i) {
            if (!first[i]) continue;
            first[i]->retain();
            actions_[count_++] = first[i];
        }
    }
    // computeDuration() walks the stored children, so the list must be complete by now.
    return initWithDuration(computeDuration());
}

bool ActionGroup::initWithActions(std::initializer_list<FiniteTimeAction*> actions) {
    return adopt(actions.begin(), actions.size());
}

bool ActionGroup::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    return adopt(actions.data(), actions.size());
}

void ActionGroup::addFootprint(Footprint& f) const {
    Action::addFootprint(f);
    if (count_ > 0) f.add(actions_, count_ * sizeof(FiniteTimeAction*));
    for (const FiniteTimeAction* a : getActions()) a->addFootprint(f);
}

void ActionGroup::stop() {
    // Reaches every child, whether it ran or not. In a sequence that includes children still
    // waiting and ones advance() has already stopped, so a child's stop() must cope with both.
    for (FiniteTimeAction* a : getActions()) a->stop();
    ActionInterval::stop();
}

void ActionGroup::update(float t) { advanceToProgress(t); }

// --- sequence ---

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return makeAutoreleased<Sequence>(actions);
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return makeAutoreleased<Sequence>(actions);
}

float Sequence::computeDuration() const {
    float sum = 0;
    for (const FiniteTimeAction* a : getActions()) sum += a->getDuration();
    return sum;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    running_ = count_ > 0 ? actions_[0] : nullptr;
    notePathSwitch();
    if (running_) running_->startWithTarget(target);
}

// The children that wait (or are over) are not read by a step; only the running one is.
void Sequence::addFootprint(Footprint& f) const {
    Action::addFootprint(f);
    if (running_) running_->addFootprint(f);
}

// With children of 1 s and 2 s, a step of 1.5 s finishes the first and passes 0.5 s to the second.
// A further step of 2 s brings that one to 2.5 s, so 0.5 s is returned.
double Sequence::advance(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    double remaining = dt;
    while (FiniteTimeAction* a = running_) {
        double left = a->advance(remaining);
        // A callback stopped us (or removed the node): nothing more may happen.
        if (!target_) return 0;
        if (!a->isDone()) return 0;
        a->stop();
        // Past the last child running_ becomes null, which ends the loop. An empty sequence starts
        // out that way and is done on its first advance.
        running_ = ++current_ < count_ ? actions_[current_] : nullptr;
        notePathSwitch();
        if (running_) running_->startWithTarget(target_);
        // The loop goes on even with 0 left, so a following child that needs no time can still
        // finish within this step.
        remaining = left;
    }
    done_ = true;
    // The children decide when the sequence is over, and rounding can leave elapsed_ just under
    // duration_. The caller must not get a negative time.
    return std::max(0.0, elapsed_ - duration_);
}

// --- spawn ---

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) { return makeAutoreleased<Spawn>(actions); }

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return makeAutoreleased<Spawn>(actions); }

float Spawn::computeDuration() const {
    float longest = 0;
    for (const FiniteTimeAction* a : getActions()) longest = std::max(longest, a->getDuration());
    return longest;
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (FiniteTimeAction* a : getActions()) a->startWithTarget(target);
}

// Each unfinished child gets the whole step and its own leftover is ignored; what is returned is
// measured against the longest. Children of 1 s and 3 s given 3.5 s leave 0.5 s. Finished children
// are not stopped here but in ActionGroup::stop().
double Spawn::advance(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    bool allDone = true;
    for (FiniteTimeAction* a : getActions()) {
        if (!a->isDone()) a->advance(dt);
        // Tested inside the loop, so that the children after the one whose callback stopped the
        // group are not advanced.
        if (!target_) return 0;
        allDone = allDone && a->isDone();
    }
    if (!allDone) return 0;
    done_ = true;
    return std::max(0.0, elapsed_ - duration_);
}

// --- repeat ---

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return makeAutoreleased<Repeat>(action, times); }

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        logLine(kEngineLogTag, "Repeat: no action to repeat");
        return false;
    }
    inner_ = action;
    inner_->retain();
    times_ = times;
    // Four runs of a 0.5 s action make 2 s.
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    // With no runs wanted the inner action is never started; advance() then finishes at once and
    // hands the whole step back.
    if (times_ == 0) return;
    inner_->startWithTarget(target);
}

// A 0.5 s action repeated 3 times and given 1.7 s completes all three runs in this call and
// returns about 0.2 s. The result is the last run's own leftover, so it doesn't depend on the
// rounded total duration.
double Repeat::advance(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    if (times_ == 0) {
        done_ = true;
        return dt;
    }
    double remaining = dt;
    for (;;) {
        double left = inner_->advance(remaining);
        if (!target_) return 0;
        if (!inner_->isDone()) return 0;
        inner_->stop();
        // Leaves before the restart below, so the inner action is not started once more after its
        // last run.
        if (++completed_ >= times_) {
            done_ = true;
            return left;
        }
        inner_->startWithTarget(target_);
        // The -1 count means "practically forever"; with a body that takes no time it would never
        // leave this loop, so it runs once per step like RepeatForever.
        if (times_ == kMaxTimes && takesNoTime(inner_)) return 0;
        // With a lower count, a body that takes no time does all its runs within one step.
        remaining = left;
    }
}

void Repeat::update(float t) { advanceToProgress(t); }

void Repeat::addFootprint(Footprint& f) const {
    Action::addFootprint(f);
    inner_->addFootprint(f);
}

void Repeat::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// --- repeat forever ---

RepeatForever* RepeatForever::create(FiniteTimeAction* action) { return makeAutoreleased<RepeatForever>(action); }

bool RepeatForever::init(FiniteTimeAction* action) {
    if (!action) {
        logLine(kEngineLogTag, "RepeatForever: no action to repeat");
        return false;
    }
    inner_ = action;
    inner_->retain();
    return true;
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

// Works like Repeat::advance() but has no end, so there is no leftover to return. A 0.25 s body
// given 0.6 s completes two runs and puts about 0.1 s into the third.
void RepeatForever::step(float dt) {
    double remaining = dt;
    for (;;) {
        double left = inner_->advance(remaining);
        if (!target_) return;
        if (!inner_->isDone()) return;
        inner_->stop();
        inner_->startWithTarget(target_);
        // Comes after the restart, so the body is ready for the next step; the rest of this step's
        // time is dropped.
        if (takesNoTime(inner_)) return;
        remaining = left;
    }
}

void RepeatForever::addFootprint(Footprint& f) const {
    Action::addFootprint(f);
    inner_->addFootprint(f);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

}  // namespace eng
