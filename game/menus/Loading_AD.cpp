/*
 * Builds a timed waiting screen and then swaps in the scene for isSelectedLevel. init places the
 * sprites, starts their slide-in actions and schedules progressbar_fill_start after 2 s. That call
 * prefetches the level's images and starts progress_done on a 0.1 s tick, which moves the bar and
 * finally leaves the screen. The percentage held by the bar is the one progress counter: it
 * follows time, not how much has been loaded.
 */
#include "game/menus/Loading_AD.h"

#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "game/Globals.h"
#include "game/Level_Registry.h"
#include "game/Scene_Frame.h"
#include "game/ad/Kalvendrix.h"

using namespace eng;

Scene* Loading_AD::createScene() { return Scene_Frame::Create_Scene_Of<Loading_AD>(); }

bool Loading_AD::init() {
    if (!Layer::init()) return false;
    Kalvendrix::hideBannerAds();
    Kalvendrix::showRectangleBanner(1);

    Size win = Director::instance().getWinSize();
    // Positions follow a 768 x 1024 design, while sizes use the mean of both ratios so images keep
    // their shape: a 1536 x 1024 window gives sx 2, sy 1, su 1.5.
    float sx = win.width / 768, sy = win.height / 1024, su = (sx + sy) * 0.5f;
    auto add = [&](Node* n, Vec2 pos) {
        n->setPosition(pos);
        n->setScale(su);
        addChild(n, 0);
    };
    background_ = Sprite::create("YOVA_MS_Bg.png");
    add(background_, {384 * sx, 512 * sx});
    frame_ = Sprite::create("Loding_Sreen_ProgressBar_2.png");
    add(frame_, {-384 * sx, 200 * sy + 100});
    frame_->setRotation(-90);
    bar_ = ProgressBar::create(Sprite::create("Loding_Sreen_Common_ProgressBar_1.png"));
    bar_->setMidpoint({0, 1});
    bar_->setBarChangeRate({1, 0});
    bar_->setPercentage(0);
    add(bar_, {384 * sx, 200 * sy + 100});
    more_ = Sprite::create("exit_popup_More.png");
    add(more_, {-200 * sx, 86.535439f * sy});
    loading_ = Label::create("Loading...", "fonts/arial.ttf", 40);
    loading_->setTextColor({255, 0, 0});
    loading_->setOutline({255, 255, 255}, 3);  // red alone is hard to read on the green hill
    add(loading_, {353.999176f * sx, 131.605835f * sy + 100});
    loading_->setVisible(false);
    percent_ = Label::create("0%", "fonts/arial.ttf", 40);
    percent_->setTextColor({255, 0, 0});
    percent_->setOutline({255, 255, 255}, 3);
    add(percent_, {490.799103f * sx, 126.197418f * sy + 100});
    percent_->setVisible(false);

    // The frame waits 1 s and slides for 0.5 s, so it is in place at 1.5 s, before filling starts
    // at 2 s.
    frame_->runAction(Sequence::create(DelayTime::create(1.0f),
                                       EaseElasticInOut::create(MoveTo::create(0.5f, {384 * sx, 200 * sy + 100}), 0.3f)));
    more_->runAction(EaseBackOut::create(MoveTo::create(0.2f, {101.999329f * sx, 86.535439f * sy})));
    scheduleOnce([this](float) { progressbar_fill_start(); }, 2.0f, "progressbar_fill_start");

    auto* touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [this](Touch* t, Event*) {
        // The button is a child of this layer, so its box is in layer space and the touch must be
        // converted before the test.
        Touch_Point = convertToNodeSpace(t->getLocation());
        if (more_->getBoundingBox().containsPoint(Touch_Point)) Kalvendrix::showMoreApps();
        return true;
    };
    touch->onTouchMoved = [](Touch*, Event*) {};
    touch->onTouchEnded = [](Touch*, Event*) {};
    Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touch, this);
    return true;
}

void Loading_AD::progressbar_fill_start() {
    Prefetch_Level_Images(isSelectedLevel);
    schedule([this](float) { progress_done(); }, 0.1f, "progress_done");
}

void Loading_AD::progress_done() {
    float p = bar_->getPercentage();
    // Each tick adds 2, so 50 ticks take the bar from 0 to 100; the tick after that finds 100 and
    // goes on to leave.
    if (p < 100) {
        loading_->setVisible(true);
        percent_->setVisible(true);
        bar_->setPercentage(p + 2);
        char text[16];
        std::snprintf(text, sizeof text, "%3.0f%%", bar_->getPercentage());
        percent_->setString(text);
        return;
    }
    loading_->setVisible(false);
    percent_->setVisible(false);
    // Stopping the tick first keeps the ad calls and the scene change from running again if no
    // level scene is returned and this layer stays.
    unschedule("progress_done");
    Kalvendrix::hideRectangleBanner();
    Kalvendrix::showBannerAdsTop();
    Kalvendrix::showInterstitialAds();
    if (Scene* level = Create_Level_Scene(isSelectedLevel)) Director::instance().replaceScene(level);
}
