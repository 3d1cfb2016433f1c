/*
 * Plays a list of image files on a sprite by turning progress into a frame number. The action
 * retains its Animation and takes the duration from it once, at init, but reads the frames and
 * loop count again on each update. A texture is set only when the frame number changes.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/nodes/Sprite.h"

namespace eng {

Animation* Animation::create() { return makeAutoreleased<Animation>(); }

Animation* Animation::create(const std::vector<std::string>& frames, float delayPerFrame, unsigned loops) {
    return makeAutoreleased<Animation>(frames, delayPerFrame, loops);
}

bool Animation::init(const std::vector<std::string>& frames, float delayPerFrame, unsigned loops) {
    frames_ = frames;
    delay_ = delayPerFrame;
    loops_ = loops;
    return true;
}

Animate* Animate::create(Animation* animation) { return makeAutoreleased<Animate>(animation); }

bool Animate::init(Animation* animation) {
    if (!animation) {
        logLine(kEngineLogTag, "Animate: no animation given");
        return false;
    }
    animation_ = animation;
    animation_->retain();
    return initWithDuration(animation->getDuration());
}

Animate::~Animate() {
    if (animation_) animation_->release();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Without this reset, a restarted action could take its first frame for one already showing
    // and skip it.
    shown_ = -1;
    if (!dynamic_cast<Sprite*>(target))
        logLine(kEngineLogTag, std::string("Animate: target is a ") + target->className() + ", not a sprite; no frames shown");
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    // Past this test total is at least 1, so the clamp to total - 1 can't give a negative index.
    if (!sprite || frames.empty() || animation_->getLoops() == 0) return;
    const long long total = static_cast<long long>(frames.size()) * animation_->getLoops();
    // Float progress is a few ulps off; a frame boundary the clock hits exactly counts as reached.
    constexpr double kBoundarySlackFrames = 1e-4;
    // With 4 files and 2 loops total is 8, so t = 0.5 gives frame 4, which is file 0 again.
    double at = static_cast<double>(std::clamp(t, 0.0f, 1.0f)) * static_cast<double>(total);
    long long frame = static_cast<long long>(std::floor(at + kBoundarySlackFrames));
    // At t = 1 the count is one past the end, so the last frame is held.
    frame = std::min(frame, total - 1);
    if (frame == shown_) return;
    shown_ = frame;
    sprite->setTexture(frames[static_cast<size_t>(frame % static_cast<long long>(frames.size()))]);
}

}  // namespace eng
