#pragma once
// Runs the frame: scene switches, input, actions and timers, drawing. One per process.
#include <deque>
#include <map>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/DrawList.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace eng {

class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;

class Director {
public:
    static Director& instance();
    // Null while the process is shutting down.
    static Director* instanceIfAlive();
    ~Director();

    static constexpr float kDesignWidth = 768;
    static constexpr float kDesignHeight = 1024;

    // Drops every scene, action, timer, listener and queued event; time back to 0.
    void resetForTests();

    ActionManager& getActionManager() { return *actionManager_; }
    Scheduler& getScheduler() { return *scheduler_; }
    EventDispatcher& getEventDispatcher() { return *dispatcher_; }

    // The design window, always 768 x 1024.
    Size getWinSize() const { return {kDesignWidth, kDesignHeight}; }
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    // The device frame (window pixels) that the design space is stretched to, each axis on its own.
    void setFrameSize(Size pixels) { frameSize_ = pixels; }
    Size getFrameSize() const { return frameSize_; }
    Vec2 convertToGL(Vec2 viewPoint) const;
    Vec2 convertToView(Vec2 designPoint) const;

    // Scene stack. Every switch takes effect at the start of the next frame, in the order asked.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const;
    size_t getSceneCount() const { return stack_.size(); }
    // The scene that input goes to and that a dump shows: the top scene, or a transition's new one.
    Scene* getActiveScene() const;

    // Frame updates (actions, timers) paused; input and drawing go on.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // The frame loop (application in the background): while stopped nothing happens at all.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }

    // Input in view coordinates, queued and delivered at the next frame.
    void queueTouchDown(int finger, Vec2 view);
    void queueTouchMove(int finger, Vec2 view);
    void queueTouchUp(int finger, Vec2 view);
    // The platform took the touch away (a system gesture): it ends without counting as a release.
    void queueTouchCancel(int finger, Vec2 view);
    void queueKeyBack();
    // Every touch under way is taken from the listeners of nodes under `root` (all when null):
    // they hear a cancel and nothing more of it, though the finger may still be down.
    void cancelTouches(const Node* root = nullptr);

    // One frame of dt seconds.
    void mainLoop(float dt);
    // Game time that frame updates have advanced (stands still while paused).
    double getTotalTime() const { return totalTime_; }
    // Time of every frame run, paused or not: the clock of scripts and traces.
    double getFrameClock() const { return frameClock_; }
    uint64_t getFrameCount() const { return frames_; }

    // Fills `list` with the current frame's drawing (sorted).
    void drawScene(DrawList& list);
    // Called with the frame's draw list when set (the renderer).
    void setDrawHook(std::function<void(const DrawList&)> hook) { drawHook_ = std::move(hook); }
    // Called whenever a new scene starts running (also at a transition's start, with its new scene).
    void setSceneStartHook(std::function<void(Scene*)> hook) { sceneStartHook_ = std::move(hook); }
    // Asked to end the application.
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }

    // Internal: a transition asks to be replaced by its new scene.
    void transitionFinished(Scene* transition);

private:
    Director();
    struct Request {
        enum class Kind { Replace, Push, Pop, FinishTransition } kind;
        RefPtr<Scene> scene;
    };
    struct InputEvent {
        enum class Kind { Down, Move, Up, Cancel, Back } kind;
        int finger = 0;
        Vec2 view;
    };
    void applyRequests();
    void applyReplace(Scene* s);
    void applyPush(Scene* s);
    void applyPop();
    void applyFinishTransition(Scene* t);
    void enterScene(Scene* s);
    void deliverInput();

    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<EventDispatcher> dispatcher_;
    std::vector<RefPtr<Scene>> stack_;
    std::vector<Request> requests_;
    std::deque<InputEvent> input_;
    std::map<int, std::unique_ptr<Touch>> touches_;  // touches under way, by finger
    Size frameSize_{kDesignWidth, kDesignHeight};
    bool paused_ = false, animating_ = true, endRequested_ = false;
    double interval_ = 1.0 / 60;
    double totalTime_ = 0;
    double frameClock_ = 0;
    uint64_t frames_ = 0;
    DrawList drawList_;
    std::function<void(const DrawList&)> drawHook_;
    std::function<void(Scene*)> sceneStartHook_;
};

}  // namespace eng
