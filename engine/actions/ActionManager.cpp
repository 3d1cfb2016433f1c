#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace eng {

// Layout: one Entry per target, kept in a pool so its address is stable; `order` lists the entries
// in the order their targets got their first action, and the frame walks it front to back without
// any lookup. Removed actions leave a null slot and removed entries stay in place until a sweep
// between frames compacts them, so nothing moves under a running callback. Releases (of actions and
// of targets) wait in `graveyard` until the frame's step is over: a callback may stop the very
// action that is calling it, or drop the last other reference to its node.
struct ActionManager::Impl {
    static constexpr int kAheadRuns = 2;
    // A target's action list. Most nodes run one action at a time, so the first slot lives in the
    // entry itself (one memory load less per node and frame) and the rest only exist when needed.
    class Slots {
    public:
        uint32_t size() const { return size_; }
        Action*& operator[](size_t i) { return i == 0 ? first_ : (*rest_)[i - 1]; }
        Action* operator[](size_t i) const { return i == 0 ? first_ : (*rest_)[i - 1]; }
        void push_back(Action* a) {
            if (size_ > 0) {
                if (!rest_) rest_ = std::make_unique<std::vector<Action*>>();
                rest_->push_back(a);
            } else {
                first_ = a;
            }
            ++size_;
        }
        bool contains(const Action* a) const {
            for (size_t i = 0; i < size_; ++i)
                if ((*this)[i] == a) return true;
            return false;
        }
        void removeNulls() {
            uint32_t w = 0;
            for (size_t r = 0; r < size_; ++r)
                if (Action* a = (*this)[r]) (*this)[w++] = a;
            size_ = w;
            if (w == 0) first_ = nullptr;
            if (rest_) rest_->resize(w > 0 ? w - 1 : 0);
        }

    private:
        Action* first_ = nullptr;
        std::unique_ptr<std::vector<Action*>> rest_;
        uint32_t size_ = 0;
    };

    // Walked in order every frame: kept small (seven words) so that a long walk reads little.
    struct Entry {
        Node* target = nullptr;
        Slots actions;      // each holds one reference; null = removed
        uint32_t live = 0;  // non-null slots
        bool paused = false;
        bool hasHoles = false;
        // Up to two runs of lines the first action's next step reads (see noteFootprint): a run's
        // first line, with its length less one in the low bits the line's alignment leaves free.
        uintptr_t ahead[kAheadRuns] = {};
    };

    // What a node's next step reads lies in a few runs of the pool: the tree's top, and the part
    // of it that runs now (a tree made in one go has it in neighbouring lines). Fetching those a
    // few entries early lets their loads overlap; the waiting half of a sequence is left alone.
    static constexpr uintptr_t kLine = Footprint::kLine;
    static constexpr uintptr_t kMostAheadLines = 16;
    static_assert(kMostAheadLines <= kLine, "a run's length is kept in its line's low bits");
    static void noteFootprint(Entry* e) {
        for (uintptr_t& run : e->ahead) run = 0;
        if (e->actions.size() == 0 || !e->actions[0]) return;
        Footprint f;
        e->actions[0]->addFootprint(f);
        uintptr_t left = kMostAheadLines;
        for (int i = 0; i < kAheadRuns && i < f.count && left > 0; ++i) {
            uintptr_t lines = std::min<uintptr_t>(f.runs[i].end - f.runs[i].first, left);
            left -= lines;
            e->ahead[i] = f.runs[i].first * kLine | (lines - 1);
        }
    }

    // Entries in large arrays: stable addresses, and neighbours in `order` mostly neighbours in memory.
    static constexpr size_t kEntriesPerChunk = 1024;
    std::vector<std::unique_ptr<Entry[]>> chunks;
    size_t usedInLastChunk = kEntriesPerChunk;
    std::vector<Entry*> freeEntries;
    std::vector<Entry*> order;
    std::unordered_map<const Node*, Entry*> index;
    std::vector<Entry*> withHoles;
    std::vector<Ref*> graveyard;
    bool updating = false;

    Entry* find(const Node* target) const {
        auto it = index.find(target);
        return it == index.end() ? nullptr : it->second;
    }

    Entry* findOrAdd(Node* target, bool paused) {
        if (Entry* e = find(target)) {
            // An entry emptied earlier but not yet swept starts afresh.
            if (e->live == 0) e->paused = paused;
            return e;
        }
        Entry* e;
        if (!freeEntries.empty()) {
            e = freeEntries.back();
            freeEntries.pop_back();
        } else {
            if (usedInLastChunk == kEntriesPerChunk) {
                chunks.push_back(std::make_unique<Entry[]>(kEntriesPerChunk));
                usedInLastChunk = 0;
            }
            e = &chunks.back()[usedInLastChunk++];
        }
        e->target = target;
        e->paused = paused;
        e->live = 0;
        e->hasHoles = false;
        target->retain();  // a node lives while an action runs on it
        order.push_back(e);
        index.emplace(target, e);
        return e;
    }

    void removeSlot(Entry* e, size_t i) {
        Action* a = e->actions[i];
        e->actions[i] = nullptr;
        --e->live;
        if (!e->hasHoles) {
            e->hasHoles = true;
            withHoles.push_back(e);
        }
        a->stop();
        graveyard.push_back(a);
    }

    void removeAllOf(Entry* e) {
        for (size_t i = 0; i < e->actions.size(); ++i)
            if (e->actions[i]) removeSlot(e, i);
    }

    // Compacts action lists with holes and drops entries without actions. Only between frames.
    void sweep() {
        if (withHoles.empty()) return;
        bool dropped = false;
        for (Entry* e : withHoles) {
            e->actions.removeNulls();
            e->hasHoles = false;
            noteFootprint(e);
            if (e->live == 0) {
                index.erase(e->target);
                graveyard.push_back(e->target);
                e->target = nullptr;
                dropped = true;
            }
        }
        withHoles.clear();
        if (!dropped) return;
        size_t w = 0;
        for (Entry* e : order) {
            if (e->target) {
                order[w++] = e;
            } else {
                freeEntries.push_back(e);
            }
        }
        order.resize(w);
    }

    // Releasing may destroy nodes whose destructors reach the manager again; drain in rounds.
    void flush() {
        while (!graveyard.empty()) {
            std::vector<Ref*> batch;
            batch.swap(graveyard);
            for (Ref* r : batch) r->release();
        }
    }

    void settle() {
        sweep();
        flush();
    }
};

ActionManager::ActionManager() : impl_(new Impl) {}

ActionManager::~ActionManager() {
    removeAll();
    delete impl_;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        logLine(kEngineLogTag, "ActionManager: action or target missing, nothing run");
        return;
    }
    Impl::Entry* e = impl_->findOrAdd(target, paused);
    if (e->actions.contains(action)) {
        logLine(kEngineLogTag, "ActionManager: action already running on this node, ignored");
        return;
    }
    if (action->getTarget() != target) action->startWithTarget(target);
    action->retain();
    e->actions.push_back(action);
    ++e->live;
    if (e->actions.size() == 1) Impl::noteFootprint(e);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (Impl::Entry* e = impl_->find(target)) impl_->removeAllOf(e);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // A running action keeps its target until the manager stops it.
    Impl::Entry* e = impl_->find(action->getTarget());
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i] == action) {
            impl_->removeSlot(e, i);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Impl::Entry* e = impl_->find(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i] && e->actions[i]->getTag() == tag) {
            impl_->removeSlot(e, i);
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Impl::Entry* e = impl_->find(target);
    if (!e) return nullptr;
    for (size_t i = 0; i < e->actions.size(); ++i)
        if (Action* a = e->actions[i]; a && a->getTag() == tag) return a;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Impl::Entry* e = impl_->find(target);
    return e ? e->live : 0;
}

void ActionManager::pauseTarget(Node* target) {
    if (Impl::Entry* e = impl_->find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Impl::Entry* e = impl_->find(target)) e->paused = false;
}

void ActionManager::removeAll() {
    for (Impl::Entry* e : impl_->order) impl_->removeAllOf(e);
    if (!impl_->updating) impl_->settle();
}

namespace {

// The entries are walked in order, but what they point to (node, actions) lies elsewhere, and each
// step would wait for one load after the other. Fetch ahead instead: the entry well before its
// turn, then (once it has landed) its node and its action tree, so that the loads of several
// nodes overlap. Always inlined: on its own it has no effect the compiler counts (a fetch is only a
// hint), so GCC took it for a pure function and dropped every call to it.
template <class Entries>
[[gnu::always_inline]] inline void prefetchAhead(const Entries& order, size_t i, size_t count) {
    constexpr size_t kEntryLead = 16;
    constexpr size_t kTreeLead = 4;
    if (i + kEntryLead < count) __builtin_prefetch(order[i + kEntryLead]);
    if (i + kTreeLead < count) {
        const auto* e = order[i + kTreeLead];
        __builtin_prefetch(e->target);  // what actions set is in its first line
        // The first and last line of each run: the hardware's own stream fetch fills in what lies
        // between, and one fetch per line cost more (5 ns a sprite) than it saved once the trees
        // were in cache.
        for (uintptr_t run : e->ahead) {
            if (!run) continue;
            const char* line = reinterpret_cast<const char*>(run & ~uintptr_t{63});
            __builtin_prefetch(line);
            if (uintptr_t last = run & 63) __builtin_prefetch(line + last * 64);
        }
    }
}

}  // namespace

void ActionManager::update(float dt) {
    Impl& m = *impl_;
    if (m.updating) return;  // a nested frame from a callback would step actions twice
    m.sweep();
    m.updating = true;
    // Targets and actions added during this frame get their first step in the next one.
    const size_t targets = m.order.size();
    // Up to a few thousand nodes everything stays in the core's own cache: fetching ahead (and
    // keeping the footprints up to date for it) would only cost its instructions.
    constexpr size_t kFetchAheadFrom = 2048;
    const bool fetchAhead = targets >= kFetchAheadFrom;
    for (size_t i = 0; i < targets; ++i) {
        if (fetchAhead) prefetchAhead(m.order, i, targets);
        Impl::Entry* e = m.order[i];
        if (e->paused || e->live == 0) continue;
        const size_t count = e->actions.size();
        const unsigned switches = Action::pathSwitches();
        for (size_t j = 0; j < count; ++j) {
            Action* a = e->actions[j];
            if (!a) continue;
            a->step(dt);
            // Still ours (not stopped from inside) and finished: it leaves after this step.
            if (e->actions[j] == a && a->isDone()) m.removeSlot(e, j);
            if (e->paused) break;
        }
        // A sequence moved on: the lines its next step reads are elsewhere now (still hot here).
        // Below the fetching size the footprints may go stale; they are only a hint.
        if (fetchAhead && Action::pathSwitches() != switches) Impl::noteFootprint(e);
    }
    m.updating = false;
    m.settle();
}

}  // namespace eng
