#pragma once
// Per-target timers, kept in double precision and drift free: a timer keeps its remainder, so
// ten 0.1 s calls take exactly 1.0 s and a long frame may fire several calls.
#include <functional>
#include <string>

namespace eng {

// A due time closer than this counts as reached (timers and the ends of actions alike), so float
// frame steps never cost an extra frame.
inline constexpr double kTimeToleranceSeconds = 1e-6;

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // repeat = number of calls after the first (kRepeatForever: no end). Re-scheduling an existing key
    // replaces its interval and delay.
    void schedule(Callback cb, const void* target, const std::string& key, double interval, unsigned repeat,
                  double delay, bool paused);
    // Per-frame update callbacks run after the other timers of the frame, in order of registration.
    void scheduleUpdate(Callback cb, const void* target, bool paused);
    void unscheduleUpdate(const void* target);
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;
    void removeAll();
    void update(double dt);

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace eng
