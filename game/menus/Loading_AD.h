#pragma once
// Between a finished level and the next: a bar that fills in 5 s under a rectangle banner, then an
// interstitial and the level in isSelectedLevel.
#include "engine/core/Event.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

namespace eng {
class Label;
class ProgressBar;
class Sprite;
}  // namespace eng

class Loading_AD : public eng::Layer {
public:
    static eng::Scene* createScene();
    bool init() override;
    const char* className() const override { return "Loading_AD"; }

    void progressbar_fill_start();
    void progress_done();

    eng::ProgressBar* progressBar() const { return bar_; }
    eng::Label* percentLabel() const { return percent_; }
    eng::Label* loadingLabel() const { return loading_; }
    eng::Sprite* moreButton() const { return more_; }
    eng::Vec2 Touch_Point;

private:
    eng::Sprite* background_ = nullptr;
    eng::Sprite* frame_ = nullptr;
    eng::ProgressBar* bar_ = nullptr;
    eng::Sprite* more_ = nullptr;
    eng::Label* loading_ = nullptr;
    eng::Label* percent_ = nullptr;
};
