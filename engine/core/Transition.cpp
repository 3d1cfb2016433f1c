#include "engine/core/Transition.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"

namespace eng {

bool TransitionScene::initWithDuration(float seconds, Scene* incoming) {
    if (!Scene::init() || !incoming) return false;
    duration_ = std::max(0.0f, seconds);
    in_ = incoming;
    return true;
}

float TransitionScene::progress() const {
    if (duration_ <= 0) return 1;
    return static_cast<float>(std::min(1.0, elapsed_ / duration_));
}

void TransitionScene::start(Scene* outgoing, bool cleanupOutgoing) {
    out_ = outgoing;
    cleanupOut_ = cleanupOutgoing;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::instance().getEventDispatcher().setEnabled(false);
    // The new scene runs from the start of the transition; the old one keeps running.
    if (in_ && !in_->isRunning()) in_->onEnter();
    elapsed_ = 0;
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    elapsed_ += dt;
    if (elapsed_ + 1e-6 >= duration_ && !finishRequested_) {
        finishRequested_ = true;
        Director::instance().transitionFinished(this);
    }
}

void TransitionScene::finish() {
    finished_ = true;
    if (out_) {
        if (out_->isRunning()) out_->onExit();
        if (cleanupOut_) out_->cleanup();
        out_ = nullptr;
    }
    Director::instance().getEventDispatcher().setEnabled(true);
}

void TransitionScene::onExit() {
    // The wrapped scenes are not children; the director decides what happens to them.
    unscheduleUpdate();
    running_ = false;
}

void TransitionScene::cleanup() {
    unscheduleAllCallbacks();
    stopAllActions();
}

void TransitionScene::visit(DrawList& list, const Affine& parentWorld) { drawScenes(list, parentWorld); }

namespace {
void blackOverlay(DrawList& list, float alpha) {
    if (!(alpha * 255 >= 0.5f)) return;  // its alpha byte would be 0: it would leave every pixel as it is
    list.addQuad(nullptr, Affine::identity(), Rect(0, 0, Director::kDesignWidth, Director::kDesignHeight),
                 Rect(0, 0, 1, 1), Color4F{0, 0, 0, std::min(1.0f, alpha)}, Blend{}, 1e30f);
}
}  // namespace

TransitionFade* TransitionFade::create(float seconds, Scene* incoming) {
    return makeAutoreleased<TransitionFade>(seconds, incoming);
}

void TransitionFade::drawScenes(DrawList& list, const Affine& parentWorld) {
    float t = progress();
    // The scene is the lower layer: only its own changes are drawn again, not every pixel under the veil.
    if (t < 0.5f) {
        if (out_) out_->visit(list, parentWorld);
        list.markLayer();
        blackOverlay(list, t * 2);
    } else {
        if (in_) in_->visit(list, parentWorld);
        list.markLayer();
        blackOverlay(list, (1 - t) * 2);
    }
}

TransitionSlideInR* TransitionSlideInR::create(float seconds, Scene* incoming) {
    return makeAutoreleased<TransitionSlideInR>(seconds, incoming);
}

void TransitionSlideInR::drawScenes(DrawList& list, const Affine& parentWorld) {
    float t = progress();
    // The old scene stands as the lower layer while the new one moves over it.
    if (out_) out_->visit(list, parentWorld);
    list.markLayer();
    if (in_) in_->visit(list, parentWorld * Affine::translation(Director::kDesignWidth * (1 - t), 0));
}

}  // namespace eng
