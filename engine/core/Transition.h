#pragma once
// Scene transitions. Both scenes run and are drawn while it lasts; the dispatcher is off from its
// start to its end.
#include "engine/core/Scene.h"

namespace eng {

class TransitionScene : public Scene {
public:
    bool initWithDuration(float seconds, Scene* incoming);
    const char* className() const override { return "TransitionScene"; }
    bool isTransition() const override { return true; }
    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    float getDuration() const { return duration_; }
    // Progress 0..1 of the transition.
    float progress() const;

    // Director hooks.
    void start(Scene* outgoing, bool cleanupOutgoing);
    void finish();
    bool isFinished() const { return finished_; }
    void visit(DrawList& list, const Affine& parentWorld) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;

protected:
    virtual void drawScenes(DrawList& list, const Affine& parentWorld) = 0;
    RefPtr<Scene> in_, out_;
    float duration_ = 0;
    double elapsed_ = 0;
    bool cleanupOut_ = true;
    bool finished_ = false;
    bool finishRequested_ = false;
};

// Old scene fades to black in d/2, the new fades in from black in d/2.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float seconds, Scene* incoming);
    bool init(float seconds, Scene* incoming) { return initWithDuration(seconds, incoming); }
    const char* className() const override { return "TransitionFade"; }

protected:
    void drawScenes(DrawList& list, const Affine& parentWorld) override;
};

// The new scene slides in from the right edge over the old one.
class TransitionSlideInR : public TransitionScene {
public:
    static TransitionSlideInR* create(float seconds, Scene* incoming);
    bool init(float seconds, Scene* incoming) { return initWithDuration(seconds, incoming); }
    const char* className() const override { return "TransitionSlideInR"; }

protected:
    void drawScenes(DrawList& list, const Affine& parentWorld) override;
};

}  // namespace eng
