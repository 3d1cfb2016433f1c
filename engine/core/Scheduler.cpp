#include "engine/core/Scheduler.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace eng {
// Timers live behind unique_ptr so a callback may schedule, unschedule or re-schedule anything
// (itself included) while it runs: removal only marks an entry, new entries wait in `pending*`
// until the frame's pass is over, and marked entries are dropped between frames.
struct Scheduler::Impl {
    struct Timer {
        Callback cb;
        const void* target = nullptr;
        std::string key;
        double interval = 0;
        double delay = 0;
        unsigned repeat = 0;  // calls after the first
        uint64_t fired = 0;
        double elapsed = 0;  // game time since scheduled, while not paused
        bool paused = false;
        bool removed = false;

        // Call k is due at delay + k * interval: computed, never summed, so nothing drifts.
        double due() const { return delay + static_cast<double>(fired) * interval; }
        bool lastCallDone() const { return repeat != kRepeatForever && fired > repeat; }
    };
    struct Update {
        Callback cb;
        const void* target = nullptr;
        bool paused = false;
        bool removed = false;
    };

    std::vector<std::unique_ptr<Timer>> timers, pendingTimers;
    std::vector<std::unique_ptr<Update>> updates, pendingUpdates;
    bool updating = false;

    template <class F>
    void forEachTimer(F f) {
        for (auto& t : timers)
            if (!t->removed) f(*t);
        for (auto& t : pendingTimers)
            if (!t->removed) f(*t);
    }
    template <class F>
    void forEachUpdate(F f) {
        for (auto& u : updates)
            if (!u->removed) f(*u);
        for (auto& u : pendingUpdates)
            if (!u->removed) f(*u);
    }

    Timer* findTimer(const std::string& key, const void* target) {
        Timer* found = nullptr;
        forEachTimer([&](Timer& t) {
            if (!found && t.target == target && t.key == key) found = &t;
        });
        return found;
    }

    // The pause state a new entry of `target` gets: that of its other entries, if any.
    bool pausedStateFor(const void* target, bool fallback) {
        bool known = false, paused = fallback;
        forEachTimer([&](Timer& t) {
            if (!known && t.target == target) known = true, paused = t.paused;
        });
        forEachUpdate([&](Update& u) {
            if (!known && u.target == target) known = true, paused = u.paused;
        });
        return paused;
    }

    void compact() {
        std::erase_if(timers, [](const auto& t) { return t->removed; });
        std::erase_if(updates, [](const auto& u) { return u->removed; });
        for (auto& t : pendingTimers)
            if (!t->removed) timers.push_back(std::move(t));
        pendingTimers.clear();
        for (auto& u : pendingUpdates)
            if (!u->removed) updates.push_back(std::move(u));
        pendingUpdates.clear();
    }

    void fire(Timer& t, double dt) {
        while (!t.removed && !t.paused) {
            if (t.elapsed + kTimeToleranceSeconds < t.due()) return;
            const bool everyFrame = t.interval <= kTimeToleranceSeconds;
            float sinceLast = static_cast<float>(t.fired == 0 ? t.delay : (everyFrame ? dt : t.interval));
            ++t.fired;
            // Marked before the call, so the callback may schedule the same key anew.
            if (t.lastCallDone()) t.removed = true;
            t.cb(sinceLast);
            // An interval of 0 means once per frame, not without end inside one frame.
            if (everyFrame) return;
        }
    }
};

Scheduler::Scheduler() : impl_(new Impl) {}

Scheduler::~Scheduler() { delete impl_; }

void Scheduler::schedule(Callback cb, const void* target, const std::string& key, double interval, unsigned repeat,
                         double delay, bool paused) {
    if (!cb) return;
    Impl& m = *impl_;
    if (Impl::Timer* old = m.findTimer(key, target)) old->removed = true;
    auto t = std::make_unique<Impl::Timer>();
    t->cb = std::move(cb);
    t->target = target;
    t->key = key;
    t->interval = std::max(0.0, interval);
    t->delay = std::max(0.0, delay);
    t->repeat = repeat;
    t->paused = m.pausedStateFor(target, paused);
    // Scheduled from a timer callback: it starts counting with the next frame.
    (m.updating ? m.pendingTimers : m.timers).push_back(std::move(t));
}

void Scheduler::scheduleUpdate(Callback cb, const void* target, bool paused) {
    if (!cb) return;
    Impl& m = *impl_;
    m.forEachUpdate([&](Impl::Update& u) {
        if (u.target == target) u.removed = true;
    });
    auto u = std::make_unique<Impl::Update>();
    u->cb = std::move(cb);
    u->target = target;
    u->paused = m.pausedStateFor(target, paused);
    (m.updating ? m.pendingUpdates : m.updates).push_back(std::move(u));
}

void Scheduler::unscheduleUpdate(const void* target) {
    impl_->forEachUpdate([&](Impl::Update& u) {
        if (u.target == target) u.removed = true;
    });
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Impl::Timer* t = impl_->findTimer(key, target)) t->removed = true;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    impl_->forEachTimer([&](Impl::Timer& t) {
        if (t.target == target) t.removed = true;
    });
    unscheduleUpdate(target);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return impl_->findTimer(key, target) != nullptr;
}

void Scheduler::pauseTarget(const void* target) {
    impl_->forEachTimer([&](Impl::Timer& t) {
        if (t.target == target) t.paused = true;
    });
    impl_->forEachUpdate([&](Impl::Update& u) {
        if (u.target == target) u.paused = true;
    });
}

void Scheduler::resumeTarget(const void* target) {
    impl_->forEachTimer([&](Impl::Timer& t) {
        if (t.target == target) t.paused = false;
    });
    impl_->forEachUpdate([&](Impl::Update& u) {
        if (u.target == target) u.paused = false;
    });
}

bool Scheduler::isTargetPaused(const void* target) const {
    bool paused = false;
    impl_->forEachTimer([&](Impl::Timer& t) { paused = paused || (t.target == target && t.paused); });
    impl_->forEachUpdate([&](Impl::Update& u) { paused = paused || (u.target == target && u.paused); });
    return paused;
}

void Scheduler::removeAll() {
    impl_->forEachTimer([](Impl::Timer& t) { t.removed = true; });
    impl_->forEachUpdate([](Impl::Update& u) { u.removed = true; });
    if (!impl_->updating) impl_->compact();
}

void Scheduler::update(double dt) {
    Impl& m = *impl_;
    if (m.updating) return;
    m.compact();
    m.updating = true;
    // Indexes, not iterators: nothing is added to these two lists during the pass.
    for (size_t i = 0; i < m.timers.size(); ++i) {
        Impl::Timer& t = *m.timers[i];
        if (t.removed || t.paused) continue;
        t.elapsed += dt;
        m.fire(t, dt);
    }
    for (size_t i = 0; i < m.updates.size(); ++i) {
        Impl::Update& u = *m.updates[i];
        if (u.removed || u.paused) continue;
        u.cb(static_cast<float>(dt));
    }
    m.updating = false;
    m.compact();
}

}  // namespace eng
