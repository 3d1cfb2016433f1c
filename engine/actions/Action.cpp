/*
 * Carries time through actions and collects the cache lines a step reads. Starting an action binds
 * it and clears its progress; advance then spends dt, calls update with the progress and returns
 * the time not used, so that a caller can pass it on.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace eng {

void Footprint::add(const void* p, std::size_t n) {
    if (!p || n == 0) return;
    auto at = reinterpret_cast<std::uintptr_t>(p);
    Run piece{at / kLine, (at + n + kLine - 1) / kLine};
    auto meet = [](const Run& a, const Run& b) { return a.first <= b.end && b.first <= a.end; };
    int into = -1;
    for (int i = 0; i < count; ++i) {
        if (meet(runs[i], piece)) {
            into = i;
            break;
        }
    }
    if (into < 0) {
        if (count < kMostRuns) runs[count++] = piece;
        return;
    }
    runs[into].first = std::min(runs[into].first, piece.first);
    runs[into].end = std::max(runs[into].end, piece.end);
    // The grown run may now meet others; they join the earliest, which keeps the order of arrival.
    for (int i = 0; i < count; ++i) {
        for (int k = i + 1; k < count;) {
            if (!meet(runs[i], runs[k])) {
                ++k;
                continue;
            }
            runs[i].first = std::min(runs[i].first, runs[k].first);
            runs[i].end = std::max(runs[i].end, runs[k].end);
            for (int m = k + 1; m < count; ++m) runs[m - 1] = runs[m];
            --count;
            // The grown run may now reach one already passed over, so the search restarts.
            k = i + 1;
        }
    }
}

bool Footprint::covers(const void* p) const {
    auto line = reinterpret_cast<std::uintptr_t>(p) / kLine;
    for (int i = 0; i < count; ++i)
        if (runs[i].first <= line && line < runs[i].end) return true;
    return false;
}

void FiniteTimeAction::startWithTarget(Node* target) {
    bind(target);
    done_ = false;
}

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.0f, duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

double ActionInterval::advance(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    double left = elapsed_ - duration_;
    // With duration 0.5, 0.4 elapsed and dt 0.2, about 0.1 is left over and returned. done_ is set
    // before update, so a nested advance does nothing.
    if (left > -kTimeToleranceSeconds) {
        done_ = true;
        update(1.0f);
        return std::max(0.0, left);
    }
    update(static_cast<float>(elapsed_ / duration_));
    return 0;
}

void ActionInterval::advanceToProgress(float t) {
    if (done_) return;
    double goal = t >= 1.0f ? static_cast<double>(duration_) : static_cast<double>(t) * duration_;
    double delta = goal - elapsed_;
    // At t = 1 even a zero step goes through, since it is advance that marks the action done.
    if (delta > 0 || t >= 1.0f) advance(std::max(0.0, delta));
}

double ActionInstant::advance(double dt) {
    if (done_) return dt;
    // An instant takes no time, so all of dt is returned.
    done_ = true;
    update(1.0f);
    return dt;
}

}  // namespace eng
