/*
 * Drives each frame and owns the scene stack, whose top is the running scene. Scene switches and
 * input are only queued when asked for; mainLoop applies the switches first, then delivers input,
 * advances actions and timers, draws, and finally drains the autorelease pool. A switch asked for
 * by a listener, action or timer therefore waits for the next frame, and the current one finishes
 * on the stack it started with. Transitions sit on the stack as scenes and are swapped for their
 * incoming scene when they finish or when another switch cuts them short.
 */
#include "engine/core/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Transition.h"

namespace eng {
namespace {
Director* g_director = nullptr;
bool g_directorGone = false;
}  // namespace

Director& Director::instance() {
    // Built on first use and kept to process end; instanceIfAlive() lets destructors that run
    // during exit skip it.
    static Director d;
    return d;
}

// Also null before the first instance() call, since this never builds the director.
Director* Director::instanceIfAlive() { return g_directorGone ? nullptr : g_director; }

Director::Director()
    : actionManager_(std::make_unique<ActionManager>()),
      scheduler_(std::make_unique<Scheduler>()),
      dispatcher_(std::make_unique<EventDispatcher>()) {
    // The director drains the pool as it is destroyed at exit, so the pool must outlive it: statics
    // are destroyed in the reverse order of their construction, and this builds the pool first.
    AutoreleasePool::instance();
    g_director = this;
}

Director::~Director() {
    // Tear down the scenes while the managers still exist, then forget the director.
    stack_.clear();
    requests_.clear();
    AutoreleasePool::instance().drain();
    // Set only after the scenes and the pool are emptied, so node destructors run by those steps
    // can still reach the director, while anything released later with the managers gets null.
    g_directorGone = true;
    g_director = nullptr;
}

// Running scenes exit before their cleanup, and the pool is drained before the managers are
// emptied, so whatever the dying nodes do to the managers still finds them working.
void Director::resetForTests() {
    for (auto& s : stack_) {
        if (s->isRunning()) s->onExit();
        s->cleanup();
    }
    stack_.clear();
    requests_.clear();
    input_.clear();
    touches_.clear();
    AutoreleasePool::instance().drain();
    actionManager_->removeAll();
    scheduler_->removeAll();
    dispatcher_->removeAll();
    dispatcher_->setEnabled(true);
    frameSize_ = {kDesignWidth, kDesignHeight};
    paused_ = false;
    animating_ = true;
    endRequested_ = false;
    totalTime_ = 0;
    frameClock_ = 0;
    frames_ = 0;
    drawHook_ = nullptr;
    sceneStartHook_ = nullptr;
}

// View y grows downwards and design y upwards, hence the flip. With a 1536 x 2048 frame both
// scales are 0.5, so view (768, 512) becomes (384, 768). An axis with no size yet is taken at
// scale 1 instead of dividing by zero.
Vec2 Director::convertToGL(Vec2 v) const {
    float sx = frameSize_.width > 0 ? kDesignWidth / frameSize_.width : 1;
    float sy = frameSize_.height > 0 ? kDesignHeight / frameSize_.height : 1;
    return {v.x * sx, kDesignHeight - v.y * sy};
}

Vec2 Director::convertToView(Vec2 d) const {
    float sx = frameSize_.width / kDesignWidth;
    float sy = frameSize_.height / kDesignHeight;
    return {d.x * sx, (kDesignHeight - d.y) * sy};
}

// Pushes only when the stack is empty and nothing is queued; otherwise it acts as a replace, so a
// second call in the same frame does not stack two scenes.
void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (!stack_.empty() || !requests_.empty()) {
        replaceScene(scene);
        return;
    }
    requests_.push_back({Request::Kind::Push, scene});
}

void Director::replaceScene(Scene* scene) {
    if (scene) requests_.push_back({Request::Kind::Replace, scene});
}

void Director::pushScene(Scene* scene) {
    if (scene) requests_.push_back({Request::Kind::Push, scene});
}

void Director::popScene() { requests_.push_back({Request::Kind::Pop, nullptr}); }

void Director::transitionFinished(Scene* t) { requests_.push_back({Request::Kind::FinishTransition, t}); }

Scene* Director::getRunningScene() const { return stack_.empty() ? nullptr : stack_.back().get(); }

Scene* Director::getActiveScene() const {
    Scene* s = getRunningScene();
    if (s && s->isTransition()) return static_cast<TransitionScene*>(s)->getInScene();
    return s;
}

// The start hook is called even when the scene was already running, and for a transition it gets
// the incoming scene rather than the transition itself.
void Director::enterScene(Scene* s) {
    if (!s->isRunning()) s->onEnter();
    if (sceneStartHook_) sceneStartHook_(s->isTransition() ? static_cast<TransitionScene*>(s)->getInScene() : s);
}

void Director::applyReplace(Scene* s) {
    // Holds the scene while the stack and the callbacks change around it.
    RefPtr<Scene> keep(s);
    if (stack_.empty()) {
        stack_.push_back(keep);
        enterScene(s);
        return;
    }
    RefPtr<Scene> old = stack_.back();
    if (old->isTransition()) {
        // A switch asked for during a transition ends it first.
        applyFinishTransition(old.get());
        // The top is now the finished transition's incoming scene, and that is the one being
        // replaced.
        old = stack_.back();
    }
    stack_.back() = keep;
    // A transition is handed the old scene, which gets no exit or cleanup here; a plain replace
    // ends the old scene at once, before the new one enters.
    if (s->isTransition()) {
        static_cast<TransitionScene*>(s)->start(old.get(), true);
    } else {
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
    enterScene(s);
}

void Director::applyPush(Scene* s) {
    RefPtr<Scene> keep(s);
    RefPtr<Scene> old = stack_.empty() ? RefPtr<Scene>() : stack_.back();
    if (old && old->isTransition()) {
        applyFinishTransition(old.get());
        old = stack_.back();
    }
    // A covered scene keeps nothing of the fingers: no drag goes on under the new scene, nor
    // resumes when it goes.
    if (old) cancelTouches(old.get());
    // The covered scene stays on the stack and is exited without cleanup, so applyPop can enter it
    // again.
    stack_.push_back(keep);
    if (s->isTransition()) {
        static_cast<TransitionScene*>(s)->start(old.get(), false);
    } else if (old && old->isRunning()) {
        old->onExit();
    }
    enterScene(s);
}

// Popping during a transition removes its incoming scene: with A below a transition to C,
// finishing gives A, C and the pop leaves A. Popping the last scene asks the application to end.
void Director::applyPop() {
    if (stack_.empty()) return;
    if (stack_.back()->isTransition()) applyFinishTransition(stack_.back().get());
    RefPtr<Scene> top = stack_.back();
    stack_.pop_back();
    if (top->isRunning()) top->onExit();
    top->cleanup();
    if (stack_.empty()) {
        endRequested_ = true;
        return;
    }
    enterScene(stack_.back().get());
}

void Director::applyFinishTransition(Scene* t) {
    // A transition cut short by another switch may still have its own finish request queued; by
    // then it is no longer on top, so the request does nothing.
    if (stack_.empty() || stack_.back().get() != t || !t->isTransition()) return;
    auto* tr = static_cast<TransitionScene*>(t);
    RefPtr<Scene> keep(t);
    // Taken before finish() and cleanup(), so the incoming scene is held whatever the transition
    // lets go of. It takes over the same stack slot, and enterScene is not called for it here.
    RefPtr<Scene> in(tr->getInScene());
    tr->finish();
    tr->onExit();
    tr->cleanup();
    stack_.back() = in;
}

void Director::applyRequests() {
    // Requests made while applying (from onEnter) wait for the next frame.
    std::vector<Request> reqs;
    reqs.swap(requests_);
    for (auto& r : reqs) {
        switch (r.kind) {
            case Request::Kind::Replace: applyReplace(r.scene.get()); break;
            case Request::Kind::Push: applyPush(r.scene.get()); break;
            case Request::Kind::Pop: applyPop(); break;
            case Request::Kind::FinishTransition: applyFinishTransition(r.scene.get()); break;
        }
    }
}

void Director::queueTouchDown(int finger, Vec2 view) { input_.push_back({InputEvent::Kind::Down, finger, view}); }
void Director::queueTouchMove(int finger, Vec2 view) { input_.push_back({InputEvent::Kind::Move, finger, view}); }
void Director::queueTouchUp(int finger, Vec2 view) { input_.push_back({InputEvent::Kind::Up, finger, view}); }
void Director::queueTouchCancel(int finger, Vec2 view) { input_.push_back({InputEvent::Kind::Cancel, finger, view}); }
void Director::queueKeyBack() { input_.push_back({InputEvent::Kind::Back, 0, {}}); }

// The touches stay in the map, so later moves and the release of a finger still find their entry.
void Director::cancelTouches(const Node* root) {
    for (auto& [finger, touch] : touches_) dispatcher_->cancelClaims(*touch, root);
}

void Director::deliverInput() {
    while (!input_.empty()) {
        // Copied and removed before dispatch, so a listener may queue more input; the loop then
        // delivers it in this same frame.
        InputEvent ev = input_.front();
        input_.pop_front();
        switch (ev.kind) {
            case InputEvent::Kind::Down: {
                auto& t = touches_[ev.finger];
                t = std::make_unique<Touch>();
                t->setTouchInfo(ev.finger, ev.view);
                Touch* touch = t.get();
                // During a transition new touches go to the incoming scene.
                dispatcher_->dispatchTouchBegan(getActiveScene(), *touch);
                break;
            }
            case InputEvent::Kind::Move: {
                auto it = touches_.find(ev.finger);
                // Moves and releases of a finger with no touch under way are dropped, for instance
                // after stopAnimation() discarded its down event.
                if (it == touches_.end()) break;
                it->second->setTouchInfo(ev.finger, ev.view);
                dispatcher_->dispatchTouchMoved(*it->second);
                break;
            }
            case InputEvent::Kind::Up:
            case InputEvent::Kind::Cancel: {
                auto it = touches_.find(ev.finger);
                if (it == touches_.end()) break;
                std::unique_ptr<Touch> t = std::move(it->second);
                // Out of the map before listeners hear the end, so a cancelTouches() call from one
                // of them no longer reaches this touch.
                touches_.erase(it);
                t->setTouchInfo(ev.finger, ev.view);
                dispatcher_->dispatchTouchEnded(*t, ev.kind == InputEvent::Kind::Cancel);
                break;
            }
            case InputEvent::Kind::Back:
                dispatcher_->dispatchKey(KeyCode::Back, true);
                dispatcher_->dispatchKey(KeyCode::Back, false);
                break;
        }
    }
}

void Director::mainLoop(float dt) {
    if (!animating_) {
        // Input arriving while stopped is thrown away rather than replayed on resuming; scene
        // requests stay queued.
        input_.clear();
        return;
    }
    frameClock_ += dt;
    applyRequests();
    deliverInput();
    // Pausing holds back only actions, timers and the game time; frameClock_ and the frame count
    // go on.
    if (!paused_) {
        actionManager_->update(dt);
        scheduler_->update(dt);
        totalTime_ += dt;
    }
    ++frames_;
    if (drawHook_) {
        drawScene(drawList_);
        drawHook_(drawList_);
    }
    // Last, so objects released during the frame stay alive through updates and drawing.
    AutoreleasePool::instance().drain();
}

// With no scene the list is left empty. Sorting comes after the visit because nodes add their
// commands in tree order.
void Director::drawScene(DrawList& list) {
    list.clear();
    if (Scene* s = getRunningScene()) s->visit(list, Affine::identity());
    list.sort();
}

}  // namespace eng
