#pragma once
// Frame animation: a list of image files shown one after the other on a sprite.
#include <string>
#include <vector>

#include "engine/actions/Action.h"

namespace eng {

class Animation : public Ref {
public:
    static Animation* create();
    static Animation* create(const std::vector<std::string>& frames, float delayPerFrame, unsigned loops = 1);
    bool init() { return true; }
    bool init(const std::vector<std::string>& frames, float delayPerFrame, unsigned loops);

    void addSpriteFrameWithFile(const std::string& file) { frames_.push_back(file); }
    void setDelayPerUnit(float seconds) { delay_ = seconds; }
    void setLoops(unsigned loops) { loops_ = loops; }
    const std::vector<std::string>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delay_; }
    unsigned getLoops() const { return loops_; }
    float getDuration() const { return delay_ * static_cast<float>(frames_.size()) * static_cast<float>(loops_); }

private:
    std::vector<std::string> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
};

// Shows each frame for its delay, `loops` times, and leaves the last frame showing. The target must
// be a Sprite; on another node it only takes its time.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    ~Animate() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Animation* getAnimation() const { return animation_; }

private:
    Animation* animation_ = nullptr;
    long long shown_ = -1;  // frame counted over all loops, -1 before the first
};

}  // namespace eng
